#include "GlobalMemory.h"
#include "Translate.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace tintora {

namespace {

struct TGlobalBlock
{
    void *Data = nullptr;
    std::size_t Size = 0;
    unsigned Flags = 0;
    int LockCount = 0;
};

thread_local std::uint32_t lastError = ERROR_SUCCESS;

// The live blocks by handle. A table instead of a header in front of each block, so that a
// stray pointer handed to GlobalFree is refused without reading memory it does not own. Data
// objects render on the GUI thread, but a receiver may free on another one; the lock keeps
// the table sound either way.
struct TBlockTable
{
    std::mutex Mutex;
    std::unordered_map<void *, TGlobalBlock *> Live;
    int FailNext = 0;
    std::size_t Limit = 0;
};

TBlockTable &table()
{
    static TBlockTable *t = new TBlockTable; // never destroyed: blocks may be freed at exit
    return *t;
}

TGlobalBlock *find(TBlockTable &t, HGLOBAL handle)
{
    auto it = t.Live.find(handle);
    if (it == t.Live.end()) {
        lastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    return it->second;
}

} // namespace

HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    if (t.FailNext > 0 || (t.Limit != 0 && bytes > t.Limit)) {
        if (t.FailNext > 0) --t.FailNext;
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    // A block of 0 bytes is still a valid handle, as the receiver may lock and free it.
    void *data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                         : std::malloc(bytes ? bytes : 1);
    if (!data) {
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    auto *block = new (std::nothrow) TGlobalBlock{data, bytes, flags, 0};
    if (!block) {
        std::free(data);
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    // A fixed block's handle is its address; a movable one has a handle of its own.
    HGLOBAL handle = (flags & GMEM_MOVEABLE) ? static_cast<void *>(block) : data;
    try {
        t.Live.emplace(handle, block);
    } catch (...) {
        std::free(data);
        delete block;
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    return handle;
}

void *GlobalLock(HGLOBAL handle)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    TGlobalBlock *block = find(t, handle);
    if (!block) return nullptr;
    // Fixed blocks are not counted, as they never move anyway.
    if (block->Flags & GMEM_MOVEABLE) ++block->LockCount;
    return block->Data;
}

bool GlobalUnlock(HGLOBAL handle)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    TGlobalBlock *block = find(t, handle);
    if (!block || block->LockCount == 0) return false;
    return --block->LockCount > 0;
}

std::size_t GlobalSize(HGLOBAL handle)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    TGlobalBlock *block = find(t, handle);
    return block ? block->Size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    TGlobalBlock *block = find(t, handle);
    if (!block) return handle;
    t.Live.erase(handle);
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

namespace Testing {
void SetGlobalAllocLimit(std::size_t Bytes)
{
    TBlockTable &t = table();
    std::lock_guard lock(t.Mutex);
    t.Limit = Bytes;
}
} // namespace Testing

std::uint32_t GetLastError()
{
    return lastError;
}

void SetLastError(std::uint32_t Code)
{
    lastError = Code;
}

std::string SysErrorMessage(std::uint32_t Code)
{
    switch (Code) {
    case ERROR_SUCCESS:
        return Tr("Messages", "この操作を正しく終了しました。");
    case ERROR_INVALID_HANDLE:
        return Tr("Messages", "ハンドルが無効です。");
    case ERROR_NOT_ENOUGH_MEMORY:
        return Tr("Messages", "このコマンドを実行するのに十分な記憶域がありません。");
    case ERROR_INVALID_PARAMETER:
        return Tr("Messages", "パラメータが間違っています。");
    default:
        return Tr("Messages", "不明なエラーです。");
    }
}

EOSError::EOSError(std::uint32_t code)
    : Exception(
          FormatText(Tr("Messages", "システム エラー。コード: %1。"), {std::to_string(code)}) +
          "\r\n" + SysErrorMessage(code)),
      FErrorCode(code)
{}

void RaiseLastOSError()
{
    throw EOSError(GetLastError());
}

} // namespace tintora
