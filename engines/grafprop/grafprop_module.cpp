// The graph property engine's module: its start and end, and its row in the module table.

#include "engines/grafprop/grafprop_api.h"

#include "platform/win/modules.h"

namespace grafprop {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "grafprop version 4.01"};

engines::Lifetime& TheLifetime() {
    static engines::Lifetime lifetime;
    return lifetime;
}

BOOL Initialise(HINSTANCE instance) {
    return TheLifetime().Enter(instance) != engines::LifetimeStep::Refused;
}

BOOL Terminate(HINSTANCE) {
    return TheLifetime().Leave() != engines::LifetimeStep::Refused;
}

const win::ModuleRegistration registration({kModuleName,
                                            "",
                                            {win::VersionEntry<kVersion>(),
                                             engines::Export<Ordinal::Initialise>(&Initialise),
                                             engines::Export<Ordinal::Terminate>(&Terminate)}});

} // namespace

engines::LifetimeState EngineState() {
    return TheLifetime().State();
}

} // namespace grafprop
