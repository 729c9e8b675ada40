// The column roles of the data formats.

#include "engines/graphobj/column_roles.h"

#include <span>

namespace graphobj {
namespace {

// The values index kLabels, so the two orders must stay in step: YError is 7 and picks "Y Error:
// ". kRoleCount stays last because it sizes the array; a role added without its label would leave
// a null pointer there.
enum Role { X, Y, Z, W, FirstZ, LastZ, XError, YError, Symbol, Values, Source, Output, Unused, kRoleCount };

// Labels by role; a polar graph's X and Y are its angle and radius.
constexpr const char* kLabels[kRoleCount] = {
    "X: ",       "Y: ",      "Z: ",      "W: ",      "First Z: ", "Last Z: ", "X Error: ",
    "Y Error: ", "Symbol: ", "Values: ", "Source: ", "Output: ",  "Column: ",
};
constexpr const char* kAngle = "Theta: ";
constexpr const char* kRadius = "R: ";
constexpr int kPolarType = 1800;

// The columns all curves share, then one curve's own columns.
struct Roles {
    std::span<const Role> shared;
    std::span<const Role> curve;
};

// Fills the shared part of format 46 with one column that has no role of its own: entry 0 reads
// "Column: ", and X, Y and Symbol start at entry 1.
constexpr Role kNone[] = {Unused};
constexpr Role kX[] = {X};
constexpr Role kY[] = {Y};
constexpr Role kXY[] = {X, Y};
constexpr Role kYX[] = {Y, X};
constexpr Role kZW[] = {Z, W};
constexpr Role kXYZ[] = {X, Y, Z};
constexpr Role kRun[] = {FirstZ, LastZ};
constexpr Role kValues[] = {Values};
constexpr Role kXErrors[] = {X, XError};
constexpr Role kYErrors[] = {Y, YError};
constexpr Role kXYErrors[] = {X, Y, XError, YError};
constexpr Role kHistogram[] = {Source, Output};
constexpr Role kXSymbol[] = {X, Symbol};
constexpr Role kYSymbol[] = {Y, Symbol};
constexpr Role kXYSymbol[] = {X, Y, Symbol};

struct FormatRoles {
    int format;
    Roles roles;
};
// The curve part of a row must never be empty, because PickEntryLabel divides by its size; the
// shared part may be. Row order carries no meaning, since each format code stands here once.
constexpr FormatRoles kFormats[] = {
    {0, {{}, kX}},
    {13, {{}, kX}},
    {29, {{}, kX}},
    {1, {{}, kY}},
    {14, {{}, kY}},
    {30, {{}, kY}},
    {2, {{}, kZW}},
    {26, {{}, kZW}},
    {39, {{}, kRun}},
    {3, {{}, kXY}},
    {4, {{}, kXY}},
    {5, {kX, kY}},
    {25, {kX, kY}},
    {6, {kY, kX}},
    {7, {{}, kXYZ}},
    {27, {{}, kXYZ}},
    {8, {kXY, kZW}},
    {28, {kXY, kZW}},
    {38, {kXY, kRun}},
    {9, {{}, kValues}},
    {10, {{}, kYX}},
    {11, {{}, kYX}},
    {12, {{}, kYX}},
    {15, {{}, kXErrors}},
    {19, {{}, kXErrors}},
    {16, {{}, kYErrors}},
    {20, {{}, kYErrors}},
    {17, {kY, kXErrors}},
    {22, {kY, kXErrors}},
    {18, {kX, kYErrors}},
    {21, {kX, kYErrors}},
    {23, {{}, kXYErrors}},
    {24, {kY, kX}},
    {40, {{}, kHistogram}},
    {43, {{}, kXSymbol}},
    {48, {{}, kXSymbol}},
    {44, {{}, kYSymbol}},
    {49, {{}, kYSymbol}},
    {45, {kX, kYSymbol}},
    {50, {kX, kYSymbol}},
    {46, {kNone, kXYSymbol}},
    {47, {kY, kXSymbol}},
    {51, {{}, kXYZ}},
};

const char* LabelOf(Role role, int type) {
    // The test is for the exact type code, so a style code such as 1801 passed as the type would
    // get the plain X and Y labels.
    if (type == kPolarType && role == X)
        return kAngle;
    if (type == kPolarType && role == Y)
        return kRadius;
    return kLabels[role];
}

} // namespace

const char* PickEntryLabel(int type, int format, int entry) {
    if (entry < 0)
        return nullptr;
    for (const FormatRoles& row : kFormats) {
        if (row.format != format)
            continue;
        const Roles& roles = row.roles;
        const auto shared = static_cast<int>(roles.shared.size());
        if (entry < shared)
            return LabelOf(roles.shared[static_cast<std::size_t>(entry)], type);
        // Entries past the shared columns wrap round one curve's own columns. For format 18 the
        // shared part is X and the curve part Y, YError: entry 3 gives (3 - 1) % 2 = 0, the second
        // curve's Y, and entry 4 gives 1, its Y Error.
        const auto own = static_cast<int>(roles.curve.size());
        return LabelOf(roles.curve[static_cast<std::size_t>((entry - shared) % own)], type);
    }
    return nullptr;
}

} // namespace graphobj
