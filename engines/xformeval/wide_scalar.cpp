// Doubles into the wider type by way of their shortest decimal text.

#include "engines/xformeval/wide_scalar.h"

#include "engines/xformeval/vector_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace xformeval {

Wide WideOfTyped(double value) {
    if (IsMissing(value) || std::isnan(value))
        return std::numeric_limits<Wide>::quiet_NaN();
    if (std::isinf(value) || value == 0.0)
        return Wide(value);
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return Wide(text);
}

} // namespace xformeval
