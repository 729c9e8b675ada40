/*
 * Looks up strings, menus, accelerators, dialogs and bitmaps by module and id. A module is mapped
 * to the name of a resource set, whose scripts are parsed together into one ResourceTables on
 * first use and kept. One mutex guards the sets, but the lookups return pointers and views into
 * the kept tables after releasing it. Those results last until RemoveResourceScripts drops the
 * tables of their set. Tests can add scripts of their own to a set.
 */
#include "platform/win/resources.h"

#include "platform/win/embedded.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <set>

namespace win {
namespace {

constexpr std::string_view kRoot = "resources/";
constexpr std::string_view kScriptSuffix = ".rc";

// A null tables means not parsed yet. testScripts owns its texts, and the scripts handed out by
// ScriptsLocked are views of them.
struct ResourceSet {
    std::vector<std::pair<std::string, std::string>> testScripts;
    std::unique_ptr<ResourceTables> tables;
};

struct Registry {
    std::mutex mutex;
    // The transparent comparison std::less<> lets find take a string_view without building a
    // string.
    std::map<std::string, ResourceSet, std::less<>> sets;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IsScript(std::string_view name) {
    return name.size() > kScriptSuffix.size() &&
           name.substr(name.size() - kScriptSuffix.size()) == kScriptSuffix;
}

std::vector<std::pair<std::string, std::string_view>> ScriptsLocked(std::string_view set,
                                                                    const ResourceSet* entry) {
    std::vector<std::pair<std::string, std::string_view>> scripts;
    // The closing slash keeps a set "ab" from also matching the folder "abc".
    const std::string prefix = std::string(kRoot) + std::string(set) + "/";
    for (std::string_view name : EmbeddedFileNames(prefix))
        if (IsScript(name))
            scripts.emplace_back(std::string(name), FindEmbeddedFile(name));
    // Test scripts come after the embedded ones, so one that repeats a shipped id is the one that
    // fails.
    if (entry)
        for (const auto& [name, text] : entry->testScripts)
            scripts.emplace_back(name, text);
    return scripts;
}

// The parsed tables of a set, parsing them on first use. Call with the registry locked.
const ResourceTables& TablesLocked(Registry& registry, std::string_view set) {
    auto it = registry.sets.find(set);
    if (it == registry.sets.end())
        it = registry.sets.emplace(std::string(set), ResourceSet{}).first;
    ResourceSet& entry = it->second;
    if (!entry.tables) {
        // Stored before parsing, so a broken script is reported once and not parsed again at every
        // lookup.
        entry.tables = std::make_unique<ResourceTables>();
        for (const auto& [name, text] : ScriptsLocked(set, &entry)) {
            try {
                ParseResourceScript(text, name, *entry.tables);
            } catch (const ResourceError& error) {
                // The tests parse every shipped script; a broken one costs only its tables.
                std::fprintf(stderr, "resource error: %s\n", error.what());
            }
        }
    }
    return *entry.tables;
}

// A null module stands for the program itself.
std::string SetOf(HINSTANCE module) {
    return ResourceSetOf(module ? module : ProgramModule());
}

template <typename T>
const T* FindIn(HINSTANCE module, UINT id, const std::map<UINT, T> ResourceTables::*member) {
    const std::string set = SetOf(module);
    if (set.empty())
        return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto& table = TablesLocked(registry, set).*member;
    auto it = table.find(id);
    // The address stays good after unlocking because a std::map does not move its entries when
    // others are added.
    return it == table.end() ? nullptr : &it->second;
}

} // namespace

std::optional<std::string_view> FindStringResource(std::string_view set, UINT id) {
    if (set.empty())
        return std::nullopt;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto& strings = TablesLocked(registry, set).strings;
    auto it = strings.find(id);
    if (it == strings.end())
        return std::nullopt;
    return std::string_view(it->second);
}

std::optional<std::string_view> FindStringResource(HINSTANCE module, UINT id) {
    return FindStringResource(SetOf(module), id);
}

const MenuTemplate* FindMenuResource(HINSTANCE module, UINT id) {
    return FindIn(module, id, &ResourceTables::menus);
}

const AcceleratorTemplate* FindAcceleratorResource(HINSTANCE module, UINT id) {
    return FindIn(module, id, &ResourceTables::accelerators);
}

const DialogTemplate* FindDialogResource(HINSTANCE module, UINT id) {
    return FindIn(module, id, &ResourceTables::dialogs);
}

std::string_view FindBitmapResource(HINSTANCE module, UINT id) {
    const std::string* file = FindIn(module, id, &ResourceTables::bitmaps);
    if (!file)
        return {};
    // The script's file name is relative to "resources/", not to the folder of the set.
    return FindEmbeddedFile(std::string(kRoot) + *file);
}

const ResourceTables* FindResourceSet(std::string_view set) {
    if (set.empty())
        return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return &TablesLocked(registry, set);
}

std::vector<std::pair<std::string, std::string_view>> ResourceScriptsOf(std::string_view set) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.sets.find(set);
    return ScriptsLocked(set, it == registry.sets.end() ? nullptr : &it->second);
}

// Parses into tables of its own, so the kept ones are untouched. It must not hold the mutex, which
// ResourceScriptsOf locks.
std::vector<std::string> CheckResourceSet(std::string_view set) {
    std::vector<std::string> errors;
    ResourceTables tables;
    for (const auto& [name, text] : ResourceScriptsOf(set)) {
        try {
            ParseResourceScript(text, name, tables);
        } catch (const ResourceError& error) {
            errors.emplace_back(error.what());
        }
    }
    return errors;
}

std::vector<std::string> EmbeddedResourceSets() {
    std::set<std::string> sets;
    for (std::string_view name : EmbeddedFileNames(kRoot)) {
        if (!IsScript(name))
            continue;
        // "resources/main/app.rc" gives "main"; a script directly under the root has no slash left
        // and belongs to no set. The std::set removes repeats and sorts.
        std::string_view rest = name.substr(kRoot.size());
        const std::size_t slash = rest.find('/');
        if (slash != std::string_view::npos)
            sets.emplace(rest.substr(0, slash));
    }
    return {sets.begin(), sets.end()};
}

void AddResourceScript(const std::string& set, const std::string& name, std::string_view text) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    ResourceSet& entry = registry.sets[set];
    entry.testScripts.emplace_back(name, std::string(text));
    // Tables already parsed are extended in place, and a ResourceError reaches the caller.
    // Otherwise parsing waits for the first lookup, which prints errors instead.
    if (entry.tables)
        ParseResourceScript(entry.testScripts.back().second, name, *entry.tables);
}

void RemoveResourceScripts(const std::string& set) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.sets.find(set);
    if (it == registry.sets.end())
        return;
    it->second.testScripts.clear();
    // Entries of test and shipped scripts are mixed in the tables, so all are dropped and the next
    // lookup parses the shipped scripts again.
    it->second.tables.reset();
}

} // namespace win

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto text = win::FindStringResource(instance, id);
    if (!text) {
        // The caller gets an empty text along with the error, not its old buffer contents.
        buffer[0] = '\0';
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    return static_cast<int>(win::CopyTextCut(*text, buffer, static_cast<std::size_t>(size)));
}
