#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tintora {

namespace {
TFileFaultHook &faultHook()
{
    static TFileFaultHook hook;
    return hook;
}

bool injected(TFileOperation op, const std::string &name)
{
    if (!faultHook()) return false;
    int error = faultHook()(op, name);
    if (error == 0) return false;
    errno = error;
    return true;
}

std::string::size_type nameStart(const std::string &name)
{
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string::size_type extensionStart(const std::string &name)
{
    auto start = nameStart(name);
    auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot < start ? std::string::npos : dot;
}
} // namespace

void SetFileFaultHook(TFileFaultHook hook)
{
    faultHook() = std::move(hook);
}

bool FileExists(const std::string &name)
{
    struct stat st
    {
    };
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string &name)
{
    if (injected(TFileOperation::Delete, name)) return false;
    return ::unlink(name.c_str()) == 0;
}

bool RenameFile(const std::string &oldName, const std::string &newName)
{
    if (injected(TFileOperation::Rename, oldName)) return false;
    // renameat2 refuses to replace atomically; file systems without it get the check-then-rename
    // that leaves only a tiny window.
    if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st
    {
    };
    if (::lstat(newName.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

bool ReplaceFile(const std::string &oldName, const std::string &newName)
{
    if (injected(TFileOperation::Rename, oldName)) return false;
    struct stat st
    {
    };
    // A folder that took the file's place stays as it is (rename replaces an empty one).
    if (::lstat(newName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (::rename(oldName.c_str(), newName.c_str()) != 0) return false;
    // The new name is in the folder, which the system writes on its own time: sync it, so that
    // a power cut after the save does not bring back the old name.
    std::string dir = ExtractFileDir(newName);
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

bool LinkOrCopyFile(const std::string &existing, const std::string &newName)
{
    if (injected(TFileOperation::Link, newName)) return false;
    if (::link(existing.c_str(), newName.c_str()) == 0) return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV) return false;
    const int in = ::open(existing.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st
    {
    };
    ::fstat(in, &st);
    const int out = ::open(newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    if (ok && ::fsync(out) != 0) ok = false;
    const int error = errno;
    ::close(in);
    ::close(out);
    if (!ok) {
        ::unlink(newName.c_str());
        errno = error;
    }
    return ok;
}

std::string ResolveSymbolicLinks(const std::string &name)
{
    std::string path = name;
    // As many links as the system itself follows in one path.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st
        {
        };
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return name;
        target.resize(static_cast<std::size_t>(n));
        // A relative link is relative to the folder that holds it.
        path = target.front() == '/' ? target : ExtractFilePath(path) + target;
    }
    return name;
}

bool SameFileContents(const std::string &a, const std::string &b)
{
    struct stat sa
    {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode) ||
        !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
        return false;
    const int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
    const int fb = ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
    bool same = fa >= 0 && fb >= 0;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    while (same) {
        const ssize_t na = ::read(fa, ba.data(), ba.size());
        if (na <= 0) {
            same = na == 0;
            break;
        }
        // A plain file gives what was asked up to its end; read the other to the same length.
        ssize_t nb = 0;
        while (nb < na) {
            const ssize_t r = ::read(fb, bb.data() + nb, static_cast<std::size_t>(na - nb));
            if (r <= 0) break;
            nb += r;
        }
        same = nb == na && std::memcmp(ba.data(), bb.data(), static_cast<std::size_t>(na)) == 0;
    }
    if (fa >= 0) ::close(fa);
    if (fb >= 0) ::close(fb);
    return same;
}

std::string ExtractFilePath(const std::string &name)
{
    return name.substr(0, nameStart(name));
}

std::string ExtractFileDir(const std::string &name)
{
    auto start = nameStart(name);
    if (start == 0) return {};
    return start == 1 ? std::string("/") : name.substr(0, start - 1);
}

std::string ExtractFileName(const std::string &name)
{
    return name.substr(nameStart(name));
}

std::string ExtractFileExt(const std::string &name)
{
    auto dot = extensionStart(name);
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string &name, const std::string &extension)
{
    auto dot = extensionStart(name);
    return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

} // namespace tintora
