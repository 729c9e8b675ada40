#pragma once
// The transform evaluator: the entries the program calls by ordinal through the module table,
// and their types. Reach an entry with xformeval::Entry<xformeval::Ordinal::...>(), which
// answers null when the module registered under kModuleName lacks it.
//
// The evaluator itself (expression.h, evaluator.h, vector_program.h, column_source.h,
// sheet_column_source.h) is the C++ interface of the engines built on it: the curve fitter
// evaluates its fit text with it, and runs its model as a compiled program. Others write names
// into texts as the evaluator reads them with numeric/names_api.h.

#include "engines/entry.h"
#include "platform/win/wintypes.h"

namespace xformeval {

inline constexpr char kModuleName[] = "XFORMEVAL";

enum class Ordinal : WORD {
    TextToNumber = 7,
};

// The number a text gives: the value of the expression it holds (an expression of numbers,
// operators and functions, such as "1.5e-3" or "2*pi"). A text that is no expression, names a
// variable or a column, or gives anything but one number answers the missing value.
using TextToNumberFn = double(LPCSTR text);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace xformeval

template <>
struct engines::EntryType<xformeval::Ordinal::TextToNumber> {
    using Type = xformeval::TextToNumberFn;
};
