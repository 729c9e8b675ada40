#pragma once
// The Options sheet's graph page: the defaults of new graphs (the face of their texts, the
// symbol, line and bar fill of a single curve, the bar width and the graph's size), kept in
// "OSTREL.INI" [Graph Defaults] and read by graph creation for each new graph.

#include "platform/classlib/property_sheet.h"

#include <map>

namespace grafprop {

class GraphPreferencePage : public CPropertyPage {
public:
    GraphPreferencePage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The colours chosen, by their buttons.
    std::map<int, COLORREF> colours_;
};

// The page for the Options sheet, owned by the caller; the page window is not needed: the
// defaults hold for every page.
CPropertyPage* CreatePreferencePage(HWND pageWindow);

} // namespace grafprop
