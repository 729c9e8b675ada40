#pragma once
// A running page engine with one page drawing from a worksheet of its own, the page's wrapper,
// and the graph helpers reading that worksheet: the set-up of tests that build graphs through
// the helpers and check them on the drawn page.

#include "engines/page_window_stand_in.h"
#include "graph/graph_helpers.h"
#include "page/graph_object.h"
#include "page/graph_page_object.h"
#include "worksheet/worksheet_block.h"

#include <QImage>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The resolution the tests draw pages at.
constexpr double kTestDpi = 100.0;
// Where page coordinates (thousandths of an inch) fall on a page drawn at the resolution.
QPointF OnImage(double x, double y, double dotsPerInch = kTestDpi);

// Colours of drawn symbols.
inline bool IsRed(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}
inline bool IsBlack(QRgb p) {
    return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
}

// The frame of a graph at the default place and size, (-2500, 2000) to (2500, -1500), on the
// drawn page.
QRectF DefaultFrame();
// Where the values fall in the frame of axes running over the ranges.
QPointF InFrame(const QRectF& frame, std::pair<double, double> x, std::pair<double, double> y, double vx,
                double vy);

class GraphPageTest : public engines_test::PageEngineSession {
protected:
    void SetUp() override;
    void TearDown() override;

    // Column c of the worksheet: numbers (NaN: an empty cell), texts, or dates (day numbers).
    void Numbers(int column, std::initializer_list<double> values);
    void Texts(int column, std::initializer_list<const char*> values);
    void Dates(int column, std::initializer_list<double> days);
    void Missing(int column, int row);
    // The columns of the column set the helpers bind, each picked whole.
    void Pick(std::initializer_list<DWORD> columns);
    // The same with the rows first..last of every column.
    void PickRows(std::initializer_list<DWORD> columns, DWORD first, DWORD last);
    // The job makes a scatter of one curve: graph type 0, style 1, an X and a Y column.
    void ChooseSimpleScatter() {
        job.SetGraphType(0);
        job.SetStyle(1);
        job.SetDataFormat(3);
    }
    // A key of [Graph Defaults] for the graphs made after it.
    static void Default(const char* key, const char* value);
    // New plots draw filled squares: red for one curve, the engine's colour sequence from
    // black for several.
    static void UseFilledSquares();

    // A new graph on the page as the wizard's graph objects make it, kept until the test ends.
    OGraphObject& NewGraph(pagewin::GraphType type, pagewin::PlotKind kind, int variant);
    // The standard build of a new graph: its plot named, bound with the plot defaults, placed,
    // given the default font and its axes set up. The plot, or null when the binding refused.
    OPlotObject* BuildStandard(OGraphObject& graph);
    // Fixes an axis of the graph's current plot to the range (rounded to steps by the program's
    // own axis range) and answers the range the axis keeps.
    std::pair<double, double> FixAxis(OGraphObject& graph, int dimension, double low, double high);

    QImage Draw(double dotsPerInch = kTestDpi) const;
    // The centre of the pixels within `radius` of `near` that the test accepts, and their count.
    template <typename Accept>
    static QPointF Centroid(const QImage& image, QPointF near, int radius, Accept accept, int& count);
    // A drawn symbol of the accepted colour centred on the point.
    static void ExpectSymbolAt(const QImage& image, QPointF at, bool (*accept)(QRgb));

    static LPARAM Get(pagewin::Handle object, UINT code, LPARAM index = 0);
    static std::string Text(pagewin::Handle object, UINT code);
    static double Real(pagewin::Handle object, UINT code);

    OGraphHelpers job;
    std::unique_ptr<WorksheetBlock> block;
    std::unique_ptr<OGraphPageObject> pageObject;
    std::vector<std::unique_ptr<OGraphObject>> graphs;
};

template <typename Accept>
QPointF GraphPageTest::Centroid(const QImage& image, QPointF near, int radius, Accept accept, int& count) {
    double sx = 0;
    double sy = 0;
    count = 0;
    for (int y = static_cast<int>(near.y()) - radius; y <= static_cast<int>(near.y()) + radius; ++y)
        for (int x = static_cast<int>(near.x()) - radius; x <= static_cast<int>(near.x()) + radius; ++x) {
            if (!image.valid(x, y) || !accept(image.pixel(x, y)))
                continue;
            sx += x + 0.5;
            sy += y + 0.5;
            ++count;
        }
    return count ? QPointF(sx / count, sy / count) : QPointF(-1, -1);
}
