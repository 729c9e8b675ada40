// The graph-style galleries: which styles each graph-type button offers, in the order its
// palette adds them.

#include "graph/graph_style_gallery.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Checks the lookup from a graph-type button's command id to the gallery it opens against a fixed
// table. The test walks the table, finds the gallery by command and compares its class name,
// template id and ordered button list. It then compares the number of galleries with the length of
// the table and looks up ids that must give null. A new gallery therefore needs a row in the
// table, or the size comparison fails.
struct ExpectedGallery {
    UINT command;
    const char* className;
    UINT nIDTemplate;
    // Control id and style code, in the order of adding.
    std::vector<std::pair<UINT, int>> buttons;
};

// Control ids repeat between galleries with other styles: 1170 gives style 5 under 32836 but 201
// under 32837. The order is that of the buttons, not of the codes.
const ExpectedGallery kExpected[] = {
    {32835, "BoxPlotGalleryDlg", 240, {{1164, 1602}, {1165, 1601}}},
    {32836,
     "ScatterGalleryDlg",
     241,
     {{1166, 1},
      {1167, 3},
      {1168, 2},
      {1169, 4},
      {1170, 5},
      {1171, 7},
      {1172, 6},
      {1173, 8},
      {1174, 9},
      {1175, 10},
      {1176, 11},
      {1177, 12},
      {1178, 13},
      {1179, 14}}},
    {32837,
     "LineGalleryDlg",
     256,
     {{1170, 201},
      {1172, 203},
      {1171, 202},
      {1173, 204},
      {1174, 209},
      {1167, 211},
      {1168, 210},
      {1169, 212}}},
    {32838,
     "LineScatterGalleryDlg",
     13008,
     {{1177, 401},
      {1178, 403},
      {1179, 402},
      {1180, 404},
      {1181, 411},
      {1182, 413},
      {1183, 412},
      {1184, 414},
      {1175, 405},
      {1176, 406}}},
    {32839, "BarGalleryDlg", 13009, {{1185, 601}, {1186, 602}, {1187, 603}, {1188, 604}, {1189, 605}}},
    {32840, "HorizBarGalleryDlg", 13010, {{1191, 801}, {1192, 802}, {1193, 803}, {1194, 804}, {1195, 805}}},
    {32846, "PolarGalleryDlg", 13011, {{1001, 1801}, {1002, 1802}, {1003, 1803}}},
    {32848, "TernaryGalleryDlg", 13012, {{1309, 2601}, {1311, 2602}, {1310, 2603}}},
};

TEST(GraphStyleGallery, EachGraphTypeButtonOffersItsStylesInTheOrderOfAdding) {
    for (const ExpectedGallery& e : kExpected) {
        SCOPED_TRACE(e.className);
        const GraphStyleGallery* gallery = FindGraphStyleGallery(e.command);
        // Ends the whole test, not just this row, because the lines below read through the
        // pointer.
        ASSERT_NE(gallery, nullptr);
        EXPECT_STREQ(gallery->className, e.className);
        EXPECT_EQ(gallery->nIDTemplate, e.nIDTemplate);
        EXPECT_EQ(gallery->nCommand, e.command);
        std::vector<std::pair<UINT, int>> buttons;
        for (const GraphStyleButton& button : gallery->buttons)
            buttons.emplace_back(button.nID, button.style);
        // Vector equality covers length, order and both halves of a pair, so two swapped buttons
        // fail.
        EXPECT_EQ(buttons, e.buttons);
    }
    // Catches a gallery missing from the table, which the loop cannot notice.
    EXPECT_EQ(GraphStyleGalleries().size(), std::size(kExpected));
    // The 3D types, the pie and the 2D Graph bar's own id have no gallery.
    for (UINT command : {32841u, 32842u, 32843u, 32844u, 32845u, 32847u, 32849u, 0u})
        EXPECT_EQ(FindGraphStyleGallery(command), nullptr) << command;
}

} // namespace
