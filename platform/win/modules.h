#pragma once
// The module table: the program, the engine libraries linked into it, and filter modules
// loaded from the program's folder.
//
// Engines register themselves at static initialisation under a name, with their entries by
// ordinal and by name and the name of their resource set. A later registration under the
// same name hides the earlier one until it is unregistered, so a test can put a recording
// or failing module in an engine's place. Filters are shared objects "<name>.so" in the
// program's folder, opened with dlopen when no registered module has the name; their entries
// by name are their exported symbols, and the entry of ordinal N is the exported C symbol
// "Ordinal<N>" (decimal, for example "Ordinal3"). An entry that does not exist is absent:
// GetProcAddress answers null and ERROR_PROC_NOT_FOUND.
//
// Names compare case-blind; a folder in front of the name and a ".DLL" or ".so" suffix are
// ignored when looking for a registered module. The program itself is the module "CVD32"
// with the resource set "cvd32"; its handle is what GetModuleHandle(nullptr) answers.

#include "platform/win/last_error.h"
#include "platform/win/wintypes.h"

#include <string>
#include <type_traits>
#include <vector>

// An entry point; cast it to the entry's own type before calling. (void (*)() is the
// compilers' generic function pointer, so casts from and to it need no further care.)
using FARPROC = void (*)();

constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
constexpr UINT SEM_NOALIGNMENTFAULTEXCEPT = 0x0004;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

HMODULE LoadLibrary(LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// By name, or by ordinal when the name is a small number cast to a pointer (MAKEINTRESOURCE).
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
HMODULE GetModuleHandle(LPCSTR name);
// Windows rules: copies at most size - 1 bytes (cut on a character boundary) and a
// terminator and answers the length copied; a cut name answers size and sets
// ERROR_INSUFFICIENT_BUFFER. Null or the program's handle is the program's executable.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
UINT SetErrorMode(UINT mode);
UINT GetErrorMode();

namespace win {

// One entry of a registered module: an ordinal (0 = none), a name (null = none), or both.
struct ModuleEntry {
    WORD ordinal = 0;
    const char* name = nullptr;
    FARPROC proc = nullptr;
};

template <typename F>
requires std::is_function_v<F> ModuleEntry Export(WORD ordinal, F* function) {
    return {ordinal, nullptr, reinterpret_cast<FARPROC>(function)};
}
template <typename F>
requires std::is_function_v<F> ModuleEntry Export(const char* name, F* function) {
    return {0, name, reinterpret_cast<FARPROC>(function)};
}
template <typename F>
requires std::is_function_v<F> ModuleEntry Export(WORD ordinal, const char* name, F* function) {
    return {ordinal, name, reinterpret_cast<FARPROC>(function)};
}

// The answer of a module's "IdentifyDLLVersion" entry: (major << 16) | minor, and the
// description written into the caller's buffer (at least 256 bytes).
struct ModuleVersion {
    WORD major = 0;
    WORD minor = 0;
    const char* description = "";
};

// Writes the description (cut to 255 bytes on a character boundary, terminated) into a
// non-null buffer and answers the packed version.
DWORD AnswerDLLVersion(const ModuleVersion& version, LPSTR buffer);

using IdentifyDLLVersionProc = DWORD (*)(LPSTR buffer, DWORD value);

template <const ModuleVersion& V>
DWORD IdentifyDLLVersionOf(LPSTR buffer, DWORD) {
    return AnswerDLLVersion(V, buffer);
}

// The "IdentifyDLLVersion" entry of a module whose version is the namespace-scope constant V:
//     constexpr win::ModuleVersion kVersion{4, 2, "Worksheet grid engine 4.02"};
//     ... .entries = {win::VersionEntry<kVersion>(), win::Export(3, &SheetInit)} ...
template <const ModuleVersion& V>
ModuleEntry VersionEntry() {
    return Export("IdentifyDLLVersion", &IdentifyDLLVersionOf<V>);
}

struct ModuleDefinition {
    std::string name;        // "SHEETGRID": how LoadLibrary finds it (case-blind)
    std::string resourceSet; // folder of resources/ holding its tables; empty = none
    std::vector<ModuleEntry> entries;
};

// Adds a module on top of any earlier one of the same name and answers its handle (never
// reused in the run). Thread-safe; may run from static initialisers.
HMODULE RegisterModule(ModuleDefinition definition);
// Removes that registration; an earlier one under the same name becomes visible again.
// Answers FALSE for a handle that is not a registered module.
BOOL UnregisterModule(HMODULE module);

// Registers a module for the lifetime of the object: a static one in an engine, a local
// one in a test.
class ModuleRegistration {
public:
    explicit ModuleRegistration(ModuleDefinition definition)
        : module_(RegisterModule(std::move(definition))) {}
    ~ModuleRegistration() { UnregisterModule(module_); }
    ModuleRegistration(const ModuleRegistration&) = delete;
    ModuleRegistration& operator=(const ModuleRegistration&) = delete;
    HMODULE handle() const { return module_; }

private:
    HMODULE module_;
};

// The file LoadLibrary would open for a filter of that name ("<name>.so", in the folder the
// name gives, else in the program's folder, case-blind), or empty when there is none: what
// finding a module's file by name (OpenFile with OF_EXIST) answers.
std::string FilterModulePath(const std::string& name);

// The program's own module ("CVD32").
HMODULE ProgramModule();
// The resource set of a module (registered or program); empty for filters and unknown handles.
std::string ResourceSetOf(HMODULE module);
// The number of LoadLibrary calls not yet matched by FreeLibrary (0 for unknown handles).
int ModuleLoadCount(HMODULE module);

// The folder of the program: where filters and key files are found. By default the folder
// of the running executable; tests point it elsewhere. An empty path restores the default.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);

} // namespace win
