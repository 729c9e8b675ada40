// The column statistics engine's module: its start and end, and its row in the module table.

#include "engines/colmetrics/colmetrics_api.h"

#include "platform/win/modules.h"

namespace colmetrics {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "colmetrics version 4.01"};

using TheLifetime = engines::EngineLifetime<Ordinal>;

const win::ModuleRegistration registration({kModuleName,
                                            "",
                                            {win::VersionEntry<kVersion>(),
                                             engines::Export<Ordinal::Initialise>(&TheLifetime::Initialise),
                                             engines::Export<Ordinal::Terminate>(&TheLifetime::Terminate)}});

} // namespace

engines::LifetimeState EngineState() {
    return TheLifetime::Instance().State();
}

} // namespace colmetrics
