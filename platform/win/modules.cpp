/*
 * Gives the program, the modules registered from code and the shared objects opened as filters one
 * common set of Windows module handles. A process-wide table maps made-up handle numbers to module
 * records, and its mutex is held around each lookup and change. Loading tries the registered names
 * first and then a .so file in the given folder or the program's own. Entry points, resource sets
 * and file names are then found from the handle, by the kind of module behind it. Filters are
 * closed when their load count reaches zero, while registered modules stay until they are
 * unregistered.
 */
#include "platform/win/modules.h"

#include "types/utf8.h"

#include "platform/win/resources.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace win {
namespace {

// Handles are plain numbers, not addresses. The program's lies below the range for other modules,
// which get 0x10000000, 0x10010000 and so on.
constexpr DWORD kProgramHandle = 0x00400000;
constexpr DWORD kFirstModuleHandle = 0x10000000;
constexpr DWORD kModuleHandleStep = 0x10000;
constexpr const char* kProgramName = "CVD32";
constexpr const char* kProgramResourceSet = "cvd32";

enum class Kind { Program, Registered, Filter };

// One record serves three kinds: entries are filled for registered modules, library and path for
// filters. The key is the form of the name used for matching.
struct Module {
    Kind kind = Kind::Registered;
    std::string name;
    std::string key;
    std::string resourceSet;
    std::vector<ModuleEntry> entries;
    void* library = nullptr; // filters: the dlopen handle
    std::string path;        // filters: the shared object's path
    // Starts at 1 for a filter, which is closed at 0. For the other kinds it is only a tally and
    // keeps nothing alive.
    int loadCount = 0;
};

// Changes only a to z, so the result does not depend on the locale and the bytes of multi-byte
// UTF-8 characters pass through untouched.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    // The text must be longer than the suffix, so a file called just ".DLL" keeps its name instead
    // of ending up with an empty stem.
    return text.size() > n && UpperAscii(text.substr(text.size() - n)) == UpperAscii(suffix);
}

// The file-name part of a path given with either separator.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name without ".DLL" or ".so": how modules and filter files are matched.
std::string StemOf(const std::string& path) {
    std::string base = BaseName(path);
    if (EndsWithNoCase(base, ".DLL"))
        base.resize(base.size() - 4);
    else if (EndsWithNoCase(base, ".SO"))
        base.resize(base.size() - 3);
    return base;
}

// "C:\X\Foo.dll", "foo.so" and "FOO" all give "FOO". The folder is dropped, so a key alone cannot
// tell apart two files of the same name.
std::string KeyOf(const std::string& path) {
    return UpperAscii(StemOf(path));
}

// modules_ owns the records by handle, while stacks_ lists the handles of each key in order of
// registration. Filters are left out of the stacks and found by scanning. The methods do not lock,
// so the caller must hold the mutex for the call and for as long as it uses a returned Module
// pointer.
class Table {
public:
    Table() {
        auto program = std::make_unique<Module>();
        program->kind = Kind::Program;
        program->name = kProgramName;
        program->key = KeyOf(kProgramName);
        program->resourceSet = kProgramResourceSet;
        // The program is the bottom of its own stack, so it can be found by name, and a module
        // registered under the same key hides it until removed.
        stacks_[program->key].push_back(kProgramHandle);
        modules_[kProgramHandle] = std::move(program);
    }

    std::recursive_mutex mutex;

    Module* Find(DWORD handle) {
        auto it = modules_.find(handle);
        return it == modules_.end() ? nullptr : it->second.get();
    }

    // The visible module of a name: the newest registration, or a loaded filter.
    DWORD Visible(const std::string& key) {
        // A stack can be present but empty after a removal, hence the second test. Registered
        // modules win over filters, and among filters with the same key the lowest handle is
        // answered.
        auto it = stacks_.find(key);
        if (it != stacks_.end() && !it->second.empty())
            return it->second.back();
        for (const auto& [handle, module] : modules_)
            if (module->kind == Kind::Filter && module->key == key)
                return handle;
        return 0;
    }

