#pragma once
// File versions of the program's modules. A module states its version with
// CORVIDA_FILE_VERSION(major, minor, build, revision) once in one of its sources; the record
// lands in a section of its own in the shared object, where ReadFileVersion finds it in the
// file without loading it (as Windows keeps a version resource in the file).

#include <array>
#include <cstdint>
#include <string>

namespace win {

inline constexpr char kFileVersionSection[] = ".corvida_version";

struct FileVersionRecord {
    char magic[8]; // "CVDVERS\0"
    std::uint16_t parts[4];
};

// The four parts of the file's version, most significant first; false when the file is no
// readable shared object or has no version record.
bool ReadFileVersion(const std::string& path, std::array<std::uint16_t, 4>& parts);

} // namespace win

#define CORVIDA_FILE_VERSION(major, minor, build, revision)                                                  \
    extern "C" __attribute__((section(".corvida_version"), used))                                            \
    const win::FileVersionRecord corvidaFileVersion = {{'C', 'V', 'D', 'V', 'E', 'R', 'S', '\0'},            \
                                                       {major, minor, build, revision}}
