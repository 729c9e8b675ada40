/*
 * Keeps a registry as an in-memory tree under four roots, backed by one text file that is re-read
 * when it changes and rewritten whole when a call changes the tree. A call that works on a key
 * locks the shared State, lets EnsureLoaded refresh the tree, turns its handle and sub-key into a
 * Key, and then reads or edits it; edits end in Save. That order matters, because a refresh
 * destroys the Key objects below the roots. Handles therefore store paths of folded names, not
 * pointers, and are resolved afresh on each call.
 */
#include "platform/win/registry.h"

#include "platform/win/config.h"
#include "platform/win/file_text.h"
#include "platform/win/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace win {
namespace {

// Counted in bytes, not characters, without the terminator. ParseTree applies it to the unescaped
// name and SplitPath to the name as the caller passed it.
constexpr std::size_t kMaxKeyNameBytes = 255;
// The order must match State::roots and RootIndex: entry 1 names roots[1], which is the handle
// 0x80000001.
constexpr const char* kRootNames[4] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                       "HKEY_USERS"};
constexpr const char* kHeaderComment = "; Corvida registry tree";

struct Value {
    std::string name;
    // The form lookups compare, while name keeps the spelling it was first given. Whoever sets
    // name must set folded with it.
    std::string folded;
    DWORD type = REG_SZ;
    std::string data; // text values without their terminator
};

struct Key {
    std::string name;
    std::string folded;
    std::vector<Value> values;
    // Held by pointer, so a Key stays at its address when an insert or erase shifts its siblings.
    std::vector<std::unique_ptr<Key>> children; // ordered by folded name
    std::uint64_t lastWrite = 0;                // 100-ns ticks since 1601

    // A binary search, so it finds keys only while children stay sorted by folded name. The
    // argument must already be folded.
    Key* Child(const std::string& foldedName) const {
        auto it = std::lower_bound(
            children.begin(), children.end(), foldedName,
            [](const std::unique_ptr<Key>& k, const std::string& f) { return k->folded < f; });
        return it != children.end() && (*it)->folded == foldedName ? it->get() : nullptr;
    }

    // Does not look for an existing child of that name; callers try Child first. Inserting at the
    // lower bound keeps the order that Child relies on, and the parent's write time moves along
    // with the new key's.
    Key* AddChild(const std::string& childName, std::uint64_t now) {
        auto child = std::make_unique<Key>();
        child->name = childName;
        child->folded = FoldCase(childName);
        child->lastWrite = now;
        auto it = std::lower_bound(
            children.begin(), children.end(), child->folded,
            [](const std::unique_ptr<Key>& k, const std::string& f) { return k->folded < f; });
        lastWrite = now;
        return children.insert(it, std::move(child))->get();
    }

    // A linear search, since values stay in the order they were added. An empty name finds the
    // key's unnamed value. The pointer holds only until a value is added to or erased from this
    // key.
    Value* FindValue(const std::string& foldedName) {
        for (Value& v : values) {
            if (v.folded == foldedName) {
                return &v;
            }
        }
        return nullptr;
    }
};

// Names a key by root index and path instead of by pointer, so an open handle outlives a reload
// that rebuilds the tree.
struct Handle {
    int root = 0;
    std::vector<std::string> path; // folded names
};

// The one shared state of the registry; mutex guards the other members, so hold it before touching
// the tree or the handle table.
struct State {
    std::mutex mutex;
    bool loaded = false;
    std::string path;
    WatchedFile file;
    // False when the file could not be read. The tree is then empty, and changes are refused so
    // that this empty tree does not overwrite the file.
    bool readable = true;
    bool keepBadCopy = false; // lines were skipped: keep the original before replacing it
    std::string original;
    Key roots[4];
    std::unordered_map<DWORD, Handle> handles;
    // Starts far below the root handles at 0x80000000, so a number from here is not taken for a
    // root by RootIndex.
    DWORD nextHandle = 0x100;
};

// The object is not deleted at exit, so calls made from static destructors still find the mutex
// and the tree.
State& TheState() {
    static State* state = new State;
    return *state;
}

