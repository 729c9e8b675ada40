// Profile and registry files as they may be found on disk: any bytes read, enumerated, queried
// and written back without a crash or a read outside a buffer. The first byte chooses the file.

#include "fuzz_config_folder.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Each input becomes one settings file in the scratch folder and is then used through the
// Windows-style calls. The profile path lists sections, then keys, then values; the registry path
// reloads the file and walks the trees under four roots. Both finish with writes, so writing back
// also runs on damaged contents. Folder() comes first on either path, since its first call sets
// CORVIDA_CONFIG.
const std::string& Folder() {
    return fuzzing::ConfigFolder();
}

void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Profile(const std::uint8_t* data, std::size_t size) {
    Put(Folder() + "/FUZZ.INI", data, size);
    char sections[4096];
    GetPrivateProfileString(nullptr, nullptr, "", sections, sizeof sections, "FUZZ.INI");
    // The names lie one after another, each ended by a NUL, and an empty name closes the list:
    // "A\0B\0\0" gives A, then B.
    for (const char* s = sections; *s != '\0'; s += std::strlen(s) + 1) {
        char keys[4096];
        GetPrivateProfileString(s, nullptr, "", keys, sizeof keys, "FUZZ.INI");
        for (const char* k = keys; *k != '\0'; k += std::strlen(k) + 1) {
            // Room for six characters and the NUL, so longer values have to be cut.
            char value[7];
            GetPrivateProfileString(s, k, "d", value, sizeof value, "FUZZ.INI");
            GetPrivateProfileInt(s, k, 0, "FUZZ.INI");
        }
        char entries[64];
        GetPrivateProfileSection(s, entries, sizeof entries, "FUZZ.INI");
    }
    if (sections[0] != '\0') {
        WritePrivateProfileString(sections, "Fuzzed", "1", "FUZZ.INI");
        // A null key removes the whole section, including the key just written.
        WritePrivateProfileString(sections, nullptr, nullptr, "FUZZ.INI");
    }
    WritePrivateProfileString("New", "Key", "Value", "FUZZ.INI");
}

void Walk(HKEY key, int depth) {
    char name[256];
    // Only depths 0 to 7 are enumerated, so deep nesting in the input cannot drive the recursion
    // further.
    for (DWORD i = 0; depth < 8 && RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        HKEY child = nullptr;
        if (RegOpenKey(key, name, &child) != ERROR_SUCCESS) {
            continue;
        }
        char value[9];
        LONG size = sizeof value;
        RegQueryValue(child, nullptr, value, &size);
        BYTE bytes[5];
        DWORD type = 0, length = sizeof bytes;
        RegQueryValueEx(child, "", nullptr, &type, bytes, &length);
        DWORD subKeys = 0, values = 0;
        RegQueryInfoKey(child, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                        nullptr, nullptr, nullptr);
        Walk(child, depth + 1);
        RegCloseKey(child);
    }
}

void Registry(const std::uint8_t* data, std::size_t size) {
    Put(Folder() + "/registry.txt", data, size);
    ::unlink((Folder() + "/registry.txt.bad").c_str());
    // The reload must follow the write, or the walk would see the keys of an earlier input.
    win::ReloadRegistry();
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        Walk(root, 0);
    }
    RegSetValue(HKEY_CLASSES_ROOT, "Fuzzed\\Key", REG_SZ, "value", 0);
    RegDeleteKey(HKEY_CLASSES_ROOT, "Fuzzed\\Key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // An odd first byte picks the profile, an even one the registry; the byte itself is not
    // written to the file.
    if (data[0] & 1) {
        Profile(data + 1, size - 1);
    } else {
        Registry(data + 1, size - 1);
    }
    return 0;
}
