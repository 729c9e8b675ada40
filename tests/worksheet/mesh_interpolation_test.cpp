// The interpolation of scattered points onto a grid: the grid's lines and order, a plane
// sampled at the nodes reproduced exactly, the weights 1/d^p between points, points without
// three numbers left out, and a run stopped part way keeping the nodes done.
#include "worksheet/mesh_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

MeshPoint Point(double x, double y, double z) {
    return MeshPoint{x, y, z, true};
}

TEST(MeshInterpolation, APlaneSampledAtTheNodesIsReproducedInGridOrder) {
    // z = 2x + 3y at x = 0, 2, 4 and y = 0, 1, the points given in an order of their own.
    std::vector<MeshPoint> points;
    for (double y : {1.0, 0.0})
        for (double x : {4.0, 0.0, 2.0})
            points.push_back(Point(x, y, 2 * x + 3 * y));
    const MeshNodes nodes = InterpolateGrid(MeshGrid{3, 2, 0, 4, 0, 1, 3}, points);
    EXPECT_FALSE(nodes.stopped);
    const std::vector<double> x{0, 0, 2, 2, 4, 4}, y{0, 1, 0, 1, 0, 1};
    EXPECT_EQ(nodes.x, x) << "x changes slowest";
    EXPECT_EQ(nodes.y, y);
    ASSERT_EQ(nodes.z.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(nodes.z[i], 2 * x[i] + 3 * y[i]) << i;
}

TEST(MeshInterpolation, GridLinesSpanTheRangeWithXChangingEveryColumnOfNodes) {
    const std::vector<MeshPoint> points{Point(0, 0, 1)};
    MeshNodes nodes = InterpolateGrid(MeshGrid{3, 2, 0, 10, 0, 1, 1}, points);
    EXPECT_EQ(nodes.x, (std::vector<double>{0, 0, 5, 5, 10, 10}));

    nodes = InterpolateGrid(MeshGrid{15, 15, -7, 7, 0, 14, 2}, points);
    ASSERT_EQ(nodes.x.size(), 225u);
    for (std::size_t i = 0; i < 225; ++i) {
        EXPECT_DOUBLE_EQ(nodes.x[i], -7 + static_cast<double>(i / 15)) << i;
        EXPECT_DOUBLE_EQ(nodes.y[i], static_cast<double>(i % 15)) << i;
    }
    EXPECT_TRUE(InterpolateGrid(MeshGrid{1, 15, 0, 1, 0, 1, 1}, points).x.empty()) << "one line is no grid";
}

struct WeightCase {
    double power;
    double expected;
};

class MeshWeights : public ::testing::TestWithParam<WeightCase> {};

// A point at distance 1 with z = 0 and one at distance 3 with z = 4: the weights 1 and 1/3^p.
TEST_P(MeshWeights, AreOneOverTheDistanceToThePower) {
    const std::vector<MeshPoint> points{Point(1, 0, 0), Point(-3, 0, 4)};
    EXPECT_DOUBLE_EQ(InterpolateAt(0, 0, points, GetParam().power), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Powers, MeshWeights,
                         ::testing::Values(WeightCase{1, (4.0 / 3) / (1 + 1.0 / 3)},
                                           WeightCase{2, (4.0 / 9) / (1 + 1.0 / 9)},
                                           WeightCase{3, (4.0 / 27) / (1 + 1.0 / 27)}, WeightCase{0, 2}));

TEST(MeshInterpolation, PointsWithoutThreeNumbersTakeNoPart) {
    std::vector<MeshPoint> points{Point(1, 0, 10), Point(0, 0, 99), Point(-1, 0, 20)};
    points[1].usable = false;
    EXPECT_DOUBLE_EQ(InterpolateAt(0, 0, points, 2), 15) << "not even on the unusable point's place";
    points[0].usable = points[2].usable = false;
    EXPECT_TRUE(std::isnan(InterpolateAt(0, 0, points, 2))) << "no usable point gives no value";
}

TEST(MeshInterpolation, AStoppedRunKeepsTheNodesDone) {
    std::vector<MeshPoint> points;
    for (int k = 0; k < 25; ++k)
        points.push_back(Point(k, k % 5 + 0.5, k)); // on no node
    int done = 0;
    MeshNodes nodes = InterpolateGrid(MeshGrid{15, 15, 0, 24, 0, 4, 3}, points, [&] { return ++done < 40; });
    EXPECT_TRUE(nodes.stopped);
    EXPECT_EQ(nodes.x.size(), 40u);
    EXPECT_EQ(nodes.z.size(), 40u);

    // Within a node: the run is asked every ten points, and a stop drops the node.
    int asked = 0;
    nodes = InterpolateGrid(MeshGrid{2, 2, 0, 1, 0, 1, 3}, points, {}, [&] { return ++asked <= 4; });
    EXPECT_TRUE(nodes.stopped);
    EXPECT_EQ(nodes.z.size(), 1u) << "three asks a node of 25 points; the second node stopped";
}

} // namespace
