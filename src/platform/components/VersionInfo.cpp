#include "VersionInfo.h"

#include <elf.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <optional>

namespace tintora {

namespace {

struct SectionPlace
{
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

template <class T> bool readAt(std::ifstream &f, std::uint64_t offset, T &out)
{
    f.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(f.read(reinterpret_cast<char *>(&out), sizeof out));
}

// Walks the section headers of an ELF file of one class (32 or 64 bits, the machine's byte
// order) for the section of the given name. Every offset is checked against the file's size:
// a damaged or foreign file gives no section, never a read outside it.
template <class Ehdr, class Shdr>
std::optional<SectionPlace> findSection(std::ifstream &f, std::uint64_t fileSize, const char *name)
{
    Ehdr eh;
    if (!readAt(f, 0, eh) || eh.e_shentsize != sizeof(Shdr) || eh.e_shnum == 0 ||
        eh.e_shstrndx == SHN_UNDEF || eh.e_shstrndx >= eh.e_shnum)
        return std::nullopt;
    auto fits = [&](std::uint64_t off, std::uint64_t len) {
        return off <= fileSize && len <= fileSize - off;
    };
    if (!fits(eh.e_shoff, std::uint64_t(eh.e_shnum) * sizeof(Shdr))) return std::nullopt;
    Shdr names;
    if (!readAt(f, eh.e_shoff + std::uint64_t(eh.e_shstrndx) * sizeof(Shdr), names) ||
        !fits(names.sh_offset, names.sh_size) || names.sh_size > (1u << 24))
        return std::nullopt;
    std::string table(names.sh_size, '\0');
    f.seekg(static_cast<std::streamoff>(names.sh_offset));
    if (!f.read(table.data(), static_cast<std::streamsize>(table.size()))) return std::nullopt;
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        Shdr sh;
        if (!readAt(f, eh.e_shoff + std::uint64_t(i) * sizeof(Shdr), sh)) return std::nullopt;
        if (sh.sh_name >= table.size() || std::strcmp(table.c_str() + sh.sh_name, name) != 0)
            continue;
        if (sh.sh_type == SHT_NOBITS || !fits(sh.sh_offset, sh.sh_size)) return std::nullopt;
        return SectionPlace{sh.sh_offset, sh.sh_size};
    }
    return std::nullopt;
}

std::optional<SectionPlace> versionSection(std::ifstream &f)
{
    f.seekg(0, std::ios::end);
    auto end = f.tellg();
    if (end <= 0) return std::nullopt;
    auto fileSize = static_cast<std::uint64_t>(end);
    unsigned char ident[EI_NIDENT];
    f.seekg(0);
    if (!f.read(reinterpret_cast<char *>(ident), EI_NIDENT) ||
        std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    const bool little = std::endian::native == std::endian::little;
    if (ident[EI_DATA] != (little ? ELFDATA2LSB : ELFDATA2MSB)) return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64)
        return findSection<Elf64_Ehdr, Elf64_Shdr>(f, fileSize, VersionResourceSection);
    if (ident[EI_CLASS] == ELFCLASS32)
        return findSection<Elf32_Ehdr, Elf32_Shdr>(f, fileSize, VersionResourceSection);
    return std::nullopt;
}

constexpr char kMagic[4] = {'T', 'V', 'R', 'S'};
constexpr std::uint64_t kMaxBlock = 1u << 20;

} // namespace

unsigned GetFileVersionInfoSize(const std::string &fileName)
{
    std::ifstream f(fileName, std::ios::binary);
    if (!f) return 0;
    auto place = versionSection(f);
    if (!place || place->size < sizeof kMagic || place->size > kMaxBlock) return 0;
    return static_cast<unsigned>(place->size);
}

bool GetFileVersionInfo(const std::string &fileName, unsigned size, void *data)
{
    std::ifstream f(fileName, std::ios::binary);
    if (!f || !data) return false;
    auto place = versionSection(f);
    if (!place || place->size < sizeof kMagic) return false;
    std::uint64_t n = std::min<std::uint64_t>(size, place->size);
    f.seekg(static_cast<std::streamoff>(place->offset));
    return static_cast<bool>(f.read(static_cast<char *>(data), static_cast<std::streamsize>(n)));
}

bool VerQueryValue(const void *block, unsigned blockSize, const std::string &subBlock,
                   std::string &value)
{
    const char *p = static_cast<const char *>(block);
    if (!p || blockSize < sizeof kMagic || std::memcmp(p, kMagic, sizeof kMagic) != 0) return false;
    const char *end = p + blockSize;
    p += sizeof kMagic;
    // Each text must end inside the block: a block cut short answers nothing.
    auto next = [&](std::string &out) {
        const void *z = std::memchr(p, '\0', static_cast<std::size_t>(end - p));
        if (!z) return false;
        out.assign(p, static_cast<const char *>(z));
        p = static_cast<const char *>(z) + 1;
        return true;
    };
    std::string name, text;
    while (p < end && next(name) && !name.empty()) {
        if (!next(text)) return false;
        if (name == subBlock) {
            value = text;
            return true;
        }
    }
    return false;
}

std::vector<char> MakeVersionBlock(const std::vector<std::pair<std::string, std::string>> &values)
{
    std::vector<char> block(std::begin(kMagic), std::end(kMagic));
    for (const auto &[name, text] : values) {
        block.insert(block.end(), name.begin(), name.end());
        block.push_back('\0');
        block.insert(block.end(), text.begin(), text.end());
        block.push_back('\0');
    }
    block.push_back('\0');
    return block;
}

std::string ProgramFileName()
{
    std::string path(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

} // namespace tintora
