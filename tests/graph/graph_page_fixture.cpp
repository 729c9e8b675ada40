/*
 * Sets up a page engine whose one page draws from a worksheet block, then lets tests fill columns,
 * pick them, build graphs and measure the result in pixels. Data goes from the cell writers into
 * the block, which the page reaches through a link record and the graph helpers through a pointer.
 * Picked columns and profile defaults must be in place before BuildStandard, which binds the plot
 * and applies them. The checks convert axis values to page coordinates and then to pixels, and
 * look for coloured symbols there.
 */
#include "graph_page_fixture.h"

#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/page_output.h"
#include "graph/graph_defaults.h"
#include "platform/win/profile.h"

#include <cmath>

void GraphPageTest::SetUp() {
    engines_test::PageEngineSession::SetUp();
    block = std::make_unique<WorksheetBlock>(0, nullptr, true);
    ASSERT_TRUE(block->IsValid());
    pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    const pagewin::Handle record = store.Create(pagewin::Kind::LinkedData, page);
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    // The page points to the record and the record to the block, as both its sheet and its data
    // sheet. Plots find their cells along this chain.
    ASSERT_EQ(set(page, pagewin::kPageDataLink, record), pagewin::kResultOk);
    ASSERT_EQ(set(record, pagewin::kLinkSheet, block->GetHandle()), pagewin::kResultOk);
    ASSERT_EQ(set(record, pagewin::kLinkDataSheet, block->GetHandle()), pagewin::kResultOk);
    pageObject = std::make_unique<OGraphPageObject>(window->hwnd());
    ASSERT_TRUE(pageObject->IsValid());
    // The helpers get a bare pointer; the fixture keeps ownership, so the block must stay alive
    // for as long as a test uses job.
    job.SetDataBlock(block.get());
}

void GraphPageTest::TearDown() {
    // Graph wrappers delete their engine graphs, so they go first, while the page wrapper and the
    // engine still exist. The block follows once nothing draws from it.
    graphs.clear();
    pageObject.reset();
    block.reset();
    // A null key removes the whole section, so defaults set by one test do not reach the next.
    WritePrivateProfileString(kGraphDefaultsSection, nullptr, nullptr, kGraphDefaultsFile);
    engines_test::PageEngineSession::TearDown();
}

void GraphPageTest::Numbers(int column, std::initializer_list<double> values) {
    std::vector<CellValue> cells(values.size());
    std::size_t r = 0;
    for (const double v : values) {
        // A NaN leaves its cell as constructed, but the row still advances: {1, NaN, 3} puts 3 in
        // row 2.
        if (!std::isnan(v))
            cells[r].SetDouble(v);
        ++r;
    }
    ASSERT_EQ(block->WriteCells(0, column, cells.data(), static_cast<int>(cells.size())), kDataOk);
}

void GraphPageTest::Texts(int column, std::initializer_list<const char*> values) {
    std::vector<CellValue> cells(values.size());
    std::size_t r = 0;
    for (const char* v : values)
        cells[r++].SetText(v);
    ASSERT_EQ(block->WriteCells(0, column, cells.data(), static_cast<int>(cells.size())), kDataOk);
}

void GraphPageTest::Dates(int column, std::initializer_list<double> days) {
    std::vector<CellValue> cells(days.size());
    std::size_t r = 0;
    for (const double day : days) {
        cells[r].SetDouble(day);
        cells[r++].MarkAsDate();
    }
    ASSERT_EQ(block->WriteCells(0, column, cells.data(), static_cast<int>(cells.size())), kDataOk);
}

void GraphPageTest::Missing(int column, int row) {
    CellValue cell;
    cell.SetMissing();
    ASSERT_EQ(block->WriteCells(row, column, &cell, 1), kDataOk);
}

void GraphPageTest::Pick(std::initializer_list<DWORD> columns) {
    // A whole column is picked to the worksheet's last row.
    PickRows(columns, 0, 63999);
}

void GraphPageTest::PickRows(std::initializer_list<DWORD> columns, DWORD first, DWORD last) {
    const std::vector<DWORD> picked(columns);
    // Every column gets the same rows: columns {0, 1} with rows 0 to 63999 pass {0, 1}, {0, 0} and
    // {63999, 63999}. The parentheses matter, since braces would list two elements instead of
    // repeating one.
    job.SetCurrentColumns(picked, std::vector<DWORD>(picked.size(), first),
                          std::vector<DWORD>(picked.size(), last));
}

