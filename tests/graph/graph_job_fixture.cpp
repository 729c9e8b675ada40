/*
 * Fills a worksheet with mixed cells, runs graph jobs over it and inspects the page that results,
 * both through the engine's attributes and in the drawn picture. Columns comes first, since a job
 * reads its cells only when Run gives it the block. Run passes the new graph to Hand, which moves
 * it onto the page, where the handle queries find it. The picture helpers share one scale: the
 * image must be drawn at kDotsPerInch, and PixelOf also needs axes fixed by FixAxis to the range 0
 * to 10.
 */
#include "graph_job_fixture.h"

#include "engines/pagewin/pagewin_api.h"
#include "types/cell_value.h"

#include <gtest/gtest.h>

namespace graph_test {

void GraphJobPage::Columns(const std::vector<Column>& columns) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::vector<CellValue> cells(columns[c].size());
        for (std::size_t r = 0; r < cells.size(); ++r) {
            const Cell& cell = columns[c][r];
            // get_if gives null unless the cell holds that type, so the last branch is left with
            // MissingCell alone.
            if (const auto* number = std::get_if<double>(&cell)) {
                cells[r].SetDouble(*number);
            } else if (const auto* text = std::get_if<const char*>(&cell)) {
                cells[r].SetText(*text);
            } else if (const auto* date = std::get_if<Date>(&cell)) {
                cells[r].SetDouble(date->days);
                cells[r].MarkAsDate();
            } else {
                cells[r].SetMissing();
            }
        }
        // An empty column arrives with a count of 0 and must still be accepted; the histogram test
        // passes one as its output column.
        ASSERT_EQ(block->WriteCells(0, static_cast<int>(c), cells.data(), static_cast<int>(cells.size())),
                  kDataOk);
    }
    // The row count is set after the cells are written and goes through 0 first. It ends at the
    // longest column: lengths of 10 and 0 give 10 rows.
    block->SetRowCount(0);
    int rows = 0;
    for (const Column& column : columns)
        rows = std::max(rows, static_cast<int>(column.size()));
    block->SetRowCount(rows);
    block->SetColumnCount(static_cast<int>(columns.size()));
}

// FALSE asks for a new graph rather than an added plot. Rows 0 and 0 stand for the whole column,
// and captions count from 1, so column 0 is "Column 1".
std::unique_ptr<OGraphOption> GraphJobPage::Job(int code, int format, std::vector<DWORD> columns,
                                                int twoWay) {
    auto job = std::make_unique<OGraphOption>(FALSE, code);
    job->SetDataFormat(format);
    job->SetTwoWayChoice(twoWay);
    for (const DWORD column : columns)
        job->GetJobColumnSet(0).Add(column, 0, 0, "Column " + std::to_string(column + 1));
    job->SelectColumnSet(0);
    return job;
}

// A result of 0 need not be a failure: a job that adds its plot to an existing graph makes no new
// one and also ends here with 0.
pagewin::Handle GraphJobPage::Run(OGraphOption& job) {
    job.SetDataBlock(block.get());
    return Hand(job.CreateGraph(*pageObject));
}

pagewin::Handle GraphJobPage::Hand(OGraphObject* graph) {
    if (!graph)
        return 0;
    // The fixture keeps the wrapper object, while the page takes over the graph behind the handle.
    // SetOwns(FALSE) therefore follows the handover, so that the two do not both own it.
    graphs.emplace_back(graph);
    EXPECT_EQ(pageObject->SetDword(pagewin::kPageAcceptGraph, graph->GetHandle()), pagewin::kResultOk);
    graph->SetOwns(FALSE);
    return graph->GetHandle();
}

pagewin::Rectangle GraphJobPage::RectangleOf(pagewin::Handle object) {
    pagewin::Rectangle rectangle;
    Get(object, pagewin::kRectangle, reinterpret_cast<LPARAM>(&rectangle));
    return rectangle;
}

// Asks for index 0, 1, 2 and so on until a zero handle marks the end. The local vector hides the
// fixture's own graphs, which holds wrappers, not handles.
std::vector<pagewin::Handle> GraphJobPage::Graphs() {
    std::vector<pagewin::Handle> graphs;
    for (LPARAM i = 0; const auto graph = static_cast<pagewin::Handle>(Get(page, pagewin::kPageGraph, i));
         ++i)
        graphs.push_back(graph);
    return graphs;
}

std::vector<pagewin::Handle> GraphJobPage::Plots(pagewin::Handle graph) {
    std::vector<pagewin::Handle> plots;
    for (LPARAM i = 0; const auto plot = static_cast<pagewin::Handle>(Get(graph, pagewin::kGraphPlot, i));
         ++i)
        plots.push_back(plot);
    return plots;
}

// Compares each axis's own dimension, because its index in the graph need not match it. Gives 0
// when no axis fits.
pagewin::Handle GraphJobPage::Axis(pagewin::Handle graph, int dimension) {
    for (LPARAM i = 0; const auto axis = static_cast<pagewin::Handle>(Get(graph, pagewin::kGraphAxis, i));
         ++i)
        if (Get(axis, pagewin::kAxisDimension) == dimension)
            return axis;
    return 0;
}

// The two ends are passed as addresses of doubles, not as values. A failed step leaves the
// remaining ones undone.
void GraphJobPage::FixAxis(pagewin::Handle axis, double from, double to) {
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    ASSERT_EQ(set(axis, pagewin::kAxisScale, pagewin::kScaleFixed), pagewin::kResultOk);
    ASSERT_EQ(set(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from)), pagewin::kResultOk);
    ASSERT_EQ(set(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to)), pagewin::kResultOk);
}

// The ranges are written in here and not read from the axes, so a graph with other ranges gives a
// wrong pixel without any error.
QPointF GraphJobPage::PixelOf(pagewin::Handle graph, double x, double y) {
    const pagewin::Rectangle frame = RectangleOf(graph);
    const QRectF drawn(OnImage(frame.left, frame.top, kDotsPerInch),
                       OnImage(frame.right, frame.bottom, kDotsPerInch));
    return InFrame(drawn, {0, 10}, {0, 10}, x, y);
}

// Searches a square, not a circle: radius 4 covers 9 by 9 pixels. Positions outside the image are
// skipped.
bool GraphJobPage::DarkNear(const QImage& image, QPointF point, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint at(static_cast<int>(point.x()) + dx, static_cast<int>(point.y()) + dy);
            if (!image.rect().contains(at))
                continue;
            const QRgb pixel = image.pixel(at);
            // All three channels must be below 160, so light grey such as 192 does not count, and
            // neither does pure red.
            if (qRed(pixel) < 160 && qGreen(pixel) < 160 && qBlue(pixel) < 160)
                return true;
        }
    return false;
}

bool GraphJobPage::InkInside(const QImage& image, pagewin::Handle graph) {
    const pagewin::Rectangle frame = RectangleOf(graph);
    // The frame's own line left out.
    const QRect inside =
        QRectF(OnImage(frame.left, frame.top, kDotsPerInch), OnImage(frame.right, frame.bottom, kDotsPerInch))
            .toRect()
            .adjusted(2, 2, -2, -2);
    // QRect's bottom and right are the last pixels inside, hence the inclusive loops. The validity
    // test covers a graph reaching past the picture's edge.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace graph_test
