#pragma once
// What the graph of each type and style shows: the shape its data take, the line through its
// points and the parts it adds (symbols, a fitted line, error bars, drop lines, several curves).
// The engine's pictures of the styles are drawn from this table, and the program's tests hold it
// to what graph creation draws for each style.

namespace graphobj {

enum class LookShape {
    Points,          // points at their X and Y
    PointsInColumns, // each column's values upright at its column's place
    PointsInRows,    // each column's values across at its column's place
    Categories,      // points grouped by category
    VerticalBars,
    HorizontalBars,
    Histogram, // bars side by side over value ranges (and the result graphs)
    VerticalBoxes,
    HorizontalBoxes,
    Polar,
    Ternary,
    Points3D,
    Mesh,
    Bars3D,
    Contour,
    Pie,
};

enum class LookLine {
    None,
    Straight,
    Spline,
    StepAlongX, // each value held across to the next point, then up or down
    StepAlongY, // up or down to the next point's value, then across
    StepMidway, // across to half-way between the points, then up or down
    Needles,    // from each point down to the X axis
};

enum LookParts : unsigned {
    kLookSymbols = 1u << 0,
    kLookRegression = 1u << 1,
    kLookErrorsY = 1u << 2,
    kLookErrorsX = 1u << 3,
    kLookDropDown = 1u << 4,   // dashed lines from each point down to the X axis
    kLookDropAcross = 1u << 5, // dashed lines from each point across to the Y axis
    kLookManyCurves = 1u << 6,
    kLookGrouped = 1u << 7, // several curves' bars side by side
    kLookStacked = 1u << 8, // several curves' bars one upon the other
};

struct StyleLook {
    LookShape shape;
    LookLine line;
    unsigned parts; // LookParts
};

// The look of a style; a type shows its first style's. Null for a code the engine does not know.
const StyleLook* LookOf(int code);

} // namespace graphobj
