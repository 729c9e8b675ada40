/*
 * Passes profile reads and writes on to the private profile functions with one path shared by the
 * whole process. The path is looked up anew for each operation, so SetProfileFile takes effect
 * from the next one on; while none is chosen, the default is built from the configuration folder
 * each time.
 */
#include "util/profile_file.h"

#include "platform/win/config.h"
#include "platform/win/profile.h"
#include "platform/win/text_encoding.h"
#include "util/decimal_text.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The first size asked for a section's key names; the list grows while it comes back cut.
constexpr DWORD kKeyListSize = 2048;
constexpr DWORD kKeyListLimit = 1u << 24;

// Empty until a file is named: the default then follows the configuration folder.
std::string& ChosenPath() {
    static std::string path;
    return path;
}

std::string DefaultPath() {
    std::vector<char> folder(GetWindowsDirectory(nullptr, 0) + 1);
    const UINT length = GetWindowsDirectory(folder.data(), static_cast<UINT>(folder.size()));
    // A length that is not below the buffer size means the folder was not copied, so it is left
    // out.
    return std::string(folder.data(), length < folder.size() ? length : 0) + "/WIN.INI";
}

std::string CurrentPath() {
    return ChosenPath().empty() ? DefaultPath() : ChosenPath();
}

} // namespace

int SetProfileFile(LPCSTR path) {
    if (path == nullptr) {
        ChosenPath().clear();
        return 1;
    }
    if (std::strlen(path) > static_cast<std::size_t>(kMaxProfilePath)) {
        return 0;
    }
    // An empty path acts like null, since CurrentPath() takes an empty text for no choice.
    ChosenPath() = path;
    return 1;
}

int ProfileGetFileName(LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    return static_cast<int>(win::CopyTextCut(CurrentPath(), buffer, static_cast<std::size_t>(size)));
}

UINT ProfileGetInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileIntA(section, key, defaultValue, CurrentPath().c_str());
}

DWORD ProfileGetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
    return GetPrivateProfileStringA(section, key, defaultValue != nullptr ? defaultValue : "", buffer, size,
                                    CurrentPath().c_str());
}

BOOL ProfileSetString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileStringA(section, key, value, CurrentPath().c_str());
}

BOOL ProfileSetInt(LPCSTR section, LPCSTR key, int value, int isSigned) {
    char text[16];
    // A value of -1 is written as "-1" when signed, otherwise as "4294967295".
    if (isSigned != 0) {
        IntToDecimalText(value, text, 10);
    } else {
        UIntToDecimalText(static_cast<unsigned int>(value), text, 10);
    }
    return ProfileSetString(section, key, text);
}

int ProfileEnumKeys(LPCSTR section, ProfileKeyCallback callback, LPVOID data) {
    if (section == nullptr || callback == nullptr) {
        return 0;
    }
    // All names are read before the first callback runs, so a callback that changes the file or
    // its path does not disturb the walk.
    const std::string file = CurrentPath();
    // A list that does not fit comes back cut (length size - 2): ask again with more room, so
    // no key goes unseen.
    std::vector<char> keys(kKeyListSize);
    DWORD length = 0;
    for (;;) {
        const auto size = static_cast<DWORD>(keys.size());
        length = GetPrivateProfileStringA(section, nullptr, "", keys.data(), size, file.c_str());
        // For size 2048 a cut list has length 2046, so a shorter one is complete. At kKeyListLimit
        // the growth stops and the list is walked as it came.
        if (length + 2 < size || size >= kKeyListLimit) {
            break;
        }
        keys.assign(static_cast<std::size_t>(size) * 2, '\0');
    }
    // Each name ends in a zero byte, and an empty name ends the list.
    for (const char* key = keys.data(); *key != '\0' && key < keys.data() + length;
         key += std::strlen(key) + 1) {
        if (const int answer = callback(key, data); answer != 0) {
            return answer;
        }
    }
    return 0;
}
