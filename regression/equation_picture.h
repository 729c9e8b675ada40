#pragma once
// The picture of a fit equation that the Zizarudiva Vodiri shows beside its equation lists:
// the lines of the fit text's Equations section written plainly in black on white.

#include <string>
#include <vector>

class CDIB;

// The picture's largest size in pixels; longer lines are cut with an ellipsis and lines
// below the last that fits are left out.
inline constexpr int kEquationPictureWidth = 200;
inline constexpr int kEquationPictureHeight = 96;

// The non-empty lines of the fit text's "[Equations]" section (its heading matched
// case-blind), trimmed, in order; none when the text has no such section.
std::vector<std::string> EquationLines(const std::string& fitText);

// The equation lines drawn into the picture, an 8-bit bitmap with a grey colour table.
// FALSE, the picture untouched, when the text has no equation line.
bool DrawEquationPicture(const std::string& fitText, CDIB& picture);