    // Compares canonical paths, not keys, so files of the same name in two folders count as two
    // filters and different spellings of one path as the same.
    DWORD LoadedFilter(const std::string& path) {
        for (const auto& [handle, module] : modules_)
            if (module->kind == Kind::Filter && module->path == path)
                return handle;
        return 0;
    }

    DWORD Add(std::unique_ptr<Module> module) {
        const DWORD handle = next_;
        next_ += kModuleHandleStep;
        if (module->kind == Kind::Registered)
            stacks_[module->key].push_back(handle);
        modules_[handle] = std::move(module);
        return handle;
    }

    // Passes ownership to the caller, so that a filter can be closed after the lock is released.
    // The handle is erased by value because modules may go in any order: with A1 then A2
    // registered under one key, removing A1 leaves A2 visible, and removing A2 uncovers A1.
    std::unique_ptr<Module> Remove(DWORD handle) {
        auto it = modules_.find(handle);
        if (it == modules_.end())
            return nullptr;
        std::unique_ptr<Module> module = std::move(it->second);
        modules_.erase(it);
        auto& stack = stacks_[module->key];
        stack.erase(std::remove(stack.begin(), stack.end(), handle), stack.end());
        return module;
    }

private:
    std::map<DWORD, std::unique_ptr<Module>> modules_;
    std::map<std::string, std::vector<DWORD>> stacks_;
    DWORD next_ = kFirstModuleHandle;
};

// Built on first use, so modules can be registered from static initialisers in whatever order
// these run.
Table& TheTable() {
    static Table table;
    return table;
}

// Kept only to be handed back to callers; LoadLibrary does not consult it.
std::atomic<UINT> errorMode{0};

// Guards folderOverride. GetModuleFileName takes it while holding the table's mutex, so code
// holding this one must not lock the table.
std::mutex folderMutex;
std::string folderOverride;

std::string ExecutablePath() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

// A file of the folder whose name equals the wanted one case-blind; exact match first.
std::string FindFileNoCase(const std::string& folder, const std::string& wanted) {
    std::error_code ec;
    const std::filesystem::path exact = std::filesystem::path(folder) / wanted;
    if (std::filesystem::is_regular_file(exact, ec))
        return exact.string();
    const std::string key = UpperAscii(wanted);
    // The error code makes a folder that cannot be opened an empty listing instead of an
    // exception. When several names differ only by case and none is exact, the directory's order
    // decides.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (UpperAscii(entry.path().filename().string()) == key && entry.is_regular_file(ec))
            return entry.path().string();
    }
    return {};
}

// Copies text into a caller's buffer by the Windows rules of GetModuleFileName.
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The comparison is strict to leave room for the terminator: 5 bytes fit a buffer of 6 and
    // answer 5. With a buffer of 5 the text is cut and the answer is 5, the full size, which
    // together with the error code tells the caller of the cut.
    if (text.size() < size) {
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
        return static_cast<DWORD>(text.size());
    }
    const std::size_t n = Utf8PrefixLength(text, size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

// A symbol found through a filter's handle may belong to a library the filter links: only
// the filter's own exports count as its entries.
void* OwnSymbol(void* library, const char* symbol) {
    dlerror();
    void* address = dlsym(library, symbol);
    if (!address)
        return nullptr;
    // dlsym on a handle also searches the libraries the object depends on. Asking for "printf"
    // would find the C library's function, but dladdr then names that library's file, which
    // differs from the filter's link map name, and the symbol is refused.
    link_map* map = nullptr;
    Dl_info info{};
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || dladdr(address, &info) == 0)
        return nullptr;
    if (!info.dli_fname || std::strcmp(info.dli_fname, map->l_name) != 0)
        return nullptr;
    return address;
}

} // namespace

// The buffer must hold 256 bytes, as no size is passed in. Version 3.10 answers 0x0003000A, major
// in the high word. A null buffer asks for the number alone.
DWORD AnswerDLLVersion(const ModuleVersion& version, LPSTR buffer) {
    if (buffer) {
        const std::string text = version.description ? version.description : "";
        constexpr std::size_t kBuffer = 256;
        CopyOut(text, buffer, kBuffer);
    }
    return (static_cast<DWORD>(version.major) << 16) | version.minor;
}

