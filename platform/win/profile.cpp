/*
 * Reads and writes INI-style profile files through a cache of parsed lines shared by the whole
 * process. A call resolves the file name, takes ProfileMutex, and has Validated reparse the file
 * if it changed on disk; lookups then run on the parsed lines. Writers go through ChangeFile,
 * which edits a copy of the lines, writes the whole file and only then replaces the cached entry.
 * References and pointers into the cache hold only while the mutex is held, so results are copied
 * out before it is released. The WIN.INI functions at the end forward to the general ones.
 */
#include "platform/win/profile.h"

#include "platform/win/config.h"
#include "platform/win/file_text.h"
#include "platform/win/locale.h"
#include "platform/win/text_encoding.h"
#include "types/leading_integer.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace win {
namespace {

// One line of the file. The raw bytes are kept beside the decoded fields so that lines nobody
// changes are written back as they were read. Other stands for a blank line; hasValue tells "key="
// from a bare "key", which both have an empty value.
struct Line {
    enum Kind : unsigned char { Other, Comment, Section, Key };
    Kind kind = Other;
    bool hasValue = false;
    std::string raw;    // the bytes as in the file, without the line end
    std::string name;   // section or key name, decoded and trimmed
    std::string folded; // the name case-folded
    std::string value;  // the value, decoded and trimmed
};

struct Parsed {
    std::vector<Line> lines;
    bool crlf = false;
};

struct CachedFile {
    WatchedFile file;
    Parsed parsed;
};

// Not recursive: code that holds it must not call a function here that locks it again. Being a
// local static, it is constructed on first use, so calls from static initialisers work too.
std::mutex& ProfileMutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<std::string, CachedFile>& Cache() {
    static std::unordered_map<std::string, CachedFile> cache;
    return cache;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, which must outlive it. Only spaces and tabs are
// removed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

Line ParseLine(std::string raw) {
    Line line;
    // Decoded before raw is moved away. The views below point into text, so the names and values
    // are copied into the line before it goes out of scope.
    const std::string text = DecodeFileLine(raw);
    line.raw = std::move(raw);
    const std::string_view t = Trim(text);
    if (t.empty()) {
        return line;
    }
    if (t.front() == ';') {
        line.kind = Line::Comment;
        return line;
    }
    if (t.front() == '[') {
        std::string_view name = t.substr(1);
        // Text after the bracket is ignored, and a header without one takes the rest of the line:
        // "[ Main ] x" and "[Main" both give "Main".
        if (const std::size_t close = name.find(']'); close != std::string_view::npos) {
            name = name.substr(0, close);
        }
        line.kind = Line::Section;
        line.name = std::string(Trim(name));
        line.folded = FoldCase(line.name);
        return line;
    }
    line.kind = Line::Key;
    // The first equals sign divides the line, so a value may contain more of them: "a = b=c" gives
    // the name "a" and the value "b=c".
    if (const std::size_t eq = t.find('='); eq != std::string_view::npos) {
        line.name = std::string(Trim(t.substr(0, eq)));
        line.value = std::string(Trim(t.substr(eq + 1)));
        line.hasValue = true;
    } else {
        line.name = std::string(t);
    }
    line.folded = FoldCase(line.name);
    return line;
}

Parsed Parse(const std::string& bytes) {
    Parsed p;
    // The first line end decides for the whole file. Serialize uses it for each line, so a file
    // with mixed line ends becomes uniform at its first change.
    if (const std::size_t nl = bytes.find('\n'); nl != std::string::npos && nl > 0 && bytes[nl - 1] == '\r') {
        p.crlf = true;
    }
    std::size_t start = 0;
    // A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines. Serialize ends
    // the last line as well, so the second form gains a line end when written.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool hasEnd = end != std::string::npos;
        if (!hasEnd) {
            end = bytes.size();
        }
        std::size_t stop = end;
        if (hasEnd && stop > start && bytes[stop - 1] == '\r') {
            --stop;
        }
        p.lines.push_back(ParseLine(bytes.substr(start, stop - start)));
        start = end + 1;
    }
    return p;
}

std::string Serialize(const Parsed& p) {
    std::string out;
    const char* eol = p.crlf ? "\r\n" : "\n";
    for (const Line& line : p.lines) {
        out += line.raw;
        out += eol;
    }
    return out;
}

std::string CacheKey(const std::string& path) {
    char real[PATH_MAX];
    // Resolving links and relative parts gives different spellings of one file a single cache
    // entry. realpath fails for a file that does not exist yet, and the path itself is then the
    // key.
    if (::realpath(path.c_str(), real) != nullptr) {
        return real;
    }
    return path;
}

// The cached file for a path, brought up to date with the disk. Called with the mutex held.
CachedFile& Validated(const std::string& path) {
    CachedFile& cached = Cache()[CacheKey(path)];
    // The generation moves only when the lines were parsed again, so repeated reads of an
    // unchanged file leave it alone.
    if (cached.file.Refresh(path)) {
        cached.parsed = Parse(cached.file.Bytes());
        BumpSettingsGeneration();
    }
    return cached;
}

// Index of the header of the first section named (folded) name, or -1.
long FindSection(const Parsed& p, const std::string& folded) {
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        if (p.lines[i].kind == Line::Section && p.lines[i].folded == folded) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// One past the last line of the section whose header is at index header.
std::size_t SectionEnd(const Parsed& p, std::size_t header) {
    std::size_t i = header + 1;
    while (i < p.lines.size() && p.lines[i].kind != Line::Section) {
        ++i;
    }
    return i;
}

const Line* FindKey(const Parsed& p, const char* section, const char* key) {
    // Both names must be non-null. Only the first section of that name is searched; keys under a
    // later header of the same name are not found. Among duplicate keys the first wins.
    const long header = FindSection(p, FoldCase(Trim(section)));
    if (header < 0) {
        return nullptr;
    }
    const std::string folded = FoldCase(Trim(key));
    const std::size_t end = SectionEnd(p, static_cast<std::size_t>(header));
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
        if (p.lines[i].kind == Line::Key && p.lines[i].folded == folded) {
            return &p.lines[i];
        }
    }
    return nullptr;
}

std::string_view Unquoted(std::string_view value) {
    // Only one matching outer pair is removed. The length test keeps a lone quote from counting as
    // both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Writes a double-zero-terminated list of whole entries; see GetPrivateProfileString.
DWORD CopyList(const std::vector<std::string>& entries, char* buffer, DWORD size) {
    // Without this case a cut list would answer size - 2, which wraps round to a huge number when
    // size is 1.
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t pos = 0;
    bool cut = false;
    for (const std::string& entry : entries) {
        // The 2 covers the entry's own terminator and the one ending the list. With size 10 and
        // entries "abc", "de" and "fgh", pos goes to 4 and then 7; the third would need 12 bytes,
        // so it is left out whole and the answer is 8.
        if (pos + entry.size() + 2 > size) {
            cut = true;
            break;
        }
        std::memcpy(buffer + pos, entry.c_str(), entry.size() + 1);
        pos += entry.size() + 1;
    }
    std::memset(buffer + pos, 0, size - pos);
    if (cut) {
        return size - 2;
    }
    // Counts the terminator of each entry but not the one that ends the list: "abc" and "de"
    // answer 7.
    return static_cast<DWORD>(pos);
}

bool ContainsAny(const char* text, const char* chars) {
    return text != nullptr && std::strpbrk(text, chars);
}

// Applies a change to the lines of a file; returns false when nothing changed.
bool SetKey(Parsed& p, std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionFolded = FoldCase(section);
    const std::string keyFolded = FoldCase(key);
    const long header = FindSection(p, sectionFolded);
    const std::string newRaw = std::string(key) + "=" + std::string(value);
    if (header < 0) {
        // A blank line separates the new section from what stands before it, unless the file is
        // empty or already ends in one.
        if (!p.lines.empty() && p.lines.back().kind != Line::Other) {
            p.lines.push_back(ParseLine(std::string()));
        }
        p.lines.push_back(ParseLine("[" + std::string(section) + "]"));
        p.lines.push_back(ParseLine(newRaw));
        return true;
    }
    const std::size_t end = SectionEnd(p, static_cast<std::size_t>(header));
    // Tracks the last line that is not blank, so a new key goes before the blank lines that divide
    // this section from the next. With the header at 4, keys at 5 and 6 and a blank at 7, the key
    // is inserted at 7 and the blank moves to 8.
    std::size_t lastFilled = static_cast<std::size_t>(header);
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
        Line& line = p.lines[i];
        if (line.kind == Line::Key && line.folded == keyFolded) {
            if (line.hasValue && line.value == value) {
                return false;
            }
            // The spelling of the name in the file is kept, whatever case the caller used; blanks
            // around the equals sign are not.
            line = ParseLine(line.name + "=" + std::string(value));
            return true;
        }
        if (line.kind != Line::Other) {
            lastFilled = i;
        }
    }
    p.lines.insert(p.lines.begin() + static_cast<long>(lastFilled) + 1, ParseLine(newRaw));
    return true;
}

bool DeleteKey(Parsed& p, std::string_view section, std::string_view key) {
    const long header = FindSection(p, FoldCase(section));
    if (header < 0) {
        return false;
    }
    const std::string folded = FoldCase(key);
    bool changed = false;
    std::size_t end = SectionEnd(p, static_cast<std::size_t>(header));
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end;) {
        // Duplicates go too, or a later one would come to light as the key's value. After an erase
        // the next line has moved to index i, so i stays and end shrinks.
        if (p.lines[i].kind == Line::Key && p.lines[i].folded == folded) {
            p.lines.erase(p.lines.begin() + static_cast<long>(i));
            --end;
            changed = true;
        } else {
            ++i;
        }
    }
    return changed;
}

