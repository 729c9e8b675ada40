#pragma once
// The data-density meter engine: the entries the program calls by ordinal through the module
// table, and their types. Reach an entry with densmeter::Entry<densmeter::Ordinal::...>().

#include "engines/entry.h"
#include "platform/win/wintypes.h"

namespace densmeter {

inline constexpr char kModuleName[] = "DENSMETER";

enum class Ordinal : WORD {
    IsAvailable = 6,
};

// Non-zero when a data-density meter can be used. No meter device exists on this system,
// so the engine answers 0.
using IsAvailableFn = BOOL();

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace densmeter

template <>
struct engines::EntryType<densmeter::Ordinal::IsAvailable> {
    using Type = densmeter::IsAvailableFn;
};
