// The data-density meter engine's module and its row in the module table.

#include "engines/densmeter/densmeter_api.h"

#include "platform/win/modules.h"

namespace densmeter {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "densmeter version 4.01"};

// The meter is a measuring device attached to the machine; none is supported here.
BOOL IsAvailable() {
    return FALSE;
}

const win::ModuleRegistration registration(
    {kModuleName, "", {win::VersionEntry<kVersion>(), engines::Export<Ordinal::IsAvailable>(&IsAvailable)}});

} // namespace
} // namespace densmeter
