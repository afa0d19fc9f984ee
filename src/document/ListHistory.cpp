#include "document/ListHistory.h"

namespace tintora {

namespace {
std::size_t textBytes(const std::string &s)
{
    // Short texts live inside the string object itself.
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}
} // namespace

std::size_t TListStep::HeapBytes() const
{
    std::size_t n = textBytes(Name) + textBytes(Before) + textBytes(After) +
                    Rows.capacity() * sizeof(TColourListRow);
    for (const TColourListRow &row : Rows)
        for (const std::string &cell : row)
            n += textBytes(cell);
    return n;
}

void TListHistory::Push(TListStep step)
{
    if (FPos < FSteps.size()) {
        // The undone steps are gone; a clean state among them cannot come back.
        if (FClean > static_cast<long long>(FPos)) FClean = -1;
        FSteps.erase(FSteps.begin() + static_cast<std::ptrdiff_t>(FPos), FSteps.end());
    }
    FSteps.push_back(std::move(step));
    ++FPos;
    while (FSteps.size() > FLimit) {
        FSteps.pop_front();
        --FPos;
        if (FClean >= 0) --FClean; // 0 went with the dropped step: -1, unreachable
    }
}

const TListStep &TListHistory::Undo()
{
    return FSteps[--FPos];
}

const TListStep &TListHistory::Redo()
{
    return FSteps[FPos++];
}

void TListHistory::Clear()
{
    FSteps.clear();
    FPos = 0;
    FClean = 0;
}

std::size_t TListHistory::MemoryBytes() const
{
    std::size_t n = sizeof(*this) + FSteps.size() * sizeof(TListStep);
    for (const TListStep &s : FSteps)
        n += s.HeapBytes();
    return n;
}

} // namespace tintora
