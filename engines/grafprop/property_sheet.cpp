// The graph property sheet: the objects a selection reaches, and a sheet of the pages that
// edit them.

#include "platform/classlib/property_sheet.h"
#include "engines/grafprop/field_page.h"
#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/part_pages.h"
#include "engines/grafprop/property_pages.h"
#include "engines/grafprop/sheet_fields.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/typed_attributes_api.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace grafprop {
namespace {

using pagewin::Kind;

// Kind::None answers both a zero handle and a GetKind entry that cannot be had. TargetsOf lets
// such an object fall through its switch and goes on to the parent.
Kind KindOf(pagewin::Handle object) {
    auto kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    return object && kind ? static_cast<Kind>(kind(object)) : Kind::None;
}

// A failed read and a missing object both come back as 0. Because a zero object is never asked,
// reads can be chained without checks between them: with no plot, the axis read from it is 0, and
// so is the text read from that axis.
pagewin::Handle Read(pagewin::Handle object, UINT code, LPARAM index = 0) {
    LPARAM answer = 0;
    return object && pagewin::GetRaw(object, code, index, answer) ? static_cast<pagewin::Handle>(answer) : 0;
}

// Whether the line set was hit as a reference or zero line (not as the regression line or its
// bands, which have a dialog of their own).
bool IsReferenceLine(pagewin::Handle set) {
    std::array<std::int32_t, 4> hit{};
    LPARAM answer = 0;
    // The index argument carries the address of the array here, and the hit is taken from its
    // third number, not from the answer. A failed call counts as no reference line.
    if (!pagewin::GetRaw(set, pagewin::kHitPart, reinterpret_cast<LPARAM>(hit.data()), answer))
        return false;
    return hit[2] >= pagewin::LineSetHit(pagewin::LineSetKind::Reference1) &&
           hit[2] <= pagewin::LineSetHit(pagewin::LineSetKind::Reference5);
}

// The objects the part (or the page's selection, or its current graph) reaches.
Targets TargetsOf(HWND pageWindow, pagewin::Handle part) {
    Targets targets;
    // The page object is asked of the window by message. An answer of 0 leaves every target 0, so
    // no page of the sheet can be reached.
    const auto page = static_cast<pagewin::Handle>(SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
    if (!page)
        return targets;
    if (!part)
        part = Read(page, pagewin::kPageSelection);
    // From the part up to its graph, keeping the first text, axis and plot met.
    for (pagewin::Handle object = part; object; object = Read(object, pagewin::kParent)) {
        switch (KindOf(object)) {
        case Kind::Text:
            targets.text = targets.text ? targets.text : object;
            break;
        case Kind::Axis:
            targets.axis = targets.axis ? targets.axis : object;
            break;
        case Kind::Plot:
            targets.plot = targets.plot ? targets.plot : object;
            break;
        case Kind::LineSet:
            // A line set hit elsewhere than on a reference or zero line leaves 0, and the fallback
            // after the walk then picks a line.
            targets.lineSet = IsReferenceLine(object) ? object : 0;
            break;
        case Kind::PlotData:
            targets.dataSet = targets.dataSet ? targets.dataSet : object;
            break;
        case Kind::Graph:
            targets.graph = object;
            break;
        default:
            break;
        }
        // The breaks above only leave the switch, so the walk needs this exit of its own to stop
        // at the graph.
        if (targets.graph)
            break;
    }
    // Reached when nothing is selected or the part lies outside any graph. A text, axis or plot
    // met on the way up is kept beside the current graph.
    if (!targets.graph)
        targets.graph = Read(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex);
    if (!targets.graph)
        return Targets{};
    targets.page = page;
    // The fallbacks must run in this order: the data set, the line set and the axis are looked up
    // from the plot, and the text from the axis.
    if (!targets.plot)
        targets.plot = Read(targets.graph, pagewin::kGraphCurrentPlot);
    if (!targets.dataSet)
        targets.dataSet = Read(targets.plot, pagewin::kPlotDataSet);
    if (!targets.lineSet)
        targets.lineSet = FirstReferenceLine(targets.graph, targets.plot);
    if (!targets.axis)
        targets.axis = Read(targets.plot, pagewin::kPlotAxis);
    if (!targets.text)
        targets.text = Read(targets.axis, pagewin::kAxisTextObject);
    targets.graphText = Read(targets.graph, pagewin::kGraphTextAttributes);
    return targets;
}

// One test decides which tabs are built, whether the sheet opens and whether a page is available,
// so the three cannot disagree for the same targets.
bool Reaches(const Targets& targets, const SheetPage& entry) {
    return targets.Of(entry.needs) != 0;
}

class GraphSheet : public CPropertySheet {
public:
    GraphSheet(CWnd* parent, const Targets& targets, const SheetPage& start)
        : CPropertySheet("Graph Properties", parent) {
        for (const SheetPage& entry : SheetPages()) {
            if (!Reaches(targets, entry))
                continue;
            // The start page is recognised by address, so it must be an element of SheetPages(),
            // as FindPage returns it. Its number counts the tabs added, not the table's rows: when
            // no reference line exists, the axis page, row 11 counted from 0, opens as tab 10.
            if (&entry == &start)
                m_nStartPage = static_cast<UINT>(pages_.size());
            // Each page is allocated on its own, so the address given to AddPage stays good when
            // the vector grows.
            pages_.push_back(std::make_unique<FieldPage>(entry, targets));
            AddPage(pages_.back().get());
        }
    }
    bool Changed() const {
        for (const auto& page : pages_)
            if (page->Changed())
                return true;
        return false;
    }

private:
    std::vector<std::unique_ptr<FieldPage>> pages_;
};

} // namespace

int ShowPropertyPage(HWND view, HWND pageWindow, UINT page, LPARAM object) {
    const SheetPage* entry = FindPage(page);
    if (!entry || !IsWindow(pageWindow))
        return kPropertiesUnchanged;
    const Targets targets = TargetsOf(pageWindow, static_cast<pagewin::Handle>(object));
    if (!Reaches(targets, *entry))
        return kPropertiesUnchanged;
    GraphSheet sheet(CWnd::FromHandle(view ? view : pageWindow), targets, *entry);
    sheet.DoModal();
    // The result of DoModal is not used, since a property sheet can apply changes and then be
    // closed with Cancel; the pages themselves report whether they changed something.
    return sheet.Changed() ? kPropertiesChanged : kPropertiesUnchanged;
}

// Answers for the page's own selection, as the part passed on is 0, and opens no window.
BOOL IsPropertyPageAvailable(HWND, HWND pageWindow, UINT page, LPARAM) {
    const SheetPage* entry = FindPage(page);
    return entry && IsWindow(pageWindow) && Reaches(TargetsOf(pageWindow, 0), *entry);
}

} // namespace grafprop
