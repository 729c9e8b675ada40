// The pages of a graph's parts, run by the scripted provider on a drawn graph: the error bars'
// page hides, shortens, moves and restyles the bars drawn and chooses the statistic they show;
// the legend's page places, frames, renames and hides the legend; a reference line's page moves
// and restyles the line and shows its label. Each change is checked in the picture drawn.
#include "dialog_controls.h"
#include "drawn_page.h"
#include "page_engine_fixture.h"
#include "page_window_stand_in.h"
#include "property_sheet_controls.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/hit_map.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engines_test::Check;
using engines_test::ChooseEntry;
using engines_test::ChosenEntry;
using engines_test::IsChecked;
using engines_test::Press;
using engines_test::Shown;
using engines_test::Type;
using pagewin::Handle;

constexpr COLORREF kRed = 0x0000FF;

// A 4 x 4 inch page whose graph frame spans pixels 50 to 350 both ways; both axes run 0 to 10,
// 30 pixels a unit.
QPoint At(double x, double y) {
    return {static_cast<int>(50 + 30 * x), static_cast<int>(350 - 30 * y)};
}

using engines_test::IsRed;
bool IsDark(QRgb pixel) {
    return qGray(pixel) < 100;
}

class PartPages : public engines_test::PageEngineSession {
protected:
    void TearDown() override {
        for (const WORD sheet : sheets_)
            sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(sheet, nullptr);
        engines_test::PageEngineSession::TearDown();
    }

    // A page drawing the columns (NaN leaves a cell empty) in one graph (XY unless told) whose
    // current plot is `plot`, its axes fixed to [0, 10]; the page window shows it.
    void MakeGraph(const std::vector<std::vector<double>>& columns,
                   pagewin::PlotKind plotKind = pagewin::PlotKind::XY,
                   pagewin::GraphType graphType = pagewin::GraphType::Cartesian) {
        sheet_ = NewSheetOfColumns(columns);
        sheets_.push_back(sheet_);
        page = pagewin::PageEngine::Instance().Store().Create(pagewin::Kind::Page, 0);
        const Handle link = pagewin::PageEngine::Instance().Store().Create(pagewin::Kind::LinkedData, page);
        ASSERT_EQ(pagewin::SetInteger(page, pagewin::kPageWidth, 4000), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(page, pagewin::kPageHeight, 4000), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(page, pagewin::kPageDataLink, link), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(link, pagewin::kLinkSheet, sheet_), pagewin::kResultOk);
        const LPARAM kinds = static_cast<LPARAM>(plotKind) << 16 | static_cast<LPARAM>(graphType);
        ASSERT_EQ(pagewin::SetInteger(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
        graph = Read(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex);
        plot = Read(graph, pagewin::kGraphCurrentPlot);
        ASSERT_EQ(pagewin::SetRectangle(graph, pagewin::kRectangle, {-1500, 1500, 1500, -1500}),
                  pagewin::kResultOk);
        for (LPARAM a = 0; a < 2; ++a) {
            const Handle axis = Read(graph, pagewin::kGraphAxis, a);
            ASSERT_EQ(pagewin::SetInteger(axis, pagewin::kAxisScale, pagewin::kScaleFixed),
                      pagewin::kResultOk);
            ASSERT_EQ(pagewin::SetReal(axis, pagewin::kAxisFrom, 0), pagewin::kResultOk);
            ASSERT_EQ(pagewin::SetReal(axis, pagewin::kAxisTo, 10), pagewin::kResultOk);
        }
        // Red points and bars, with a line three pixels wide.
        ASSERT_EQ(pagewin::SetColour(plot, pagewin::kSymbolColour, kRed), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kLineWidth, 30), pagewin::kResultOk);
    }
    // Binds the dimension to a column, and its error extents to a second column (-1: none).
    void Bind(int dimension, int column, int errors = -1) {
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kDataDimension, dimension), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kDataColumn, column), pagewin::kResultOk);
        if (errors < 0)
            return;
        ASSERT_EQ(
            pagewin::SetInteger(plot, pagewin::kDataColumnRole, static_cast<int>(pagewin::DataRole::Column)),
            pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kDataSecondColumn, errors), pagewin::kResultOk);
    }
    static Handle Read(Handle object, UINT code, LPARAM index = 0) {
        LPARAM answer = 0;
        return pagewin::GetRaw(object, code, index, answer) ? static_cast<Handle>(answer) : 0;
    }
    // Runs the sheet at the page with the script, then OK.
    int Run(UINT code, const std::function<void(HWND)>& script) {
        ui.expectDialog(grafprop::kSheetGraphPage, [script](HWND sheet) {
            script(sheet);
            Press(sheet, IDOK);
        });
        return show(nullptr, window->hwnd(), code, 0);
    }
    // The page drawn at 100 dots an inch, keeping where each part was drawn.
    QImage Draw() {
        return engines_test::DrawPageKeepingHits(pagewin::PageEngine::Instance().Store(), page, sheet_, hits);
    }
    // Draws the page and checks each point is red or not, as the probe says.
    void ExpectRed(const std::vector<std::pair<QPoint, bool>>& probes) {
        const QImage image = Draw();
        for (const auto& [at, red] : probes)
            EXPECT_EQ(IsRed(image.pixel(at)), red) << at.x() << "," << at.y();
    }

    WORD sheet_ = 0;
    std::vector<WORD> sheets_;
    Handle graph = 0;
    Handle plot = 0;
    pagewin::HitMap hits;
    grafprop::ShowPropertyPageFn* show = grafprop::Entry<grafprop::Ordinal::ShowPropertyPage>();
};

