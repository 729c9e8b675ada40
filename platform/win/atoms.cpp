// The atom table: one case-blind table from 0xC000 for registered window messages,
// clipboard formats, window classes and global atoms. Global atoms are reference-counted;
// the others stay registered for the run. Numbers are never reused.
#include "platform/win/text_encoding.h"
#include "platform/win/window.h"

#include <map>
#include <mutex>

using namespace win;

namespace {

constexpr ATOM kFirstAtom = 0xC000;
constexpr std::size_t kLongestName = 255;

struct Atom {
    std::string name;
    int globalReferences = 0;
    bool permanent = false;
};

struct AtomTable {
    std::mutex mutex;
    std::map<ATOM, Atom> atoms;
    unsigned next = kFirstAtom;
};

AtomTable& Table() {
    static AtomTable table;
    return table;
}

bool ValidName(LPCSTR name) {
    if (!name)
        return false;
    const std::size_t length = std::char_traits<char>::length(name);
    return length > 0 && length <= kLongestName;
}

// With the table locked.
std::map<ATOM, Atom>::iterator Find(AtomTable& table, std::string_view name) {
    for (auto it = table.atoms.begin(); it != table.atoms.end(); ++it)
        if (EqualNoCase(it->second.name, name))
            return it;
    return table.atoms.end();
}

// With the table locked; end() when the table is full.
std::map<ATOM, Atom>::iterator FindOrAdd(AtomTable& table, std::string_view name) {
    auto it = Find(table, name);
    if (it != table.atoms.end() || table.next > 0xFFFF)
        return it;
    const auto atom = static_cast<ATOM>(table.next++);
    return table.atoms.emplace(atom, Atom{std::string(name), 0, false}).first;
}

// The atom of the name, found or added, then marked as held; 0 when the table is full.
template <class Hold>
ATOM Added(std::string_view name, Hold hold) {
    AtomTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = FindOrAdd(table, name);
    if (it == table.atoms.end())
        return 0;
    hold(it->second);
    return it->first;
}

} // namespace

ATOM win::PermanentAtom(std::string_view name) {
    if (name.empty() || name.size() > kLongestName)
        return 0;
    return Added(name, [](Atom& atom) { atom.permanent = true; });
}

std::string win::AtomName(ATOM atom) {
    AtomTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.atoms.find(atom);
    return it == table.atoms.end() ? std::string() : it->second.name;
}

UINT RegisterWindowMessage(LPCSTR name) {
    return ValidName(name) ? PermanentAtom(name) : 0;
}

UINT RegisterClipboardFormat(LPCSTR name) {
    return ValidName(name) ? PermanentAtom(name) : 0;
}

int GetClipboardFormatName(UINT format, LPSTR buffer, int size) {
    if (!buffer || size < 1 || format < kFirstAtom || format > 0xFFFF)
        return 0;
    return static_cast<int>(
        CopyTextCut(AtomName(static_cast<ATOM>(format)), buffer, static_cast<std::size_t>(size)));
}

ATOM GlobalAddAtom(LPCSTR name) {
    if (!ValidName(name))
        return 0;
    return Added(name, [](Atom& atom) { ++atom.globalReferences; });
}

// Answers 0 when done, the atom when it was not a global atom.
ATOM GlobalDeleteAtom(ATOM atom) {
    AtomTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.atoms.find(atom);
    if (it == table.atoms.end() || it->second.globalReferences == 0)
        return atom;
    if (--it->second.globalReferences == 0 && !it->second.permanent)
        table.atoms.erase(it);
    return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size < 1)
        return 0;
    return static_cast<UINT>(CopyTextCut(AtomName(atom), buffer, static_cast<std::size_t>(size)));
}
