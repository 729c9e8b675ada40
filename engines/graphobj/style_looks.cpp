// The table of what each type and style shows.

#include "engines/graphobj/style_looks.h"

#include "engines/graphobj/style_table.h"

#include <algorithm>
#include <iterator>

namespace graphobj {
namespace {

// Answers how a style's graph looks from a constant table keyed by style code. LookOf first asks
// the style table whether the code has a name, then swaps a type code for that type's first style,
// and only then searches the rows. The three steps share no changing state, so calls may come in
// any order. The answer points into the constant table itself: it stays valid for the whole run
// and the caller must not free it.
struct CodeLook {
    int code;
    StyleLook look;
};

using enum LookShape;
using enum LookLine;

// Short forms that keep a row on one line. A row's parts are the sum of its bits: kSym | kErrY |
// kMany is 1 + 4 + 64 = 69.
constexpr unsigned kSym = kLookSymbols;
constexpr unsigned kMany = kLookManyCurves;
constexpr unsigned kFit = kLookRegression;
constexpr unsigned kErrY = kLookErrorsY;
constexpr unsigned kErrX = kLookErrorsX;

// The search compares codes, so the order of the rows carries no meaning, but a code must stand
// here once only. A new style needs a row here as well as a name in the style table, or LookOf
// answers null for it.
constexpr CodeLook kLooks[] = {
    {1, {Points, None, kSym}},
    {2, {Points, None, kSym | kMany}},
    {3, {Points, None, kSym | kFit}},
    {4, {Points, None, kSym | kFit | kMany}},
    {5, {Points, None, kSym | kErrY}},
    {6, {Points, None, kSym | kErrY | kMany}},
    {7, {Points, None, kSym | kErrY | kFit}},
    {8, {Points, None, kSym | kErrY | kFit | kMany}},
    {9, {Points, None, kSym | kErrX}},
    {10, {Points, None, kSym | kErrX | kErrY}},
    {11, {PointsInColumns, None, kSym}},
    {12, {PointsInRows, None, kSym}},
    {13, {Points, None, kSym | kLookDropDown}},
    {14, {Points, None, kSym | kLookDropAcross}},
    {201, {Points, Straight, 0}},
    {202, {Points, Straight, kMany}},
    {203, {Points, Spline, 0}},
    {204, {Points, Spline, kMany}},
    {205, {Points, StepMidway, 0}},
    {206, {Points, StepMidway, kMany}},
    {207, {Points, Needles, 0}},
    {208, {Points, Needles, kMany}},
    {209, {Points, StepAlongX, 0}},
    {210, {Points, StepAlongX, kMany}},
    {211, {Points, StepAlongY, 0}},
    {212, {Points, StepAlongY, kMany}},
    {401, {Points, Straight, kSym}},
    {402, {Points, Straight, kSym | kMany}},
    {403, {Points, Spline, kSym}},
    {404, {Points, Spline, kSym | kMany}},
    {405, {Points, Straight, kSym | kErrY}},
    {406, {Points, Straight, kSym | kErrY | kMany}},
    {407, {Points, StepMidway, kSym}},
    {408, {Points, StepMidway, kSym | kMany}},
    {409, {Points, Needles, kSym}},
    {410, {Points, Needles, kSym | kMany}},
    {411, {Points, StepAlongX, kSym}},
    {412, {Points, StepAlongX, kSym | kMany}},
    {413, {Points, StepAlongY, kSym}},
    {414, {Points, StepAlongY, kSym | kMany}},
    {415, {Points, Straight, kSym | kErrX}},
    {416, {Points, Straight, kSym | kErrX | kErrY}},
    {601, {VerticalBars, None, 0}},
    {602, {VerticalBars, None, kMany | kLookGrouped}},
    {603, {VerticalBars, None, kErrY}},
    {604, {VerticalBars, None, kMany | kLookGrouped | kErrY}},
    {605, {VerticalBars, None, kMany | kLookStacked}},
    {801, {HorizontalBars, None, 0}},
    {802, {HorizontalBars, None, kMany | kLookGrouped}},
    {803, {HorizontalBars, None, kErrX}},
    {804, {HorizontalBars, None, kMany | kLookGrouped | kErrX}},
    {805, {HorizontalBars, None, kMany | kLookStacked}},
    {1000, {Points3D, None, kSym}},
    {1001, {Mesh, Straight, 0}},
    {1002, {Mesh, Straight, 0}},
    {1003, {Points3D, Straight, kSym}},
    {1004, {Bars3D, None, 0}},
    {1200, {Contour, None, 0}},
    {1400, {Pie, None, 0}},
    {1601, {VerticalBoxes, None, 0}},
    {1602, {HorizontalBoxes, None, 0}},
    {1801, {Polar, None, kSym}},
    {1802, {Polar, Straight, 0}},
    {1803, {Polar, Straight, kSym}},
    {2000, {Points, Straight, kSym}},
    {2201, {Histogram, None, 0}},
    {2202, {Histogram, None, 0}},
    {2203, {Histogram, None, 0}},
    {2204, {Histogram, None, 0}},
    {2205, {Histogram, None, 0}},
    {2401, {Categories, None, kSym}},
    {2402, {Categories, None, kSym | kMany}},
    {2601, {Ternary, None, kSym}},
    {2602, {Ternary, Straight, 0}},
    {2603, {Ternary, Straight, kSym}},
};

// A type's first style.
struct TypeStyle {
    // A type code that has styles beneath it and no row of its own in kLooks. Codes such as 1000
    // or 1200 are absent here because they have a look of their own.
    int type;
    int style;
};
constexpr TypeStyle kTypeStyles[] = {{0, 1},       {200, 201},   {400, 401},   {600, 601},  {800, 801},
                                     {1600, 1601}, {1800, 1801}, {2400, 2401}, {2600, 2601}};

} // namespace

const StyleLook* LookOf(int code) {
    if (!NameOf(code))
        return nullptr;
    // Replaces the code in place and lets the loop run on. That is harmless because no first style
    // equals a type code: 200 becomes 201, which matches no later entry.
    for (const TypeStyle& entry : kTypeStyles)
        if (entry.type == code)
            code = entry.style;
    // The lambda copies the code after the replacement above, so a type is searched for under its
    // first style.
    const auto* found = std::find_if(std::begin(kLooks), std::end(kLooks),
                                     [code](const CodeLook& look) { return look.code == code; });
    return found == std::end(kLooks) ? nullptr : &found->look;
}

} // namespace graphobj
