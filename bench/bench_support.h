#pragma once
// What several benchmarks share: a temporary folder for their files, the process's resident
// memory, and writing a plain file as a save writes one, for comparison with our own files.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// A folder of the program's own under the temporary folder, made on the first call (named
// from the first call's prefix) and removed when the program ends.
inline const std::string& Folder(const char* prefix) {
    static const std::string folder = [prefix] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }();
    // Registered once the folder's name is made, so that the removal runs before the name is
    // destroyed at exit.
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(Folder(nullptr)); }) == 0;
    (void)removedAtExit;
    return folder;
}

// A memory figure of the process's status in kilobytes: the field's name with its colon.
inline long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    return 0;
}

// The process's resident memory in kilobytes.
inline long ResidentKilobytes() {
    return StatusKilobytes("VmRSS:");
}

// Writes the bytes as a save writes a file: into a temporary file beside it, flushed to the
// disk, then renamed over the path.
inline void WriteFlushedFile(const std::string& path, const std::vector<char>& bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), path.c_str());
}

// Writes a plain file of the size at the path once per round of the benchmark, as a save writes
// a file: the floor a save of the program's own files is measured against.
inline void WriteFileEachRound(benchmark::State& state, const std::string& path, std::size_t size) {
    const std::vector<char> bytes(size, 'x');
    for (auto _ : state)
        WriteFlushedFile(path, bytes);
}

// Reads the file into the bytes once per round of the benchmark, as a plain stream reads it.
inline void ReadFileEachRound(benchmark::State& state, const std::string& path, std::vector<char>& bytes) {
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace bench