void GraphPageTest::Default(const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileString(kGraphDefaultsSection, key, value, kGraphDefaultsFile));
}

void GraphPageTest::UseFilledSquares() {
    Default("Single Curve Symbol Type", "11");
    Default("Single Curve Symbol Color", "255");
    Default("Multi Curve Symbol Type", "11");
}

void GraphPageTest::ExpectSymbolAt(const QImage& image, QPointF at, bool (*accept)(QRgb)) {
    int count = 0;
    // The search covers 17 by 17 pixels around the point. With no accepted pixel the centre is
    // (-1, -1), so the position checks normally fail along with the count.
    const QPointF centre = Centroid(image, at, 8, accept, count);
    EXPECT_GT(count, 60) << "at " << at.x() << ", " << at.y();
    EXPECT_NEAR(centre.x(), at.x(), 1.5);
    EXPECT_NEAR(centre.y(), at.y(), 1.5);
}

QRectF DefaultFrame() {
    return {OnImage(-2500, 2000), OnImage(2500, -1500)};
}

QPointF InFrame(const QRectF& frame, std::pair<double, double> x, std::pair<double, double> y, double vx,
                double vy) {
    // Pixel rows grow downwards, so y is measured up from the bottom edge. In the default frame,
    // 175 to 675 across and 350 to 700 down, the value 5 on two axes from 0 to 10 falls at (425,
    // 525). A range of no width would divide by zero.
    return {frame.left() + (vx - x.first) / (x.second - x.first) * frame.width(),
            frame.bottom() - (vy - y.first) / (y.second - y.first) * frame.height()};
}

OGraphObject& GraphPageTest::NewGraph(pagewin::GraphType type, pagewin::PlotKind kind, int variant) {
    // The vector holds pointers, so the reference returned stays valid when later graphs make it
    // grow.
    graphs.push_back(std::make_unique<OWizardGraphObject>(*pageObject, static_cast<int>(type),
                                                          static_cast<int>(kind), variant));
    EXPECT_TRUE(graphs.back()->IsValid());
    return *graphs.back();
}

OPlotObject* GraphPageTest::BuildStandard(OGraphObject& graph) {
    OGraphObject* named = &graph;
    OPlotObject* plot = nullptr;
    // Takes the graph by the address of a pointer, hence the local copy. After a null return the
    // graph itself still stays in graphs.
    if (!GetNamedCurrentPlot(named, &plot))
        return nullptr;
    graph.Set0207(1);
    if (!job.BindPlotAndApplyDefaults(plot))
        return nullptr;
    job.PlaceGraph(graph);
    job.ApplyDefaultFont(graph);
    job.ApplyAxisDefaults(graph, *plot);
    return plot;
}

std::pair<double, double> GraphPageTest::FixAxis(OGraphObject& graph, int dimension, double low,
                                                 double high) {
    graph.SelectPlotAxis(dimension);
    OAxisObject& axis = graph.AttachCurrentAxis();
    EXPECT_EQ(axis.SetRange(low, high, TRUE), pagewin::kResultOk);
    // Read back from the engine, because SetRange may widen the range; positions computed from low
    // and high could miss.
    return {Real(axis.GetHandle(), pagewin::kAxisFrom), Real(axis.GetHandle(), pagewin::kAxisTo)};
}

QImage GraphPageTest::Draw(double dotsPerInch) const {
    return pagewin::PageImage(pagewin::PageEngine::Instance().Store(), page, dotsPerInch);
}

QPointF OnImage(double x, double y, double dotsPerInch) {
    // The page is 8.5 by 11 inches; its centre is the origin of page coordinates.
    return {(x + 4250.0) * dotsPerInch / 1000.0, (5500.0 - y) * dotsPerInch / 1000.0};
}

LPARAM GraphPageTest::Get(pagewin::Handle object, UINT code, LPARAM index) {
    return pagewin::Entry<pagewin::Ordinal::GetAttribute>()(object, code, index);
}

std::string GraphPageTest::Text(pagewin::Handle object, UINT code) {
    // Zeroed and one byte longer than the longest text, so the result is terminated and is empty
    // if nothing is written.
    char buffer[pagewin::kTextBytes + 1] = {};
    Get(object, code, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

double GraphPageTest::Real(pagewin::Handle object, UINT code) {
    double value = 0;
    Get(object, code, reinterpret_cast<LPARAM>(&value));
    return value;
}
