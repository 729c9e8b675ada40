// The graph property sheet, run by the scripted provider on the page engine: each page shows
// the values of the objects the selection reaches and writes back what the user changed, the
// page is marked for redrawing and its picture changes; a cancel or a refused value writes
// nothing. Also the Align and Regression Lines dialogs.
#include "dialog_controls.h"
#include "page_window_stand_in.h"
#include "property_sheet_controls.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/modules.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using engines_test::Press;
using engines_test::SetText;
using engines_test::TextOf;

using engines_test::Check;
using engines_test::ChooseEntry;
using engines_test::ChosenEntry;
using engines_test::IsChecked;
using engines_test::SheetControl;
using engines_test::Shown;
using engines_test::Type;

// Fixture for the sheet tests, built on a session that supplies `page`, `window` and `ui`. SetUp
// puts one Cartesian XY graph on the page and keeps handles to it, its plot and one axis of that
// plot. Tests then run the sheet through Run and read the results straight from the engine with
// Integer, Real and Text, so what the sheet wrote is checked without asking the sheet itself.
class GraphPropertySheet : public engines_test::PageEngineSession {
public: // the page cases read the objects and attributes
    void SetUp() override {
        engines_test::PageEngineSession::SetUp();
        // The two choices travel in one LPARAM: plot kind in the high word, graph type in the low
        // word. The cast must come before the shift, since an enum class value cannot be shifted.
        const LPARAM kinds = static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 |
                             static_cast<LPARAM>(pagewin::GraphType::Cartesian);
        ASSERT_EQ(pagewin::SetInteger(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
        // Each handle is asked of the one before it, so the order is fixed: page, graph, plot,
        // axis. The graph must exist by then, because it is found as the page's current object.
        // The dimension is left at its initial setting here, and the tests below rely on that
        // giving the X axis.
        graph = Handle(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex);
        plot = Handle(graph, pagewin::kGraphCurrentPlot);
        axis = Handle(plot, pagewin::kPlotAxis);
        ASSERT_NE(axis, 0u);
        show = grafprop::Entry<grafprop::Ordinal::ShowPropertyPage>();
        ASSERT_NE(show, nullptr);
    }
    // Answers 0 when the engine refuses the read, so 0 serves as "no object" throughout the tests.
    // It is static so that the lambdas in the case tables, which capture nothing, can call it.
    static pagewin::Handle Handle(pagewin::Handle object, UINT code, LPARAM index = 0) {
        LPARAM answer = 0;
        return pagewin::GetRaw(object, code, index, answer) ? static_cast<pagewin::Handle>(answer) : 0;
    }
    // A read that fails gives -1, which differs from the values the tests compare with, so an
    // equality check fails instead of matching a leftover.
    std::int64_t Integer(pagewin::Handle object, UINT code) { return pagewin::IntegerOr(object, code, -1); }
    // The value starts at -1, so a read that leaves it untouched does not pass for one of the
    // expected numbers.
    double Real(pagewin::Handle object, UINT code) {
        double value = -1;
        pagewin::GetReal(object, code, value);
        return value;
    }
    std::string Text(pagewin::Handle object, UINT code) {
        std::string text;
        pagewin::GetText(object, code, text);
        return text;
    }
    // Runs the sheet at the page with the script; the sheet's answer.
    int Run(UINT code, std::function<void(HWND)> script, pagewin::Handle part = 0) {
        // The dialog has to be announced before `show` is called, because `show` returns only when
        // the sheet has closed and the script runs in between. The script changes the controls and
        // the wrapper then presses OK, so scripts given to Run must not close the sheet
        // themselves. Tests that cancel, or expect a refusal, announce the dialog on their own.
        ui.expectDialog(grafprop::kSheetGraphPage, [script](HWND sheet) {
            script(sheet);
            Press(sheet, IDOK);
        });
        // With `part` left at 0 the sheet finds its object from the page's selection; a handle
        // names the object to edit directly.
        return show(nullptr, window->hwnd(), code, static_cast<LPARAM>(part));
    }
    // Draws from the engine's store, not from the window, so a written attribute shows here
    // without a repaint. The pixel distances expected below hold only for the 96 dots an inch
    // fixed here.
    QImage Picture() { return pagewin::PageImage(pagewin::PageEngine::Instance().Store(), page, 96); }

    pagewin::Handle graph = 0;
    pagewin::Handle plot = 0;
    pagewin::Handle axis = 0;
    grafprop::ShowPropertyPageFn* show = nullptr;
};

// The fixture's single graph is enough for all sixteen codes, including the error bar and legend
// pages, though the test adds no such object. Only availability is asked in the first half; no
// sheet opens.
TEST_F(GraphPropertySheet, EveryPageCodeOpensAPageOnWhatTheSelectionReaches) {
    auto available = grafprop::Entry<grafprop::Ordinal::IsPropertyPageAvailable>();
    ASSERT_NE(available, nullptr);
    const UINT pages[] = {grafprop::kGraphPage,       grafprop::kLinePage,      grafprop::kBarWidthPage,
                          grafprop::kPlotPage,        grafprop::kSymbolPage,    grafprop::kDropLinePage,
                          grafprop::kTextPage,        grafprop::kDataRangePage, grafprop::kRegressionPage,
                          grafprop::kAxisPage,        grafprop::kAxisScalePage, grafprop::kTickLabelPage,
                          grafprop::kAxisContextPage, grafprop::kErrorBarPage,  grafprop::kLegendPage,
                          grafprop::kDataLinePage};
    for (const UINT code : pages)
        EXPECT_TRUE(available(nullptr, window->hwnd(), code, 0)) << std::hex << code;
    // Codes no page answers, and a page without a graph.
    for (const UINT code : {0u, 0x8001u, 0x8102u})
        EXPECT_FALSE(available(nullptr, window->hwnd(), code, 0)) << std::hex << code;
    // This page is created directly in the store, beside the fixture's page, and gets its own
    // window. The entry points take a window, so that is how the test directs them to a page that
    // has no graph.
    const pagewin::Handle graphless = pagewin::PageEngine::Instance().Store().Create(pagewin::Kind::Page, 0);
    const auto otherWindow = engines_test::MakePageWindow(graphless);
    for (const UINT code : pages) {
        EXPECT_FALSE(available(nullptr, otherWindow->hwnd(), code, 0)) << std::hex << code;
        // No dialog is announced to `ui` here: `show` has to answer "unchanged" without opening a
        // sheet, for the same codes that were available on the page with a graph.
        EXPECT_EQ(show(nullptr, otherWindow->hwnd(), code, 0), grafprop::kPropertiesUnchanged);
    }
}

// One row per page: the control changed and the attribute that must follow.
struct PageCase {
    const char* name;
    UINT code;
    // Runs inside the open sheet, before Run presses OK, and gets only the sheet's window.
    std::function<void(HWND)> change;
    // Runs after the sheet has closed and takes the fixture as an argument, because the rows are
    // built from lambdas that hold no `this`. This is also why the fixture's members are public.
    std::function<bool(GraphPropertySheet&)> written;
};

// The rows run in order on one graph and nothing is reset between them, so a value written by one
// row is still there for the next. A new row should pick values that differ from what earlier rows
// left; otherwise its check would hold without any write. The two line pages show this: the first
// leaves type 2 and width 25, the second asks for 3 and 40.
TEST_F(GraphPropertySheet, EachPageWritesWhatTheUserChanged) {
    using namespace grafprop;
    const PageCase cases[] = {
        {"graph name", kGraphPage, [](HWND s) { Type(s, kSheetGraphName, "Growth"); },
         [](GraphPropertySheet& t) { return t.Text(t.graph, pagewin::kGraphName) == "Growth"; }},
        {"line style", kLinePage,
         [](HWND s) {
             // For this list the entry's position is also the stored value: entry 2 must come back
             // as line type 2. Other lists, such as the axis type, map the position to an enum
             // value.
             ChooseEntry(s, kSheetLineType, 2);
             Type(s, kSheetLineWidth, "25");
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kLineType) == 2 &&
                    t.Integer(t.plot, pagewin::kLineWidth) == 25;
         }},
        {"line style from a double-click on the data line", kDataLinePage,
         [](HWND s) {
             ChooseEntry(s, kSheetLineType, 3);
             Type(s, kSheetLineWidth, "40");
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kLineType) == 3 &&
                    t.Integer(t.plot, pagewin::kLineWidth) == 40;
         }},
        {"bar width", kBarWidthPage,
         [](HWND s) {
             Type(s, kSheetBarWidth, "350");
             ChooseEntry(s, kSheetFillPattern, 3);
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kPlotBarWidth) == 350 &&
                    t.Integer(t.plot, pagewin::kFillPattern) == 3;
         }},
        {"plot", kPlotPage,
         [](HWND s) {
             ChooseEntry(s, kSheetPlotLine, 1);
             Check(s, kSheetPlotSymbols, false);
         },
         [](GraphPropertySheet& t) {
             // kPlotDisplay holds several flags, so only the symbols bit is tested; the line
             // choice sits in an attribute of its own.
             return t.Integer(t.plot, pagewin::kPlotLineVariant) == 1 &&
                    (t.Integer(t.plot, pagewin::kPlotDisplay) & pagewin::kPlotShowsSymbols) == 0;
         }},
        {"symbol", kSymbolPage,
         [](HWND s) {
             ChooseEntry(s, kSheetSymbolType, 5);
             Type(s, kSheetSymbolSize, "120");
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kSymbolType) == 5 &&
                    t.Integer(t.plot, pagewin::kSymbolSize) == 120;
         }},
        {"drop lines", kDropLinePage, [](HWND s) { Check(s, kSheetDropY, true); },
         [](GraphPropertySheet& t) {
             return (t.Integer(t.plot, pagewin::kPlotStyle) & pagewin::kStyleDropLinesY) != 0;
         }},
        {"text", kTextPage,
         [](HWND s) {
             Check(s, kSheetTextBold, true);
             Type(s, kSheetTextRotation, "450");
         },
         [](GraphPropertySheet& t) {
             // With no part given, the text page works on the title of the axis. That title is a
             // text object of its own, reached through the axis, so weight and rotation are read
             // from its handle and not from the axis.
             const pagewin::Handle title = Handle(t.axis, pagewin::kAxisTextObject);
             return t.Integer(title, pagewin::kTextWeight) == pagewin::kWeightBold &&
                    t.Integer(title, pagewin::kTextRotation) == 450;
         }},
        {"data range", kDataRangePage,
         [](HWND s) {
             Check(s, kSheetWholeRange, false);
             Type(s, kSheetLastRow, "9");
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kPlotWholeRange) == 0 &&
                    t.Integer(t.plot, pagewin::kPlotLastRow) == 9;
         }},
        {"regression", kRegressionPage, [](HWND s) { Check(s, kSheetRegression, true); },
         [](GraphPropertySheet& t) {
             // The drop lines row has already set its bit in this same kPlotStyle word. The mask
             // picks out the regression bit; comparing the whole word with it would fail.
             return (t.Integer(t.plot, pagewin::kPlotStyle) & pagewin::kStyleRegression) != 0;
         }},
        {"axis", kAxisPage,
         [](HWND s) {
             Type(s, kSheetAxisTitle, "Time (s)");
             Check(s, kSheetAxisShowGrid, true);
         },
         [](GraphPropertySheet& t) {
             return t.Text(t.axis, pagewin::kAxisTitle) == "Time (s)" &&
                    (t.Integer(t.axis, pagewin::kAxisShow) & pagewin::kAxisShowsGrid) != 0;
         }},
        {"axis scale", kAxisScalePage,
         [](HWND s) {
             // The three numbers are exact in binary, so the check below can compare doubles with
             // ==. The automatic flag is cleared in the same visit, and the sheet must take the
             // range and the new axis type together in one OK.
             Type(s, kAxisFromEdit, "-2.5");
             Type(s, kAxisToEdit, "12.5");
             Type(s, kAxisStepEdit, "2.5");
             Check(s, kAxisAutomaticCheck, false);
             ChooseEntry(s, kSheetAxisType, 1);
         },
         [](GraphPropertySheet& t) {
             return t.Real(t.axis, pagewin::kAxisFrom) == -2.5 && t.Real(t.axis, pagewin::kAxisTo) == 12.5 &&
                    t.Real(t.axis, pagewin::kAxisStep) == 2.5 &&
                    (t.Integer(t.axis, pagewin::kAxisScale) & pagewin::kAxisAutomatic) == 0 &&
                    t.Integer(t.axis, pagewin::kAxisType) == static_cast<int>(pagewin::AxisType::Log10);
         }},
        {"tick labels", kTickLabelPage, [](HWND s) { Type(s, kSheetLabelGap, "80"); },
         [](GraphPropertySheet& t) { return t.Integer(t.axis, pagewin::kAxisLabelGap) == 80; }},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the redraw mark first. Without this, the mark left by SetUp or by an earlier row
        // would satisfy the NeedsRedraw check below, even if this row's write failed to set it.
        pagewin::PageEngine::Instance().MarkDrawn(page);
        EXPECT_EQ(Run(c.code, c.change), grafprop::kPropertiesChanged);
        EXPECT_TRUE(c.written(*this));
        EXPECT_TRUE(pagewin::PageEngine::Instance().NeedsRedraw(page)) << "the write marks the page";
    }
}

