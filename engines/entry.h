#pragma once
// Typed access to engine entries through the module table.
//
// Each engine's API header declares its ordinals as an enum, the function type of every
// entry, and ties each ordinal to its type in the engine's namespace, next to the type:
//
//     using InitialiseFn = BOOL();
//     ENGINE_ENTRY(Ordinal::Initialise, InitialiseFn);
//
// (a declaration that argument-dependent lookup finds and nothing calls). It names its module with a
// ModuleNameOf(Ordinal) overload in its own namespace, and brings Entry into that namespace with `using
// engines::Entry;`. Callers then write engines::Entry<sheetgrid::Ordinal::Initialise>() (or
// sheetgrid::Entry<...>()) and get the typed entry of whatever module is registered under the engine's name
// now, or null when there is no such module or it lacks the entry. An engine exports its entries with
// engines::Export<Ordinal>(&function), which refuses at compile time a function whose type is not the one its
// API header promises.

#include "platform/win/modules.h"
#include "platform/win/resources.h"
#include "platform/win/wintypes.h"

#include <type_traits>

namespace engines {

// The tag of ordinal O; its enum type's namespace is where the entry's type is declared.
template <class E, E O>
struct EntryTag {};

template <auto O>
using EntryFn = std::remove_pointer_t<decltype(EntryTypeOf(EntryTag<decltype(O), O>{}))>;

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

// Ties an engine's ordinal to the function type of its entry (in the engine's namespace).
#define ENGINE_ENTRY(ordinal, type) type* EntryTypeOf(engines::EntryTag<decltype(ordinal), ordinal>)
