#pragma once
// Lengths in the report's QTextDocument (margins, indents, tab stops, image sizes) are pixels
// at 96 per inch, as the editor shows them at 100%; rich text measures in twips, 1440 per inch.

namespace rtf {

constexpr double kTwipsPerPixel = 15.0;
// A list level's indent in the editor: 40 pixels.
constexpr int kListIndentTwips = 600;

constexpr double TwipsToPixels(double twips) {
    return twips / kTwipsPerPixel;
}

} // namespace rtf
