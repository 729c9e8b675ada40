// The codes the graph object engine knows: classes, types and names.

#include "engines/graphobj/style_table.h"

#include <algorithm>
#include <iterator>

namespace graphobj {
namespace {

// A run of codes sharing their type and classes.
struct CodeRun {
    // Both ends belong to the run, so {5, 10} covers six codes and a single code has first equal
    // to last.
    int first;
    int last;
    // A type's own row repeats its code here, as does a code that is its own type, such as 1001.
    int type;
    // StyleClass bits that hold for every code of the run. A style that differs in one bit needs a
    // run of its own, which is why 405 to 406 splits the line and scatter styles.
    unsigned classes;
};

// The style rows use this combination, while the row of type 0 uses the bare kClassScatter: the
// type counts as scatter but lacks kClassSetsBecomePlots. The line and line-scatter rows follow
// the same pattern.
constexpr unsigned kScatter = kClassScatter | kClassSetsBecomePlots;
// The two error classes are given together, so a style with an error source step also offers
// computed errors.
constexpr unsigned kErrors = kClassErrorSourceStep | kClassComputedErrors;
constexpr unsigned kLine = kClassLine | kClassSetsBecomePlots;
constexpr unsigned kLineScatter = kClassLineScatter | kClassSetsBecomePlots;
constexpr unsigned kVertical = kClassVerticalBar | kClassBarChart;
constexpr unsigned kHorizontal = kClassHorizontalBar | kClassBarChart;
// For types that lead to a style step. Types 2000 and 2400 carry kClassGraphType alone, so a test
// for the style step fails for them.
constexpr unsigned kFamily = kClassGraphType | kClassStyleStep;
constexpr unsigned kOwnThreeD = kClassThreeD | kClassOwnType;

// The runs must not overlap, since the first match wins. Codes in the gaps, such as 15 to 199, are
// unknown. The codes covered here and those in kNames are the same set; keep them so, or a code
// would have classes without a name or the reverse.
constexpr CodeRun kRuns[] = {
    {0, 0, 0, kFamily | kClassScatter},
    {1, 4, 0, kScatter},
    {5, 10, 0, kScatter | kErrors},
    {11, 14, 0, kScatter},
    {200, 200, 200, kFamily | kClassLine},
    {201, 212, 200, kLine},
    {400, 400, 400, kFamily | kClassLineScatter},
    {401, 404, 400, kLineScatter},
    {405, 406, 400, kLineScatter | kErrors},
    {407, 414, 400, kLineScatter},
    {415, 416, 400, kLineScatter | kErrors},
    {600, 600, 600, kFamily | kVertical},
    {601, 602, 600, kVertical},
    {603, 604, 600, kVertical | kErrors},
    {605, 605, 600, kVertical},
    {800, 800, 800, kFamily | kHorizontal},
    {801, 802, 800, kHorizontal},
    {803, 804, 800, kHorizontal | kErrors},
    {805, 805, 800, kHorizontal},
    {1000, 1000, 1000, kOwnThreeD},
    {1001, 1001, 1001, kOwnThreeD | kClassSingleSymbol},
    {1002, 1002, 1002, kOwnThreeD | kClassSingleSymbol},
    {1003, 1003, 1003, kOwnThreeD},
    {1004, 1004, 1004, kOwnThreeD},
    {1200, 1200, 1200, kClassContour | kClassOwnType | kClassSingleSymbol},
    {1400, 1400, 1400, kClassPie | kClassOwnType | kClassSingleSymbol},
    {1600, 1600, 1600, kFamily | kClassBox},
    {1601, 1602, 1600, kClassBox},
    {1800, 1800, 1800, kFamily | kClassPolar},
    {1801, 1803, 1800, kClassPolar},
    {2000, 2000, 2000, kClassGraphType},
    {2201, 2201, 2201, kClassOwnType},
    {2202, 2202, 2202, kClassOwnType},
    {2203, 2203, 2203, kClassOwnType},
    {2204, 2204, 2204, kClassOwnType},
    {2205, 2205, 2205, kClassOwnType},
    {2400, 2400, 2400, kClassGraphType | kClassRangeFamily},
    {2401, 2402, 2400, kClassRangeFamily | kClassSetsBecomePlots},
    {2600, 2600, 2600, kFamily | kClassTernary},
    {2601, 2603, 2600, kClassTernary},
};

// Ties a test ordinal to the one class bit it asks about, so that a test comes down to masking
// ClassesOf(code) with ClassOfTest(test).
struct TestClass {
    Ordinal test;
    unsigned cls;
};
constexpr TestClass kTests[] = {
    {Ordinal::IsGraphType, kClassGraphType},
    {Ordinal::IsSingleSymbol, kClassSingleSymbol},
    {Ordinal::IsVerticalBar, kClassVerticalBar},
    {Ordinal::IsHorizontalBar, kClassHorizontalBar},
    {Ordinal::IsBarChart, kClassBarChart},
    {Ordinal::IsScatter, kClassScatter},
    {Ordinal::IsLine, kClassLine},
    {Ordinal::IsLineScatter, kClassLineScatter},
    {Ordinal::IsThreeD, kClassThreeD},
    {Ordinal::IsPolar, kClassPolar},
    {Ordinal::IsContour, kClassContour},
    {Ordinal::IsPie, kClassPie},
    {Ordinal::IsBox, kClassBox},
    {Ordinal::IsRangeFamily, kClassRangeFamily},
    {Ordinal::IsTernary, kClassTernary},
    {Ordinal::HasErrorSourceStep, kClassErrorSourceStep},
    {Ordinal::OffersComputedErrors, kClassComputedErrors},
    {Ordinal::IsOwnType, kClassOwnType},
    {Ordinal::HasStyleStep, kClassStyleStep},
    {Ordinal::SetsBecomePlots, kClassSetsBecomePlots},
};

struct Name {
    int code;
    const char* name;
};
// Names repeat between types: "Simple Error Bars" stands for 5, 405, 603 and 803. A name alone
// therefore does not identify a style; the code does.
constexpr Name kNames[] = {
    {0, "Scatter Plot"},
    {1, "Simple Scatter"},
    {2, "Multiple Scatter"},
    {3, "Simple Regression"},
    {4, "Multiple Regression"},
    {5, "Simple Error Bars"},
    {6, "Multiple Error Bars"},
    {7, "Simple Error Bars & Regression"},
    {8, "Multiple Error Bars & Regression"},
    {9, "Horizontal Error Bars"},
    {10, "Horizontal and Vertical Error Bars"},
    {11, "Vertical Point Plot"},
    {12, "Horizontal Point Plot"},
    {13, "Vertical Dot Plot"},
    {14, "Horizontal Dot Plot"},
    {200, "Line Plot"},
    {201, "Simple Straight Line"},
    {202, "Multiple Straight Lines"},
    {203, "Simple Spline Curve"},
    {204, "Multiple Spline Curves"},
    {205, "Simple Midpoint Step Plot"},
    {206, "Multiple Midpoint Step Plots"},
    {207, "Simple Needle Plot"},
    {208, "Multiple Needle Plots"},
    {209, "Simple Vertical Step Plot"},
    {210, "Multiple Vertical Step Plots"},
    {211, "Simple Horizontal Step Plot"},
    {212, "Multiple Horizontal Step Plots"},
    {400, "Line and Scatter Plot"},
    {401, "Simple Straight Line"},
    {402, "Multiple Straight Lines"},
    {403, "Simple Spline Curve"},
    {404, "Multiple Spline Curves"},
    {405, "Simple Error Bars"},
    {406, "Multiple Error Bars"},
    {407, "Simple Midpoint Step Plot"},
    {408, "Multiple Midpoint Step Plots"},
    {409, "Simple Needle Plot"},
    {410, "Multiple Needle Plots"},
    {411, "Simple Vertical Step Plot"},
    {412, "Multiple Vertical Step Plots"},
    {413, "Simple Horizontal Step Plot"},
    {414, "Multiple Horizontal Step Plots"},
    {415, "Horizontal Error Bars"},
    {416, "Horizontal and Vertical Error Bars"},
    {600, "Vertical Bar Chart"},
    {601, "Simple Bar"},
    {602, "Grouped Bar"},
    {603, "Simple Error Bars"},
    {604, "Grouped Error Bars"},
    {605, "Stacked Bars"},
    {800, "Horizontal Bar Chart"},
    {801, "Simple Bar"},
    {802, "Grouped Bar"},
    {803, "Simple Error Bars"},
    {804, "Grouped Error Bars"},
    {805, "Stacked Bars"},
    {1000, "3D Scatter Plot"},
    {1001, "3D Mesh Plot"},
    {1002, "3D Ribbon Plot"},
    {1003, "3D Line and Scatter Plot"},
    {1004, "3D Bar Chart"},
    {1200, "Contour Plot"},
    {1400, "Pie Chart"},
    {1600, "Box Plot"},
    {1601, "Vertical Box Plot"},
    {1602, "Horizontal Box Plot"},
    {1800, "Polar Plot"},
    {1801, "Scatter"},
    {1802, "Lines"},
    {1803, "Lines and Scatter"},
    {2000, "Any Graph"},
    {2201, "Histogram"},
    {2202, "Result Graph 1"},
    {2203, "Result Graph 2"},
    {2204, "Result Graph 3"},
    {2205, "Result Graph 4"},
    {2400, "Category Plot"},
    {2401, "Vertical Categories"},
    {2402, "Horizontal Categories"},
    {2600, "Ternary Plot"},
    {2601, "Scatter"},
    {2602, "Lines"},
    {2603, "Lines and Scatter"},
};

// The order is part of the result, and a position is not a code: position 7 holds 1003. Some known
// types are left out on purpose of the list, among them 1002, 2000 and 2400, yet the other lookups
// still answer for them.
constexpr int kListedTypes[] = {0, 200, 400, 600, 800, 1000, 1001, 1003, 1004, 1200, 1400, 1600, 1800, 2600};

// Finds the run by range, not by equality: 406 lands in {405, 406}, while 417 lies in no run and
// gives null. ClassesOf and TypeOf both rest on this, so they agree on which codes are known.
const CodeRun* RunOf(int code) {
    const auto run = std::find_if(std::begin(kRuns), std::end(kRuns),
                                  [code](const CodeRun& r) { return code >= r.first && code <= r.last; });
    return run == std::end(kRuns) ? nullptr : run;
}

} // namespace

unsigned ClassOfTest(Ordinal test) {
    for (const TestClass& row : kTests)
        if (row.test == test)
            return row.cls;
    // As a mask, 0 matches no code, so an ordinal that is no style test answers no for every
    // style.
    return 0;
}

// Callers can use 0 as the sign of an unknown code because every run sets at least one class.
unsigned ClassesOf(int code) {
    const CodeRun* run = RunOf(code);
    return run ? run->classes : 0;
}

int TypeOf(int code) {
    const CodeRun* run = RunOf(code);
    // The unknown answer is -1 because 0 is a real type, the scatter plot; codes 0 to 14 all give
    // 0.
    return run ? run->type : -1;
}

// The search goes through kNames and not through the runs. LookOf relies on the null answer to
// turn away unknown codes.
const char* NameOf(int code) {
    for (const Name& row : kNames)
        if (row.code == code)
            return row.name;
    return nullptr;
}

// The span refers to the constant array, so it remains valid after the return and owns nothing.
std::span<const int> ListedTypes() {
    return kListedTypes;
}

} // namespace graphobj
