// The data formats and the formats each style offers.

#include "engines/graphobj/format_table.h"

#include "engines/graphobj/graphobj_api.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace graphobj {
namespace {

// A format: the columns its first set needs (its shared columns and one curve's own) and the
// number the column step may pick (kManyColumns for a format whose curves repeat).
struct Format {
    int code;
    // Counts shared and own columns together: format 18 needs one X plus one Y with its error, so
    // 3.
    int minimum;
    int pickCount;
    const char* name;
};

constexpr int kMany = kManyColumns;

// Looked up by code, not by position, since the codes skip from 30 to 38 and from 40 to 43. Where
// minimum and pickCount are equal, as 3 and 3 for format 7, the table admits exactly that number;
// format 51 accepts 2 or 3 columns.
constexpr Format kFormats[] = {
    {0, 1, kMany, "X Only"},
    {1, 1, kMany, "Y Only"},
    {2, 2, kMany, "Many Z"},
    {3, 2, kMany, "XY Pairs"},
    {4, 2, kMany, "XY Pairs by Column"},
    {5, 2, kMany, "Single X, Many Y"},
    {6, 2, kMany, "Many X, Single Y"},
    {7, 3, 3, "XYZ Triplets"},
    {8, 4, 4, "X, Y and Many Z"},
    {9, 1, kMany, "Pie Values"},
    {10, 2, kMany, "YX Pairs"},
    {11, 2, kMany, "YX Pairs by Column"},
    {12, 2, kMany, "YX Pairs by Row"},
    {13, 1, kMany, "X Values by Category"},
    {14, 1, kMany, "Y Values by Category"},
    {15, 2, kMany, "X with X Error"},
    {16, 2, kMany, "Y with Y Error"},
    {17, 3, kMany, "Many X with X Error, Single Y"},
    {18, 3, kMany, "Single X, Many Y with Y Error"},
    {19, 2, kMany, "X with X Error by Row"},
    {20, 2, kMany, "Y with Y Error by Row"},
    {21, 3, kMany, "Single X, Many Y with Y Error by Row"},
    {22, 3, kMany, "Many X with X Error by Row, Single Y"},
    {23, 4, kMany, "XY Pairs with X and Y Error"},
    {24, 2, kMany, "Single Y, Many X"},
    {25, 2, kMany, "Single X, Many Y by Row"},
    {26, 2, kMany, "Many Z by Row"},
    {27, 3, 3, "XYZ Grid"},
    {28, 4, kMany, "X, Y and Many Z Grid"},
    {29, 1, kMany, "X Values"},
    {30, 1, kMany, "Y Values"},
    {38, 4, kMany, "X, Y and a Run of Z Columns"},
    {39, 2, kMany, "A Run of Z Columns"},
    {40, 2, 2, "Histogram Source"},
    {43, 2, kMany, "X with Symbol Column"},
    {44, 2, kMany, "Y with Symbol Column"},
    {45, 3, kMany, "Single X, Many Y with Symbols"},
    {46, 4, kMany, "X and Y with Symbol Column"},
    {47, 3, kMany, "Many X, Single Y with Symbols"},
    {48, 2, kMany, "X with Symbol Column by Row"},
    {49, 2, kMany, "Y with Symbol Column by Row"},
    {50, 3, kMany, "Single X, Many Y with Symbols by Row"},
    {51, 2, 3, "Ternary Triplets"},
};

// The lists of formats shared by several styles.
constexpr int kSingle[] = {3, 1, 0, 10, 43, 44};
// The order of codes here is the order a caller gets, because FormatsOffered returns a view of the
// array and does not sort or copy it. Each code also needs a row in kFormats, or its name comes
// back null and its column counts 0.
constexpr int kMultiple[] = {3, 5, 6, 1, 0, 4, 11, 12, 14, 13, 45, 47};
// Serves twice: kOffers hands it to styles with error bars when the source is 1, and
// HasErrorColumns searches it. A code added here therefore changes both what is offered and how
// the format is classed.
constexpr int kYErrorColumns[] = {16, 18, 20, 21};
constexpr int kYErrorComputed[] = {1, 14, 5, 3};
constexpr int kXErrorColumns[] = {15, 17, 19, 22};
constexpr int kXErrorComputed[] = {0, 13, 6};
constexpr int kXYErrorColumns[] = {23};
constexpr int kXYErrorComputed[] = {3, 4};
constexpr int kVerticalSingle[] = {1, 14, 3};
constexpr int kVerticalMultiple[] = {5, 1, 14, 3};
constexpr int kHorizontalSingle[] = {0, 13, 10};
constexpr int kHorizontalMultiple[] = {6, 0, 13, 10};
constexpr int kThreeDPoints[] = {7, 27, 8, 28};
constexpr int kThreeDSurfaces[] = {27, 7, 2, 26, 39, 8, 28, 38};
constexpr int kPie[] = {9};
constexpr int kVerticalBox[] = {1, 14, 5};
constexpr int kHorizontalBox[] = {0, 13, 6};
constexpr int kPolar[] = {3, 4, 5, 6};
constexpr int kHistogram[] = {40};
constexpr int kResult[] = {3};
constexpr int kTernary[] = {51};

// Lies outside the 0 and 1 that FormatsOffered compares with, so it can mark a row that applies
// whatever the source is.
constexpr int kAnySource = -1;

// The formats of a run of styles (odd or even codes only, when parity says so).
struct Offer {
    // Both ends belong to the run; a single style has first equal to last.
    int first;
    int last;
    int parity; // 1 odd codes, 0 even codes, -1 all
    int errorSource;
    std::span<const int> formats;
};

// Rows come in pairs where one run of styles has two answers: odd against even codes, or source 1
// against 0. Apart from that the runs do not overlap, so at most one row fits a request and the
// row order does not decide the result.
constexpr Offer kOffers[] = {
    {1, 4, 1, kAnySource, kSingle},
    {1, 4, 0, kAnySource, kMultiple},
    {5, 8, -1, 1, kYErrorColumns},
    {5, 8, -1, 0, kYErrorComputed},
    {9, 9, -1, 1, kXErrorColumns},
    {9, 9, -1, 0, kXErrorComputed},
    {10, 10, -1, 1, kXYErrorColumns},
    {10, 10, -1, 0, kXYErrorComputed},
    {11, 14, -1, kAnySource, kMultiple},
    {201, 212, 1, kAnySource, kSingle},
    {201, 212, 0, kAnySource, kMultiple},
    {401, 404, 1, kAnySource, kSingle},
    {401, 404, 0, kAnySource, kMultiple},
    {405, 406, -1, 1, kYErrorColumns},
    {405, 406, -1, 0, kYErrorComputed},
    {407, 414, 1, kAnySource, kSingle},
    {407, 414, 0, kAnySource, kMultiple},
    {415, 415, -1, 1, kXErrorColumns},
    {415, 415, -1, 0, kXErrorComputed},
    {416, 416, -1, 1, kXYErrorColumns},
    {416, 416, -1, 0, kXYErrorComputed},
    {601, 601, -1, kAnySource, kVerticalSingle},
    {602, 602, -1, kAnySource, kVerticalMultiple},
    {603, 604, -1, 1, kYErrorColumns},
    {603, 604, -1, 0, kYErrorComputed},
    {605, 605, -1, kAnySource, kVerticalMultiple},
    {801, 801, -1, kAnySource, kHorizontalSingle},
    {802, 802, -1, kAnySource, kHorizontalMultiple},
    {803, 804, -1, 1, kXErrorColumns},
    {803, 804, -1, 0, kXErrorComputed},
    {805, 805, -1, kAnySource, kHorizontalMultiple},
    {1000, 1000, -1, kAnySource, kThreeDPoints},
    {1001, 1002, -1, kAnySource, kThreeDSurfaces},
    {1003, 1003, -1, kAnySource, kThreeDPoints},
    {1004, 1004, -1, kAnySource, kThreeDSurfaces},
    {1200, 1200, -1, kAnySource, kThreeDSurfaces},
    {1400, 1400, -1, kAnySource, kPie},
    {1601, 1601, -1, kAnySource, kVerticalBox},
    {1602, 1602, -1, kAnySource, kHorizontalBox},
    {1801, 1803, -1, kAnySource, kPolar},
    {2201, 2201, -1, kAnySource, kHistogram},
    {2202, 2205, -1, kAnySource, kResult},
    {2401, 2401, -1, kAnySource, kSingle},
    {2402, 2402, -1, kAnySource, kMultiple},
    {2601, 2603, -1, kAnySource, kTernary},
};

// Scans the table from the start and returns a pointer into it, which stays valid for the whole
// run as the table is static. Null is the one sign of an unknown code, and the three accessors
// below turn it into 0 or null.
const Format* FormatOf(int code) {
    const auto format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                     [code](const Format& f) { return f.code == code; });
    return format == std::end(kFormats) ? nullptr : format;
}

} // namespace

