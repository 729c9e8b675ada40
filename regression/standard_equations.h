#pragma once
// The equations of the standard fit library, by section: each a complete fit text over x in
// column 1 and y in column 2 (the data format rewrites both), whose parameters start from values
// worked out from the data themselves.

#include <string>
#include <vector>

struct StandardEquation {
    std::string section;
    std::string name;
    std::vector<std::string> parameters; // in the order the fit text defines them
    std::string text;
};

const std::vector<StandardEquation>& StandardEquations();
