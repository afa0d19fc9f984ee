#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