TEST_F(GraphPropertySheet, TheSheetOpensOnTheAskedPageForThePartGiven) {
    // The Y axis, given as the part: its page shows and edits it, not the plot's X axis.
    ASSERT_EQ(pagewin::SetInteger(plot, pagewin::kPlotAxisDimension, 2), pagewin::kResultOk);
    // The same read as in SetUp now answers a different handle, because the plot's axis dimension
    // was just set to 2. The fixture's `axis` still names the X axis, which lets the test tell the
    // two apart at the end.
    const pagewin::Handle yAxis = Handle(plot, pagewin::kPlotAxis);
    ASSERT_NE(yAxis, axis);
    ASSERT_EQ(pagewin::SetText(yAxis, pagewin::kAxisTitle, "Height"), pagewin::kResultOk);
    EXPECT_EQ(Run(
                  grafprop::kAxisContextPage,
                  [](HWND sheet) {
                      EXPECT_EQ(Shown(sheet, grafprop::kSheetAxisTitle), "Height");
                      Type(sheet, grafprop::kSheetAxisTitle, "Height (m)");
                  },
                  yAxis),
              grafprop::kPropertiesChanged);
    EXPECT_EQ(Text(yAxis, pagewin::kAxisTitle), "Height (m)");
    // The X axis never had a title, so an empty text here shows that the edit did not land on it.
    EXPECT_EQ(Text(axis, pagewin::kAxisTitle), "");
}

