// The groups of styles a plot may change between.

#include "engines/graphobj/style_changes.h"

#include "engines/graphobj/style_table.h"

namespace graphobj {
namespace {

// Groups of styles a plot may change between.
enum class Group { None, Flat, Polar, Ternary, ThreeD, Contour, Pie };

Group GroupOf(int code) {
    const unsigned classes = ClassesOf(code);
    if (classes & kClassPie)
        return Group::Pie;
    if (classes & kClassContour)
        return Group::Contour;
    if (classes & kClassPolar)
        return Group::Polar;
    if (classes & kClassTernary)
        return Group::Ternary;
    if (classes & kClassThreeD)
        return Group::ThreeD;
    constexpr unsigned kFlat = kClassScatter | kClassLine | kClassLineScatter | kClassVerticalBar |
                               kClassHorizontalBar | kClassBox | kClassRangeFamily;
    return classes & kFlat ? Group::Flat : Group::None;
}

constexpr int kMesh = 1001;
constexpr int kRibbonCode = 1002;

} // namespace

BOOL MayTakeStyle(int code, int current) {
    const Group group = GroupOf(code);
    if (group == Group::None || group != GroupOf(current))
        return FALSE;
    if (group == Group::ThreeD) {
        // A mesh's surface needs a grid: only a mesh becomes one; the ribbon stays itself.
        if (code == kMesh || code == kRibbonCode || current == kRibbonCode)
            return code == current;
    }
    return TRUE;
}

} // namespace graphobj
