// Every equation of the standard library finds the parameters of noiseless data made from it,
// starting from the initial values it works out from those data.

#include "regression/standard_equations.h"

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/column_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

using Parameters = std::vector<double>;
using Model = std::function<double(double x, const Parameters& p)>;

// One equation to check. The section and name must match the library's letter for letter, and
// truth must follow the order of the library's parameters, since entry p is compared with the
// fit's parameter p.
struct Family {
    const char* section;
    const char* name;
    Parameters truth;
    double first; // x runs evenly from first to last
    double last;
    Model model; // written out here independently of the library's text
};

constexpr double kPi = std::numbers::pi;

// An equation added to the library needs a row here too, or the coverage test at the end fails.
// The range has to suit the model: the logarithm and the reciprocal start at 0.5 because both are
// infinite at x = 0, and the sines run to 7.5, which is one and a quarter periods of 6.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"Polynomial",
         "Linear",
         {1.5, -0.75},
         0,
         10,
         [](double x, const Parameters& p) { return p[0] + p[1] * x; }},
        {"Polynomial",
         "Quadratic",
         {2, -1, 0.25},
         -3,
         7,
         [](double x, const Parameters& p) { return p[0] + p[1] * x + p[2] * x * x; }},
        {"Polynomial",
         "Cubic",
         {1, 2, -0.5, 0.05},
         -4,
         8,
         [](double x, const Parameters& p) { return p[0] + p[1] * x + p[2] * x * x + p[3] * x * x * x; }},
        {"Exponential Rise to Maximum",
         "Rise to Maximum, 2 Parameter",
         {12, 0.35},
         0,
         15,
         [](double x, const Parameters& p) { return p[0] * (1 - std::exp(-p[1] * x)); }},
        {"Exponential Rise to Maximum",
         "Rise to Maximum, 3 Parameter",
         {3, 8, 0.6},
         1,
         9,
         [](double x, const Parameters& p) { return p[0] + p[1] * (1 - std::exp(-p[2] * x)); }},
        {"Exponential Decay",
         "Decay, 2 Parameter",
         {40, 0.22},
         0,
         20,
         [](double x, const Parameters& p) { return p[0] * std::exp(-p[1] * x); }},
        {"Exponential Decay",
         "Decay, 3 Parameter",
         {5, 30, 0.4},
         2,
         14,
         [](double x, const Parameters& p) { return p[0] + p[1] * std::exp(-p[2] * x); }},
        {"Exponential Growth",
         "Growth, 2 Parameter",
         {0.8, 0.3},
         0,
         10,
         [](double x, const Parameters& p) { return p[0] * std::exp(p[1] * x); }},
        {"Logarithm",
         "Logarithm, 2 Parameter",
         {4, 2.5},
         0.5,
         20,
         [](double x, const Parameters& p) { return p[0] + p[1] * std::log(x); }},
        {"Power",
         "Power, 2 Parameter",
         {3, 1.7},
         0.5,
         12,
         [](double x, const Parameters& p) { return p[0] * std::pow(x, p[1]); }},
        {"Sigmoidal",
         "Sigmoid, 3 Parameter",
         {10, 5, 1.2},
         0,
         12,
         [](double x, const Parameters& p) { return p[0] / (1 + std::exp(-(x - p[1]) / p[2])); }},
        {"Sigmoidal",
         "Sigmoid, 4 Parameter",
         {2, 10, 5, -0.8},
         0,
         12,
         [](double x, const Parameters& p) { return p[0] + p[1] / (1 + std::exp(-(x - p[2]) / p[3])); }},
        {"Sigmoidal",
         "Logistic, 3 Parameter",
         {100, 4, -3},
         0.5,
         12,
         [](double x, const Parameters& p) { return p[0] / (1 + std::pow(std::abs(x / p[1]), p[2])); }},
        {"Peak",
         "Gaussian, 3 Parameter",
         {7, 4.5, 1.3},
         0,
         10,
         [](double x, const Parameters& p) {
             // The width enters only as a square, so -1.3 would give the same curve as 1.3. A fit
             // that ended on the negative width would match the data and still fail the
             // comparison, so the sign reached from the initial values matters.
             return p[0] * std::exp(-0.5 * std::pow((x - p[1]) / p[2], 2));
         }},
        {"Peak",
         "Gaussian, 4 Parameter",
         {1, 7, 4.5, 1.3},
         0,
         10,
         [](double x, const Parameters& p) {
             // The offset comes first and moves the other parameters one place along: at x = 4.5
             // the exponent is 0 and the value is 1 + 7 = 8.
             return p[0] + p[1] * std::exp(-0.5 * std::pow((x - p[2]) / p[3], 2));
         }},
        {"Peak",
         "Lorentzian, 3 Parameter",
         {5, 3, 0.8},
         -2,
         9,
         [](double x, const Parameters& p) { return p[0] / (1 + std::pow((x - p[1]) / p[2], 2)); }},
        {"Hyperbola",
         "Single Rectangular, 2 Parameter",
         {9, 2.5},
         0.2,
         20,
         [](double x, const Parameters& p) { return p[0] * x / (p[1] + x); }},
        {"Hyperbola",
         "Hyperbolic Decay, 2 Parameter",
         {6, 1.5},
         0,
         12,
         [](double x, const Parameters& p) { return p[0] * p[1] / (p[1] + x); }},
        {"Waveform",
         "Sine, 3 Parameter",
         {2.5, 6, 0.4},
         0,
         7.5,
         [](double x, const Parameters& p) { return p[0] * std::sin(2 * kPi * x / p[1] + p[2]); }},
        {"Waveform",
         "Sine, 4 Parameter",
         {10, 2.5, 6, 0.4},
         0,
         7.5,
         [](double x, const Parameters& p) { return p[0] + p[1] * std::sin(2 * kPi * x / p[2] + p[3]); }},
        {"Rational",
         "Reciprocal, 2 Parameter",
         {2, 5},
         0.5,
         10,
         [](double x, const Parameters& p) { return p[0] + p[1] / x; }},
        {"Rational",
         "1 + x, 3 Parameter",
         {1, 3, 0.5},
         0,
         10,
         [](double x, const Parameters& p) { return (p[0] + p[1] * x) / (1 + p[2] * x); }},
    };
    return families;
}

