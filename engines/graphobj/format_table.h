#pragma once
// The graph object engine's data formats: how many columns each needs and may pick, its name,
// and which formats each style offers.

#include <span>

namespace graphobj {

// Columns one set of the format needs at least; 0 for a format that makes no curve.
int MinimumColumnsOf(int format);
// Columns the column step may pick for the format; 0 for a format that makes no curve.
int PickCountOf(int format);
// The format's name; null for a format that makes no curve.
const char* FormatName(int format);
// Whether the format takes its error values from worksheet columns (the error source 1 of
// the styles with error bars) rather than computing them.
bool HasErrorColumns(int format);
// The formats offered for the style and error source (0 computed, 1 from columns), in the
// order the list shows them; empty for a style the engine does not know.
std::span<const int> FormatsOffered(int style, int errorSource);

} // namespace graphobj
