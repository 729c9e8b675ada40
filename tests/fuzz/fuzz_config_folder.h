#pragma once
// A configuration folder of the fuzzing run's own: made at the first call (in memory where the
// system has /dev/shm), named by CORVIDA_CONFIG, and removed when the run ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzzing {

// The folder's path; "" when none could be made (CORVIDA_CONFIG then names /tmp).
inline const std::string& ConfigFolder() {
    struct Scratch {
        std::string path;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch{[] {
        struct stat st {};
        std::string pattern =
            ::stat("/dev/shm", &st) == 0 ? "/dev/shm/corvida-fuzz-XXXXXX" : "/tmp/corvida-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        ::setenv("CORVIDA_CONFIG", made != nullptr ? made : "/tmp", 1);
        return std::string(made != nullptr ? made : "");
    }()};
    return scratch.path;
}

} // namespace fuzzing
