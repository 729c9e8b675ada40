// The object property engine's row in the module table.

#include "engines/objprops/object_dialogs.h"
#include "engines/objprops/objprops_api.h"
#include "platform/win/modules.h"

namespace objprops {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "objprops version 4.01"};

const win::ModuleRegistration registration(
    {kModuleName,
     "",
     {win::VersionEntry<kVersion>(), engines::Export<Ordinal::RunObjectProperties>(&RunObjectProperties),
      engines::Export<Ordinal::IsPageAvailable>(&IsPageAvailable)}});

} // namespace
} // namespace objprops
