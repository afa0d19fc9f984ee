#include "platform/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace tintora {

struct TGlobalBlock
{
    void *Data = nullptr;
    std::size_t Size = 0;
    unsigned Flags = 0;
    int LockCount = 0;
};

namespace {

// The live blocks. Data objects render on the GUI thread, but a receiver may free on another
// one; the lock keeps the table sound either way.
struct TBlockTable
{
    std::mutex Mutex;
    std::unordered_set<TGlobalBlock *> Live;
    int FailNext = 0;
};

TBlockTable &table()
{
    static TBlockTable *t = new TBlockTable; // never destroyed: blocks may be freed at exit
    return *t;
}

} // namespace

HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    if (t.FailNext > 0) {
        --t.FailNext;
        return nullptr;
    }
    // A block of 0 bytes is still a valid handle, as the receiver may lock and free it.
    void *data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                         : std::malloc(bytes ? bytes : 1);
    if (!data) return nullptr;
    auto *block = new (std::nothrow) TGlobalBlock{data, bytes, flags, 0};
    if (!block) {
        std::free(data);
        return nullptr;
    }
    try {
        t.Live.insert(block);
    } catch (...) {
        std::free(data);
        delete block;
        return nullptr;
    }
    return block;
}

void *GlobalLock(HGLOBAL block)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    if (!t.Live.count(block)) return nullptr;
    // Fixed blocks are not counted, as they never move anyway.
    if (block->Flags & GMEM_MOVEABLE) ++block->LockCount;
    return block->Data;
}

bool GlobalUnlock(HGLOBAL block)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    if (!t.Live.count(block) || block->LockCount == 0) return false;
    return --block->LockCount > 0;
}

std::size_t GlobalSize(HGLOBAL block)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    return t.Live.count(block) ? block->Size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    if (!t.Live.erase(block)) return block;
    std::free(block->Data);
    delete block;
    return nullptr;
}

std::size_t GlobalBlocksInUse()
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    return t.Live.size();
}

void GlobalAllocFailNext(int count)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    t.FailNext = count;
}

} // namespace tintora
