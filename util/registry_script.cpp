/*
 * Applies a text script of key lines to the registry in one of five modes. ApplyRegistryScript
 * checks its arguments, reads the file and has Parse turn each usable line into a path plus an
 * optional value; the mode then picks the one worker that walks those lines in file order. Parsing
 * ends before the first registry call, so a refused file changes nothing. The workers share no
 * state beyond the parsed Script, which they take as const. Save and Restore both go through
 * CopyValues, with the source and target bases swapped.
 */
#include "util/registry_script.h"

#include "platform/win/file_text.h"
#include "platform/win/registry.h"
#include "platform/win/text_encoding.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Sub-key names are at most 255 bytes.
constexpr DWORD kKeyNameBuffer = 256;

// StartsWithNoCase raises only the text's side, so the names must be in upper case. The trailing
// backslash makes what follows the name a path relative to the root.
struct RootName {
    std::string_view name;
    HKEY key;
};

std::array<RootName, 4> Roots() {
    return {{{"HKEY_CLASSES_ROOT\\", HKEY_CLASSES_ROOT},
             {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
             {"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},
             {"HKEY_USERS\\", HKEY_USERS}}};
}

// One script line after parsing, without its root name. hasValue tells a line without "=" from one
// with nothing after it: Write leaves the default value alone for the first and sets the empty
// text for the second, while Check compares both as empty text.
struct KeyLine {
    std::string path;
    bool hasValue = false;
    std::string value;
};

// The root serves all lines. Parse sets it together with the first line it accepts, so it is null
// exactly when there are no lines.
struct Script {
    HKEY root = nullptr; // null when no line names a root
    std::vector<KeyLine> lines;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only text is raised to upper case, so prefix must already be in upper case. The casts matter
// because toupper is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// Tries the path as given first, then a copy with "/" in place of "\". The second read is skipped
// when nothing was replaced, since it would repeat the first.
bool ReadScript(const char* path, std::string& bytes) {
    if (path == nullptr) {
        return false;
    }
    if (win::ReadWholeFile(path, bytes)) {
        return true;
    }
    // A path written with "\" separators.
    std::string posix(path);
    bool changed = false;
    for (char& c : posix) {
        if (c == '\\') {
            c = '/';
            changed = true;
        }
    }
    return changed && win::ReadWholeFile(posix, bytes);
}

// The lines of the text; the empty text after a final "\r\n" is no line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        lines.push_back(text.substr(0, end));
        // A last piece without "\r\n" empties the text and so ends the loop. "a\r\n\r\nb" gives
        // "a", an empty line and "b".
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
    }
    return lines;
}

// Makes one pass and does not scan inserted text again, so a "%" inside a parameter stays. With
// the single parameter "abc", "%0-%%%7" gives "abc-%", as there is no text 7. Only one digit is
// read: "%12" is text 1 followed by "2".
std::string Substitute(std::string_view line, const std::vector<std::string_view>& parameters) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            out += line[i];
            continue;
        }
        // A "%" that ends the line is dropped; the step to the next character below would run past
        // the end.
        if (i + 1 >= line.size()) {
            break;
        }
        const char next = line[++i];
        if (next >= '0' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '0');
            if (index < parameters.size()) {
                out += parameters[index];
            }
        } else {
            out += next;
        }
    }
    return out;
}

Script Parse(std::string_view text, const std::vector<std::string_view>& parameters) {
    Script script;
    for (std::string_view raw : SplitLines(text)) {
        const std::string decoded = win::DecodeStoredText(raw);
        // Parameters go in before the root and the "=" are looked for, so a parameter may supply
        // the root name or the "=" itself. Blanks are trimmed earlier still, so blanks brought in
        // at the front by a parameter remain and keep the root from matching.
        const std::string line = Substitute(TrimStart(decoded), parameters);
        // A view into line, valid only within this pass of the loop; the path and value are
        // therefore copied into the KeyLine.
        std::string_view rest;
        HKEY root = nullptr;
        for (const RootName& each : Roots()) {
            if (StartsWithNoCase(line, each.name)) {
                root = each.key;
                rest = std::string_view(line).substr(each.name.size());
                break;
            }
        }
        if (root == nullptr) {
            continue;
        }
        if (script.root == nullptr) {
            script.root = root;
        }
        KeyLine key;
        // Only the first "=" separates: "A\B = x=y" gives the path "A\B" and the value "x=y".
        // Without "=" the search gives npos and the path takes the whole rest. Blanks at the end
        // of the value are kept.
        const std::size_t equals = rest.find('=');
        key.path = std::string(TrimEnd(rest.substr(0, equals)));
        if (equals != std::string_view::npos) {
            key.hasValue = true;
            key.value = std::string(TrimStart(rest.substr(equals + 1)));
        }
        script.lines.push_back(std::move(key));
    }
    return script;
}