bool DeleteSection(Parsed& p, std::string_view section) {
    const std::string folded = FoldCase(section);
    bool changed = false;
    // Searched afresh after each erase because the indices have shifted. Every section of the name
    // goes, with its comments and blank lines up to the next header.
    for (long header = FindSection(p, folded); header >= 0; header = FindSection(p, folded)) {
        const std::size_t end = SectionEnd(p, static_cast<std::size_t>(header));
        p.lines.erase(p.lines.begin() + header, p.lines.begin() + static_cast<long>(end));
        changed = true;
    }
    return changed;
}

bool AcceptableNames(const char* section, const char* key, const char* value) {
    // Refuses text that would read back as something else: a line end would start another line, a
    // "]" would cut the section name, and a "=" would end the key early. Null arguments pass,
    // since they ask for deletion.
    if (ContainsAny(section, "\r\n]") || ContainsAny(key, "\r\n=") || ContainsAny(value, "\r\n")) {
        return false;
    }
    const std::string_view keyName = key != nullptr ? Trim(key) : std::string_view();
    // A key starting with one of these would be parsed as a section header or a comment.
    return keyName.empty() || (keyName.front() != '[' && keyName.front() != ';');
}

// Applies change to the lines of a profile file and writes the file when something changed.
template <typename Change>
bool ChangeFile(const char* fileName, Change change) {
    const std::string path = ResolveProfilePath(fileName);
    // Held from the refresh to the new cache entry, so two threads changing one file cannot
    // overwrite each other's values.
    std::lock_guard lock(ProfileMutex());
    const std::string oldKey = CacheKey(path);
    CachedFile& cached = Validated(path);
    if (!cached.file.Readable()) {
        // Never replace a file we could not read: its contents would be lost.
        return false;
    }
    // The change works on a copy, so a failed write leaves the cached lines as they were.
    Parsed changed = cached.parsed;
    // Nothing to change counts as success: deleting a missing key answers true and does not touch
    // the file.
    if (!change(changed)) {
        return true;
    }
    std::string bytes = Serialize(changed);
    if (!WriteFileAtomically(path, bytes)) {
        return false;
    }
    // The file we wrote is now the cached copy; its key may change when the file is new.
    CachedFile updated;
    updated.file.Wrote(path, std::move(bytes));
    updated.parsed = std::move(changed);
    Cache().erase(oldKey);
    Cache()[CacheKey(path)] = std::move(updated);
    BumpSettingsGeneration();
    return true;
}

} // namespace

