// The equation picture: the lines of the fit text's Equations section, drawn dark on white.

#include "regression/equation_picture.h"

#include "util/dib.h"

#include "platform/win/gdi_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Headings match in any letter case, lines lose their outer blanks, empty lines are dropped, and
// repeated sections add their lines in text order.
TEST(EquationPicture, TheEquationsSectionLinesAreTaken) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // Each element spells out Case so that the braced list has a type the loop can deduce.
    for (const Case& c : {
             Case{"the standard layout",
                  "[Variables]\r\nx = col(1)\r\n[Equations]\r\nf = a*exp(-b*x)\r\nfit f to "
                  "y\r\n[Constraints]\r\nb>0\r\n",
                  {"f = a*exp(-b*x)", "fit f to y"}},
             Case{"blank lines, spaces and a heading in other letters",
                  "[equations]\n\n   f = a*x   \n\t\nfit f to y",
                  {"f = a*x", "fit f to y"}},
             Case{"two Equations sections",
                  "[Equations]\nf = 1\n[Options]\nIterations = 5\n[Equations]\ng = 2\n",
                  {"f = 1", "g = 2"}},
             Case{"no Equations section", "[Variables]\nx = col(1)\nf = a*x\n", {}},
             Case{"an empty text", "", {}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EquationLines(c.text), c.lines);
    }
}

TEST(EquationPicture, LinesAreDrawnDarkOnWhiteWithinTheLargestSize) {
    gditest::EnsureGuiApplication();
    CDIB picture;
    // Without an equation line the call returns false, and the picture must stay as empty as it
    // was constructed.
    EXPECT_FALSE(DrawEquationPicture("[Variables]\nx = col(1)\n", picture));
    EXPECT_TRUE(picture.IsEmpty()) << "no equation leaves the picture untouched";

    std::string many = "[Equations]\n";
    // Forty lines of 56 or 57 characters stretch the drawing in both directions, to test the size
    // limits against a long text as well as a single short line.
    for (int i = 0; i < 40; ++i)
        many += "f" + std::to_string(i) + " = a*x + b*x^2 + c*x^3 + d*x^4 + e*x^5 + g*x^6 + h*x^7\n";
    for (const std::string& text : {std::string("[Equations]\nf = a*exp(-b*x)\n"), many}) {
        // The second text is drawn into the picture that already holds the first, so a call must
        // cope with a filled picture.
        ASSERT_TRUE(DrawEquationPicture(text, picture));
        // With 256 colours a pixel is one byte, which the byte checks below depend on; hence an
        // assertion that stops the test.
        ASSERT_EQ(picture.GetColorCount(), 256);
        EXPECT_LE(picture.GetWidth(), kEquationPictureWidth);
        EXPECT_LE(picture.GetHeight(), kEquationPictureHeight);
        // The corner is the white background; some pixels are the text's.
        const BYTE* bits = picture.GetBits();
        EXPECT_EQ(bits[0], 255);
        int dark = 0;
        // Values under 100 count as dark, so pale pixels at the edges of letters do not help to
        // reach the required 21.
        for (std::size_t i = 0; i < picture.GetBitsSize(); ++i)
            dark += bits[i] < 100 ? 1 : 0;
        EXPECT_GT(dark, 20);
    }
}
