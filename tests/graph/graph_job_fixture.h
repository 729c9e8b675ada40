#pragma once
// The graph page of graph_page_fixture.h as graph jobs and the graph factory use it: columns
// of mixed cells, a job over them run as the worksheet view runs it, and the geometry of the
// drawn page: where a data point of a graph lands in its picture.

#include "graph/graph_option.h"
#include "graph_page_fixture.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace graph_test {

// A cell of a fixture column: a number, a text, a date (days) or the missing value.
struct Date {
    double days;
};
struct MissingCell {};
using Cell = std::variant<double, const char*, Date, MissingCell>;
using Column = std::vector<Cell>;

class GraphJobPage : public GraphPageTest {
protected:
    // Writes the columns into the worksheet, column 0 first.
    void Columns(const std::vector<Column>& columns);
    // A job of the code whose column set 0 holds the columns (whole columns).
    std::unique_ptr<OGraphOption> Job(int code, int format, std::vector<DWORD> columns, int twoWay = 1);
    // Runs the job on the page as the worksheet view does when the wizard finishes: the new
    // graph is handed to the page. Null when nothing was made.
    pagewin::Handle Run(OGraphOption& job);
    // The factory's new graph handed to the page the same way.
    pagewin::Handle Hand(OGraphObject* graph);

    static pagewin::Rectangle RectangleOf(pagewin::Handle object);
    // Every graph on the page, oldest first.
    std::vector<pagewin::Handle> Graphs();
    // The plots of a graph, in order.
    static std::vector<pagewin::Handle> Plots(pagewin::Handle graph);
    // The graph's axis of the dimension (1 X, 2 Y, 3 Z).
    static pagewin::Handle Axis(pagewin::Handle graph, int dimension);
    // Fixes the axis to the range.
    static void FixAxis(pagewin::Handle axis, double from, double to);

    // Where a point of the graph's plane lands in the picture, with the X and Y axes of the
    // graph fixed to [0, 10].
    QPointF PixelOf(pagewin::Handle graph, double x, double y);
    // Whether the picture holds a dark pixel within `radius` pixels of the point.
    static bool DarkNear(const QImage& image, QPointF point, int radius);
    // Whether any pixel of the picture inside the graph's rectangle differs from white.
    bool InkInside(const QImage& image, pagewin::Handle graph);

    // The resolution the job tests draw pages at.
    static constexpr double kDotsPerInch = 50;
};

} // namespace graph_test
