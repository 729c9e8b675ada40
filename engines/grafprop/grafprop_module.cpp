// The graph property engine's module: its start and end, and its row in the module table.

#include "engines/grafprop/align_dialog.h"
#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/property_pages.h"
#include "engines/grafprop/regression_dialog.h"

#include "engines/grafprop/graphic_cells_dialog.h"
#include "engines/grafprop/preference_page.h"

#include "platform/win/modules.h"

namespace grafprop {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "grafprop version 4.01"};

using TheLifetime = engines::EngineLifetime<Ordinal>;

// The row is built with this file's other statics, so it does not exist before they are
// initialised. Each Export pairs an ordinal with the function that answers it. GraphicCellsEntry
// supplies the last pair itself, because InsertGraphicCells is private to its own file.
const win::ModuleRegistration registration(
    {kModuleName,
     "",
     {win::VersionEntry<kVersion>(), engines::Export<Ordinal::Initialise>(&TheLifetime::Initialise),
      engines::Export<Ordinal::Terminate>(&TheLifetime::Terminate),
      engines::Export<Ordinal::AlignObjects>(&AlignObjects),
      engines::Export<Ordinal::ShowPropertyPage>(&ShowPropertyPage),
      engines::Export<Ordinal::IsPropertyPageAvailable>(&IsPropertyPageAvailable),
      engines::Export<Ordinal::ShowRegressionLines>(&ShowRegressionLines),
      engines::Export<Ordinal::CreatePreferencePage>(&CreatePreferencePage), GraphicCellsEntry()}});

} // namespace

// Asks the same EngineLifetime instantiation whose Initialise and Terminate are exported above; a
// different one would hold a separate state.
engines::LifetimeState EngineState() {
    return TheLifetime::Instance().State();
}

} // namespace grafprop
