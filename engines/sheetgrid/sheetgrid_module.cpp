// The worksheet grid engine's module: its start and end, and its row in the module table.

#include "engines/sheetgrid/sheetgrid_api.h"

#include "engines/sheetgrid/grid_entries.h"
#include "engines/sheetgrid/linked_sheet_dialog.h"
#include "engines/sheetgrid/sheet_entries.h"

#include "platform/win/modules.h"

namespace sheetgrid {
namespace {

// Gathers the engine's entries into one module definition and registers it under kModuleName while
// the program's static objects are being built. The start and end entries go to a shared lifetime
// object, which EngineState also reads.
constexpr win::ModuleVersion kVersion{4, 2, "sheetgrid version 4.02"};

using TheLifetime = engines::EngineLifetime<Ordinal>;

win::ModuleDefinition Definition() {
    win::ModuleDefinition definition{kModuleName,
                                     "",
                                     {win::VersionEntry<kVersion>(),
                                      engines::Export<Ordinal::Initialise>(&TheLifetime::Initialise),
                                      engines::Export<Ordinal::Terminate>(&TheLifetime::Terminate)}};
    for (const win::ModuleEntry& entry : SheetEntries())
        definition.entries.push_back(entry);
    for (const win::ModuleEntry& entry : GridEntries())
        definition.entries.push_back(entry);
    definition.entries.push_back(LinkedSheetDialogEntry());
    return definition;
}

// Definition() runs during static initialisation, so the entry lists it collects must not depend
// on namespace-scope objects of other sources that may not be built yet.
const win::ModuleRegistration registration(Definition());

} // namespace

engines::LifetimeState EngineState() {
    return TheLifetime::Instance().State();
}

} // namespace sheetgrid