bool WriteProfileValues(const char* fileName, const char* section,
                        const std::vector<std::pair<std::string, std::string>>& values) {
    if (section == nullptr) {
        return false;
    }
    // All pairs are checked before the file is touched, so one bad name means none of them is
    // written.
    for (const auto& [key, value] : values) {
        if (!AcceptableNames(section, key.c_str(), value.c_str())) {
            return false;
        }
    }
    return ChangeFile(fileName, [&](Parsed& p) {
        bool changed = false;
        for (const auto& [key, value] : values) {
            // SetKey must stand left of the ||: on the right it would be skipped once changed is
            // true, and the remaining values would be lost.
            changed = SetKey(p, Trim(section), Trim(key), value) || changed;
        }
        return changed;
    });
}

bool ProfileHasSection(const char* fileName, const char* section) {
    if (section == nullptr) {
        return false;
    }
    const std::string path = ResolveProfilePath(fileName);
    std::lock_guard lock(ProfileMutex());
    return FindSection(Validated(path).parsed, FoldCase(Trim(section))) >= 0;
}

void RevalidateProfile(const char* fileName) {
    const std::string path = ResolveProfilePath(fileName);
    std::lock_guard lock(ProfileMutex());
    // Called for its effect alone: a file changed on disk is parsed again and the settings
    // generation moves on.
    Validated(path);
}

} // namespace win

