#pragma once
// Typed access to engine entries through the module table.
//
// Each engine's API header declares its ordinals as an enum, the function type of every
// entry, and ties the two together by specialising EntryType:
//
//     template <> struct engines::EntryType<sheetgrid::Ordinal::Initialise> {
//         using Type = sheetgrid::InitialiseFn;
//     };
//
// and names its module with a ModuleNameOf(Ordinal) overload in its own namespace. Callers
// then write engines::Entry<sheetgrid::Ordinal::Initialise>() (or the engine's own
// sheetgrid::Entry<...>()) and get the typed entry of whatever module is registered under
// the engine's name now, or null when there is no such module or it lacks the entry. An
// engine exports its entries with engines::Export<Ordinal>(&function), which refuses at
// compile time a function whose type is not the one its API header promises.

#include "platform/win/modules.h"
#include "platform/win/resources.h"
#include "platform/win/wintypes.h"

namespace engines {

template <auto O>
struct EntryType;

template <auto O>
using EntryFn = typename EntryType<O>::Type;

// The entry of ordinal O of the module now registered under its engine's name; null when
// the module or the entry is absent (GetProcAddress has then set the last error).
template <auto O>
EntryFn<O>* Entry() {
    HMODULE module = GetModuleHandle(ModuleNameOf(O));
    if (!module)
        return nullptr;
    return reinterpret_cast<EntryFn<O>*>(GetProcAddress(module, MAKEINTRESOURCE(static_cast<WORD>(O))));
}

// The module-table row of an engine's entry of ordinal O.
template <auto O>
win::ModuleEntry Export(EntryFn<O>* function) {
    return win::Export(static_cast<WORD>(O), function);
}

} // namespace engines
