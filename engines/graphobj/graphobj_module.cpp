// The graph object engine's row in the module table.

#include "engines/graphobj/graphobj_api.h"

#include "platform/win/modules.h"

namespace graphobj {
namespace {

constexpr win::ModuleVersion kVersion{4, 4, "graphobj version 4.04"};

const win::ModuleRegistration registration({kModuleName, "", {win::VersionEntry<kVersion>()}});

} // namespace
} // namespace graphobj
