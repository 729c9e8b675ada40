// Every page of the graph property sheet in the running program, on a scatter the Graph Wizard
// made from typed columns: the page opened the way the page view opens it for its part (a
// double-click on the part, the tool bar's button, or the page code the view sends for a part
// it selected), one value changed through the page's control, OK. The picture changes where
// that part is drawn, one Undo gives the picture back pixel for pixel and Redo gives the
// change again.
#include "graph_wizard_scenario.h"

#include "../engines/property_sheet_controls.h"
#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"
#include "page/page_view_tools.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;
using engines_test::Check;
using engines_test::ChooseEntry;
using engines_test::Type;
using pagewin::Handle;

class GraphPropertyPagesRoad : public ScatterPageScenario {
public: // the rows reach the page's objects and the user's ways to its pages
    // X 1..5 against Y 2, 4, 3, 8, 6, with Y errors of 1 in the third column; the page shown.
    void MakeScatter() {
        Start();
        TypeColumn(0, {"1", "2", "3", "4", "5"});
        TypeColumn(1, {"2", "4", "3", "8", "6"});
        TypeColumn(2, {"1", "1", "1", "1", "1"});
        ASSERT_NO_FATAL_FAILURE(MakeScatterPage(&page_));
        ActivatePage();
    }
    CWnd* Main() const { return main_; }
    static LPARAM Get(Handle object, UINT code, LPARAM index = 0) {
        return pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, code, index);
    }
    static void Set(Handle object, UINT code, LPARAM value) {
        ASSERT_EQ(pagewin::Entry<pagewin::Ordinal::SetAttribute>()(object, code, value), pagewin::kResultOk)
            << std::hex << code;
    }
    // The page's objects, read afresh: Undo puts back the page with objects of its own.
    Handle Graph() const {
        return static_cast<Handle>(
            ::SendMessage(pageWindow_, pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
    }
    Handle Plot() const { return static_cast<Handle>(Get(Graph(), pagewin::kGraphPlot)); }
    Handle XAxis() const { return static_cast<Handle>(Get(Graph(), pagewin::kGraphAxis, 0)); }
    Handle DataSet() const {
        Set(Plot(), pagewin::kPlotDataSetIndex, 0);
        return static_cast<Handle>(Get(Plot(), pagewin::kPlotDataSet));
    }
    void Select(Handle object) const {
        ::SendMessage(pageWindow_, pagewin::message::kSetPageAttribute, pagewin::kPageSelection,
                      static_cast<LPARAM>(object));
    }
    // A rectangle of the page (thousandths of an inch from its centre) in the window and in the
    // picture.
    QRectF InWindow(const pagewin::Rectangle& r) const {
        return pagewin::PageWindow::From(pageWindow_)->Mapping().ToDevice(r);
    }
    QRect InPicture(const pagewin::Rectangle& r) const {
        const double width =
            page_->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageWidth, 0);
        const double height =
            page_->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageHeight, 0);
        return QRect(QPoint(int((width / 2 + r.left) * 0.096), int((height / 2 - r.top) * 0.096)),
                     QPoint(int((width / 2 + r.right) * 0.096), int((height / 2 - r.bottom) * 0.096)));
    }
    pagewin::Rectangle Frame() const {
        pagewin::Rectangle frame{};
        Get(Graph(), pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
        return frame;
    }
    // The window's point where the picture's pixel is drawn.
    QPointF InWindow(QPoint pixel) const {
        const QRectF window = InWindow(Frame());
        const QRectF picture = InPicture(Frame());
        return window.topLeft() + QPointF((pixel.x() - picture.left()) * window.width() / picture.width(),
                                          (pixel.y() - picture.top()) * window.height() / picture.height());
    }
    // The inked pixels inside the frame, its own lines left out, row by row from the top.
    std::vector<QPoint> InkInFrame() const {
        const QImage picture = Picture(page_);
        const QRect inside = InPicture(Frame()).adjusted(3, 3, -3, -3);
        std::vector<QPoint> ink;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(picture.pixel(x, y)) < 160)
                    ink.emplace_back(x, y);
        return ink;
    }
    // The middle of the highest symbol in the frame's left half (the legend stands at its top
    // right): the point (2, 4).
    QPointF HighestPointOnTheLeft() const {
        const int middle = InPicture(Frame()).center().x();
        for (const QPoint& p : InkInFrame())
            if (p.x() < middle)
                return InWindow(p + QPoint(0, 4));
        return {};
    }
    // A point of the (dashed) line drawn across the frame: the row inked over a third of its
    // width, at the column nearest the frame's middle with nothing else above or below.
    QPointF OnLineAcross() const {
        std::map<int, std::set<int>> rows;
        for (const QPoint& p : InkInFrame())
            rows[p.y()].insert(p.x());
        const QRect frame = InPicture(Frame());
        const auto inked = [&rows](int x, int y) { return rows.contains(y) && rows.at(y).contains(x); };
        for (const auto& [y, xs] : rows) {
            if (static_cast<int>(xs.size()) < frame.width() / 3)
                continue;
            std::optional<int> nearest;
            for (const int x : xs)
                if (!inked(x, y - 5) && !inked(x, y + 5) &&
                    (!nearest || std::abs(x - frame.center().x()) < std::abs(*nearest - frame.center().x())))
                    nearest = x;
            if (nearest)
                return InWindow(QPoint(*nearest, y));
        }
        return {};
    }
    void DoubleClick(QPointF at) {
        ::InvalidateRect(pageWindow_, nullptr, FALSE);
        ::UpdateWindow(pageWindow_);
        testing::pump();
        const LPARAM point =
            MAKELPARAM(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
        ::SendMessage(pageWindow_, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessage(pageWindow_, WM_LBUTTONUP, 0, point);
        ::SendMessage(pageWindow_, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        ::SendMessage(pageWindow_, WM_LBUTTONUP, 0, point);
        testing::pump();
    }
    // The page code the view sends for the object it selected, through its undo step.
    void OpenFor(Handle object, UINT code) {
        Select(object);
        OPageViewTools(*pageView_).ShowGraphPropertyPage(code);
        testing::pump();
    }
    // The rectangle holding every pixel that differs between the pictures; empty when none.
    static QRect Changed(const QImage& before, const QImage& after) {
        QRect changed;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }

    OPageClientItem* page_ = nullptr;
};

// Where a part is drawn: inside the frame (with a symbol's overhang), the band below the
// frame the X axis's ticks, labels and title take, or anywhere in the graph.
enum class Area { InsideFrame, BelowFrame, Graph };

struct PageRow {
    const char* name;
    UINT code;                                            // the page the sheet must open on
    UINT tab;                                             // its template
    int control;                                          // the control changed
    std::function<void(GraphPropertyPagesRoad&)> prepare; // the part the row needs, made first
    std::function<void(GraphPropertyPagesRoad&)> open;    // the user's way to the page
    std::function<void(HWND)> change;
    Area area;
};

} // namespace

TEST_F(GraphPropertyPagesRoad, EveryPageChangesThePictureWhereItsPartIsAndOneUndoGivesItBack) {
    using namespace grafprop;
    using R = GraphPropertyPagesRoad;
    MakeScatter();
    // Preparations: the parts some pages need, as a user has them by then.
    const auto linesShown = [](R& t) {
        Set(t.Plot(), pagewin::kPlotDisplay, pagewin::kPlotShowsLines | pagewin::kFlagSet);
    };
    const auto errorsOfY = [](R& t) {
        Set(t.Plot(), pagewin::kDataDimension, 2);
        Set(t.Plot(), pagewin::kDataColumnRole, static_cast<LPARAM>(pagewin::DataRole::Column));
        Set(t.Plot(), pagewin::kDataSecondColumn, 2);
    };
    const auto zeroLineAtFive = [](R& t) {
        Set(t.Plot(), pagewin::kPlotLineSet, static_cast<LPARAM>(pagewin::LineSetKind::Zero));
        double five = 5;
        Set(t.Plot(), pagewin::kLineSetValue, reinterpret_cast<LPARAM>(&five));
        Set(t.Plot(), pagewin::kLineSetFlags, pagewin::kLineSetShown | pagewin::kFlagSet);
    };
    const auto legendShown = [](R& t) { Set(t.Graph(), pagewin::kGraphLegend, pagewin::kLegendAutomatic); };
    const auto titled = [](R& t) {
        pagewin::Entry<pagewin::Ordinal::SetAttribute>()(t.XAxis(), pagewin::kAxisTitle,
                                                         reinterpret_cast<LPARAM>("Time (s)"));
    };
    // Ways to the pages.
    const auto inFrame = [](R& t) { t.DoubleClick(t.InWindow(t.Frame()).topLeft() + QPointF(12, 12)); };
    const auto onAxisLine = [](R& t) {
        const QRectF frame = t.InWindow(t.Frame());
        t.DoubleClick({frame.center().x() + 1, frame.bottom()});
    };
    const auto onPoint = [](R& t) { t.DoubleClick(t.HighestPointOnTheLeft()); };
    const auto onZeroLine = [](R& t) { t.DoubleClick(t.OnLineAcross()); };
    const auto tool = [](UINT command) {
        return [command](R& t) { ASSERT_TRUE(testing::runCommand(t.Main(), command)); };
    };
    const auto forData = [](UINT code) { return [code](R& t) { t.OpenFor(t.DataSet(), code); }; };
    const auto forAxis = [](UINT code) { return [code](R& t) { t.OpenFor(t.XAxis(), code); }; };
    const auto forGraph = [](UINT code) { return [code](R& t) { t.OpenFor(t.Graph(), code); }; };
    const auto forTitle = [](UINT code) {
        return
            [code](R& t) { t.OpenFor(static_cast<Handle>(Get(t.XAxis(), pagewin::kAxisTextObject)), code); };
    };
    // In an order where what a row made for itself (lines shown, error bars, a zero line, bars)
    // stays out of the way of the rows after it. A change that moves the data's extent (error
    // bars, the rows plotted, the bars' width) rescales the automatic axes: the whole graph.
    const PageRow rows[] = {
        {"graph hidden", kGraphPage, kSheetGraphPage, kSheetGraphShown, nullptr, inFrame,
         [](HWND s) { Check(s, kSheetGraphShown, false); }, Area::Graph},
        {"symbol size from a double-click on a point", kSymbolPage, kSheetSymbolPage, kSheetSymbolSize,
         nullptr, onPoint, [](HWND s) { Type(s, kSheetSymbolSize, "200"); }, Area::InsideFrame},
        {"axis title from a double-click on the axis", kAxisPage, kSheetAxisPage, kSheetAxisTitle, nullptr,
         onAxisLine, [](HWND s) { Type(s, kSheetAxisTitle, "Dose (mg)"); }, Area::BelowFrame},
        {"axis gridded from its menu", kAxisContextPage, kSheetAxisPage, kSheetAxisShowGrid, nullptr,
         forAxis(kAxisContextPage), [](HWND s) { Check(s, kSheetAxisShowGrid, true); }, Area::InsideFrame},
        {"tick labels in scientific notation", kTickLabelPage, kSheetLabelPage, kSheetLabelNotation, nullptr,
         forAxis(kTickLabelPage), [](HWND s) { ChooseEntry(s, kSheetLabelNotation, 2); }, Area::BelowFrame},
        {"axis range from the tool bar", kAxisScalePage, kSheetScalePage, kAxisToEdit,
         [](R& t) { t.Select(t.XAxis()); }, tool(ID_GRAPH_AXIS_SCALE),
         [](HWND s) {
             Check(s, kAxisAutomaticCheck, false);
             Type(s, kAxisFromEdit, "0");
             Type(s, kAxisToEdit, "20");
         },
         Area::Graph},
        {"axis title bold", kTextPage, kSheetTextPage, kSheetTextBold, titled, forTitle(kTextPage),
         [](HWND s) { Check(s, kSheetTextBold, true); }, Area::BelowFrame},
        {"legend shadowed", kLegendPage, kSheetLegendPage, kSheetLegendFrame, legendShown,
         forGraph(kLegendPage), [](HWND s) { ChooseEntry(s, kSheetLegendFrame, 2); }, Area::Graph},
        {"drop lines to X", kDropLinePage, kSheetDropLinePage, kSheetDropY, nullptr, forData(kDropLinePage),
         [](HWND s) { Check(s, kSheetDropY, true); }, Area::InsideFrame},
        {"regression line", kRegressionPage, kSheetRegressionPage, kSheetRegression, nullptr,
         forData(kRegressionPage), [](HWND s) { Check(s, kSheetRegression, true); }, Area::InsideFrame},
        {"fewer rows plotted", kDataRangePage, kSheetRangePage, kSheetLastRow, nullptr,
         forData(kDataRangePage),
         [](HWND s) {
             Check(s, kSheetWholeRange, false);
             Type(s, kSheetLastRow, "2");
         },
         Area::Graph},
        {"plot's line drawn as a spline", kPlotPage, kSheetPlotPage, kSheetPlotLine, linesShown,
         forData(kPlotPage), [](HWND s) { ChooseEntry(s, kSheetPlotLine, 6); }, Area::InsideFrame},
        {"line width", kLinePage, kSheetLinePage, kSheetLineWidth, linesShown, forData(kLinePage),
         [](HWND s) { Type(s, kSheetLineWidth, "60"); }, Area::InsideFrame},
        {"line type from the data line's page", kDataLinePage, kSheetLinePage, kSheetLineType, linesShown,
         forData(kDataLinePage), [](HWND s) { ChooseEntry(s, kSheetLineType, 2); }, Area::InsideFrame},
        {"reference line moved from a double-click on it", kReferenceLinePage, kSheetReferenceLinePage,
         kSheetReferenceValue, zeroLineAtFive, onZeroLine, [](HWND s) { Type(s, kSheetReferenceValue, "7"); },
         Area::InsideFrame},
        {"error bars only up", kErrorBarPage, kSheetErrorBarPage, kSheetErrorDirection, errorsOfY,
         forData(kErrorBarPage), [](HWND s) { ChooseEntry(s, kSheetErrorDirection, 1); }, Area::Graph},
        {"bar width from the tool bar", kBarWidthPage, kSheetFillPage, kSheetBarWidth,
         [](R& t) { Set(t.Plot(), pagewin::kPlotKind, static_cast<LPARAM>(pagewin::PlotKind::Bar)); },
         tool(ID_GRAPH_BAR_WIDTH), [](HWND s) { Type(s, kSheetBarWidth, "300"); }, Area::Graph},
    };
    for (const PageRow& row : rows) {
        SCOPED_TRACE(row.name);
        ActivatePage();
        if (row.prepare)
            row.prepare(*this);
        const QImage before = Picture(page_);
        const pagewin::Rectangle frame = Frame();
        bool opened = false;
        ui.expectDialog(kSheetGraphPage, [&row, &opened](HWND sheet) {
            opened = true;
            // The sheet shows the row's page: its control is on the page shown.
            const HWND control = engines_test::SheetControl(sheet, row.control);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(::IsWindowVisible(control)) << "the sheet opened on another page";
            row.change(sheet);
            ::SendMessage(sheet, WM_COMMAND, IDOK, 0);
        });
        row.open(*this);
        EXPECT_TRUE(opened);
        if (!opened) {
            ui.reset();
            continue;
        }
        const QImage after = Picture(page_);
        const QRect changed = Changed(before, after);
        EXPECT_FALSE(changed.isEmpty()) << "the picture did not change";
        QRect area = InPicture(frame);
        if (row.area == Area::InsideFrame)
            area.adjust(-12, -12, 12, 12);
        else if (row.area == Area::BelowFrame)
            area = QRect(area.left() - 40, area.bottom() - 2, area.width() + 80, 80);
        EXPECT_TRUE(row.area == Area::Graph || area.contains(changed))
            << "changed " << changed.x() << "," << changed.y() << " " << changed.width() << "x"
            << changed.height() << " outside " << area.x() << "," << area.y() << " " << area.width() << "x"
            << area.height();

        // One step, named, gives the picture back; Redo gives the change again.
        ActivatePage();
        const testing::CommandState undo = testing::commandState(main_, ID_EDIT_UNDO);
        EXPECT_EQ(undo.text, "Graph Properties\tCtrl+Z");
        ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_UNDO));
        testing::pump();
        EXPECT_TRUE(Picture(page_) == before) << "Undo";
        ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_REDO));
        testing::pump();
        EXPECT_TRUE(Picture(page_) == after) << "Redo";
        ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_UNDO));
        testing::pump();
        EXPECT_TRUE(Picture(page_) == before) << "Undo after Redo";
    }
}