// An empty path comes from a line that names only a root; it gives the key without a trailing
// separator.
std::string Under(const std::string& key, const std::string& path) {
    return path.empty() ? key : key + "\\" + path;
}

// The default value of root\path as text.
LONG QueryDefault(HKEY root, const std::string& path, std::string& value) {
    LONG size = 0;
    // The first call has no buffer and only asks for the size; the second one fetches the text.
    LONG status = RegQueryValue(root, path.c_str(), nullptr, &size);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    std::string buffer(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    size = static_cast<LONG>(buffer.size());
    status = RegQueryValue(root, path.c_str(), buffer.data(), &size);
    if (status == ERROR_SUCCESS) {
        // Copies up to the first null, so the stored terminator does not become part of the text.
        // On failure value is left as it was.
        value.assign(buffer.c_str());
    }
    return status;
}

// The size passed counts the terminator. An empty path means the key given as root, which is how
// Write sets the value of a key it has just opened.
LONG SetDefault(HKEY root, const std::string& path, const std::string& value) {
    return RegSetValue(root, path.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

// Each failure to open counts as absent, not just a missing key. Save then goes on to create the
// key, and Restore fails.
bool KeyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

bool Write(const Script& script) {
    for (const KeyLine& line : script.lines) {
        HKEY key = nullptr;
        // Opens the key when it exists already, so the same script can be applied more than once.
        if (RegCreateKeyEx(script.root, line.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            return false;
        }
        const LONG status = line.hasValue ? SetDefault(key, std::string(), line.value) : ERROR_SUCCESS;
        // Closed before the status is looked at, so the early return below leaks no handle.
        RegCloseKey(key);
        if (status != ERROR_SUCCESS) {
            return false;
        }
    }
    return true;
}

// Copies the default value of each line's key from under `from` to under `to` (either may be
// empty: the root itself); keys that are missing there are passed over.
bool CopyValues(const Script& script, const std::string& from, const std::string& to) {
    for (const KeyLine& line : script.lines) {
        std::string value;
        const LONG status = QueryDefault(script.root, Under(from, line.path), value);
        if (status == ERROR_FILE_NOT_FOUND) {
            continue;
        }
        // The order of the two tests matters: the target is written only after the source was
        // read. A failure here leaves the values of earlier lines copied.
        if (status != ERROR_SUCCESS ||
            SetDefault(script.root, Under(to, line.path), value) != ERROR_SUCCESS) {
            return false;
        }
    }
    return true;
}

// Deletes the lines' keys under `base` in passes: a key without sub-keys goes, a key with
// sub-keys waits for the next pass; passes repeat while one deleted something and met keys
// that still had sub-keys. Absent keys count as done. A root is never deleted.
bool RemoveKeys(const Script& script, const std::string& base) {
    // With lines "A" and "A\B", the first pass puts off A and deletes A\B; the second passes over
    // A\B as absent and deletes A. If A also holds a key C that no line names, the second pass
    // deletes nothing and A stays.
    for (;;) {
        bool metParents = false;
        int deleted = 0;
        for (const KeyLine& line : script.lines) {
            const std::string path = Under(base, line.path);
            if (path.empty()) {
                continue;
            }
            HKEY key = nullptr;
            LONG status = RegOpenKeyEx(script.root, path.c_str(), 0, KEY_READ, &key);
            if (status == ERROR_FILE_NOT_FOUND) {
                continue;
            }
            if (status != ERROR_SUCCESS) {
                return false;
            }
            DWORD subKeys = 0;
            status = RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
            RegCloseKey(key);
            if (status != ERROR_SUCCESS) {
                return false;
            }
            if (subKeys > 0) {
                metParents = true;
                continue;
            }
            if (RegDeleteKey(script.root, path.c_str()) != ERROR_SUCCESS) {
                return false;
            }
            ++deleted;
        }
        // Both outcomes are a success: no key is waiting, or those waiting hold sub-keys that this
        // pass could not clear. Since each further pass needs a deletion in the one before, the
        // loop ends.
        if (!metParents || deleted == 0) {
            return true;
        }
    }
}

// Deletes root\path and everything under it.
bool RemoveTree(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    const LONG status = RegOpenKeyEx(root, path.c_str(), 0, KEY_ALL_ACCESS, &key);
    // An absent key counts as removed. Restore can get here when a line with an empty path made
    // RemoveKeys delete the save key itself.
    if (status == ERROR_FILE_NOT_FOUND) {
        return true;
    }
    if (status != ERROR_SUCCESS) {
        return false;
    }
    // The names are gathered before any deletion, because deleting a sub-key shifts the indexes
    // that RegEnumKey counts by.
    std::vector<std::string> children;
    char name[kKeyNameBuffer];
    for (DWORD index = 0; RegEnumKey(key, index, name, kKeyNameBuffer) == ERROR_SUCCESS; ++index) {
        children.emplace_back(name);
    }
    RegCloseKey(key);
    // Children go first, as RegDeleteKey refuses a key that still has sub-keys. The handle is
    // closed by now, so the recursion holds one open handle at a time, however deep the tree.
    for (const std::string& child : children) {
        if (!RemoveTree(root, path + "\\" + child)) {
            return false;
        }
    }
    return RegDeleteKey(root, path.c_str()) == ERROR_SUCCESS;
}

bool Save(const Script& script, const std::string& saveKey) {
    if (KeyExists(script.root, saveKey)) {
        return true; // an earlier save is kept
    }
    // Created before the copying so that the key exists even when none of the lines' keys does:
    // its existence is what Restore and the next Save test.
    HKEY key = nullptr;
    if (RegCreateKeyEx(script.root, saveKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return CopyValues(script, std::string(), saveKey);
}

bool Restore(const Script& script, const std::string& saveKey) {
    if (!KeyExists(script.root, saveKey)) {
        return false;
    }
    // The values are copied back before anything under the save key is deleted, so a failed copy
    // leaves the saved values in place. A line whose key is missing under the save key is passed
    // over and keeps its present value.
    if (!CopyValues(script, saveKey, std::string())) {
        return false;
    }
    // The saved copies go, and with them whatever else is left under the save key, so that a
    // later save starts afresh.
    return RemoveKeys(script, saveKey) && RemoveTree(script.root, saveKey);
}

bool Check(const Script& script) {
    for (const KeyLine& line : script.lines) {
        std::string value;
        // A missing key fails the check, also for a line that gives no value.
        if (QueryDefault(script.root, line.path, value) != ERROR_SUCCESS) {
            return false;
        }
        if (win::FoldCase(value) != win::FoldCase(line.value)) {
            return false;
        }
    }
    return true;
}

} // namespace

int ApplyRegistryScript(LPCSTR scriptPath, const LPCSTR* parameters, int mode, LPCSTR saveKey) {
    // A range test is enough because the modes are consecutive numbers from write to remove.
    if (mode < kRegistryWrite || mode > kRegistryRemove) {
        return 0;
    }
    const bool needsSaveKey = mode == kRegistrySave || mode == kRegistryRestore;
    // Save and Restore take the name as std::string, which must not be built from null; an empty
    // name would mean the root itself.
    if (needsSaveKey && (saveKey == nullptr || *saveKey == '\0')) {
        return 0;
    }
    std::vector<std::string_view> texts;
    for (const LPCSTR* p = parameters; p != nullptr && *p != nullptr; ++p) {
        // Refuses on meeting the 500th text, so 499 are accepted.
        if (texts.size() + 1 >= static_cast<std::size_t>(kMaxRegistryParameters)) {
            return 0;
        }
        // Only a view is kept; the caller's texts must stay alive until Parse has put them into
        // the lines.
        texts.emplace_back(*p);
    }
    std::string bytes;
    if (!ReadScript(scriptPath, bytes) || bytes.find("\r\n") == std::string::npos) {
        return 0;
    }
    // Counts all lines, including those that name no root and would be ignored.
    if (SplitLines(bytes).size() >= static_cast<std::size_t>(kMaxRegistryScriptLines)) {
        return 0;
    }
    const Script script = Parse(bytes, texts);
    if (script.root == nullptr) {
        return 1; // no line names a key
    }
    bool done = false;
    switch (mode) {
    case kRegistryWrite:
        done = Write(script);
        break;
    case kRegistrySave:
        done = Save(script, saveKey);
        break;
    case kRegistryRestore:
        done = Restore(script, saveKey);
        break;
    case kRegistryCheck:
        done = Check(script);
        break;
    case kRegistryRemove:
        done = RemoveKeys(script, std::string());
        break;
    }
    return done ? 1 : 0;
}
