// File services: existence, deletion, renaming and the parts of a path. Plain C++ (POSIX).
//
// Paths are Linux paths: "/" separates directories, and the extension is what follows the last
// "." of the file-name part (".profile" is all extension, as the name's last point starts it).
#pragma once

#include <functional>
#include <string>

namespace tintora {

// True when name is a file (anything but a folder) that exists.
bool FileExists(const std::string &name);
// Removes the file; false when it could not be removed (errno tells why).
bool DeleteFile(const std::string &name);
// Gives the file oldName the name newName; false when that fails, also when a file of the new
// name already exists (it is never replaced).
bool RenameFile(const std::string &oldName, const std::string &newName);

// Gives the file oldName the name newName, replacing in one step what had that name, and waits
// for the folder to be on disk; false when that fails.
bool ReplaceFile(const std::string &oldName, const std::string &newName);
// A second name for the file existing (a hard link; a copy where the file system has no links);
// false when neither can be made, also when newName exists.
bool LinkOrCopyFile(const std::string &existing, const std::string &newName);
// The file a save of name writes: name itself, or, when name is a symbolic link, the file the
// links lead to (which need not exist yet). A loop of links leaves name as it is.
std::string ResolveSymbolicLinks(const std::string &name);
// True when both are plain files with the same bytes.
bool SameFileContents(const std::string &a, const std::string &b);

std::string ExtractFilePath(const std::string &name); // "/data/autumn.txt" -> "/data/"
std::string ExtractFileDir(const std::string &name);  // "/data/autumn.txt" -> "/data"
std::string ExtractFileName(const std::string &name); // "/data/autumn.txt" -> "autumn.txt"
std::string ExtractFileExt(const std::string &name);  // "/data/autumn.txt" -> ".txt"; "" if none
// Replaces the extension (appends extension when there is none).
std::string ChangeFileExt(const std::string &name, const std::string &extension);

// Fault injection for tests: when a hook is set, DeleteFile and RenameFile ask it first; a
// non-zero answer is taken as the errno of a failure and the operation is not done (a file held
// open by another program, a folder whose permissions changed under the program).
enum class TFileOperation { Delete, Rename, Link };
using TFileFaultHook = std::function<int(TFileOperation, const std::string &name)>;
void SetFileFaultHook(TFileFaultHook hook);

} // namespace tintora
