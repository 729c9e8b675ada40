/*
 * Finds the configuration folder from the environment, creates it, and turns profile names into
 * paths. Bare names go through ConfigFilePath to ConfigDirectory, which reads the environment
 * afresh on each call and keeps the last folder under a mutex. When the folder differs from that
 * one, the settings generation moves on, so a cache built for the old folder can tell that it is
 * stale.
 */
#include "platform/win/config.h"

#include "platform/win/file_text.h"
#include "platform/win/text_encoding.h"

#include <QString>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>

namespace win {
namespace {

std::atomic<unsigned long> g_generation{1};

std::mutex& ConfigMutex() {
    static std::mutex m;
    return m;
}

std::string& LastConfigDirectory() {
    static std::string last;
    return last;
}

std::string StripTrailingSeparators(std::string path) {
    // A lone "/" stays, so the root keeps its path and a non-empty path never becomes empty.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string ChosenDirectory() {
    if (const char* dir = std::getenv("CORVIDA_CONFIG"); dir != nullptr && *dir != '\0') {
        return StripTrailingSeparators(dir);
    }
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        return StripTrailingSeparators(xdg) + "/Corvida";
    }
    const char* home = std::getenv("HOME");
    return StripTrailingSeparators(home != nullptr && *home != '\0' ? home : "/tmp") + "/.config/Corvida";
}

void MakeDirectories(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return;
    }
    for (std::size_t pos = 1; pos != std::string::npos;) {
        // Each round takes in one more component: /a/b/c tries /a, then /a/b, and once find gives
        // npos, the whole path.
        pos = path.find('/', pos + 1);
        const std::string part = path.substr(0, pos);
        if (::stat(part.c_str(), &st) != 0) {
            ::mkdir(part.c_str(), 0777);
        }
    }
}

std::string UpperCase(std::string_view name) {
    const QByteArray upper =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper().toUtf8();
    return std::string(upper.constData(), static_cast<std::size_t>(upper.size()));
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

UINT CopyDirectory(LPSTR buffer, UINT size) {
    const std::string dir = ConfigDirectory();
    // The terminator needs a byte too: a path of 12 characters fits a size of 13 and answers 12,
    // while a size of 12 copies nothing and answers 13.
    if (buffer == nullptr || size <= dir.size()) {
        return static_cast<UINT>(dir.size() + 1);
    }
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<UINT>(dir.size());
}

} // namespace

unsigned long SettingsGeneration() {
    return g_generation.load(std::memory_order_acquire);
}

void BumpSettingsGeneration() {
    // A reader that loads the new count also sees the writes made before this bump.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

std::string ConfigDirectory() {
    std::string dir = ChosenDirectory();
    if (dir.front() != '/') {
        // A relative $CORVIDA_CONFIG is taken from the current directory.
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) != nullptr) {
            dir = StripTrailingSeparators(cwd) + "/" + dir;
        }
    }
    MakeDirectories(dir);
    std::lock_guard lock(ConfigMutex());
    // The remembered path starts empty, so the first call moves the generation on too.
    if (LastConfigDirectory() != dir) {
        LastConfigDirectory() = dir;
        BumpSettingsGeneration();
    }
    return dir;
}

std::string ConfigFilePath(std::string_view bareName) {
    const std::string dir = ConfigDirectory();
    const std::string canonical = dir + "/" + UpperCase(bareName);
    // The upper-case spelling wins over the one asked for, and that over other matches; directory
    // order decides only among the spellings left for the scan.
    if (FileExists(canonical)) {
        return canonical;
    }
    const std::string exact = dir + "/" + std::string(bareName);
    if (FileExists(exact)) {
        return exact;
    }
    const std::string folded = FoldCase(bareName);
    if (DIR* d = ::opendir(dir.c_str())) {
        std::string found;
        while (const dirent* entry = ::readdir(d)) {
            if (FoldCase(entry->d_name) == folded) {
                // Copied now, because closedir ends the life of entry.
                found = entry->d_name;
                break;
            }
        }
        ::closedir(d);
        if (!found.empty()) {
            return dir + "/" + found;
        }
    }
    return canonical;
}

std::string ResolveProfilePath(const char* fileName) {
    std::string name = fileName != nullptr ? fileName : "WIN.INI";
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        // "ostrel" becomes "ostrel.INI" here and "OSTREL.INI" in ConfigFilePath; a name with a dot
        // anywhere gets no extension.
        if (name.find('.') == std::string::npos) {
            name += ".INI";
        }
        return ConfigFilePath(name);
    }
    // A path into the configuration folder itself is looked up case-blind like a bare name.
    std::string dir = name.substr(0, slash);
    const std::string base = name.substr(slash + 1);
    if (!base.empty()) {
        char real[4096];
        const std::string configDir = ConfigDirectory();
        // A file directly below the root, such as /a.ini, leaves dir empty, which realpath would
        // refuse.
        if (dir.empty()) {
            dir = "/";
        }
        if (::realpath(dir.c_str(), real) != nullptr) {
            char realConfig[4096];
            // Both sides are resolved, so a link or a ".." that leads to the configuration folder
            // still counts as that folder. If either cannot be resolved, the name is returned
            // without the case-blind lookup.
            if (::realpath(configDir.c_str(), realConfig) != nullptr && std::strcmp(real, realConfig) == 0) {
                return ConfigFilePath(base);
            }
        }
    }
    return name;
}

} // namespace win

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return win::CopyDirectory(buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    return win::CopyDirectory(buffer, size);
}