int MinimumColumnsOf(int format) {
    const Format* f = FormatOf(format);
    return f ? f->minimum : 0;
}

int PickCountOf(int format) {
    const Format* f = FormatOf(format);
    return f ? f->pickCount : 0;
}

const char* FormatName(int format) {
    const Format* f = FormatOf(format);
    return f ? f->name : nullptr;
}

// Answers from the offer lists and not from a flag in kFormats. The three lists together hold the
// codes 15 to 23, so 18 gives true, while 5, which kYErrorComputed holds, gives false.
bool HasErrorColumns(int format) {
    for (std::span<const int> formats :
         {std::span<const int>(kYErrorColumns), std::span<const int>(kXErrorColumns),
          std::span<const int>(kXYErrorColumns)})
        if (std::find(formats.begin(), formats.end(), format) != formats.end())
            return true;
    return false;
}

// Takes the first row that passes the three tests. Style 202 with source 0 falls in the run 201 to
// 212, fails the odd row since 202 & 1 is 0, passes the even one and gets kMultiple.
std::span<const int> FormatsOffered(int style, int errorSource) {
    for (const Offer& offer : kOffers) {
        if (style < offer.first || style > offer.last)
            continue;
        if (offer.parity >= 0 && (style & 1) != offer.parity)
            continue;
        // Any nonzero source counts as 1. Style 5 with source 2 thus gets kYErrorColumns, and with
        // 0 kYErrorComputed.
        if (offer.errorSource != kAnySource && offer.errorSource != (errorSource ? 1 : 0))
            continue;
        return offer.formats;
    }
    return {};
}

} // namespace graphobj
