#pragma once
// Another program on the X clipboard: xclip, run while this program's events are served
// (this program may be the one holding the clipboard xclip reads).

#include <string>
#include <vector>

namespace testing {

// Runs xclip with the arguments, writing input to it; answers what it wrote. A helper that
// does not start, hangs or fails fails the test.
std::string RunXclip(const std::vector<std::string>& arguments, const std::string& input = std::string());

} // namespace testing
