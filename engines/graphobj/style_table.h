#pragma once
// The graph object engine's table of type and style codes: the classes each belongs to, the
// type it belongs to, and its name.

#include "engines/graphobj/graphobj_api.h"

#include <span>

namespace graphobj {

// Classes of a code, one bit each.
enum StyleClass : unsigned {
    kClassGraphType = 1u << 0,
    kClassSingleSymbol = 1u << 1,
    kClassVerticalBar = 1u << 2,
    kClassHorizontalBar = 1u << 3,
    kClassBarChart = 1u << 4,
    kClassScatter = 1u << 5,
    kClassLine = 1u << 6,
    kClassLineScatter = 1u << 7,
    kClassThreeD = 1u << 8,
    kClassPolar = 1u << 9,
    kClassContour = 1u << 10,
    kClassPie = 1u << 11,
    kClassBox = 1u << 12,
    kClassRangeFamily = 1u << 13,
    kClassTernary = 1u << 14,
    kClassErrorSourceStep = 1u << 15,
    kClassComputedErrors = 1u << 16,
    kClassOwnType = 1u << 17,
    kClassStyleStep = 1u << 18,
    kClassSetsBecomePlots = 1u << 19,
};

// The class a style-test ordinal asks about; 0 for an ordinal that is no style test.
unsigned ClassOfTest(Ordinal test);
// The classes of a code; 0 for a code the engine does not know.
unsigned ClassesOf(int code);
// The type a style belongs to (a type and an own-type code belong to themselves); -1 for an
// unknown code.
int TypeOf(int code);
// The name of a type or style; null for an unknown code.
const char* NameOf(int code);
// The graph types in the order the type list shows them.
std::span<const int> ListedTypes();

} // namespace graphobj
