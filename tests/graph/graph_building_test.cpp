// Graphs built on a real page through the graph helpers from worksheet columns, checked where
// it matters: on the drawn page (points where their numbers put them), in the axes the data
// call for (dates, texts), in what the [Graph Defaults] change, and in the messages bad data
// give.
#include "graph_page_fixture.h"

#include "graph/graph_defaults.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pagewin::Handle;

// The second colour of the engine's sequence, which a second data set takes.
bool IsSecondColour(QRgb p) {
    return std::abs(qRed(p) - 0xD6) < 20 && std::abs(qGreen(p) - 0x27) < 20 && std::abs(qBlue(p) - 0x28) < 20;
}

class GraphBuilding : public GraphPageTest {
protected:
    void SetUp() override {
        GraphPageTest::SetUp();
        UseFilledSquares();
    }
};

TEST_F(GraphBuilding, ScatterPointsLandWhereTheirNumbersPutThem) {
    Numbers(0, {1, 4, 6.5, 9});
    Numbers(1, {2, 30, 12, 45});
    ChooseSimpleScatter();
    Pick({0, 1});
    OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    ASSERT_NE(BuildStandard(graph), nullptr);
    EXPECT_EQ(job.GetCurveCount(), 1);
    const auto x = FixAxis(graph, 1, 1, 9);
    const auto y = FixAxis(graph, 2, 2, 45);
    const QImage image = Draw();
    const struct { double x, y; } points[] = {{1, 2}, {4, 30}, {6.5, 12}, {9, 45}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const QPointF at = InFrame(DefaultFrame(), x, y, p.x, p.y);
        int count = 0;
        const QPointF centre = Centroid(image, at, 8, IsRed, count);
        // A square of 0.1 inch: 10 by 10 pixels, centred on its value.
        EXPECT_NEAR(count, 100, 25);
        EXPECT_NEAR(centre.x(), at.x(), 1.0);
        EXPECT_NEAR(centre.y(), at.y(), 1.0);
    }
    int red = 0;
    Centroid(image, QPointF(image.width() / 2.0, image.height() / 2.0), image.height(), IsRed, red);
    EXPECT_NEAR(red, 400, 100); // nothing else is red
}

TEST_F(GraphBuilding, ASharedXColumnGivesOneDataSetPerYColumnWithTheMultiCurveDefaults) {
    Numbers(0, {1, 2, 3});
    Numbers(1, {10, 20, 30});
    Numbers(2, {25, 5, 15});
    job.SetGraphType(0);
    job.SetStyle(2);
    job.SetDataFormat(5);
    Pick({0, 1, 2});
    OGraphObject& graph = NewGraph(pagewin::GraphType::Cartesian, pagewin::PlotKind::XY, 2);
    OPlotObject* plot = BuildStandard(graph);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(job.GetCurveCount(), 2);
    EXPECT_EQ(Get(plot->GetHandle(), pagewin::kPlotDataSetCount), 2);
    // Several curves: the multi-curve symbol colour repeat steps through the colours, and the
    // symbol type repeat through the symbols.
    EXPECT_EQ(static_cast<DWORD>(Get(plot->GetHandle(), pagewin::kSymbolColourRepeat)),
              pagewin::kRepeatColours);
    EXPECT_EQ(static_cast<DWORD>(Get(plot->GetHandle(), pagewin::kSymbolTypeRepeat)),
              pagewin::kRepeatSymbols);
    EXPECT_EQ(Get(plot->GetHandle(), pagewin::kPlotStyle) & pagewin::kStyleFromColumns, 0);
    const auto x = FixAxis(graph, 1, 1, 3);
    const auto y = FixAxis(graph, 2, 5, 30);
    const QImage image = Draw();
    const struct {
        double x, y;
        bool second;
    } points[] = {{1, 10, false}, {2, 20, false}, {3, 30, false}, {1, 25, true}, {2, 5, true}, {3, 15, true}};
    // The first curve's filled squares; the second's the next symbol, filled triangles, whose
    // centre of ink lies a little below their point.
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const QPointF at = InFrame(DefaultFrame(), x, y, p.x, p.y);
        int count = 0;
        const QPointF centre =
            p.second ? Centroid(image, at, 6, IsSecondColour, count) : Centroid(image, at, 6, IsBlack, count);
        EXPECT_GT(count, p.second ? 30 : 60);
        EXPECT_NEAR(centre.x(), at.x(), 1.5);
        EXPECT_NEAR(centre.y(), at.y(), p.second ? 2.5 : 1.5);
    }
}

} // namespace
