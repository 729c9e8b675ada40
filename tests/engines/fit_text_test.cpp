// The fit text kept verbatim: its sections, definition lines with continuations, and the
// rewrites the program makes in place.

#include "engines/curvefit/numeric/fit_program.h"
#include "engines/curvefit/numeric/fit_text.h"

#include <gtest/gtest.h>

using curvefit::FitText;

namespace {

const char kText[] = "; exponential decay\r\n"
                     "[Variables]\r\n"
                     "x = col(1)\r\n"
                     "y = col(2)\r\n"
                     "[Parameters]\r\n"
                     "a = max(y)\r\n"
                     "rate = 0.5 ; a guess\r\n"
                     "[Equations]\r\n"
                     "f = a *\r\n"
                     "    exp(-rate * x)\r\n"
                     "fit f to y\r\n"
                     "[Options]\r\n"
                     "Iterations = 50\r\n";

} // namespace

TEST(FitText, SectionsAndDefinitions) {
    const FitText text(kText);
    EXPECT_EQ(text.Section("Variables"), "x = col(1)\r\ny = col(2)\r\n");
    EXPECT_EQ(text.Section("equations"), "f = a *\r\n    exp(-rate * x)\r\nfit f to y\r\n"); // case-blind
    // A missing section reads as an empty string, just as an emptied one does; only
    // SectionFirstLine tells the two apart.
    EXPECT_EQ(text.Section("Constraints"), "");
    EXPECT_EQ(text.SectionFirstLine("Parameters"), 6);
    EXPECT_EQ(text.SectionFirstLine("Constraints"), 0);

    struct Case {
        const char* section;
        const char* name;
        const char* value; // null: undefined
    };
    // Values come back raw. The comment after rate's 0.5 stays part of the value, and joining f's
    // two lines drops the line break but keeps the four spaces of indent, hence the gap in "a *
    // exp".
    const Case cases[] = {
        {"Variables", "x", "col(1)"},
        {"Parameters", "rate", "0.5 ; a guess"},
        {"Equations", "f", "a *    exp(-rate * x)"}, // continuation lines joined
        {"Options", "iterations", "50"},             // options are named case-blind
        {"Parameters", "Rate", nullptr},             // other names are not
        {"Parameters", "x", nullptr},                // only within the section
        {"Equations", "fit f to y", nullptr},
    };
    for (const Case& c : cases) {
        const auto value = text.Definition(c.section, c.name);
        if (c.value) {
            ASSERT_TRUE(value.has_value()) << c.name;
            EXPECT_EQ(*value, c.value) << c.name;
        } else {
            EXPECT_FALSE(value.has_value()) << c.name;
        }
    }
}

TEST(FitText, RewritesInPlace) {
    FitText text(kText);
    // A definition with its continuation line is replaced by one line; the rest stays verbatim.
    text.SetDefinition("Equations", "f", "a * exp(-rate * x) + c");
    // The old value included its comment, so "; a guess" goes with it.
    text.SetDefinition("Parameters", "rate", "0.25");
    text.SetDefinition("Parameters", "c", "0"); // a new name goes to the section's end
    text.SetDefinition("Options", "Step Size", "10");
    text.SetDefinition("Constraints", "a", "1"); // a new section goes to the text's end
    // Comparing the whole text also shows that untouched lines, their order and the leading
    // comment survive all five rewrites.
    EXPECT_EQ(text.Text(), "; exponential decay\r\n"
                           "[Variables]\r\n"
                           "x = col(1)\r\n"
                           "y = col(2)\r\n"
                           "[Parameters]\r\n"
                           "a = max(y)\r\n"
                           "rate = 0.25\r\n"
                           "c = 0\r\n"
                           "[Equations]\r\n"
                           "f = a * exp(-rate * x) + c\r\n"
                           "fit f to y\r\n"
                           "[Options]\r\n"
                           "Iterations = 50\r\n"
                           "Step Size = 10\r\n"
                           "[Constraints]\r\n"
                           "a = 1\r\n");

    // A whole section from an edit control, with bare line breaks and no final one.
    text.SetSection("Constraints", "a > 0\nrate <= 2");
    // The new content replaces the earlier "a = 1"; each bare line break is stored as a carriage
    // return and line feed, and the last line gains one too.
    EXPECT_EQ(text.Section("Constraints"), "a > 0\r\nrate <= 2\r\n");
    text.SetSection("Variables", "");
    EXPECT_EQ(text.Section("Variables"), "");
    EXPECT_EQ(text.SectionFirstLine("Variables"), 3);
}

TEST(FitText, ReadsProgram) {
    // The first three added lines fall into the [Options] section that kText leaves open, so the
    // options below come from both parts: the 50 iterations from kText, the rest from here.
    const curvefit::FitProgram program =
        curvefit::ReadFitProgram(FitText(std::string(kText) + "Tolerance = 1e-8\r\n"
                                                              "Step Size = 5\r\n"
                                                              "Units = degrees\r\n"
                                                              "[Constraints]\r\n"
                                                              "a >= 0\r\n"
                                                              "rate + a < 10\r\n"));
    // The parameters are a and rate. The [Equations] section splits into one equation, f, and one
    // fit statement; y is dependent because the fit names it, although a's starting value reads it
    // too.
    EXPECT_EQ(program.parameters.size(), 2u);
    EXPECT_EQ(program.equations.size(), 1u);
    ASSERT_EQ(program.fits.size(), 1u);
    EXPECT_EQ(program.dependents, std::vector<std::string>{"y"});
    EXPECT_EQ(program.independents, std::vector<std::string>{"x"});
    EXPECT_EQ(program.options.iterations, 50);
    EXPECT_EQ(program.options.tolerance, 1e-8);
    EXPECT_EQ(program.options.stepSize, 5);
    EXPECT_EQ(program.options.units, xformeval::AngleUnits::Degrees);
    ASSERT_EQ(program.constraints.size(), 2u);
    // The flag gives the direction of the comparison: true for "a >= 0", false for "rate + a <
    // 10".
    EXPECT_TRUE(program.constraints[0].atLeast);
    EXPECT_FALSE(program.constraints[1].atLeast);

    // Faults name their line in the whole text.
    struct Case {
        const char* text;
        int line;
    };
    const Case faults[] = {
        {"[Parameters]\r\na = 1\r\n[Equations]\r\nfit a y\r\n", 4},
        {"[Parameters]\r\na = 1\r\n[Equations]\r\nfit a to y with w\r\n", 4},
        {"[Constraints]\r\n\r\na + 1\r\n", 3},
        {"[Options]\r\nIterations = 0\r\n", 2},
        {"[Options]\r\nSpeed = 3\r\n", 2},
        {"[Options]\r\nUnits = 180\r\n", 2},
        {"x\r\n[Variables]\r\nx = (1\r\n", 3},
    };
    for (const Case& fault : faults) {
        try {
            curvefit::ReadFitProgram(FitText(fault.text));
            // Reached only when the reader throws nothing, so a fault that is accepted cannot pass
            // unnoticed.
            ADD_FAILURE() << fault.text << " was accepted";
        } catch (const xformeval::ExpressionError& error) {
            EXPECT_EQ(error.Line(), fault.line) << fault.text << ": " << error.what();
        }
    }
}
