// Version resources of program files.
//
// The build embeds the program's version block into its executable, in the ELF section
// ".tintora.version" (see resources/VersionResource.cpp.in). The block is "TVRS" followed by
// pairs of zero-terminated texts, the name of a value and the value, ended by an empty name:
//
//     TVRS StringFileInfo\041103a4\FileVersion \0 0.6.0.1 \0 ... \0
//
// The queries read it back from the file on disk, as Win32's version functions read
// a file's version resource.
#pragma once

#include <string>
#include <vector>

namespace tintora {

inline constexpr const char *VersionResourceSection = ".tintora.version";

// The size of the file's version block; 0 when the file cannot be read, is no ELF file or has
// no version block.
unsigned GetFileVersionInfoSize(const std::string &fileName);
// Reads the version block (size bytes) into data; false on any failure.
bool GetFileVersionInfo(const std::string &fileName, unsigned size, void *data);
// Finds the value subBlock ("StringFileInfo\041103a4\FileVersion") in a block read by
// GetFileVersionInfo; false when the block holds no such value.
bool VerQueryValue(const void *block, unsigned blockSize, const std::string &subBlock,
                   std::string &value);

// A version block of the given values, as the build writes it (for tests).
std::vector<char> MakeVersionBlock(const std::vector<std::pair<std::string, std::string>> &values);

// The path of the running program's file.
std::string ProgramFileName();

} // namespace tintora