// The module is visible by name at once and hides earlier ones with the same key. The entries hold
// pointers to their names, so those strings must outlive the registration.
HMODULE RegisterModule(ModuleDefinition definition) {
    auto module = std::make_unique<Module>();
    module->kind = Kind::Registered;
    module->name = std::move(definition.name);
    module->key = KeyOf(module->name);
    module->resourceSet = std::move(definition.resourceSet);
    module->entries = std::move(definition.entries);
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return HandleFromNumber<HMODULE>(table.Add(std::move(module)));
}

// Refuses the program and filters. The load count is not looked at, so a handle obtained through
// LoadLibrary stops working here too.
BOOL UnregisterModule(HMODULE handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    Module* module = table.Find(HandleNumber(handle));
    if (!module || module->kind != Kind::Registered)
        return FALSE;
    table.Remove(HandleNumber(handle));
    return TRUE;
}

HMODULE ProgramModule() {
    return HandleFromNumber<HMODULE>(kProgramHandle);
}

// A null handle means the program. An unknown handle and a filter both answer an empty string,
// since loading a filter sets no resource set.
std::string ResourceSetOf(HMODULE handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    Module* module = table.Find(handle ? HandleNumber(handle) : kProgramHandle);
    return module ? module->resourceSet : std::string();
}

int ModuleLoadCount(HMODULE handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    Module* module = table.Find(HandleNumber(handle));
    return module ? module->loadCount : 0;
}

std::string FilterModulePath(const std::string& name) {
    std::string folder;
    const std::size_t slash = name.find_last_of("/\\");
    // "filters\Foo.DLL" looks in "filters" for "Foo.so" in any case. A name in the root leaves an
    // empty folder, which becomes "/". A bare name is sought only in the program's folder, not in
    // the current directory.
    if (slash != std::string::npos) {
        folder = name.substr(0, slash);
        std::replace(folder.begin(), folder.end(), '\\', '/');
        if (folder.empty())
            folder = "/";
    } else {
        folder = ProgramFolder();
    }
    return FindFileNoCase(folder, StemOf(name) + ".so");
}

std::string ProgramFolder() {
    {
        std::lock_guard lock(folderMutex);
        if (!folderOverride.empty())
            return folderOverride;
    }
    // The executable's path is read once and kept. An override is checked first on each call, so
    // it can still be set or changed later.
    static const std::string folder = std::filesystem::path(ExecutablePath()).parent_path().string();
    return folder;
}

void SetProgramFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    folderOverride = folder;
    // Callers append "/" themselves, so trailing ones are dropped, except for the root itself. An
    // empty folder lifts the override.
    while (folderOverride.size() > 1 && folderOverride.back() == '/')
        folderOverride.pop_back();
}

} // namespace win

using win::Kind;
using win::Module;

