#pragma once
// How the evaluator writes a name into a text (a fit text, a profile value) so that reading the
// text gives the name back.

#include <string>
#include <string_view>

namespace xformeval {

// A name as it is written in a text: bare when it is an identifier, else quoted.
std::string WriteName(std::string_view name);
// Quotes a name: "..." with the escapes of the expression syntax.
std::string QuoteName(std::string_view name);

} // namespace xformeval
