// The page view's tables: the zoom sent for each zoom index and the stepping through them,
// and the printer paper chosen for a page's size.
#include "page/page_client_item_view.h"

#include "engines/pagewin/messages_api.h"

#include <gtest/gtest.h>

namespace {

TEST(PageViewTables, EachZoomIndexSendsItsZoomInTensOfPercent) {
    struct Case {
        int index;
        LPARAM zoom;
    };
    for (const Case& c : {Case{kZoom50, 5}, Case{kZoom100, 10}, Case{kZoom200, 20}, Case{kZoom400, 40},
                          Case{kZoomFitIndex, pagewin::kZoomFit}, Case{kZoomFullScreen, 0},
                          Case{kZoomCustom, 0}, Case{-1, 0}})
        EXPECT_EQ(ZoomValueOfIndex(c.index), c.zoom) << c.index;
}

TEST(PageViewTables, StepsWrapAroundTheFiveZooms) {
    struct Case {
        int index;
        int step;
        int expected;
    };
    for (const Case& c :
         {Case{kZoom50, 1, kZoom100}, Case{kZoom400, 1, kZoomFitIndex}, Case{kZoomFitIndex, 1, kZoom50},
          Case{kZoomFitIndex, 5, kZoom50}, Case{kZoom50, -1, kZoomFitIndex}, Case{kZoom200, -3, kZoom100},
          Case{kZoom200, 0, kZoom200},
          // A custom zoom is outside the table: forward starts it, back ends it.
          Case{kZoomCustom, 1, kZoom50}, Case{kZoomCustom, -1, kZoomFitIndex},
          Case{kZoomCustom, 0, kZoomCustom}})
        EXPECT_EQ(SteppedZoomIndex(c.index, c.step), c.expected) << c.index << " " << c.step;
}

TEST(PageViewTables, ThePaperNearestThePageIsChosenEitherWayRound) {
    struct Case {
        long width, height; // thousandths of an inch
        int code;
    };
    for (const Case& c :
         {Case{8500, 11000, 1}, Case{11000, 8500, 1}, Case{8500, 14000, 5}, Case{8268, 11693, 9}, // A4
          Case{11693, 16535, 8},                                                                  // A3
          Case{5827, 8268, 11},                                                                   // A5
          Case{16535, 23386, 66},                                                                 // A2
          Case{8600, 11100, 1},  // near letter
          Case{7250, 10500, 7}}) // executive
        EXPECT_EQ(PaperCodeForPage(c.width, c.height), c.code) << c.width << " x " << c.height;
}

TEST(PageViewTables, PapersAreFoundByCode) {
    const PaperSize* letter = PaperOfCode(1);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->width, 2159);
    EXPECT_EQ(letter->height, 2794);
    const PaperSize* a4 = PaperOfCode(9);
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->width, 2100);
    EXPECT_EQ(a4->height, 2970);
    EXPECT_EQ(PaperOfCode(0), nullptr);
    EXPECT_EQ(PaperOfCode(48), nullptr) << "48 and 49 are not papers";
    EXPECT_EQ(PaperOfCode(69), nullptr);
}

} // namespace
