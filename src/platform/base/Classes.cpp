#include "Classes.h"

#include "SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintora {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

TStream::~TStream() = default;

void TStream::ReadBuffer(void *buffer, int count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(Tr("Messages", Messages::ReadError));
}

void TStream::WriteBuffer(const void *buffer, int count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(Tr("Messages", Messages::WriteError));
}

std::int64_t TStream::Size()
{
    std::int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

TFileStream::TFileStream(const std::string &fileName, unsigned mode)
    : FFileName(fileName), FBuffer(kBufferSize)
{
    const bool create = mode == fmCreate;
    int flags = O_CLOEXEC;
    int lock = LOCK_EX;
    if (create) {
        flags |= O_RDWR | O_CREAT;
    } else {
        switch (mode & 3) {
        case fmOpenWrite:
            flags |= O_WRONLY;
            break;
        case fmOpenReadWrite:
            flags |= O_RDWR;
            break;
        default:
            flags |= O_RDONLY;
            break;
        }
        switch (mode & 0xF0) {
        case fmShareDenyWrite:
            lock = LOCK_SH;
            break;
        case fmShareDenyNone:
            lock = 0;
            break;
        default:
            lock = LOCK_EX;
            break;
        }
    }
    auto fail = [&]() -> void {
        if (create) throw EFCreateError(Messages::FCreateError(fileName));
        throw EFOpenError(Messages::FOpenError(fileName));
    };
    // A pipe opened for reading waits for a writer, for ever if none comes: open without
    // waiting, and read only what is a plain file.
    const bool reading = !create && (mode & 3) == fmOpenRead;
    if (reading) flags |= O_NONBLOCK;
    FHandle = ::open(fileName.c_str(), flags, 0666);
    if (FHandle < 0) fail();
    // Opening a folder succeeds on Linux; reading it fails later. Refuse it here, as a file
    // stream of a folder cannot be opened on any system; a device or a pipe never ends, or
    // waits, and is no document either.
    struct stat st
    {
    };
    const bool statted = ::fstat(FHandle, &st) == 0;
    if (statted && reading && !S_ISREG(st.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        throw EFOpenError(Messages::NotAFileError(fileName));
    }
    if (!statted || S_ISDIR(st.st_mode) || (lock != 0 && ::flock(FHandle, lock | LOCK_NB) != 0)) {
        ::close(FHandle);
        FHandle = -1;
        fail();
    }
    if (reading) ::fcntl(FHandle, F_SETFL, ::fcntl(FHandle, F_GETFL) & ~O_NONBLOCK);
    // Truncate only once the lock is ours, so a file another writer holds is not emptied.
    if (create && ::ftruncate(FHandle, 0) != 0) {
        ::close(FHandle);
        FHandle = -1;
        fail();
    }
}

TFileStream::TFileStream(int handle, const std::string &fileName)
    : FFileName(fileName), FHandle(handle), FBuffer(kBufferSize)
{}

std::unique_ptr<TFileStream> TFileStream::CreateNew(const std::string &fileName,
                                                    const std::string &modeOf)
{
    // O_EXCL with O_NOFOLLOW: a name that something took between the choice of the name and
    // this call (a symbolic link planted by another user, say) fails instead of being written
    // through.
    const int fd =
        ::open(fileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st
    {
    };
    if (!modeOf.empty() && ::stat(modeOf.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // The new contents keep who may read them: a private list stays private. The group
        // can only be one the user belongs to; where it cannot be kept, the mode still is.
        if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        }
        ::fchmod(fd, st.st_mode & 07777);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(fileName.c_str());
        errno = error;
        return nullptr;
    }
    return std::unique_ptr<TFileStream>(new TFileStream(fd, fileName));
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0) {
        flushWrites();
        ::close(FHandle);
    }
}

bool TFileStream::flushWrites()
{
    if (!FWriting) return !FWriteFailed;
    std::size_t done = 0;
    while (done < FBufPos) {
        ssize_t n = ::write(FHandle, FBuffer.data() + done, FBufPos - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!FWriteFailed) FWriteErrno = n < 0 ? errno : ENOSPC;
            FWriteFailed = true;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    FWriting = false;
    FBufPos = FBufLen = 0;
    return !FWriteFailed;
}

void TFileStream::Flush()
{
    if (!flushWrites()) throw EWriteError(Tr("Messages", Messages::WriteError));
    if (::fsync(FHandle) != 0) {
        FWriteErrno = errno;
        FWriteFailed = true;
        throw EWriteError(Tr("Messages", Messages::WriteError));
    }
}

int TFileStream::Read(void *buffer, int count)
{
    if (count <= 0) return 0;
    if (FWriting && !flushWrites()) return 0;
    char *out = static_cast<char *>(buffer);
    int total = 0;
    while (total < count) {
        if (FBufPos == FBufLen) {
            // A large request skips the buffer.
            if (static_cast<std::size_t>(count - total) >= FBuffer.size()) {
                ssize_t n = ::read(FHandle, out + total, static_cast<std::size_t>(count - total));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                total += static_cast<int>(n);
                continue;
            }
            ssize_t n = ::read(FHandle, FBuffer.data(), FBuffer.size());
            if (n < 0 && errno == EINTR) continue;
            FBufPos = 0;
            FBufLen = n > 0 ? static_cast<std::size_t>(n) : 0;
            if (n <= 0) break;
        }
        std::size_t take = std::min<std::size_t>(FBufLen - FBufPos, count - total);
        std::memcpy(out + total, FBuffer.data() + FBufPos, take);
        FBufPos += take;
        total += static_cast<int>(take);
    }
    return total;
}

int TFileStream::Write(const void *buffer, int count)
{
    if (count <= 0 || FWriteFailed) return 0;
    if (!FWriting && FBufPos != FBufLen) {
        // Bytes were read ahead: put the file position back where the reader is.
        ::lseek(FHandle, -static_cast<off_t>(FBufLen - FBufPos), SEEK_CUR);
    }
    if (!FWriting) {
        FBufPos = FBufLen = 0;
        FWriting = true;
    }
    const char *in = static_cast<const char *>(buffer);
    int total = 0;
    while (total < count) {
        if (FBufPos == FBuffer.size() && !flushWrites()) return total;
        FWriting = true;
        std::size_t take = std::min<std::size_t>(FBuffer.size() - FBufPos, count - total);
        std::memcpy(FBuffer.data() + FBufPos, in + total, take);
        FBufPos += take;
        total += static_cast<int>(take);
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    if (FWriting) {
        if (origin == TSeekOrigin::soCurrent && offset == 0)
            return ::lseek(FHandle, 0, SEEK_CUR) + static_cast<std::int64_t>(FBufPos);
        flushWrites();
    }
    // Asking where the reader is must not throw away what was read ahead.
    if (origin == TSeekOrigin::soCurrent && offset == 0)
        return ::lseek(FHandle, 0, SEEK_CUR) - static_cast<std::int64_t>(FBufLen - FBufPos);
    if (FBufPos != FBufLen) {
        if (origin == TSeekOrigin::soCurrent)
            offset -= static_cast<std::int64_t>(FBufLen - FBufPos);
    }
    FBufPos = FBufLen = 0;
    int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                 : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                    : SEEK_END;
    return ::lseek(FHandle, offset, whence);
}

int TMemoryStream::Read(void *buffer, int count)
{
    if (count <= 0 || FPos >= FData.size()) return 0;
    std::size_t take = std::min<std::size_t>(FData.size() - FPos, count);
    std::memcpy(buffer, FData.data() + FPos, take);
    FPos += take;
    return static_cast<int>(take);
}

int TMemoryStream::Write(const void *buffer, int count)
{
    if (count <= 0) return 0;
    if (FPos + count > FData.size()) FData.resize(FPos + count);
    std::memcpy(FData.data() + FPos, buffer, count);
    FPos += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                        : origin == TSeekOrigin::soCurrent
                            ? static_cast<std::int64_t>(FPos)
                            : static_cast<std::int64_t>(FData.size());
    std::int64_t pos = std::max<std::int64_t>(0, base + offset);
    FPos = static_cast<std::size_t>(pos);
    return pos;
}

} // namespace tintora
