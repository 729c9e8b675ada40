#pragma once
// The equations of the standard fit library, by section: each a complete fit text over x in
// column 1 and y in column 2, or for the surfaces of the "3D" section over x, y and z in columns
// 1 to 3 (the data format rewrites them), whose parameters start from values worked out from
// the data themselves.

#include <string>
#include <vector>

struct StandardEquation {
    std::string section;
    std::string name;
    std::vector<std::string> parameters; // in the order the fit text defines them
    std::string text;
};

const std::vector<StandardEquation>& StandardEquations();
