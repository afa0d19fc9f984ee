// Global memory blocks: the movable, lockable memory that data objects hand to the receivers of
// their data, who free it themselves, and the fixed blocks the bitmap record keeps its pixels
// in (a fixed block's handle is its address, as on Win32). Plain C++, no window system.
//
// A handle is checked on every call: a freed or foreign handle is refused (null, 0 or the
// handle back, as the calls document) instead of being used, so a receiver's mistake cannot
// corrupt memory.
#pragma once

#include "SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tintora {

using HGLOBAL = void *;

inline constexpr std::uint32_t ERROR_SUCCESS = 0;
inline constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;

// The last system error of this thread, set by the calls below when they fail.
std::uint32_t GetLastError();
void SetLastError(std::uint32_t Code);
std::string SysErrorMessage(std::uint32_t Code);

// The exception for a failed system call: the code and its text.
class EOSError : public Exception
{
public:
    explicit EOSError(std::uint32_t code);
    std::uint32_t ErrorCode() const { return FErrorCode; }

private:
    std::uint32_t FErrorCode;
};
[[noreturn]] void RaiseLastOSError();

enum : unsigned {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
    GPTR = GMEM_FIXED | GMEM_ZEROINIT,
};

// A new block of bytes bytes (zero-filled with GMEM_ZEROINIT), or null when there is no memory.
HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes);
// The block's memory, counted as one more lock; null for an invalid handle.
void *GlobalLock(HGLOBAL block);
// Undoes one lock; true while the block stays locked, false once it is unlocked (or invalid).
bool GlobalUnlock(HGLOBAL block);
// The size the block was allocated with; 0 for an invalid handle.
std::size_t GlobalSize(HGLOBAL block);
// Frees the block: null on success, the handle itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// Tests: the number of live blocks (to see who forgot to free one), and a way to make the next
// allocations fail as on a machine out of memory.
std::size_t GlobalBlocksInUse();
void GlobalAllocFailNext(int count);
namespace Testing {
// Makes every GlobalAlloc larger than Bytes fail (0 lifts the limit), so that tests can reach
// the out-of-memory paths without exhausting the machine.
void SetGlobalAllocLimit(std::size_t Bytes);
} // namespace Testing

// Frees a block when it goes out of scope.
class TGlobalMemory
{
public:
    explicit TGlobalMemory(HGLOBAL block = nullptr) : FBlock(block) {}
    ~TGlobalMemory()
    {
        if (FBlock) GlobalFree(FBlock);
    }
    TGlobalMemory(const TGlobalMemory &) = delete;
    TGlobalMemory &operator=(const TGlobalMemory &) = delete;
    HGLOBAL Get() const { return FBlock; }
    HGLOBAL Detach()
    {
        HGLOBAL b = FBlock;
        FBlock = nullptr;
        return b;
    }

private:
    HGLOBAL FBlock;
};

// Holds a block locked for a scope.
class TGlobalLock
{
public:
    explicit TGlobalLock(HGLOBAL block) : FBlock(block), FData(GlobalLock(block)) {}
    ~TGlobalLock()
    {
        if (FData) GlobalUnlock(FBlock);
    }
    TGlobalLock(const TGlobalLock &) = delete;
    TGlobalLock &operator=(const TGlobalLock &) = delete;
    void *Data() const { return FData; }

private:
    HGLOBAL FBlock;
    void *FData;
};

} // namespace tintora