// A point of the picture and whether the part checked covers it.
struct Probe {
    QPoint at;
    bool red;
};

// Picks the list's entry as a user does: the list tells its page of the change.
void Pick(HWND sheet, int id, int index) {
    const HWND list = engines_test::SheetControl(sheet, id);
    SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(GetParent(list), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

std::vector<std::string> Entries(HWND sheet, int id) {
    const HWND list = engines_test::SheetControl(sheet, id);
    std::vector<std::string> entries;
    const LRESULT count = SendMessage(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(SendMessage(list, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        entries.push_back(text.c_str());
    }
    return entries;
}

TEST_F(PartPages, TheErrorBarPageShowsHidesTurnsAndRestylesTheBars) {
    // The point (5, 5), its Y error 2 (a bar from 3 to 7) and its X error 1 (from 4 to 6).
    const QPoint above = At(5, 6.5), below = At(5, 3.5), right = At(5.75, 5), left = At(4.25, 5);
    // The caps of the top end: 0.102 inch wide as made (10 pixels), the bar's pen 3 pixels.
    const QPoint capEnd = At(5, 7) + QPoint(4, 0), wideCapEnd = At(5, 7) + QPoint(13, 0);
    const QPoint besideBar = above + QPoint(3, 0);
    struct Case {
        const char* name;
        std::function<void(HWND)> change;
        std::vector<Probe> probes;
    };
    using namespace grafprop;
    const Case cases[] = {
        {"as made: both bars, both ways, capped",
         nullptr,
         {{above, true}, {below, true}, {right, true}, {left, true}, {capEnd, true}, {wideCapEnd, false}}},
        {"plus only",
         [](HWND s) { ChooseEntry(s, kSheetErrorDirection, 1); },
         {{above, true}, {below, false}, {right, true}, {left, false}}},
        {"minus only",
         [](HWND s) { ChooseEntry(s, kSheetErrorDirection, 2); },
         {{above, false}, {below, true}, {right, false}, {left, true}, {capEnd, false}}},
        {"errors of X hidden",
         [](HWND s) { Check(s, kSheetErrorOfX, false); },
         {{above, true}, {below, true}, {right, false}, {left, false}}},
        {"errors of Y hidden",
         [](HWND s) { Check(s, kSheetErrorOfY, false); },
         {{above, false}, {below, false}, {right, true}, {left, true}}},
        {"error bars hidden",
         [](HWND s) { Check(s, kSheetErrorShown, false); },
         {{above, false}, {below, false}, {right, false}, {left, false}}},
        {"wide caps", [](HWND s) { Type(s, kSheetErrorCap, "300"); }, {{capEnd, true}, {wideCapEnd, true}}},
        {"no caps", [](HWND s) { Type(s, kSheetErrorCap, "0"); }, {{above, true}, {capEnd, false}}},
        {"a wider pen", [](HWND s) { Type(s, kSheetErrorWidth, "80"); }, {{above, true}, {besideBar, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGraph({{5}, {5}, {2}, {1}});
        Bind(1, 0, 3);
        Bind(2, 1, 2);
        const QImage before = Draw();
        EXPECT_FALSE(IsRed(before.pixel(besideBar))) << "the bar's pen is 3 pixels wide as made";
        EXPECT_EQ(Run(kErrorBarPage,
                      [&c](HWND sheet) {
                          // The page shows the plot's values.
                          EXPECT_EQ(ChosenEntry(sheet, kSheetErrorSource), 0);
                          EXPECT_EQ(ChosenEntry(sheet, kSheetErrorDirection), 0);
                          EXPECT_EQ(Shown(sheet, kSheetErrorCap), "102");
                          if (c.change)
                              c.change(sheet);
                      }),
                  c.change ? kPropertiesChanged : kPropertiesUnchanged);
        const QImage image = Draw();
        for (const Probe& probe : c.probes)
            EXPECT_EQ(IsRed(image.pixel(probe.at)), probe.red) << probe.at.x() << "," << probe.at.y();
    }
}

TEST_F(PartPages, TheErrorBarsTakeTheirOwnColour) {
    MakeGraph({{5}, {5}, {2}});
    Bind(1, 0);
    Bind(2, 1, 2);
    // Automatic: the colour of the points; their own once given one.
    EXPECT_TRUE(IsRed(Draw().pixel(At(5, 6.5))));
    ASSERT_EQ(pagewin::SetColour(plot, pagewin::kPlotErrorColour, 0x00FF00), pagewin::kResultOk);
    const QRgb pixel = Draw().pixel(At(5, 6.5));
    EXPECT_TRUE(qGreen(pixel) > 200 && qRed(pixel) < 60) << std::hex << pixel;
}

TEST_F(PartPages, TheErrorBarsComeFromTheWorksheetColumnChosenByName) {
    using namespace grafprop;
    // The point (5, 5); errors of Y 2 (column 3) or 4 (column 5, "Spread"); of X 1 (column 4).
    MakeGraph({{5}, {5}, {2}, {1}, {4}});
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(sheet_, 4, "Spread"),
              sheetgrid::kCellsDone);
    Bind(1, 0, 3);
    Bind(2, 1, 2);
    const QPoint upper = At(5, 6.5), top = At(5, 8.5), right = At(5.75, 5);
    ExpectRed({{upper, true}, {top, false}, {right, true}});
    EXPECT_EQ(Run(kErrorBarPage,
                  [](HWND s) {
                      const std::vector<std::string> columns{"(none)",   "Column 1", "Column 2",
                                                             "Column 3", "Column 4", "Spread"};
                      EXPECT_EQ(Entries(s, kSheetErrorColumnY), columns);
                      EXPECT_EQ(Entries(s, kSheetErrorColumnX), columns);
                      EXPECT_EQ(ChosenEntry(s, kSheetErrorColumnY), 3);
                      EXPECT_EQ(ChosenEntry(s, kSheetErrorColumnX), 4);
                      EXPECT_EQ(Entries(s, kSheetErrorCurve), std::vector<std::string>{"Column 2"});
                      ChooseEntry(s, kSheetErrorColumnY, 5);
                      ChooseEntry(s, kSheetErrorColumnX, 0);
                  }),
              kPropertiesChanged);
    // The bar of Y now reaches 9; X has none.
    ExpectRed({{upper, true}, {top, true}, {right, false}});
    const auto second = [this](int dimension) {
        pagewin::SetInteger(plot, pagewin::kDataDimension, dimension);
        return pagewin::IntegerOr(plot, pagewin::kDataSecondColumn, -1);
    };
    EXPECT_EQ(second(2), 4);
    EXPECT_EQ(second(1), pagewin::kNoColumn);
    // X errors back from a column of a dimension whose values were bound without a role.
    MakeGraph({{5}, {5}, {2}, {1}});
    Bind(1, 0);
    Bind(2, 1, 2);
    EXPECT_FALSE(IsRed(Draw().pixel(right)));
    EXPECT_EQ(Run(kErrorBarPage,
                  [](HWND s) {
                      EXPECT_EQ(ChosenEntry(s, kSheetErrorColumnX), 0);
                      ChooseEntry(s, kSheetErrorColumnX, 4);
                  }),
              kPropertiesChanged);
    EXPECT_TRUE(IsRed(Draw().pixel(right)));
}

TEST_F(PartPages, EachCurveOfThePlotHasItsOwnErrorColumns) {
    using namespace grafprop;
    // Two curves at X = 3: Y 3 with errors 1 (column 4) and Y 7 with errors 2 (column 5).
    MakeGraph({{3}, {3}, {7}, {1}, {2}});
    Bind(1, 0);
    Bind(2, 1, 3);
    pagewin::PageEngine::Instance().Store().Create(pagewin::Kind::PlotData, plot);
    ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kPlotDataSetIndex, 1), pagewin::kResultOk);
    Bind(1, 0);
    Bind(2, 2, 4);
    ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kPlotDataSetIndex, 0), pagewin::kResultOk);
    // Red bars for both curves, whatever colour the second curve's points take.
    ASSERT_EQ(pagewin::SetColour(plot, pagewin::kPlotErrorColour, kRed), pagewin::kResultOk);
    const QPoint firstBar = At(3, 3.7), secondTop = At(3, 8.5), secondShort = At(3, 7.7);
    ExpectRed({{firstBar, true}, {secondTop, true}});
    EXPECT_EQ(
        Run(kErrorBarPage,
            [](HWND s) {
                EXPECT_EQ(Entries(s, kSheetErrorCurve), (std::vector<std::string>{"Column 2", "Column 3"}));
                EXPECT_EQ(ChosenEntry(s, kSheetErrorCurve), 0);
                EXPECT_EQ(ChosenEntry(s, kSheetErrorColumnY), 4);
                // The first curve loses its errors; the page turns to the second one.
                ChooseEntry(s, kSheetErrorColumnY, 0);
                Pick(s, kSheetErrorCurve, 1);
                EXPECT_EQ(ChosenEntry(s, kSheetErrorCurve), 1);
                EXPECT_EQ(ChosenEntry(s, kSheetErrorColumnY), 5);
                // Its errors become 1 (column 4).
                ChooseEntry(s, kSheetErrorColumnY, 4);
            }),
        kPropertiesChanged);
    ExpectRed({{firstBar, false}, {secondTop, false}, {secondShort, true}});
}

TEST_F(PartPages, AColumnForTheErrorsOfValuesThatAreNoColumnIsRefused) {
    // X as row numbers (no column): its errors cannot come from a column.
    MakeGraph({{5}, {2}});
    Bind(2, 0, 1);
    ui.expectDialog(grafprop::kSheetGraphPage, [this](HWND sheet) {
        ChooseEntry(sheet, grafprop::kSheetErrorColumnX, 2);
        ui.expectMessageBox(testing::HasSubstr("values of X of this curve are not the cells"), IDOK);
        Press(sheet, IDOK);
        EXPECT_TRUE(IsWindow(sheet));
        Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(show(nullptr, window->hwnd(), grafprop::kErrorBarPage, 0), grafprop::kPropertiesUnchanged);
    pagewin::SetInteger(plot, pagewin::kDataDimension, 1);
    EXPECT_EQ(pagewin::IntegerOr(plot, pagewin::kDataSecondColumn, -1), pagewin::kNoColumn);
}

TEST_F(PartPages, APlaneColourIsSetBackToNone) {
    using namespace grafprop;
    MakeGraph({{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 2, 3, 4}}, pagewin::PlotKind::Points3D,
              pagewin::GraphType::ThreeD);
    Bind(1, 0);
    Bind(2, 1);
    Bind(3, 2);
    ASSERT_EQ(pagewin::SetColour(plot, pagewin::kSymbolColour, 0), pagewin::kResultOk);
    ASSERT_EQ(pagewin::SetColour(graph, pagewin::kGraphPlaneColourXY, kRed), pagewin::kResultOk);
    const auto redPixels = [this]() {
        const QImage image = Draw();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += IsRed(image.pixel(x, y)) ? 1 : 0;
        return red;
    };
    EXPECT_GT(redPixels(), 2000) << "the red floor";
    EXPECT_EQ(Run(kGraphPage,
                  [](HWND s) {
                      EXPECT_FALSE(IsChecked(s, kSheetPlaneXYNone));
                      EXPECT_TRUE(IsChecked(s, kSheetPlaneYZNone));
                      Check(s, kSheetPlaneXYNone, true);
                  }),
              kPropertiesChanged);
    EXPECT_EQ(pagewin::IntegerOr(graph, pagewin::kGraphPlaneColourXY, 0), pagewin::kColourNone);
    EXPECT_EQ(redPixels(), 0);
    // "None" cleared without a colour chosen is named and changes nothing.
    ui.expectDialog(kSheetGraphPage, [this](HWND sheet) {
        Check(sheet, kSheetPlaneYZNone, false);
        ui.expectMessageBox(testing::HasSubstr("Choose a colour"), IDOK);
        Press(sheet, IDOK);
        EXPECT_TRUE(IsWindow(sheet));
        Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(show(nullptr, window->hwnd(), kGraphPage, 0), kPropertiesUnchanged);
    EXPECT_EQ(pagewin::IntegerOr(graph, pagewin::kGraphPlaneColourYZ, 0), pagewin::kColourNone);
    // A colour chosen clears "None" and fills the plane again.
    ui.expectDialog(kSheetGraphPage, [](HWND sheet) {
        const HWND button = engines_test::SheetControl(sheet, kSheetPlaneXY);
        SendMessage(GetParent(button), WM_COMMAND, MAKEWPARAM(kSheetPlaneXY, BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
        EXPECT_FALSE(IsChecked(sheet, kSheetPlaneXYNone));
        Press(sheet, IDOK);
    });
    ui.expectColor(kRed);
    EXPECT_EQ(show(nullptr, window->hwnd(), kGraphPage, 0), kPropertiesChanged);
    EXPECT_GT(redPixels(), 2000);
}

// A plot of the mean of the column {2, 4, 6, 8} (5), with the statistic as its error bar, at
// the set's number (1) along X.
class StatisticPlot : public PartPages {
protected:
    void SetUp() override {
        PartPages::SetUp();
        MakeGraph({{2, 4, 6, 8}});
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kDataDimension, 2), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kDataColumn, 0), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kDataColumnRole,
                                      static_cast<int>(pagewin::DataRole::Statistic)),
                  pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kDataStatistic, pagewin::kStatisticSD),
                  pagewin::kResultOk);
    }
    std::int64_t Letter() {
        pagewin::SetInteger(plot, pagewin::kDataDimension, 2);
        return pagewin::IntegerOr(plot, pagewin::kDataStatistic, 0);
    }
};

TEST_F(StatisticPlot, TheSourceChosenSetsTheBarsLength) {
    // The bar's top: 5 + the statistic. The standard deviation (2.2 to 2.6) reaches 6.8 but not
    // 9.7; the standard error (1.1 to 1.3) neither; the 95 % interval (+ 4.1) reaches 6.8; the
    // 99 % interval (+ 7.5) both.
    const QPoint middle = At(1, 6.8), high = At(1, 9.7);
    struct Case {
        int source;
        char letter;
        bool middle, high;
    };
    for (const Case c :
         {Case{2, pagewin::kStatisticSE, false, false}, Case{3, pagewin::kStatisticCI95, true, false},
          Case{4, pagewin::kStatisticCI99, true, true}, Case{1, pagewin::kStatisticSD, true, false}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Run(grafprop::kErrorBarPage,
                      [&c](HWND sheet) { ChooseEntry(sheet, grafprop::kSheetErrorSource, c.source); }),
                  grafprop::kPropertiesChanged);
        EXPECT_EQ(Letter(), c.letter);
        const QImage image = Draw();
        EXPECT_TRUE(IsRed(image.pixel(At(1, 5.5)))) << "the bar leaves the mean";
        EXPECT_EQ(IsRed(image.pixel(middle)), c.middle);
        EXPECT_EQ(IsRed(image.pixel(high)), c.high);
    }
}

TEST_F(StatisticPlot, ASourceThePlotCannotHaveIsNamedAndChangesNothing) {
    // Worksheet columns for a plot of means; then a statistic for a plot of columns.
    const auto refuse = [this](int source, const char* message) {
        ui.expectDialog(grafprop::kSheetGraphPage, [this, source, message](HWND sheet) {
            ChooseEntry(sheet, grafprop::kSheetErrorSource, source);
            Check(sheet, grafprop::kSheetErrorShown, false);
            ui.expectMessageBox(testing::HasSubstr(message), IDOK);
            Press(sheet, IDOK);
            EXPECT_TRUE(IsWindow(sheet));
            Press(sheet, IDCANCEL);
        });
        EXPECT_EQ(show(nullptr, window->hwnd(), grafprop::kErrorBarPage, 0), grafprop::kPropertiesUnchanged);
        EXPECT_NE(pagewin::IntegerOr(plot, pagewin::kPlotErrorBars, 0) & pagewin::kErrorBarsShown, 0);
    };
    refuse(0, "statistic of the column");
    EXPECT_EQ(Letter(), pagewin::kStatisticSD);
    MakeGraph({{5}, {5}, {2}});
    Bind(1, 0);
    Bind(2, 1, 2);
    refuse(1, "from worksheet columns");
}

class LegendPage : public PartPages {
protected:
    void SetUp() override {
        PartPages::SetUp();
        // Points in the middle of the frame leave its corners free.
        MakeGraph({{4, 5, 6}, {4, 5, 6}});
        Bind(1, 0);
        Bind(2, 1);
        ASSERT_EQ(pagewin::SetText(plot, pagewin::kPlotName, "Growth"), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetInteger(graph, pagewin::kGraphLegend, pagewin::kLegendAutomatic),
                  pagewin::kResultOk);
    }
    // Where the legend was drawn, found as the part of its graph a click meets; empty when none.
    QRect LegendBox() {
        Draw();
        QRect box;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const pagewin::Hit hit = hits.Find(QPointF(x, y), [](Handle) { return true; });
                if (hit.object == graph && hit.part == pagewin::kHitGraphLegend)
                    box = box.united(QRect(x, y, 1, 1));
            }
        return box;
    }
};

TEST_F(LegendPage, ThePagePlacesTheLegend) {
    using namespace grafprop;
    // As made: the first free corner, the top right, inside the frame.
    const QRect made = LegendBox();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_GT(made.right(), 300);
    EXPECT_LT(made.top(), 70);
    EXPECT_GT(made.top(), 50);
    struct Case {
        const char* name;
        std::function<void(HWND)> change;
        std::function<bool(const QRect&)> placed;
    };
    const Case cases[] = {
        {"bottom left", [](HWND s) { ChooseEntry(s, kSheetLegendPlace, 4); },
         [](const QRect& box) {
             return box.left() > 50 && box.left() < 70 && box.bottom() < 350 && box.bottom() > 330;
         }},
        {"free, an inch right and half an inch down of the frame's corner",
         [](HWND s) {
             ChooseEntry(s, kSheetLegendPlace, 5);
             Type(s, kSheetLegendLeft, "1000");
             Type(s, kSheetLegendTop, "500");
         },
         [](const QRect& box) { return std::abs(box.left() - 150) <= 1 && std::abs(box.top() - 100) <= 1; }},
        {"top left", [](HWND s) { ChooseEntry(s, kSheetLegendPlace, 2); },
         [](const QRect& box) { return box.left() > 50 && box.left() < 70 && box.top() < 70; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(kLegendPage, c.change), kPropertiesChanged);
        const QRect box = LegendBox();
        EXPECT_TRUE(c.placed(box)) << box.left() << "," << box.top() << " " << box.width() << "x"
                                   << box.height();
        // Only the place changes (a pixel more or less where its edges fall between pixels).
        EXPECT_NEAR(box.width(), made.width(), 1);
        EXPECT_NEAR(box.height(), made.height(), 1);
    }
    // Hidden, the legend is neither drawn nor hit; shown again, it is back.
    EXPECT_EQ(Run(kLegendPage, [](HWND s) { Check(s, kSheetLegendShown, false); }), kPropertiesChanged);
    EXPECT_TRUE(LegendBox().isEmpty());
    EXPECT_EQ(pagewin::IntegerOr(graph, pagewin::kGraphLegend, -1), 0);
    EXPECT_EQ(Run(kLegendPage, [](HWND s) { Check(s, kSheetLegendShown, true); }), kPropertiesChanged);
    EXPECT_FALSE(LegendBox().isEmpty());
}

TEST_F(LegendPage, ThePageRenamesTheEntriesAndSetsTheirFont) {
    using namespace grafprop;
    const QRect made = LegendBox();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(Run(kLegendPage,
                  [](HWND s) {
                      EXPECT_EQ(Shown(s, kSheetLegendTexts), "");
                      Type(s, kSheetLegendTexts, "Growth of the culture in the dark");
                  }),
              kPropertiesChanged);
    const QRect renamed = LegendBox();
    EXPECT_GT(renamed.width(), made.width() + 50);
    EXPECT_NEAR(renamed.height(), made.height(), 1);
    // Twice the size of type: a taller box.
    const std::string size = std::to_string(
        pagewin::IntegerOr(Read(graph, pagewin::kGraphTextAttributes), pagewin::kTextSize, 0) * 2);
    EXPECT_EQ(Run(kLegendPage, [&size](HWND s) { Type(s, kSheetLegendSize, size.c_str()); }),
              kPropertiesChanged);
    EXPECT_GT(LegendBox().height(), renamed.height() * 3 / 2);
}

TEST_F(LegendPage, TheFrameIsABoxAShadowOrNone) {
    using namespace grafprop;
    const QRect box = LegendBox();
    ASSERT_FALSE(box.isEmpty());
    const QPoint shadow(box.right() + 2, box.center().y());
    // The darkest pixel across the box's left edge.
    const auto edgeGrey = [&box](const QImage& image) {
        int grey = 255;
        for (int x = box.left() - 2; x <= box.left() + 1; ++x)
            grey = std::min(grey, qGray(image.pixel(x, box.center().y())));
        return grey;
    };
    struct Case {
        int frame;
        bool edge, shadow;
    };
    for (const Case c : {Case{2, true, true}, Case{0, false, false}, Case{1, true, false}}) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(Run(kLegendPage, [&c](HWND s) { ChooseEntry(s, kSheetLegendFrame, c.frame); }),
                  kPropertiesChanged);
        const QImage image = Draw();
        EXPECT_EQ(edgeGrey(image) < 128, c.edge);
        EXPECT_EQ(qGray(image.pixel(shadow)) < 200, c.shadow);
    }
}

class ReferenceLinePage : public PartPages {
protected:
    void SetUp() override {
        PartPages::SetUp();
        MakeGraph({{1}, {1}});
        Bind(1, 0);
        Bind(2, 1);
        // The plot's zero line, marking 2 on Y, selected as a click on it selects it.
        ASSERT_EQ(
            pagewin::SetInteger(plot, pagewin::kPlotLineSet, static_cast<int>(pagewin::LineSetKind::Zero)),
            pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetReal(plot, pagewin::kLineSetValue, 2), pagewin::kResultOk);
        ASSERT_EQ(pagewin::SetText(plot, pagewin::kLineSetLabel, "Limit"), pagewin::kResultOk);
        ASSERT_EQ(
            pagewin::SetInteger(plot, pagewin::kLineSetFlags, pagewin::kLineSetShown | pagewin::kFlagSet),
            pagewin::kResultOk);
        line = pagewin::PageEngine::Instance().Store().ChildOf(plot, pagewin::Kind::LineSet);
        ASSERT_NE(line, 0u);
        Select(pagewin::LineSetHit(pagewin::LineSetKind::Zero));
    }
    void Select(int part) {
        pagewin::PageEngine::Instance().Selection(page) = {line};
        pagewin::PageEngine::Instance().SetHitPart(line, part);
    }
    // How many inked pixels the row (or column) has across the frame's inside.
    static int DarkAcross(const QImage& image, int at, bool upright) {
        int inked = 0;
        for (int i = 60; i < 340; ++i)
            inked += qGray(upright ? image.pixel(at, i) : image.pixel(i, at)) < 200 ? 1 : 0;
        return inked;
    }

    Handle line = 0;
};

TEST_F(ReferenceLinePage, ThePageMovesTurnsAndRestylesTheLine) {
    using namespace grafprop;
    const int two = At(0, 2).y(), six = At(0, 6).y(), sixAcross = At(6, 0).x();
    const QImage made = Draw();
    EXPECT_GT(DarkAcross(made, two, false), 140) << "a dashed line across at 2";
    EXPECT_EQ(DarkAcross(made, six, false), 0);
    EXPECT_EQ(Run(kReferenceLinePage,
                  [](HWND s) {
                      EXPECT_EQ(Shown(s, kSheetReferenceValue), "2");
                      EXPECT_EQ(ChosenEntry(s, kSheetReferenceType), 2);
                      Type(s, kSheetReferenceValue, "6");
                      ChooseEntry(s, kSheetReferenceType, 1);
                      Type(s, kSheetReferenceWidth, "50");
                  }),
              kPropertiesChanged);
    const QImage moved = Draw();
    EXPECT_EQ(DarkAcross(moved, two, false), 0);
    // Solid and five pixels thick.
    for (const int row : {six - 2, six, six + 2})
        EXPECT_GT(DarkAcross(moved, row, false), 270) << row;
    EXPECT_EQ(DarkAcross(moved, six + 5, false), 0);
    // Upright, it marks 6 on X.
    EXPECT_EQ(Run(kReferenceLinePage, [](HWND s) { ChooseEntry(s, kSheetReferenceOfX, 1); }),
              kPropertiesChanged);
    const QImage upright = Draw();
    EXPECT_LT(DarkAcross(upright, six, false), 10) << "crossed by the upright line only";
    EXPECT_GT(DarkAcross(upright, sixAcross, true), 270);
    // Hidden, then a line type of none: nothing drawn either way.
    for (const auto& change :
         std::vector<std::function<void(HWND)>>{[](HWND s) { Check(s, kSheetReferenceShown, false); },
                                                [](HWND s) {
                                                    Check(s, kSheetReferenceShown, true);
                                                    ChooseEntry(s, kSheetReferenceType, 0);
                                                }}) {
        EXPECT_EQ(Run(kReferenceLinePage, change), kPropertiesChanged);
        EXPECT_EQ(DarkAcross(Draw(), sixAcross, true), 0);
    }
}

TEST_F(ReferenceLinePage, TheLabelShowsAtTheLinesEndWhenAsked) {
    // Above the line's right end, between the line and a tenth of an inch over it.
    const auto labelPixels = [this]() {
        const QImage image = Draw();
        int dark = 0;
        for (int y = At(0, 2).y() - 25; y < At(0, 2).y() - 2; ++y)
            for (int x = 280; x < 348; ++x)
                dark += IsDark(image.pixel(x, y)) ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(labelPixels(), 0);
    EXPECT_EQ(Run(grafprop::kReferenceLinePage,
                  [](HWND s) {
                      EXPECT_EQ(Shown(s, grafprop::kSheetReferenceLabel), "Limit");
                      Check(s, grafprop::kSheetReferenceLabelShown, true);
                  }),
              grafprop::kPropertiesChanged);
    EXPECT_GT(labelPixels(), 20);
}

TEST_F(ReferenceLinePage, ThePageReachesTheGraphsReferenceLinesWhateverIsSelected) {
    auto available = grafprop::Entry<grafprop::Ordinal::IsPropertyPageAvailable>();
    ASSERT_NE(available, nullptr);
    EXPECT_TRUE(available(nullptr, window->hwnd(), grafprop::kReferenceLinePage, 0));
    // The line set hit as the regression line, or nothing selected: the page still lists the line.
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        if (selected)
            Select(pagewin::LineSetHit(pagewin::LineSetKind::Regression));
        else
            pagewin::PageEngine::Instance().Selection(page).clear();
        EXPECT_TRUE(available(nullptr, window->hwnd(), grafprop::kReferenceLinePage, 0));
        EXPECT_EQ(Run(grafprop::kReferenceLinePage,
                      [](HWND s) {
                          EXPECT_EQ(Entries(s, grafprop::kSheetReferenceLine),
                                    std::vector<std::string>{"Zero line at 2"});
                          EXPECT_EQ(ChosenEntry(s, grafprop::kSheetReferenceLine), 0);
                      }),
                  grafprop::kPropertiesUnchanged);
    }
    // A graph without reference lines has no page.
    MakeGraph({{1}, {1}});
    EXPECT_FALSE(available(nullptr, window->hwnd(), grafprop::kReferenceLinePage, 0));
    EXPECT_EQ(show(nullptr, window->hwnd(), grafprop::kReferenceLinePage, 0), grafprop::kPropertiesUnchanged);
}

TEST_F(ReferenceLinePage, AHiddenLineIsShownAgainFromThePage) {
    using namespace grafprop;
    const int two = At(0, 2).y(), six = At(0, 6).y();
    // Hidden as Hide on it does (its flag and its plot's bit), after which no click reaches it.
    const std::int64_t zeroBit = 0x400;
    ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kPlotReferenceLines, zeroBit), pagewin::kResultOk);
    ASSERT_EQ(pagewin::SetInteger(line, pagewin::kLineSetFlags, pagewin::kLineSetShown | pagewin::kFlagClear),
              pagewin::kResultOk);
    ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kPlotReferenceLines, 0), pagewin::kResultOk);
    pagewin::PageEngine::Instance().Selection(page).clear();
    EXPECT_EQ(DarkAcross(Draw(), two, false), 0);
    EXPECT_EQ(Run(kReferenceLinePage,
                  [](HWND s) {
                      EXPECT_EQ(Entries(s, kSheetReferenceLine),
                                std::vector<std::string>{"Zero line at 2, hidden"});
                      EXPECT_FALSE(IsChecked(s, kSheetReferenceShown));
                      Check(s, kSheetReferenceShown, true);
                      Type(s, kSheetReferenceValue, "6");
                  }),
              kPropertiesChanged);
    EXPECT_GT(DarkAcross(Draw(), six, false), 140);
    EXPECT_EQ(pagewin::IntegerOr(plot, pagewin::kPlotReferenceLines, 0), zeroBit);
    // Hidden from the page, both go again.
    EXPECT_EQ(Run(kReferenceLinePage, [](HWND s) { Check(s, kSheetReferenceShown, false); }),
              kPropertiesChanged);
    EXPECT_EQ(DarkAcross(Draw(), six, false), 0);
    EXPECT_EQ(pagewin::IntegerOr(plot, pagewin::kPlotReferenceLines, -1), 0);
}

