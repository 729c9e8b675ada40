/*
 * Computes the grid node by node: InterpolateGrid walks the lines and calls InterpolateAt, which
 * goes through the point list afresh for each node, so the work grows with nodes times points.
 * Callbacks hand control back to the caller, who can stop the run.
 */
#include "worksheet/mesh_interpolation.h"

#include <cmath>
#include <limits>

double InterpolateAt(double x, double y, const std::vector<MeshPoint>& points, double power,
                     const std::function<bool()>& goOn, bool* stopped) {
    double sumW = 0;
    double sumWZ = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (goOn && k % kMeshPointsPerCheck == 0 && !goOn()) {
            if (stopped)
                *stopped = true;
            return std::numeric_limits<double>::quiet_NaN();
        }
        const MeshPoint& point = points[k];
        if (!point.usable)
            continue;
        const double d2 = (x - point.x) * (x - point.x) + (y - point.y) * (y - point.y);
        // On a point the weight would be 1 / 0; the first such point in the list gives the z.
        if (d2 == 0)
            return point.z;
        // d2 is the distance squared, hence half the power: a point 3 and 4 away has d2 = 25, and
        // power 2 gives 25^-1 = 0.04.
        const double w = power == 1.0 ? 1 / std::sqrt(d2) : std::pow(d2, -power / 2);
        sumWZ += w * point.z;
        sumW += w;
    }
    // No usable point gives no value rather than 0 / 0.
    return sumW > 0 ? sumWZ / sumW : std::numeric_limits<double>::quiet_NaN();
}

MeshNodes InterpolateGrid(const MeshGrid& mesh, const std::vector<MeshPoint>& points,
                          const std::function<bool()>& nodeDone, const std::function<bool()>& goOn) {
    MeshNodes nodes;
    if (mesh.xLines < 2 || mesh.yLines < 2)
        return nodes;
    // Lines are counted, not gaps: 0 to 10 with 5 lines gives steps of 2.5.
    const double dx = (mesh.xMax - mesh.xMin) / (mesh.xLines - 1);
    const double dy = (mesh.yMax - mesh.yMin) / (mesh.yLines - 1);
    const auto count = static_cast<std::size_t>(mesh.xLines) * static_cast<std::size_t>(mesh.yLines);
    nodes.x.reserve(count);
    nodes.y.reserve(count);
    nodes.z.reserve(count);
    double x = mesh.xMin;
    for (int i = 0; i < mesh.xLines; ++i, x += dx) {
        double y = mesh.yMin;
        for (int m = 0; m < mesh.yLines; ++m, y += dy) {
            bool stopped = false;
            const double z = InterpolateAt(x, y, points, mesh.power, goOn, &stopped);
            // The abandoned node is not stored, so x, y and z keep equal lengths.
            if (stopped) {
                nodes.stopped = true;
                return nodes;
            }
            nodes.x.push_back(x);
            nodes.y.push_back(y);
            nodes.z.push_back(z);
            if (nodeDone && !nodeDone()) {
                // A no after the very last node is not a stop, for the grid is complete.
                nodes.stopped = i < mesh.xLines - 1 || m < mesh.yLines - 1;
                return nodes;
            }
        }
    }
    return nodes;
}
