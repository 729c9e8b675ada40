// The column statistics engine's module: its start and end, the entries on statistics
// windows, and its row in the module table.

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/colmetrics/statistics_window.h"
#include "engines/colmetrics/statistics_windows.h"

#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"

namespace colmetrics {
namespace {

// Lets callers that know only a window handle read and rearrange the statistics it shows. The two
// entries that take a statistic id first look up the window's StatisticsLayout through
// FindStatisticsWindow, then check the id against Statistics(), and only then use the layout, so
// an error leaves it as it was. The static registration object at the end ties each ordinal to its
// function during static initialisation.
constexpr win::ModuleVersion kVersion{4, 1, "colmetrics version 4.01"};

using TheLifetime = engines::EngineLifetime<Ordinal>;

BOOL IsStatisticsWindow(HWND window) {
    return FindStatisticsWindow(window) != nullptr;
}

int SetStatisticPosition(HWND window, int id, int position, LPCSTR) {
    StatisticsLayout* layout = FindStatisticsWindow(window);
    if (!layout)
        return kNoStatisticsWindow;
    if (id < 0 || id >= static_cast<int>(Statistics().size()))
        return kNoSuchStatistic;
    // Window and id have passed by now, so the position is the one thing SetPosition can still
    // refuse.
    return layout->SetPosition(id, position) ? kStatisticDone : kBadPosition;
}

int GetStatistic(HWND window, int id, WORD* position, LPSTR name, int size) {
    const StatisticsLayout* layout = FindStatisticsWindow(window);
    if (!layout)
        return kNoStatisticsWindow;
    if (id < 0 || id >= static_cast<int>(Statistics().size()))
        return kNoSuchStatistic;
    if (position)
        *position = layout->Position(id);
    // The size is checked before the cast, since a negative one would turn into a huge
    // std::size_t.
    if (name && size > 0)
        win::CopyTextCut(Statistics()[id].name, name, static_cast<std::size_t>(size));
    return kStatisticDone;
}

const win::ModuleRegistration registration(
    {kModuleName,
     "",
     {win::VersionEntry<kVersion>(), engines::Export<Ordinal::Initialise>(&TheLifetime::Initialise),
      engines::Export<Ordinal::Terminate>(&TheLifetime::Terminate),
      engines::Export<Ordinal::IsStatisticsWindow>(&IsStatisticsWindow),
      engines::Export<Ordinal::SetStatisticPosition>(&SetStatisticPosition),
      engines::Export<Ordinal::GetStatistic>(&GetStatistic),
      engines::Export<Ordinal::CreateStatisticsWindow>(&CreateStatisticsWindow)}});

} // namespace

engines::LifetimeState EngineState() {
    return TheLifetime::Instance().State();
}

} // namespace colmetrics
