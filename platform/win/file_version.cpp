// Reading a module's version record from its file.

#include "platform/win/file_version.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <vector>

namespace win {
namespace {

// The largest file the reader looks into.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

bool ReadAt(std::ifstream& file, std::uint64_t offset, void* out, std::size_t size, std::uint64_t fileSize) {
    // Compared by subtraction because offset + size could wrap around. With a file of 100 bytes
    // and offset 90, a size of 20 exceeds the remaining 10 and is refused.
    if (offset > fileSize || size > fileSize - offset)
        return false;
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(file.gcount()) == size;
}

} // namespace

// Walks the ELF section headers, looking up each name in the section name table; parts is written
// only on success.
bool ReadFileVersion(const std::string& path, std::array<std::uint16_t, 4>& parts) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const auto fileSize = static_cast<std::uint64_t>(file.tellg());
    if (fileSize > kMaxFileBytes)
        return false;
    Elf64_Ehdr header{};
    // The entry size must match because the headers are read straight into an array of Elf64_Shdr;
    // the index test also rejects a file with no sections.
    if (!ReadAt(file, 0, &header, sizeof header, fileSize) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        return false;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr), fileSize))
        return false;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // Checked before the allocation below, so a corrupt size cannot ask for a huge buffer.
    if (names.sh_size > fileSize)
        return false;
    // The extra zero byte ends strcmp even when the table's last name is unterminated.
    std::vector<char> nameTable(names.sh_size + 1, '\0');
    if (!ReadAt(file, names.sh_offset, nameTable.data(), names.sh_size, fileSize))
        return false;
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= names.sh_size ||
            std::strcmp(&nameTable[section.sh_name], kFileVersionSection) != 0)
            continue;
        FileVersionRecord record{};
        // A SHT_NOBITS section has no bytes in the file. The first section with the right name
        // decides: a bad record fails the call instead of continuing the search.
        if (section.sh_type == SHT_NOBITS || section.sh_size < sizeof record ||
            !ReadAt(file, section.sh_offset, &record, sizeof record, fileSize) ||
            std::memcmp(record.magic, "CVDVERS", 8) != 0)
            return false;
        std::copy(std::begin(record.parts), std::end(record.parts), parts.begin());
        return true;
    }
    return false;
}

} // namespace win