TEST_F(GraphPropertySheet, CancelOrARefusedValueWritesNothing) {
    // Kept for two comparisons: after the cancel, and again after the refused values.
    const double from = Real(axis, pagewin::kAxisFrom);
    // Run would press OK after the script, so the dialog is announced directly and the script ends
    // it with Cancel.
    ui.expectDialog(grafprop::kSheetGraphPage, [](HWND sheet) {
        Type(sheet, grafprop::kAxisFromEdit, "7");
        Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(show(nullptr, window->hwnd(), grafprop::kAxisScalePage, 0), grafprop::kPropertiesUnchanged);
    EXPECT_EQ(Real(axis, pagewin::kAxisFrom), from);

    // A reversed range, a number that is none and a size out of range are named and kept open.
    struct Bad {
        UINT code;
        int id;
        // What is typed into the control `id`. It is text and not a number, since one of the rows
        // has to fail as a number.
        const char* text;
        const char* message;
    };
    // Three different checks are reached. "1e9" is a valid number but lies above the axis's end,
    // so the range is reversed; "ten" cannot be read as a number; "0" is a whole number just below
    // the smallest size allowed, 1.
    for (const Bad& bad :
         {Bad{grafprop::kAxisScalePage, grafprop::kAxisFromEdit, "1e9", "must end above"},
          Bad{grafprop::kAxisScalePage, grafprop::kAxisToEdit, "ten", "Enter a number"},
          Bad{grafprop::kSymbolPage, grafprop::kSheetSymbolSize, "0", "whole number from 1"}}) {
        SCOPED_TRACE(bad.text);
        ui.expectDialog(grafprop::kSheetGraphPage, [this, bad](HWND sheet) {
            Type(sheet, bad.id, bad.text);
            // The message box appears while Press is still handling OK, so it must be announced
            // before that call. Once the box is answered the sheet stays open, and the script has
            // to press Cancel or `show` would not return.
            ui.expectMessageBox(testing::HasSubstr(bad.message), IDOK);
            Press(sheet, IDOK);
            EXPECT_TRUE(IsWindow(sheet)); // still open
            Press(sheet, IDCANCEL);
        });
        EXPECT_EQ(show(nullptr, window->hwnd(), bad.code, 0), grafprop::kPropertiesUnchanged);
    }
    EXPECT_EQ(Real(axis, pagewin::kAxisFrom), from);
    // 80 is the size a new plot starts with; this test typed only the refused 0.
    EXPECT_EQ(Integer(plot, pagewin::kSymbolSize), 80);
}

// The first row of the picture, from the bottom (or the top), with a dark run across a third of
// its width: the X axis line (or the frame's top, or an axis set off above it).
int DarkRunRow(const QImage& image, bool fromTop = false) {
    // Rows are tried one by one from the chosen edge, and the first that qualifies wins. The
    // result is an image row counted from the top in both directions, so rows found either way can
    // be subtracted from each other.
    for (int i = 0; i < image.height(); ++i) {
        const int y = fromTop ? i : image.height() - 1 - i;
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A light pixel sets the run back to 0, so only unbroken dark stretches count. In an
            // image 900 pixels wide the run must reach 301, which letters and tick marks do not,
            // while an axis or frame line does.
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            if (run > image.width() / 3)
                return y;
        }
    }
    // No row had a long enough run. Callers check for a row of at least 0 before relying on it,
    // since -1 would enter a difference as if it were a position.
    return -1;
}
// Searching from the bottom finds the lowest long line, which is the X axis while it stands on the
// near side.
int AxisRow(const QImage& image) {
    return DarkRunRow(image);
}

TEST_F(GraphPropertySheet, AnAxisPageChangeMovesTheDrawing) {
    const QImage before = Picture();
    const int row = AxisRow(before);
    ASSERT_GE(row, 0);
    // The axis set off by a fifth of an inch moves by that much: 19 pixels at 96 dots an inch.
    EXPECT_EQ(Run(grafprop::kAxisPage, [](HWND sheet) { Type(sheet, grafprop::kSheetAxisOffset, "200"); }),
              grafprop::kPropertiesChanged);
    const QImage after = Picture();
    // The offset is in thousandths of an inch: 200 × 96 / 1000 = 19.2 pixels. The tolerance of 2
    // takes up rounding and the thickness of the line. The absolute value leaves the direction
    // open; the far-side test below does check it.
    EXPECT_NEAR(std::abs(AxisRow(after) - row), 19, 2);
}

int TopRow(const QImage& image) {
    return DarkRunRow(image, true);
}

TEST_F(GraphPropertySheet, TheFarSideOffsetMovesTheAxisOnTheFarSide) {
    // The X axis moved to the top; the frame's top line stays where it was.
    ASSERT_EQ(Run(grafprop::kAxisPage, [](HWND s) { Check(s, grafprop::kSheetAxisFarSide, true); }),
              grafprop::kPropertiesChanged);
    // Measured after the axis has moved to the top but before any offset, so it is the starting
    // point for both comparisons below.
    const int top = TopRow(Picture());
    ASSERT_GE(top, 0);
    // Set off a fifth of an inch outward: 19 pixels higher at 96 dots an inch. The offset of
    // the near side does not move it.
    EXPECT_EQ(Run(grafprop::kAxisPage,
                  [](HWND s) {
                      EXPECT_EQ(Shown(s, grafprop::kSheetAxisFarOffset), "0");
                      Type(s, grafprop::kSheetAxisFarOffset, "200");
                  }),
              grafprop::kPropertiesChanged);
    EXPECT_EQ(Integer(axis, pagewin::kAxisHighOffset), 200);
    // Image rows grow downward, so a line that moved up has a smaller row and the difference is
    // positive. An axis that moved inward would leave the frame's line as the highest and give
    // about 0.
    EXPECT_NEAR(top - TopRow(Picture()), 19, 2);
    EXPECT_EQ(Run(grafprop::kAxisPage, [](HWND s) { Type(s, grafprop::kSheetAxisOffset, "-300"); }),
              grafprop::kPropertiesChanged);
    // Had the near side's -300 been applied too, the line would have shifted by a further 28.8
    // pixels, far outside the tolerance. The picture must still show the 19 pixels of the far
    // offset alone.
    EXPECT_NEAR(top - TopRow(Picture()), 19, 2);
    // Out of the page's range: named, nothing written.
    ui.expectDialog(grafprop::kSheetGraphPage, [this](HWND sheet) {
        Type(sheet, grafprop::kSheetAxisFarOffset, "99999999");
        ui.expectMessageBox(testing::HasSubstr("whole number from"), IDOK);
        Press(sheet, IDOK);
        Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(show(nullptr, window->hwnd(), grafprop::kAxisPage, 0), grafprop::kPropertiesUnchanged);
    EXPECT_EQ(Integer(axis, pagewin::kAxisHighOffset), 200);
}

// The finer points of a figure, each on the page it belongs to: the page shows the stored
// value, writes the one chosen, and the picture changes where the graph draws it.
TEST_F(GraphPropertySheet, TheFinerPointsOfAFigureAreReachedFromTheirPages) {
    using namespace grafprop;
    // The title's text object is captured by value in the last row of the table, which reads its
    // attributes after the sheet has closed.
    const pagewin::Handle title = Handle(axis, pagewin::kAxisTextObject);
    // The axis needs a title text, because the last row changes the title's alignment, frame and
    // anchor and expects the picture to change with them.
    ASSERT_EQ(pagewin::SetText(axis, pagewin::kAxisTitle, "Dose (mg)"), pagewin::kResultOk);
    struct Case {
        const char* name;
        UINT code;
        std::function<void(HWND)> change;
        std::function<bool(GraphPropertySheet&)> written;
        bool drawn; // whether the graph without data draws the change
        bool asksColour = false;
    };
    const Case cases[] = {
        {"plane colours", kGraphPage,
         [](HWND s) {
             // The button is on the page within the sheet; the page asks for the colour.
             const HWND button = SheetControl(s, kSheetPlaneXY);
             // This sends the page the notification a real click on the button would cause. It
             // goes to the button's parent and not to `s`, since the control belongs to the page
             // inside the sheet.
             SendMessage(GetParent(button), WM_COMMAND, MAKEWPARAM(kSheetPlaneXY, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
         },
         [](GraphPropertySheet& t) {
             // The second half makes sure that the colour went to the one plane asked for and that
             // its neighbour still has none.
             return t.Integer(t.graph, pagewin::kGraphPlaneColourXY) == RGB(0, 128, 0) &&
                    t.Integer(t.graph, pagewin::kGraphPlaneColourYZ) == pagewin::kColourNone;
         },
         false, true}, // a flat graph has no planes
        {"symbol repeats", kSymbolPage,
         [](HWND s) {
             ChooseEntry(s, kSheetSymbolTypeRepeat, 1);
             ChooseEntry(s, kSheetSymbolColourRepeat, 2);
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kSymbolTypeRepeat) == pagewin::kRepeatSymbols &&
                    t.Integer(t.plot, pagewin::kSymbolColourRepeat) == pagewin::kRepeatColoursGrey;
         },
         false},
        {"line repeats", kLinePage,
         [](HWND s) {
             ChooseEntry(s, kSheetLineTypeRepeat, 1);
             ChooseEntry(s, kSheetLineColourRepeat, 1);
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kLineTypeRepeat) == pagewin::kRepeatLineTypes &&
                    t.Integer(t.plot, pagewin::kLineColourRepeat) == pagewin::kRepeatColours;
         },
         false},
        {"bar gap and fill repeat", kBarWidthPage,
         [](HWND s) {
             Type(s, kSheetBarGap, "250");
             ChooseEntry(s, kSheetFillColourRepeat, 1);
         },
         [](GraphPropertySheet& t) {
             return t.Integer(t.plot, pagewin::kPlotBarGap) == 250 &&
                    t.Integer(t.plot, pagewin::kFillColourRepeat) == pagewin::kRepeatColours;
         },
         false},
        {"far-side ticks and minor grid", kAxisPage,
         [](HWND s) {
             Check(s, kSheetTicksOppositeMajor, true);
             Check(s, kSheetTicksOppositeMinor, true);
             Check(s, kSheetAxisMinorGrid, true);
         },
         [](GraphPropertySheet& t) {
             // Both words are compared whole, so no other bit may be set. This row must therefore
             // stay before the next one, which adds the opposite line and label bits to the same
             // kAxisShowTicks word.
             return t.Integer(t.axis, pagewin::kAxisShowTicks) ==
                        (pagewin::kTicksOppositeMajor | pagewin::kTicksOppositeMinor) &&
                    t.Integer(t.axis, pagewin::kAxisShowGrid) == pagewin::kGridMinor;
         },
         true},
        {"line and labels on the opposite side", kAxisPage,
         [](HWND s) {
             Check(s, kSheetLineOpposite, true);
             Check(s, kSheetLabelsOpposite, true);
         },
         [](GraphPropertySheet& t) {
             constexpr auto kAsked = pagewin::kOppositeLine | pagewin::kOppositeLabels;
             // A mask is needed because the tick bits from the row above are still set in this
             // word. Comparing with kAsked, and not with 0, demands both bits.
             return (t.Integer(t.axis, pagewin::kAxisShowTicks) & kAsked) == kAsked;
         },
         true},
        {"label notation", kTickLabelPage,
         [](HWND s) {
             ChooseEntry(s, kSheetLabelNotation, 2);
             Type(s, kSheetLabelDecimals, "3");
         },
         [](GraphPropertySheet& t) {
             // Entry 2 of the notation list is the scientific one. The decimals are written by the
             // same OK, so the row covers a list and a number field together.
             return t.Integer(t.axis, pagewin::kAxisNotation) ==
                        static_cast<int>(pagewin::Notation::Scientific) &&
                    t.Integer(t.axis, pagewin::kAxisDecimals) == 3;
         },
         true},
        {"text alignment, frame and anchor", kTextPage,
         [](HWND s) {
             ChooseEntry(s, kSheetTextAlignment, 2);
             Check(s, kSheetTextFrame, true);
             ChooseEntry(s, kSheetTextAnchor, 5);
         },
         [title](GraphPropertySheet& t) {
             return t.Integer(title, pagewin::kTextAlignment) == pagewin::kAlignRight &&
                    t.Integer(title, pagewin::kTextFrame) == 1 &&
                    t.Integer(title, pagewin::kTextPosition) ==
                        static_cast<int>(pagewin::TextAnchor::BottomRight);
         },
         true}, // an axis title draws its frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row, as earlier rows have already changed the drawing.
        const QImage before = Picture();
        if (c.asksColour) {
            // The colour question comes after the sheet opens.
            ui.expectDialog(grafprop::kSheetGraphPage, [&c](HWND sheet) {
                c.change(sheet);
                Press(sheet, IDOK);
            });
            // The colour answer is announced after the sheet and before `show`. Run announces the
            // sheet and opens it in one call, which leaves no place for this step, so the row with
            // a colour question spells the sequence out.
            ui.expectColor(RGB(0, 128, 0));
            EXPECT_EQ(show(nullptr, window->hwnd(), c.code, 0), grafprop::kPropertiesChanged);
        } else {
            EXPECT_EQ(Run(c.code, c.change), grafprop::kPropertiesChanged);
        }
        EXPECT_TRUE(c.written(*this));
        // The comparison works both ways: a row marked as not drawn fails if the picture does
        // change.
        EXPECT_EQ(Picture() != before, c.drawn);
    }
    // Every code that keeps one style shows as the first entry, and is kept unless another is
    // chosen (kRepeatNone also marks a line plot without symbols); a sequence the list does
    // not offer shows no entry and is kept too.
    struct Kept {
        UINT code;
        DWORD value;
        int id;
        // The position the list must report when the page opens. CB_ERR is what a combo box
        // answers when no entry is selected.
        LRESULT shown;
    };
    for (const Kept& kept :
         {Kept{pagewin::kSymbolTypeRepeat, pagewin::kRepeatNone, kSheetSymbolTypeRepeat, 0},
          Kept{pagewin::kSymbolColourRepeat, 2, kSheetSymbolColourRepeat, 0},
          Kept{pagewin::kSymbolColourRepeat, 0xF300, kSheetSymbolColourRepeat, CB_ERR}}) {
        SCOPED_TRACE(kept.value);
        ASSERT_EQ(pagewin::SetInteger(plot, kept.code, kept.value), pagewin::kResultOk);
        // The size is changed so that the page has something to write while the repeat list is
        // left alone. From the second row on, 90 is already stored, so the sheet's answer is not
        // compared here; what counts is that the repeat code survives the OK.
        Run(kSymbolPage, [kept](HWND s) {
            EXPECT_EQ(ChosenEntry(s, kept.id), kept.shown);
            Type(s, kSheetSymbolSize, "90");
        });
        EXPECT_EQ(Integer(plot, kept.code), kept.value);
        EXPECT_EQ(Integer(plot, pagewin::kSymbolSize), 90);
    }
}

TEST_F(GraphPropertySheet, TheAxisMovesToTheFarSideAndItsDisplayBitsGoWithIt) {
    // Whether anything is drawn below the frame's bottom line: the X axis's labels and title.
    const auto inkBelow = [](const QImage& image) {
        // The lowest long line stays at the frame's bottom even when the axis has moved up. The
        // search starts three rows beneath it to step over the line's own thickness, and the `row
        // >= 0` condition keeps it from running when no line was found. The limit of 160 is
        // lighter than the 128 used for lines, so thin, smoothed letters count as ink too.
        const int row = AxisRow(image);
        for (int y = row + 3; row >= 0 && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    return true;
        return false;
    };
    ASSERT_EQ(pagewin::SetText(axis, pagewin::kAxisTitle, "Time (s)"), pagewin::kResultOk);
    EXPECT_TRUE(inkBelow(Picture()));
    // Both words are read through the same mask, so the near side's bits can be compared directly
    // with those of the far side.
    const auto word = [this](UINT code) { return Integer(axis, code) & 0xF4; };
    const std::int64_t shown = word(pagewin::kAxisShow);
    // The test hides the ticks later, so they have to be visible at the start for that step to
    // change anything.
    ASSERT_NE(shown & pagewin::kAxisShowsTicks, 0);
    // Moved up, the axis takes its line, ticks, labels and title along; hiding its ticks there
    // clears them in the far side's word.
    EXPECT_EQ(Run(grafprop::kAxisPage,
                  [](HWND s) {
                      Check(s, grafprop::kSheetAxisFarSide, true);
                      Check(s, grafprop::kSheetAxisShowTicks, false);
                  }),
              grafprop::kPropertiesChanged);
    EXPECT_EQ(word(pagewin::kAxisShow), 0);
    // The whole set of bits has moved over, less the one cleared in the same visit. The near
    // side's word, checked just above, must be left with none of them.
    EXPECT_EQ(word(pagewin::kAxisShowMore), shown & ~pagewin::kAxisShowsTicks);
    // Opened again without a change, the page has to recognise the far side and take its check
    // boxes from that side's word. Reading the near word, now 0 under the mask, would show the
    // axis line as hidden.
    Run(grafprop::kAxisPage, [](HWND s) {
        EXPECT_TRUE(IsChecked(s, grafprop::kSheetAxisFarSide));
        EXPECT_FALSE(IsChecked(s, grafprop::kSheetAxisShowTicks));
        EXPECT_TRUE(IsChecked(s, grafprop::kSheetAxisShowLine));
    });
    // The frame's line stays drawn (both sides); the labels and title now stand above it.
    EXPECT_FALSE(inkBelow(Picture()));
    // And back down, ticks shown again: the page's words are as they were.
    EXPECT_EQ(Run(grafprop::kAxisPage,
                  [](HWND s) {
                      Check(s, grafprop::kSheetAxisFarSide, false);
                      Check(s, grafprop::kSheetAxisShowTicks, true);
                  }),
              grafprop::kPropertiesChanged);
    EXPECT_EQ(word(pagewin::kAxisShow), shown);
    EXPECT_EQ(word(pagewin::kAxisShowMore), 0);
    EXPECT_TRUE(inkBelow(Picture()));
}

using GraphPropertyPagesOnPageEngine = engines_test::PageEngineSession;

using Aligning = GraphPropertyPagesOnPageEngine;

// Sets a group of four option buttons whose ids follow one another from `first`; `chosen` counts
// from 0. The others are cleared by hand because BM_SETCHECK changes only the button it is sent
// to. It also sends the dialog no click notification, so the choice takes effect when the dialog
// reads the buttons.
void Choose(HWND dialog, int first, int chosen) {
    for (int i = 0; i < 4; ++i)
        SendMessage(GetDlgItem(dialog, first + i), BM_SETCHECK, i == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
}

TEST_F(Aligning, SelectedObjectsLineUpOnTheRectangleAroundThem) {
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const LPARAM kinds =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    pagewin::Handle graphs[2] = {};
    // The order is left, top, right, bottom, with y growing upward, so top is greater than bottom.
    // The first graph is 2000 by 2000 and the second 2000 by 2500; the rectangle around both runs
    // from -3000 to 2500 across and from 2000 down to -1500.
    const pagewin::Rectangle places[2] = {{-3000, 2000, -1000, 0}, {500, 1000, 2500, -1500}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(set(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
        // Read straight after each creation, while the new graph is still the page's current one;
        // after the loop only the second could be found this way.
        graphs[i] =
            static_cast<pagewin::Handle>(get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
        pagewin::Rectangle place = places[i];
        ASSERT_EQ(set(graphs[i], pagewin::kRectangle, reinterpret_cast<LPARAM>(&place)), pagewin::kResultOk);
    }
    const auto placeOf = [&](pagewin::Handle graph) {
        pagewin::Rectangle place;
        get(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&place));
        return place;
    };
    auto align = grafprop::Entry<grafprop::Ordinal::AlignObjects>();
    ASSERT_NE(align, nullptr);
    EXPECT_FALSE(align(window->hwnd())); // nothing selected

    pagewin::PageEngine::Instance().Selection(page) = {graphs[0], graphs[1]};
    ui.expectDialog(grafprop::kAlignDialog, [](HWND dialog) {
        Choose(dialog, grafprop::kAlignHorizontalFirst, 1); // left edges
        Choose(dialog, grafprop::kAlignVerticalFirst, 1);   // top edges
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(align(window->hwnd()));
    EXPECT_EQ(placeOf(graphs[0]).left, -3000);
    EXPECT_EQ(placeOf(graphs[0]).top, 2000);
    // The second graph moves without changing size: left by 3500, so its right edge goes from 2500
    // to -1000, and up by 1000, so its bottom goes from -1500 to -500. The first already touches
    // the surrounding rectangle's left and top edges and stays put.
    EXPECT_EQ(placeOf(graphs[1]).left, -3000);
    EXPECT_EQ(placeOf(graphs[1]).right, -1000);
    EXPECT_EQ(placeOf(graphs[1]).top, 2000);
    EXPECT_EQ(placeOf(graphs[1]).bottom, -500);

    // One object lines up on the page: centred across an 8500-wide page, bottom on its edge.
    set(page, pagewin::kPageWidth, 8500);
    set(page, pagewin::kPageHeight, 11000);
    // With a single object selected, the rectangle to align on is the page's. Its origin is at the
    // centre, so a page of 8500 by 11000 reaches from -4250 to 4250 and from -5500 to 5500.
    // Centred, the 2000-wide graph spans -1000 to 1000; standing on the bottom edge, its 2500
    // height puts the top at -3000.
    pagewin::PageEngine::Instance().Selection(page) = {graphs[1]};
    ui.expectDialog(grafprop::kAlignDialog, [](HWND dialog) {
        Choose(dialog, grafprop::kAlignHorizontalFirst, 2);
        Choose(dialog, grafprop::kAlignVerticalFirst, 3);
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(align(window->hwnd()));
    EXPECT_EQ(placeOf(graphs[1]).left, -1000);
    EXPECT_EQ(placeOf(graphs[1]).right, 1000);
    EXPECT_EQ(placeOf(graphs[1]).bottom, -5500);
    EXPECT_EQ(placeOf(graphs[1]).top, -3000);

    ui.expectCancel(testing::QuestionKind::Dialog);
    // A cancelled dialog gives the same false answer as an empty selection, and the graph keeps
    // the place from the step before.
    EXPECT_FALSE(align(window->hwnd()));
    EXPECT_EQ(placeOf(graphs[1]).left, -1000);
}

using RegressionLines = engines_test::PageEngineSession;

TEST_F(RegressionLines, TheDialogEditsTheCurrentPlotsRegressionLineSet) {
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const LPARAM kinds =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    ASSERT_EQ(set(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
    const auto graph =
        static_cast<pagewin::Handle>(get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphCurrentPlot, 0));
    // The plot is first pointed at a different line set on purpose. The dialog has to edit the
    // regression set all the same and leave this choice as it found it, which is checked after the
    // dialog closes.
    const LPARAM zeroLine = static_cast<LPARAM>(pagewin::LineSetKind::Zero);
    ASSERT_EQ(set(plot, pagewin::kPlotLineSet, zeroLine), pagewin::kResultOk);

    auto show = grafprop::Entry<grafprop::Ordinal::ShowRegressionLines>();
    ASSERT_NE(show, nullptr);
    // 3 is refused before any dialog opens, and none is announced here; the calls below pass 1 and
    // 2, which do open it.
    EXPECT_FALSE(show(nullptr, window->hwnd(), 3));
    ui.expectDialog(grafprop::kRegressionDialog, [](HWND dialog) {
        EXPECT_FALSE(engines_test::Checked(dialog, grafprop::kRegressionShowCheck));
        engines_test::SetCheck(dialog, grafprop::kRegressionShowCheck, true);
        engines_test::SetCheck(dialog, grafprop::kConfidenceCheck, true);
        SetText(dialog, grafprop::kRegressionOrderEdit, "2");
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(show(nullptr, window->hwnd(), 1));
    EXPECT_EQ(get(plot, pagewin::kPlotLineSet, 0), zeroLine); // the plot's choice kept
    // The line shown is the plot's style bit the drawing follows.
    EXPECT_NE(get(plot, pagewin::kPlotStyle, 0) & pagewin::kStyleRegression, 0);

    // The flags and the value are read from whichever line set the plot has chosen, so the
    // regression set must be selected before looking at what the dialog wrote.
    ASSERT_EQ(set(plot, pagewin::kPlotLineSet, static_cast<LPARAM>(pagewin::LineSetKind::Regression)),
              pagewin::kResultOk);
    const auto flags = static_cast<DWORD>(get(plot, pagewin::kLineSetFlags, 0));
    // The prediction bit is in the mask although it is not expected, so the check also fails if
    // the dialog turned on a band nobody asked for.
    EXPECT_EQ(flags & (pagewin::kLineSetShown | pagewin::kLineSetConfidence | pagewin::kLineSetPrediction),
              pagewin::kLineSetShown | pagewin::kLineSetConfidence);
    double order = 0;
    get(plot, pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&order));
    EXPECT_EQ(order, 2);

    // The dialog shows what is set; an order out of range is refused with a message.
    ui.expectDialog(grafprop::kRegressionDialog, [this](HWND dialog) {
        EXPECT_TRUE(engines_test::Checked(dialog, grafprop::kConfidenceCheck));
        EXPECT_EQ(TextOf(dialog, grafprop::kRegressionOrderEdit), "2");
        SetText(dialog, grafprop::kRegressionOrderEdit, "11");
        // Any message text is accepted. As in the sheet, the box is announced before OK is
        // pressed, and the dialog stays open after the refusal, so Cancel is needed to end it.
        ui.expectMessageBox(testing::_, IDOK);
        Press(dialog, IDOK);
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(show(nullptr, window->hwnd(), 2));
    get(plot, pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&order));
    EXPECT_EQ(order, 2);
}

} // namespace