std::uint64_t NowTicks() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The high half must be widened before the shift; shifting a 32-bit value by 32 would be
    // undefined.
    return (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// ---- the file format -------------------------------------------------------------------------

constexpr char kHex[] = "0123456789abcdef";

// Writes control bytes and '%' as '%' plus two hex digits, so a name cannot break its line and a
// literal '%' reads back unambiguously: "a%b" becomes "a%25b".
std::string EscapeKeyName(const std::string& name) {
    std::string out;
    for (char ch : name) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and would
        // pass the < 0x20 test and index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Keeps a text on a single line, which ParseTree needs because it splits the file at newlines: a
// line feed becomes \x0a, while a quote or a backslash only gets a backslash before it.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '"') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Returns -1 for anything that is not a hex digit. Upper case is accepted too, although the
// writers here emit lower case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The reverse of EscapeKeyName. When it returns false, out holds the part decoded so far and must
// not be used.
bool UnescapeKeyName(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' too close to the end counts as a bad digit, so the text is not read past its end.
        // For "%25", hi is 2 and lo is 5, giving 2 * 16 + 5 = 37, the '%' itself.
        const int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Reads a quoted text at pos; on success pos is past the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& out) {
    out.clear();
    if (pos >= line.size() || line[pos] != '"') {
        return false;
    }
    // The first ++pos steps over the opening quote. Running out of line before a closing quote
    // ends in false.
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size()) {
            return false;
        }
        if (line[pos] == 'x') {
            const int hi = pos + 1 < line.size() ? HexDigit(line[pos + 1]) : -1;
            const int lo = pos + 2 < line.size() ? HexDigit(line[pos + 2]) : -1;
            if (hi < 0 || lo < 0) {
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            // Stops on the second digit; the loop's own ++pos then moves past it.
            pos += 2;
        } else {
            out += line[pos];
        }
    }
    return false;
}

// Writes one line per value in one of three forms: quoted text, dword or hex. The hex form carries
// the type number, so it takes whatever the other two do not, including REG_EXPAND_SZ and a
// REG_DWORD that is not four bytes long.
void SerializeValues(const Key& key, std::string& out) {
    for (const Value& v : key.values) {
        out += v.name.empty() ? std::string("@") : Quoted(v.name);
        out += '=';
        if (v.type == REG_SZ) {
            out += Quoted(v.data);
        } else if (v.type == REG_DWORD && v.data.size() == 4) {
            std::uint32_t n = 0;
            // Reads the stored bytes in the machine's own order, as ParseValueLine stores them, so
            // the file shows the number itself: 31 is written as dword:0000001f.
            std::memcpy(&n, v.data.data(), 4);
            char text[16];
            std::snprintf(text, sizeof text, "dword:%08x", n);
            out += text;
        } else {
            out += "hex(" + std::to_string(v.type) + "):";
            for (std::size_t i = 0; i < v.data.size(); ++i) {
                const auto c = static_cast<unsigned char>(v.data[i]);
                if (i > 0) {
                    out += ',';
                }
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        out += '\n';
    }
}

// A key gets its own line when it has values or no sub-keys; otherwise its sub-keys imply it.
void SerializeKey(const Key& key, const std::string& path, bool isRoot, std::string& out) {
    // A childless key without values still needs its line, or it would vanish on the next load. A
    // root is exempt because it exists anyway.
    if (!key.values.empty() || (key.children.empty() && !isRoot)) {
        out += "[" + path + "]\n";
        SerializeValues(key, out);
    }
    for (const auto& child : key.children) {
        SerializeKey(*child, path + "\\" + EscapeKeyName(child->name), false, out);
    }
}

std::string Serialize(const State& state) {
    std::string out = std::string(kHeaderComment) + "\n";
    for (int r = 0; r < 4; ++r) {
        SerializeKey(state.roots[r], kRootNames[r], true, out);
    }
    return out;
}

// Reads what SerializeValues writes. It may return false with value partly filled, so the caller
// should drop value in that case.
bool ParseValueLine(std::string_view line, Value& value) {
    std::size_t pos = 0;
    if (line.empty()) {
        return false;
    }
    if (line[0] == '@') {
        value.name.clear();
        pos = 1;
    } else if (!ReadQuoted(line, pos, value.name)) {
        return false;
    }
    value.folded = FoldCase(value.name);
    // ReadQuoted left pos just past the closing quote, so the '=' must follow at once, with no
    // space between.
    if (pos >= line.size() || line[pos] != '=') {
        return false;
    }
    ++pos;
    const std::string_view data = line.substr(pos);
    if (!data.empty() && data[0] == '"') {
        std::size_t p = pos;
        value.type = REG_SZ;
        // The closing quote must end the line; trailing text makes the whole line invalid.
        return ReadQuoted(line, p, value.data) && p == line.size();
    }
    if (data.substr(0, 6) == "dword:") {
        const std::string_view digits = data.substr(6);
        if (digits.size() != 8) {
            return false;
        }
        std::uint32_t n = 0;
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) {
                return false;
            }
            // Exactly eight digits fill 32 bits, so this cannot overflow. The last two steps of
            // 0000001f give 0 * 16 + 1 = 1 and then 1 * 16 + 15 = 31.
            n = n * 16 + static_cast<std::uint32_t>(d);
        }
        value.type = REG_DWORD;
        value.data.assign(reinterpret_cast<const char*>(&n), 4);
        return true;
    }
    if (data.substr(0, 4) == "hex(") {
        const std::size_t close = data.find("):");
        // A close at 4 means nothing stands between the parentheses. In "hex(7):" it is 5, and the
        // type is the one character at 4.
        if (close == std::string_view::npos || close == 4) {
            return false;
        }
        unsigned long type = 0;
        for (char c : data.substr(4, close - 4)) {
            // Checked before multiplying, so type is at most 268435455 here and the next step
            // gives at most 2684354559, which still fits in 32 bits.
            if (c < '0' || c > '9' || type > 0xFFFFFFFu) {
                return false;
            }
            type = type * 10 + static_cast<unsigned long>(c - '0');
        }
        value.type = static_cast<DWORD>(type);
        value.data.clear();
        std::string_view bytes = data.substr(close + 2);
        // Takes two-digit bytes separated by single commas. An empty list is valid and gives a
        // value without data, but a comma with nothing after it is refused.
        while (!bytes.empty()) {
            if (bytes.size() < 2 || HexDigit(bytes[0]) < 0 || HexDigit(bytes[1]) < 0) {
                return false;
            }
            value.data += static_cast<char>(HexDigit(bytes[0]) * 16 + HexDigit(bytes[1]));
            bytes.remove_prefix(2);
            if (!bytes.empty()) {
                if (bytes[0] != ',') {
                    return false;
                }
                bytes.remove_prefix(1);
                if (bytes.empty()) {
                    return false;
                }
            }
        }
        return true;
    }
    return false;
}

// Reads the file into the tree; returns false when lines had to be skipped.
bool ParseTree(State& state, const std::string& bytes, std::uint64_t stamp) {
    bool clean = true;
    Key* current = nullptr;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // The last line may lack its newline; start then moves past the end and the loop stops.
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string_view raw(bytes.data() + start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        const std::string line = DecodeFileLine(raw);
        // A view into line, which therefore has to live until the end of this round.
        std::string_view text = line;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        }
        if (text.empty() || text[0] == ';') {
            continue;
        }
        if (text[0] == '[') {
            // Cleared before the header is checked, so the values under a bad header are skipped
            // and not added to the previous key.
            current = nullptr;
            // The last ']' closes the header, so a key name may contain one: [HKEY_USERS\a]b]
            // names the key a]b.
            const std::size_t close = text.rfind(']');
            if (close == std::string_view::npos) {
                clean = false;
                continue;
            }
            std::string_view path = text.substr(1, close - 1);
            const std::size_t slash = path.find('\\');
            const std::string rootName(path.substr(0, slash));
            int root = -1;
            for (int r = 0; r < 4; ++r) {
                if (FoldCase(rootName) == FoldCase(kRootNames[r])) {
                    root = r;
                }
            }
            if (root < 0) {
                clean = false;
                continue;
            }
            Key* key = &state.roots[root];
            bool good = true;
            std::string_view rest =
                slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            while (good && !rest.empty()) {
                const std::size_t next = rest.find('\\');
                std::string name;
                // The length is checked after unescaping, so an escaped byte counts once and not
                // as three characters.
                good = UnescapeKeyName(rest.substr(0, next), name) && !name.empty() &&
                       name.size() <= kMaxKeyNameBytes;
                if (good) {
                    // Reuses a key that is already there, so parents appear as needed and repeated
                    // headers for one key merge into it.
                    Key* child = key->Child(FoldCase(name));
                    key = child != nullptr ? child : key->AddChild(name, stamp);
                }
                rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            }
            if (!good) {
                clean = false;
                continue;
            }
            current = key;
            continue;
        }
        Value value;
        if (current == nullptr || !ParseValueLine(text, value)) {
            clean = false;
            continue;
        }
        // When a name occurs twice under one key, the later line wins but keeps the earlier one's
        // place.
        if (Value* existing = current->FindValue(value.folded)) {
            *existing = std::move(value);
        } else {
            current->values.push_back(std::move(value));
        }
    }
    return clean;
}

