// The worksheet grid engine's module: its start and end, and its row in the module table.

#include "engines/sheetgrid/sheetgrid_api.h"

#include "engines/sheetgrid/sheet_entries.h"

#include "platform/win/modules.h"

namespace sheetgrid {
namespace {

constexpr win::ModuleVersion kVersion{4, 2, "sheetgrid version 4.02"};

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

win::ModuleDefinition Definition() {
    win::ModuleDefinition definition{kModuleName,
                                     "",
                                     {win::VersionEntry<kVersion>(),
                                      engines::Export<Ordinal::Initialise>(&Initialise),
                                      engines::Export<Ordinal::Terminate>(&Terminate)}};
    for (const win::ModuleEntry& entry : SheetEntries())
        definition.entries.push_back(entry);
    return definition;
}

const win::ModuleRegistration registration(Definition());

} // namespace

engines::LifetimeState EngineState() {
    return TheLifetime().State();
}

} // namespace sheetgrid