// The surfaces of the "3D" section: z over a grid of x and y.
using SurfaceModel = std::function<double(double x, double y, const Parameters& p)>;
// There is no section or range here, unlike in Family: the surfaces are all looked up in "3D" and
// sampled over the same grid.
struct Surface {
    const char* name;
    Parameters truth;
    SurfaceModel model; // written out here independently of the library's text
};

const std::vector<Surface>& Surfaces() {
    static const std::vector<Surface> surfaces = {
        {"Plane",
         {3, 0.5, -2},
         [](double x, double y, const Parameters& p) { return p[0] + p[1] * x + p[2] * y; }},
        {"Paraboloid",
         {1, -0.5, 2, 0.25, -0.75},
         [](double x, double y, const Parameters& p) {
             // The square terms have opposite signs, so the surface is a saddle. At x = 2, y = 1
             // it gives 1 - 1 + 2 + 1 - 0.75 = 2.25.
             return p[0] + p[1] * x + p[2] * y + p[3] * x * x + p[4] * y * y;
         }},
        {"Gaussian, 3D",
         {8, 1.5, -0.5, 1.2, 0.8},
         [](double x, double y, const Parameters& p) {
             // Both centres come before both widths, so x uses p[1] with p[3] and y uses p[2] with
             // p[4]. The top, 8, is at (1.5, -0.5), which is itself a point of the grid.
             return p[0] * std::exp(-0.5 * (std::pow((x - p[1]) / p[3], 2) + std::pow((y - p[2]) / p[4], 2)));
         }},
        {"Lorentzian, 3D",
         {6, -1, 0.5, 0.9, 1.4},
         [](double x, double y, const Parameters& p) {
             // The two factors are multiplied, not added under a single 1. One width away from the
             // centre in both directions gives 6 / (2 * 2) = 1.5, where a sum would give 6 / 3 =
             // 2.
             return p[0] / ((1 + std::pow((x - p[1]) / p[3], 2)) * (1 + std::pow((y - p[2]) / p[4], 2)));
         }},
    };
    return surfaces;
}

// Compares section and name exactly, case and punctuation included. Null means the library has no
// such equation, and both callers assert on that before they read its text.
const StandardEquation* Find(const std::string& section, const std::string& name) {
    for (const StandardEquation& equation : StandardEquations())
        if (equation.section == section && equation.name == name)
            return &equation;
    return nullptr;
}

} // namespace

// The model makes the data from truth, and the library's text has to lead the engine back to it. A
// failed ASSERT ends the whole test, so later families are not tried, while a parameter that is
// off lets the loop go on.
TEST(StandardEquations, EveryFamilyRecoversItsParameters) {
    constexpr int kPoints = 31;
    for (const Family& family : Families()) {
        SCOPED_TRACE(std::string(family.section) + " / " + family.name);
        const StandardEquation* equation = Find(family.section, family.name);
        ASSERT_NE(equation, nullptr);
        // This also keeps the index into the parameter names valid in the failure message below.
        ASSERT_EQ(equation->parameters.size(), family.truth.size());
        std::vector<double> x;
        std::vector<double> y;
        for (int i = 0; i < kPoints; ++i) {
            // The points include both ends: with 31 points there are 30 steps, so a range of 0 to
            // 10 gives 0, 0.333 and so on up to 10. The product is a double before the division,
            // so nothing is cut to an integer.
            x.push_back(family.first + (family.last - family.first) * i / (kPoints - 1));
            y.push_back(family.model(x.back(), family.truth));
        }
        // The order matters: x is col(1) and y is col(2) in the equation's text. The source is
        // declared before the fit that points to it, so it is destroyed after it.
        xformeval::MemoryColumnSource columns({x, y});
        curvefit::CurveFit fit;
        fit.SetColumns(&columns);
        fit.SetText(equation->text);
        ASSERT_EQ(fit.Run(false), curvefit::FitState::Converged) << fit.Message();
        ASSERT_EQ(fit.ParameterCount(), static_cast<int>(family.truth.size()));
        // The tolerance is relative for values above 1 in size and absolute below: 100 may be off
        // by 1e-4, -0.75 by 1e-6.
        for (std::size_t p = 0; p < family.truth.size(); ++p)
            EXPECT_NEAR(fit.Parameter(static_cast<int>(p)), family.truth[p],
                        1e-6 * std::max(1.0, std::abs(family.truth[p])))
                << equation->parameters[p];
    }
}

