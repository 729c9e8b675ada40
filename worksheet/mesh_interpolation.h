#pragma once
// The interpolation of scattered (x, y, z) points onto a regular x-y grid: the z of a node is
// the mean of every usable point's z weighted by 1 / d^p, d being the point's distance from
// the node; a node on a point takes that point's z. A point is usable when its x, y and z are
// all numbers. The nodes go x slowest: (x0, y0), (x0, y1) ... (x1, y0) ...

#include <functional>
#include <vector>

struct MeshPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    bool usable = false;
};

struct MeshGrid {
    int xLines = 0; // grid lines across x, at least 2
    int yLines = 0;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    double power = 1; // the distance's power in the weights
};

struct MeshNodes {
    std::vector<double> x, y, z; // the nodes done, in order; z NaN where no point is usable
    bool stopped = false;        // the run stopped before the last node
};

// Every how many points of a node the run asks whether to go on.
inline constexpr int kMeshPointsPerCheck = 10;

// The weighted z at (x, y); NaN when no point is usable. goOn, when given, is asked before
// every kMeshPointsPerCheck-th point; when it answers false the node is abandoned and *stopped
// set.
double InterpolateAt(double x, double y, const std::vector<MeshPoint>& points, double power,
                     const std::function<bool()>& goOn = {}, bool* stopped = nullptr);

// The grid's nodes. nodeDone, when given, is told after each node and answers whether to go
// on; goOn is asked within nodes as InterpolateAt does. A stop keeps the nodes done before it.
MeshNodes InterpolateGrid(const MeshGrid& mesh, const std::vector<MeshPoint>& points,
                          const std::function<bool()>& nodeDone = {}, const std::function<bool()>& goOn = {});