TEST_F(ReferenceLinePage, ThePageTurnsFromLineToLineKeepingTheChangesOfEach) {
    using namespace grafprop;
    // A second line, hidden, at 8; the zero line at 2 stays selected.
    ASSERT_EQ(
        pagewin::SetInteger(plot, pagewin::kPlotLineSet, static_cast<int>(pagewin::LineSetKind::Reference1)),
        pagewin::kResultOk);
    ASSERT_EQ(pagewin::SetReal(plot, pagewin::kLineSetValue, 8), pagewin::kResultOk);
    ASSERT_EQ(pagewin::SetText(plot, pagewin::kLineSetName, "Upper limit"), pagewin::kResultOk);
    EXPECT_EQ(Run(kReferenceLinePage,
                  [](HWND s) {
                      EXPECT_EQ(Entries(s, kSheetReferenceLine),
                                (std::vector<std::string>{"Upper limit at 8, hidden", "Zero line at 2"}));
                      EXPECT_EQ(ChosenEntry(s, kSheetReferenceLine), 1);
                      Type(s, kSheetReferenceValue, "3");
                      Pick(s, kSheetReferenceLine, 0);
                      EXPECT_EQ(Shown(s, kSheetReferenceValue), "8");
                      EXPECT_FALSE(IsChecked(s, kSheetReferenceShown));
                      Check(s, kSheetReferenceShown, true);
                      Type(s, kSheetReferenceValue, "9");
                  }),
              kPropertiesChanged);
    const QImage image = Draw();
    EXPECT_GT(DarkAcross(image, At(0, 3).y(), false), 140);
    EXPECT_GT(DarkAcross(image, At(0, 9).y(), false), 140);
    EXPECT_EQ(DarkAcross(image, At(0, 2).y(), false), 0);
    // A value that does not fit keeps the page on its line.
    EXPECT_EQ(Run(kReferenceLinePage,
                  [this](HWND s) {
                      Type(s, kSheetReferenceValue, "three");
                      ui.expectMessageBox(testing::HasSubstr("Enter a number"), IDOK);
                      Pick(s, kSheetReferenceLine, 0);
                      EXPECT_EQ(ChosenEntry(s, kSheetReferenceLine), 1);
                      Type(s, kSheetReferenceValue, "3");
                  }),
              kPropertiesUnchanged);
}

} // namespace
