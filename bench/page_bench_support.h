#pragma once
// What the benchmarks that draw pages share: an offscreen Qt application, and a page whose
// scatter plots the columns of a sheet in pairs (x in column 2k, y in 2k + 1).

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/modules.h"

#include "bench/offscreen_application.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace bench {

// A page of 600 x 600 pixels at 96 dots per inch (in thousandths of an inch).
inline constexpr int kPageSide = 6250;
inline constexpr double kScreenDpi = 96.0;

inline QGuiApplication& OffscreenApplication() {
    return Offscreen<QGuiApplication>();
}

inline void SetPageAttribute(pagewin::Handle object, UINT code, LPARAM value) {
    if (pagewin::Entry<pagewin::Ordinal::SetAttribute>()(object, code, value) != pagewin::kResultOk)
        std::abort();
}

// A new page with one graph whose scatter has a data set per column pair of the sheet, each
// pair drawn `repeats` times.
inline pagewin::Handle ScatterPageOfSheet(WORD sheet, int pairs, int repeats) {
    static const bool started = pagewin::Entry<pagewin::Ordinal::Initialise>()(win::ProgramModule()) != 0;
    (void)started;
    pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    const pagewin::Handle page = store.Create(pagewin::Kind::Page, 0);
    const pagewin::Handle record = store.Create(pagewin::Kind::LinkedData, page);
    SetPageAttribute(page, pagewin::kPageWidth, kPageSide);
    SetPageAttribute(page, pagewin::kPageHeight, kPageSide);
    SetPageAttribute(page, pagewin::kPageDataLink, record);
    SetPageAttribute(record, pagewin::kLinkSheet, sheet);
    SetPageAttribute(page, pagewin::kPageCreateGraph, 1 << 16 | 1);
    const auto graph = static_cast<pagewin::Handle>(pagewin::Entry<pagewin::Ordinal::GetAttribute>()(
        page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const pagewin::Rectangle frame{-2600, 2800, 2900, -2500};
    SetPageAttribute(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
    const auto plot = static_cast<pagewin::Handle>(
        pagewin::Entry<pagewin::Ordinal::GetAttribute>()(graph, pagewin::kGraphPlot, 0));
    SetPageAttribute(plot, pagewin::kSymbolSize, 30);
    for (int set = 0; set < pairs * repeats; ++set) {
        if (set > 0) {
            pagewin::Entry<pagewin::Ordinal::CreateObject>()(page, static_cast<int>(pagewin::Kind::PlotData));
            SetPageAttribute(plot, pagewin::kPlotDataSetIndex, set);
        }
        SetPageAttribute(plot, pagewin::kDataDimension, 1);
        SetPageAttribute(plot, pagewin::kDataColumn, 2 * (set % pairs));
        SetPageAttribute(plot, pagewin::kDataDimension, 2);
        SetPageAttribute(plot, pagewin::kDataColumn, 2 * (set % pairs) + 1);
    }
    return page;
}

} // namespace bench