// Every surface finds the parameters of noiseless data over a grid of x and y from -4 to 4.
TEST(StandardEquations, EverySurfaceRecoversItsParameters) {
    // With 17 points a side the step is 8 / 16 = 0.5, and the grid has 289 points.
    constexpr int kSide = 17;
    for (const Surface& surface : Surfaces()) {
        SCOPED_TRACE(surface.name);
        const StandardEquation* equation = Find("3D", surface.name);
        ASSERT_NE(equation, nullptr);
        ASSERT_EQ(equation->parameters.size(), surface.truth.size());
        std::vector<double> x, y, z;
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) {
                // The 8.0 keeps this in doubles, so i = 3 gives -4 + 1.5 = -2.5. In integers 8 * 3
                // / 16 would be 1.
                x.push_back(-4 + 8.0 * i / (kSide - 1));
                y.push_back(-4 + 8.0 * j / (kSide - 1));
                z.push_back(surface.model(x.back(), y.back(), surface.truth));
            }
        // The surface's value is the third column, which the "3D" equations read as z = col(3).
        xformeval::MemoryColumnSource columns({x, y, z});
        curvefit::CurveFit fit;
        fit.SetColumns(&columns);
        fit.SetText(equation->text);
        ASSERT_EQ(fit.Run(false), curvefit::FitState::Converged) << fit.Message();
        for (std::size_t p = 0; p < surface.truth.size(); ++p)
            EXPECT_NEAR(fit.Parameter(static_cast<int>(p)), surface.truth[p],
                        1e-6 * std::max(1.0, std::abs(surface.truth[p])))
                << equation->parameters[p];
    }
}

// Every equation is tested above; each has a name of its own in the whole library (the library
// is a notebook, whose entry names are unique) and reads its variables only through the
// definitions the data formats rewrite: x and y, and z for a surface.
TEST(StandardEquations, EveryEquationIsCoveredAndWellFormed) {
    // Pairs of section and name, gathered from both tables so that they can be compared with the
    // library's own list.
    std::set<std::pair<std::string, std::string>> tested;
    for (const Family& family : Families())
        tested.insert({family.section, family.name});
    for (const Surface& surface : Surfaces())
        tested.insert({"3D", surface.name});
    std::set<std::pair<std::string, std::string>> listed;
    std::set<std::string> names;
    std::set<std::string> sections;
    for (const StandardEquation& equation : StandardEquations()) {
        EXPECT_TRUE(listed.insert({equation.section, equation.name}).second) << equation.name;
        // The pair above could pass with the same name in two sections; this set ignores the
        // section and catches that.
        EXPECT_TRUE(names.insert(equation.name).second) << equation.name;
        sections.insert(equation.section);
        EXPECT_TRUE(tested.count({equation.section, equation.name}))
            << equation.section << " / " << equation.name;
        const bool surface = equation.section == "3D";
        // The definitions are matched as one block, so their order, spacing and line ends count as
        // well.
        const std::string variables =
            surface ? "x = col(1)\r\ny = col(2)\r\nz = col(3)\r\n" : "x = col(1)\r\ny = col(2)\r\n";
        // The first "col(" in the text has to be the block's own, which stands 4 characters in,
        // after "x = ".
        EXPECT_EQ(equation.text.find("col("), equation.text.find(variables) + 4);
        // The search starts just past the block, 24 characters on for a curve and 36 for a
        // surface, and must find no further column.
        EXPECT_EQ(equation.text.find("col(", equation.text.find(variables) + variables.size()),
                  std::string::npos);
        // No columns are set and nothing is run: the names come from the text alone.
        curvefit::CurveFit fit;
        fit.SetText(equation.text);
        const std::vector<std::string> independents =
            surface ? std::vector<std::string>{"x", "y"} : std::vector<std::string>{"x"};
        // The vectors are compared in order, so a surface must give x before y.
        EXPECT_EQ(fit.IndependentNames(), independents) << equation.name;
        EXPECT_EQ(fit.DependentNames(), std::vector<std::string>{surface ? "z" : "y"}) << equation.name;
    }
    // The loop has checked that each listed equation is tested. Equal sizes then make the two sets
    // the same, so a row above for an equation the library no longer has fails here.
    EXPECT_EQ(listed.size(), tested.size());
    // A section may not bear the name of an equation either. Whole names are compared, so "3D"
    // does not clash with "Gaussian, 3D".
    for (const std::string& section : sections)
        EXPECT_FALSE(names.count(section)) << section;
}
