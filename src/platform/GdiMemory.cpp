#include "platform/GdiMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace tintora {

namespace {
thread_local std::uint32_t lastError = ERROR_SUCCESS;

// Live blocks and their sizes. A table instead of a header in front of each block, so that a
// stray pointer handed to GlobalFree is refused without reading memory it does not own.
struct Blocks
{
    std::mutex lock;
    std::unordered_map<void *, std::size_t> sizes;
    std::size_t limit = 0;
};
Blocks &blocks()
{
    static Blocks b;
    return b;
}
} // namespace

HGLOBAL GlobalAlloc(unsigned Flags, std::size_t Bytes)
{
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    if (b.limit != 0 && Bytes > b.limit) {
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    // A zero-byte block still is a block with an address of its own.
    void *p = (Flags & GMEM_ZEROINIT) ? std::calloc(Bytes ? Bytes : 1, 1)
                                      : std::malloc(Bytes ? Bytes : 1);
    if (!p) {
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    try {
        b.sizes.emplace(p, Bytes);
    } catch (const std::bad_alloc &) {
        std::free(p);
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    return p;
}

HGLOBAL GlobalFree(HGLOBAL Mem)
{
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    auto it = b.sizes.find(Mem);
    if (it == b.sizes.end()) {
        lastError = ERROR_INVALID_HANDLE;
        return Mem;
    }
    b.sizes.erase(it);
    std::free(Mem);
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL Mem)
{
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    auto it = b.sizes.find(Mem);
    if (it == b.sizes.end()) {
        lastError = ERROR_INVALID_HANDLE;
        return 0;
    }
    return it->second;
}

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
        return "The operation completed successfully";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "Not enough memory is available to process this command";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect";
    default:
        return "Unknown error";
    }
}

EOSError::EOSError(std::uint32_t code)
    : Exception("System Error.  Code: " + std::to_string(code) + ".\r\n" + SysErrorMessage(code)),
      FErrorCode(code)
{}

void RaiseLastOSError()
{
    throw EOSError(GetLastError());
}

namespace Testing {
void SetGlobalAllocLimit(std::size_t Bytes)
{
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    b.limit = Bytes;
}
} // namespace Testing

} // namespace tintora
