// The colour list's undo history: the steps that changed the list, each as the smallest record
// that lets it be taken back and done again (the rows a step inserted or removed, the two ends
// of a row's move, a cell's text before and after), with the grid's current cell and scroll
// position before and after it.
//
// Plain C++: the main window applies a step to its grid; this only keeps them. Memory is
// bounded by the number of steps (Limit, the oldest dropped first) and by what each step
// changed, never by the size of the list: a step on a 100,000-row list holds one row.
#pragma once

#include "document/ColourListFile.h"

#include <cstddef>
#include <deque>
#include <string>

namespace tintora {

// Where the user was in the grid: the current cell and the first scrolled row and column.
struct TListView
{
    int Col = 1, Row = 1, TopRow = 1, LeftCol = 1;
    bool operator==(const TListView &) const = default;
};

struct TListStep
{
    enum class TKind {
        Insert,  // Rows were inserted at Index
        Remove,  // Rows were removed from Index on
        Move,    // row Index went to row To (the rows between shifted by one)
        SetCell, // cell (To, Index) went from Before to After
    };
    TKind Kind = TKind::Insert;
    std::string Name; // the command's name as the Edit menu shows it
    int Index = 0;
    int To = 0;
    TColourList Rows;
    std::string Before, After;
    TListView ViewBefore, ViewAfter;

    // Bytes the step holds beyond its own object (the rows' and texts' heap storage).
    std::size_t HeapBytes() const;
};

class TListHistory
{
public:
    static constexpr std::size_t DefaultLimit = 1000;
    explicit TListHistory(std::size_t limit = DefaultLimit) : FLimit(limit ? limit : 1) {}

    // A new step: what could be redone is dropped, and the oldest step when there are more
    // than Limit.
    void Push(TListStep step);
    bool CanUndo() const { return FPos > 0; }
    bool CanRedo() const { return FPos < FSteps.size(); }
    // The step the next Undo (Redo) takes back (does again); nullptr when there is none.
    const TListStep *UndoStep() const { return CanUndo() ? &FSteps[FPos - 1] : nullptr; }
    const TListStep *RedoStep() const { return CanRedo() ? &FSteps[FPos] : nullptr; }
    // Moves back (on) by one step and returns it for the caller to reverse (apply).
    // Only when CanUndo (CanRedo).
    const TListStep &Undo();
    const TListStep &Redo();
    void Clear();

    // The list as it stands is the one on disk (after a save, open or New).
    void MarkClean() { FClean = static_cast<long long>(FPos); }
    // The list is back where it was when last marked clean. Never again once the steps that
    // lead back there were dropped or replaced.
    bool IsClean() const { return FClean == static_cast<long long>(FPos); }

    std::size_t Count() const { return FSteps.size(); }
    std::size_t Position() const { return FPos; }
    std::size_t Limit() const { return FLimit; }
    // The memory the steps take, their objects included.
    std::size_t MemoryBytes() const;

private:
    std::deque<TListStep> FSteps;
    std::size_t FPos = 0; // steps before FPos are done, from FPos on undone
    long long FClean = 0; // FPos of the clean state; -1 when it can no longer be reached
    std::size_t FLimit;
};

} // namespace tintora