using win::Line;

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const std::string path = win::ResolveProfilePath(fileName);
    std::lock_guard lock(win::ProfileMutex());
    const win::Parsed& p = win::Validated(path).parsed;

    // A null section lists the section names, whatever key is; a null key lists the keys of the
    // section. Names differing only in case are listed once, in their first spelling, and a
    // missing section gives an empty list.
    if (section == nullptr || key == nullptr) {
        std::vector<std::string> names;
        std::vector<std::string> seen;
        auto add = [&](const Line& line) {
            for (const std::string& f : seen) {
                if (f == line.folded) {
                    return;
                }
            }
            seen.push_back(line.folded);
            names.push_back(line.name);
        };
        if (section == nullptr) {
            for (const Line& line : p.lines) {
                if (line.kind == Line::Section) {
                    add(line);
                }
            }
        } else if (const long header = win::FindSection(p, win::FoldCase(win::Trim(section))); header >= 0) {
            const std::size_t end = win::SectionEnd(p, static_cast<std::size_t>(header));
            for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
                if (p.lines[i].kind == Line::Key) {
                    add(p.lines[i]);
                }
            }
        }
        return win::CopyList(names, buffer, size);
    }

    // A key that exists without a value yields the empty text, not the default.
    if (const Line* line = win::FindKey(p, section, key)) {
        return static_cast<DWORD>(win::CopyTextCut(win::Unquoted(line->value), buffer, size));
    }
    std::string_view def = defaultValue != nullptr ? defaultValue : "";
    // Only trailing spaces are taken off the default; tabs, leading blanks and quotes stay, unlike
    // in a value from the file.
    while (!def.empty() && def.back() == ' ') {
        def.remove_suffix(1);
    }
    return static_cast<DWORD>(win::CopyTextCut(def, buffer, size));
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    if (section == nullptr || key == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    std::string value;
    {
        const std::string path = win::ResolveProfilePath(fileName);
        std::lock_guard lock(win::ProfileMutex());
        const Line* line = win::FindKey(win::Validated(path).parsed, section, key);
        if (line == nullptr) {
            return static_cast<UINT>(defaultValue);
        }
        // Copied because the line belongs to the cache and the mutex is released before the number
        // is read.
        value = std::string(win::Unquoted(line->value));
    }
    const char* p = value.c_str();
    bool digits = false;
    long long n = ReadLeadingInteger(p, INT_MAX, digits);
    if (!digits) {
        return static_cast<UINT>(defaultValue);
    }
    // Held to the range of int. A negative number comes back as its unsigned pattern: -5 is
    // answered as 4294967291, and casting that to int gives -5 again.
    if (n > INT_MAX) {
        n = INT_MAX;
    }
    if (n < INT_MIN) {
        n = INT_MIN;
    }
    return static_cast<UINT>(static_cast<int>(n));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (section == nullptr) {
        // The system's way of asking to flush its cache; ours writes through at once.
        return key == nullptr && value == nullptr ? TRUE : FALSE;
    }
    if (!win::AcceptableNames(section, key, value)) {
        return FALSE;
    }
    const std::string_view sectionName = win::Trim(section);
    const std::string_view keyName = key != nullptr ? win::Trim(key) : std::string_view();
    return win::ChangeFile(fileName, [&](win::Parsed& p) {
        // The key is tested first, so a null key removes the section even when a value is given.
        // An empty value is not null: it writes "key=".
        if (key == nullptr) {
            return win::DeleteSection(p, sectionName);
        }
        if (value == nullptr) {
            return win::DeleteKey(p, sectionName, keyName);
        }
        return win::SetKey(p, sectionName, keyName, value);
    });
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::vector<std::string> entries;
    {
        const std::string path = win::ResolveProfilePath(fileName);
        std::lock_guard lock(win::ProfileMutex());
        const win::Parsed& p = win::Validated(path).parsed;
        const long header = section != nullptr ? win::FindSection(p, win::FoldCase(win::Trim(section))) : -1;
        if (header >= 0) {
            const std::size_t end = win::SectionEnd(p, static_cast<std::size_t>(header));
            for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
                const Line& line = p.lines[i];
                if (line.kind == Line::Key) {
                    // Entries are rebuilt from the trimmed parts, so "a = 1" is listed as "a=1".
                    // Quotes around a value stay, and duplicate keys are all listed.
                    entries.push_back(line.hasValue ? line.name + "=" + line.value : line.name);
                }
            }
        }
    }
    return win::CopyList(entries, buffer, size);
}

namespace {

bool IsIntlSection(LPCSTR section) {
    return section != nullptr && win::FoldCase(win::Trim(section)) == "intl";
}

} // namespace

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
    if (IsIntlSection(section)) {
        // Runs before the read and outside ProfileMutex, so it may use the profile functions
        // itself without locking up.
        win::EnsureIntlSettings();
    }
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue) {
    if (IsIntlSection(section)) {
        win::EnsureIntlSettings();
    }
    return GetPrivateProfileInt(section, key, defaultValue, "WIN.INI");
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}

DWORD GetProfileSection(LPCSTR section, LPSTR buffer, DWORD size) {
    if (IsIntlSection(section)) {
        win::EnsureIntlSettings();
    }
    return GetPrivateProfileSection(section, buffer, size, "WIN.INI");
}
