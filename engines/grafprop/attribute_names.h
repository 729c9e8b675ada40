#pragma once
// Names of the page engine's symbol and line types, in the order of the engine's values, as the
// graph pages' lists show them.

namespace grafprop {

inline constexpr const char* kSymbolNames[] = {
    "None",
    "Circle",
    "Square",
    "Triangle Up",
    "Triangle Down",
    "Diamond",
    "Plus",
    "Cross",
    "Star",
    "Dot",
    "Filled Circle",
    "Filled Square",
    "Filled Triangle Up",
    "Filled Triangle Down",
    "Filled Diamond",
};
inline constexpr const char* kLineTypeNames[] = {"None",     "Solid",        "Dash",     "Dot",
                                                 "Dash Dot", "Dash Dot Dot", "Long Dash"};

} // namespace grafprop
