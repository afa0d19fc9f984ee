// Global memory blocks and the last OS error, the way the bitmap record and the data objects
// of drag and drop expect them: a block knows its own size, and freeing something that is not
// a live block fails with an error code instead of corrupting the heap.
#pragma once

#include "platform/SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tintora {

using HGLOBAL = void *;

inline constexpr unsigned GMEM_FIXED = 0x0000;
inline constexpr unsigned GMEM_ZEROINIT = 0x0040;
inline constexpr unsigned GPTR = GMEM_FIXED | GMEM_ZEROINIT;

inline constexpr std::uint32_t ERROR_SUCCESS = 0;
inline constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;

// The block of Bytes bytes (zeroed with GMEM_ZEROINIT), or nullptr with the last error set.
HGLOBAL GlobalAlloc(unsigned Flags, std::size_t Bytes);
// nullptr when the block was freed; the block itself, with the last error set, when it is
// not a live block.
HGLOBAL GlobalFree(HGLOBAL Mem);
// The size the block was allocated with, or 0 (last error set) when it is not a live block.
std::size_t GlobalSize(HGLOBAL Mem);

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

namespace Testing {
// Makes every GlobalAlloc larger than Bytes fail (0 lifts the limit), so that tests can reach
// the out-of-memory paths without exhausting the machine.
void SetGlobalAllocLimit(std::size_t Bytes);
} // namespace Testing

} // namespace tintora