HMODULE LoadLibrary(LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string given(name);
    const std::string key = win::KeyOf(given);
    win::Table& table = win::TheTable();
    {
        std::lock_guard lock(table.mutex);
        auto it = table.Visible(key);
        if (it) {
            Module* module = table.Find(it);
            // A filter with this key is not accepted yet, because the name may point to another
            // folder; its path decides below. A registered module or the program matches whatever
            // folder was given, without touching the disk.
            if (module->kind != Kind::Filter) {
                ++module->loadCount;
                return HandleFromNumber<HMODULE>(it);
            }
        }
    }

    const std::string path = win::FilterModulePath(given);
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::error_code ec;
    const std::string canonical = std::filesystem::canonical(path, ec).string();
    {
        std::lock_guard lock(table.mutex);
        if (DWORD loaded = table.LoadedFilter(canonical)) {
            ++table.Find(loaded)->loadCount;
            return HandleFromNumber<HMODULE>(loaded);
        }
    }
    // Outside the lock: the filter's static initialisers may register modules themselves.
    void* library = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes unresolved symbols fail here and not at the first call into the filter.
    // dlerror is read once into a variable because reading it clears the message.
    if (!library) {
        const char* why = dlerror();
        std::fprintf(stderr, "LoadLibrary: %s\n", why ? why : canonical.c_str());
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    auto module = std::make_unique<Module>();
    module->kind = Kind::Filter;
    module->name = win::StemOf(given);
    module->key = key;
    module->library = library;
    module->path = canonical;
    module->loadCount = 1;
    std::lock_guard lock(table.mutex);
    return HandleFromNumber<HMODULE>(table.Add(std::move(module)));
}

BOOL FreeLibrary(HMODULE handle) {
    win::Table& table = win::TheTable();
    std::unique_ptr<Module> closing;
    {
        std::lock_guard lock(table.mutex);
        Module* module = table.Find(HandleNumber(handle));
        if (!module) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (module->loadCount > 0)
            --module->loadCount;
        // The record leaves the table under the lock, so nobody can find the handle any more, but
        // dlclose waits until the lock is released because it may run the filter's static
        // destructors. For other kinds the count stops at 0 and the call still succeeds.
        if (module->kind == Kind::Filter && module->loadCount == 0)
            closing = table.Remove(HandleNumber(handle));
    }
    if (closing)
        dlclose(closing->library);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR name) {
    win::Table& table = win::TheTable();
    std::lock_guard lock(table.mutex);
    Module* module = table.Find(handle ? HandleNumber(handle) : win::kProgramHandle);
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!name) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    // A pointer value below 0x10000 is an ordinal, not a string, and must not be read as one. Null
    // would also pass this test, so it is turned away before. Ordinal 7 of a filter is looked up
    // as the symbol "Ordinal7".
    const bool byOrdinal = IS_INTRESOURCE(name);
    const WORD ordinal = byOrdinal ? static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)) : 0;
    if (module->kind == Kind::Filter) {
        const std::string symbol = byOrdinal ? "Ordinal" + std::to_string(ordinal) : std::string(name);
        if (byOrdinal && ordinal == 0) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
        if (void* address = win::OwnSymbol(module->library, symbol.c_str()))
            return reinterpret_cast<FARPROC>(address);
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    // Ordinal 0 matches nothing, so entries without a number are not found by accident. Names are
    // compared with case, and an entry with a null proc is passed over. The program has no entries
    // and ends in the error below.
    for (const win::ModuleEntry& entry : module->entries) {
        const bool match = byOrdinal ? (ordinal != 0 && entry.ordinal == ordinal)
                                     : (entry.name && std::strcmp(entry.name, name) == 0);
        if (match && entry.proc)
            return entry.proc;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

// Does not touch the load count, so the handle must not be paid back with FreeLibrary.
HMODULE GetModuleHandle(LPCSTR name) {
    if (!name)
        return win::ProgramModule();
    win::Table& table = win::TheTable();
    std::lock_guard lock(table.mutex);
    if (DWORD handle = table.Visible(win::KeyOf(name)))
        return HandleFromNumber<HMODULE>(handle);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileName(HMODULE handle, LPSTR buffer, DWORD size) {
    std::string path;
    {
        win::Table& table = win::TheTable();
        std::lock_guard lock(table.mutex);
        Module* module = table.Find(handle ? HandleNumber(handle) : win::kProgramHandle);
        if (!module) {
            SetLastError(ERROR_INVALID_HANDLE);
            if (buffer && size)
                buffer[0] = '\0';
            return 0;
        }
        // The program answers its real file name, not the name it is listed under. A registered
        // module has no file, so a path ending in ".DLL" is composed in the program's folder. The
        // result is copied out after the lock is released, as it no longer depends on the record.
        switch (module->kind) {
        case Kind::Program:
            path = win::ProgramFolder() + "/" + win::BaseName(win::ExecutablePath());
            break;
        case Kind::Registered:
            path = win::ProgramFolder() + "/" + module->name + ".DLL";
            break;
        case Kind::Filter:
            path = module->path;
            break;
        }
    }
    return win::CopyOut(path, buffer, size);
}

// The exchange stores the new mode and fetches the old one in a single step, so two threads cannot
// both be given the same previous value by overlapping.
UINT SetErrorMode(UINT mode) {
    return win::errorMode.exchange(mode);
}

UINT GetErrorMode() {
    return win::errorMode.load();
}