// The root objects stay, but pointers to the keys below them, and to values, are dead afterwards.
void ClearTree(State& state) {
    for (Key& root : state.roots) {
        root.values.clear();
        root.children.clear();
    }
}

// Brings the tree up to date with the file. Called with the mutex held.
void EnsureLoaded(State& state) {
    const std::string path = RegistryFilePath();
    // Asked on each call, even when the tree is loaded, because this is how a change to the file
    // from outside is noticed.
    const bool changed = state.file.Refresh(path);
    if (state.loaded && path == state.path && !changed) {
        return;
    }
    ClearTree(state);
    state.loaded = true;
    state.path = path;
    state.readable = state.file.Readable();
    state.keepBadCopy = false;
    state.original.clear();
    const FileStamp& stamp = state.file.Stamp();
    // A file that does not exist or cannot be read leaves the tree empty.
    if (!stamp.exists || !state.readable) {
        return;
    }
    // Turns nanoseconds since 1970 into 100-ns ticks since 1601, which lie 11,644,473,600 seconds
    // apart. An mtime of 1,000,000,000 gives 10,000,000 + 116,444,736,000,000,000 ticks.
    const auto mtimeTicks =
        static_cast<std::uint64_t>(stamp.mtime / 100 + std::int64_t(11'644'473'600) * 10'000'000);
    if (!ParseTree(state, state.file.Bytes(), mtimeTicks)) {
        // The tree now lacks the skipped lines, so saving it would lose them; Save first writes
        // these original bytes to a copy.
        state.keepBadCopy = true;
        state.original = state.file.Bytes();
    }
}

// Writes the tree; on failure forgets it, so the next call reads the file as it still is.
LONG Save(State& state) {
    // The copy must be written before the file is replaced. If that fails, the file is left alone.
    // Clearing the flag afterwards means one copy per load, not one per save.
    if (state.keepBadCopy) {
        if (!WriteFileAtomically(state.path + ".bad", state.original)) {
            state.loaded = false;
            return ERROR_ACCESS_DENIED;
        }
        state.keepBadCopy = false;
        state.original.clear();
    }
    std::string bytes = Serialize(state);
    if (!WriteFileAtomically(state.path, bytes)) {
        // Makes the next EnsureLoaded rebuild the tree, which drops the change that could not be
        // written.
        state.loaded = false;
        return ERROR_ACCESS_DENIED;
    }
    state.file.Wrote(state.path, std::move(bytes));
    return ERROR_SUCCESS;
}

// Maps 0x80000000 to 0x80000003 onto 0 to 3 and any other handle to -1.
int RootIndex(HKEY key) {
    const DWORD n = HandleNumber(key);
    return n >= 0x80000000u && n <= 0x80000003u ? static_cast<int>(n - 0x80000000u) : -1;
}

// The handle record of an open key, or null.
bool HandleOf(State& state, HKEY key, Handle& out) {
    const int root = RootIndex(key);
    if (root >= 0) {
        // A root works without being opened: its record is simply an empty path.
        out = Handle{root, {}};
        return true;
    }
    auto it = state.handles.find(HandleNumber(key));
    if (it == state.handles.end()) {
        return false;
    }
    out = it->second;
    return true;
}

// Walks from the root on each use. Returns null once a key on the path is gone; if a key of the
// same name is created again, the old handle reaches the new one.
Key* Resolve(State& state, const Handle& handle) {
    Key* key = &state.roots[handle.root];
    for (const std::string& folded : handle.path) {
        key = key->Child(folded);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

// Splits "a\b\c" into names; false for a name that is too long.
bool SplitPath(LPCSTR subKey, std::vector<std::string>& names) {
    names.clear();
    if (subKey == nullptr) {
        return true;
    }
    std::string_view rest(subKey);
    while (!rest.empty()) {
        const std::size_t next = rest.find('\\');
        const std::string_view name = rest.substr(0, next);
        if (!name.empty()) {
            if (name.size() > kMaxKeyNameBytes) {
                return false;
            }
            names.emplace_back(name);
        }
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return true;
}

// Each open gets a number of its own, even for a key that is already open, so each has to be
// closed separately.
HKEY NewHandle(State& state, Handle handle) {
    const DWORD number = state.nextHandle++;
    state.handles[number] = std::move(handle);
    return HandleFromNumber<HKEY>(number);
}

// The key and handle record for key + subKey, creating missing keys when create is set.
LONG Locate(State& state, HKEY key, LPCSTR subKey, bool create, Handle& handle, Key*& target, bool& created) {
    // Keys created here exist only in memory; a caller that gets created back as true has to see
    // that they are saved.
    created = false;
    if (!HandleOf(state, key, handle)) {
        return ERROR_INVALID_HANDLE;
    }
    target = Resolve(state, handle);
    if (target == nullptr) {
        return ERROR_KEY_DELETED;
    }
    std::vector<std::string> names;
    // The whole path is checked before the walk, so a name that is too long fails without leaving
    // half of the path created.
    if (!SplitPath(subKey, names)) {
        return ERROR_INVALID_PARAMETER;
    }
    // Taken once, so the keys created by one call share the same write time.
    const std::uint64_t now = NowTicks();
    for (const std::string& name : names) {
        const std::string folded = FoldCase(name);
        Key* child = target->Child(folded);
        if (child == nullptr) {
            if (!create) {
                return ERROR_FILE_NOT_FOUND;
            }
            if (!state.readable) {
                return ERROR_ACCESS_DENIED;
            }
            child = target->AddChild(name, now);
            created = true;
        }
        // Extended at each step, so on success handle describes target and not the key the caller
        // started from.
        handle.path.push_back(folded);
        target = child;
    }
    return ERROR_SUCCESS;
}

// The existing key key + subKey and its handle record; nothing is created.
LONG Find(State& state, HKEY key, LPCSTR subKey, Handle& handle, Key*& target) {
    bool created = false;
    return Locate(state, key, subKey, false, handle, target, created);
}

// The start every call on an existing key shares: the tree locked and brought up to date,
// and the key key + subKey found. Answers the search's failure, or what op answers for it.
template <typename Op>
LONG WithKey(HKEY key, LPCSTR subKey, Op&& op) {
    State& state = TheState();
    // Held while op runs. The mutex is not recursive, so op must not call a Reg function that
    // locks it again.
    std::lock_guard lock(state.mutex);
    EnsureLoaded(state);
    Handle handle;
    Key* target = nullptr;
    if (const LONG status = Find(state, key, subKey, handle, target); status != ERROR_SUCCESS) {
        return status;
    }
    return op(state, handle, *target);
}

// Copies bytes out to a caller's buffer of *size bytes: with no buffer, *size is set to the
// size needed; a buffer too small gets nothing and ERROR_MORE_DATA.
template <typename Size>
LONG CopyOut(const std::string& bytes, void* out, Size* size) {
    // With a buffer, size must not be null; callers check that first. The three bytes "ab" plus
    // terminator and a *size of 2 set *size to 3 and copy nothing.
    const auto needed = static_cast<Size>(bytes.size());
    if (out == nullptr) {
        if (size != nullptr) {
            *size = needed;
        }
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(out, bytes.data(), bytes.size());
    *size = needed;
    return ERROR_SUCCESS;
}

LONG OpenKey(HKEY key, LPCSTR subKey, bool create, PHKEY result, LPDWORD disposition) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    EnsureLoaded(state);
    Handle handle;
    Key* target = nullptr;
    bool created = false;
    LONG status = Locate(state, key, subKey, create, handle, target, created);
    // Opening an existing key writes nothing. A new key is saved before a handle is made, so a
    // failed save gives the caller no handle.
    if (status == ERROR_SUCCESS && created) {
        status = Save(state);
    }
    if (status != ERROR_SUCCESS) {
        return status;
    }
    *result = NewHandle(state, std::move(handle));
    if (disposition != nullptr) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    return ERROR_SUCCESS;
}

bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// The bytes a value reads as: text values with their terminator.
std::string StoredBytes(const Value& v) {
    return IsText(v.type) ? v.data + std::string(1, '\0') : v.data;
}

// A null name means the unnamed value, as an empty one does. Overwriting a value keeps the
// spelling of its name.
LONG SetValue(State& state, Key& key, LPCSTR name, DWORD type, std::string data) {
    if (!state.readable) {
        return ERROR_ACCESS_DENIED;
    }
    const std::string valueName = name != nullptr ? name : "";
    const std::string folded = FoldCase(valueName);
    Value* value = key.FindValue(folded);
    // Setting what is already there neither rewrites the file nor moves the write time.
    if (value != nullptr && value->type == type && value->data == data) {
        return ERROR_SUCCESS;
    }
    if (value == nullptr) {
        key.values.push_back(Value{valueName, folded, type, std::move(data)});
    } else {
        value->type = type;
        value->data = std::move(data);
    }
    key.lastWrite = NowTicks();
    return Save(state);
}

} // namespace

std::string RegistryFilePath() {
    return ConfigDirectory() + "/registry.txt";
}

// Only marks the tree as stale; the next call that uses a key reads the file again. Open handles
// keep working as long as their paths still exist.
void ReloadRegistry() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.file.Forget();
}

} // namespace win

using win::Handle;
using win::Key;

// The options and access arguments have no effect.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result) {
    return win::OpenKey(key, subKey, false, result, nullptr);
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) {
    return win::OpenKey(key, subKey, false, result, nullptr);
}

// Only key, subKey, result and disposition are used; the class, options, access and security
// arguments have no effect.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
    return win::OpenKey(key, subKey, true, result, disposition);
}

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
    return win::OpenKey(key, subKey, true, result, nullptr);
}

// Only the handle table is consulted, so a handle whose key has been deleted can still be closed.
// Closing a root succeeds and changes nothing.
LONG RegCloseKey(HKEY key) {
    if (win::RootIndex(key) >= 0) {
        return ERROR_SUCCESS;
    }
    win::State& state = win::TheState();
    std::lock_guard lock(state.mutex);
    return state.handles.erase(HandleNumber(key)) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, PLONG size) {
    if (value != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return win::WithKey(key, subKey, [&](win::State& state, const Handle& handle, Key& target) {
        // Stays empty when the key has no unnamed value, so the call succeeds with an empty string
        // and a size of 1.
        std::string text;
        if (const win::Value* v = target.FindValue(std::string())) {
            if (!win::IsText(v->type)) {
                return ERROR_INVALID_DATA;
            }
            // Text from the file can hold a zero byte written as \x00; the result stops before it,
            // as a C string would.
            text = v->data.substr(0, v->data.find('\0'));
        }
        return win::CopyOut(text + std::string(1, '\0'), value, size);
    });
}

// The size argument is not used; the text runs up to the terminator of data.
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size) {
    if (type != REG_SZ || data == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    win::State& state = win::TheState();
    std::lock_guard lock(state.mutex);
    win::EnsureLoaded(state);
    Handle handle;
    Key* target = nullptr;
    bool created = false;
    LONG status = win::Locate(state, key, subKey, true, handle, target, created);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    const std::string text(data);
    if (const win::Value* v = target->FindValue(std::string());
        v != nullptr && v->type == REG_SZ && v->data == text) {
        return created ? win::Save(state) : ERROR_SUCCESS;
    }
    // A key that Locate has just created holds no values, so this adds one, and its save writes
    // the new key too.
    return win::SetValue(state, *target, nullptr, REG_SZ, text);
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return win::WithKey(key, nullptr, [&](win::State& state, const Handle& handle, Key& target) {
        const win::Value* v = target.FindValue(win::FoldCase(name != nullptr ? name : ""));
        if (v == nullptr) {
            return ERROR_FILE_NOT_FOUND;
        }
        const std::string bytes = win::StoredBytes(*v);
        // Filled in before the copy, so the caller learns the type even when only asking for the
        // size or when the buffer is too small.
        if (type != nullptr) {
            *type = v->type;
        }
        return win::CopyOut(bytes, data, size);
    });
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    if (data == nullptr && size > 0) {
        return ERROR_INVALID_PARAMETER;
    }
    std::string bytes(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    if (win::IsText(type)) {
        // Text is stored up to its first zero byte, or whole if it has none: the bytes "ab\0" are
        // kept as "ab", and StoredBytes puts the terminator back when reading.
        bytes = bytes.substr(0, bytes.find('\0'));
    } else if (type == REG_DWORD && bytes.size() != 4) {
        return ERROR_INVALID_PARAMETER;
    }
    return win::WithKey(key, nullptr, [&](win::State& state, const Handle& handle, Key& target) {
        return win::SetValue(state, target, name, type, std::move(bytes));
    });
}

LONG RegDeleteValue(HKEY key, LPCSTR name) {
    return win::WithKey(key, nullptr, [&](win::State& state, const Handle& handle, Key& target) {
        const std::string folded = win::FoldCase(name != nullptr ? name : "");
        // Searches here instead of through FindValue because erase needs an iterator.
        auto it = std::find_if(target.values.begin(), target.values.end(),
                               [&](const win::Value& v) { return v.folded == folded; });
        if (it == target.values.end()) {
            return ERROR_FILE_NOT_FOUND;
        }
        if (!state.readable) {
            return ERROR_ACCESS_DENIED;
        }
        target.values.erase(it);
        target.lastWrite = win::NowTicks();
        return win::Save(state);
    });
}

// Null is refused, but an empty subKey stands for the open key itself, which is then the one
// deleted.
LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
    if (subKey == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return win::WithKey(key, subKey, [&](win::State& state, const Handle& handle, Key& target) {
        if (handle.path.empty()) {
            return ERROR_ACCESS_DENIED; // a root
        }
        // Only a key without sub-keys can go, so a subtree has to be deleted from the bottom up.
        // Values do not prevent it.
        if (!target.children.empty() || !state.readable) {
            return ERROR_ACCESS_DENIED;
        }
        Handle parentHandle = handle;
        parentHandle.path.pop_back();
        // Cannot be null: the longer path was resolved under this same lock, so its parent exists.
        Key* parent = win::Resolve(state, parentHandle);
        const std::string folded = handle.path.back();
        auto it = std::find_if(parent->children.begin(), parent->children.end(),
                               [&](const std::unique_ptr<Key>& k) { return k->folded == folded; });
        // Destroys target, which must not be used from here on. Handles still open on it get
        // ERROR_KEY_DELETED from later calls.
        parent->children.erase(it);
        parent->lastWrite = win::NowTicks();
        return win::Save(state);
    });
}

// The index follows the order of folded names, so adding or deleting a key between calls shifts
// the ones after it.
LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size) {
    if (name == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return win::WithKey(key, nullptr, [&](win::State& state, const Handle& handle, Key& target) {
        if (index >= target.children.size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        const std::string& childName = target.children[index]->name;
        // Here size counts the terminator: a name of three bytes needs a buffer of four.
        if (size < childName.size() + 1) {
            return ERROR_MORE_DATA;
        }
        std::memcpy(name, childName.c_str(), childName.size() + 1);
        return ERROR_SUCCESS;
    });
}

LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                     LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                     LPFILETIME lastWriteTime) {
    return win::WithKey(key, nullptr, [&](win::State& state, const Handle& handle, Key& target) {
        if (classSize != nullptr) {
            if (keyClass != nullptr && *classSize > 0) {
                keyClass[0] = '\0';
            }
            *classSize = 0;
        }
        // Name lengths leave out the terminator while text values count it: a key named "abc"
        // gives 3, and a REG_SZ value "abc" gives 4.
        DWORD longestKey = 0, longestName = 0, longestValue = 0;
        for (const auto& child : target.children) {
            longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(child->name.size()));
        }
        for (const win::Value& v : target.values) {
            longestName = std::max<DWORD>(longestName, static_cast<DWORD>(v.name.size()));
            longestValue = std::max<DWORD>(longestValue, static_cast<DWORD>(win::StoredBytes(v).size()));
        }
        if (subKeys != nullptr) {
            *subKeys = static_cast<DWORD>(target.children.size());
        }
        if (maxSubKeyLength != nullptr) {
            *maxSubKeyLength = longestKey;
        }
        if (maxClassLength != nullptr) {
            *maxClassLength = 0;
        }
        if (values != nullptr) {
            *values = static_cast<DWORD>(target.values.size());
        }
        if (maxValueNameLength != nullptr) {
            *maxValueNameLength = longestName;
        }
        if (maxValueLength != nullptr) {
            *maxValueLength = longestValue;
        }
        if (securityDescriptorSize != nullptr) {
            *securityDescriptorSize = 0;
        }
        if (lastWriteTime != nullptr) {
            // Splits the ticks into the two halves that NowTicks joins.
            lastWriteTime->dwLowDateTime = static_cast<DWORD>(target.lastWrite & 0xFFFFFFFFu);
            lastWriteTime->dwHighDateTime = static_cast<DWORD>(target.lastWrite >> 32);
        }
        return ERROR_SUCCESS;
    });
}
