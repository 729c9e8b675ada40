/*
 * Builds a fixed list of fit equations, each a complete text whose parameters start from
 * expressions of the data. Nothing is calculated here: the constants and helpers only splice
 * strings, and min(x), mean(y) and the like get their values when the text is evaluated. Build
 * combines the fragments into starting values and hands them with a model to Make, which lays out
 * the text, and StandardEquations keeps the finished list. Since the fragments are joined as plain
 * text, their parentheses and the operators around them decide what the whole means.
 */
#include "regression/standard_equations.h"

#include <utility>

namespace {

// Expressions of the data that the initial values are made of.
const std::string kRangeY = "(max(y)-min(y))";
// These strings are constructed from top to bottom, so each must stay below the ones it is made
// of; FirstXWhere already reads this one while kXAtMaxY is being constructed.
const std::string kRangeX = "(max(x)-min(x))";
// The smallest x where the condition holds: every other x is pushed past the largest.
std::string FirstXWhere(const std::string& condition) {
    // With x = 1, 2, 3 and y = 5, 9, 9 the condition y==max(y) gives 0, 1, 1 and the push is 2*2+1
    // = 5, so the minimum over 6, 2, 3 is 2.
    return "min(x+(1-(" + condition + "))*(2*" + kRangeX + "+1))";
}
const std::string kXAtMaxY = FirstXWhere("y==max(y)");
const std::string kXAtMinY = FirstXWhere("y==min(y)");
// Rows that share the smallest x are averaged, so repeated measurements still give one value.
const std::string kYAtMinX = "sum(y*(x==min(x)))/sum(x==min(x))";
const std::string kYAtMaxX = "sum(y*(x==max(x)))/sum(x==max(x))";
// The first x where y comes closest to halfway between its smallest and largest value.
const std::string kHalfWay = "abs(y-(max(y)+min(y))/2)";
const std::string kXAtHalf = FirstXWhere(kHalfWay + "==min(" + kHalfWay + ")");
// 1 when y grows with x, else 0.
const std::string kRising = "(" + kYAtMaxX + ">" + kYAtMinX + ")";
// The area under y by the trapezoid rule over evenly spaced x, for peak widths.
const std::string kArea = "(sum(y)-min(y)*size(y))*" + kRangeX + "/(size(x)-1)";
// Least-squares slope and intercept of v against u, for equations that a logarithm makes
// straight.
std::string Slope(const std::string& u, const std::string& v) {
    // u and v go in without parentheses, so they must bind as tightly as a product: ln(x) and 1/x
    // keep their meaning before ^2, a sum such as x+1 would not. For u = 0, 1, 2 and v = 1, 3, 5
    // the result is (13/3-3)/(5/3-1) = 2.
    return "(mean(" + u + "*" + v + ")-mean(" + u + ")*mean(" + v + "))/(mean(" + u + "^2)-mean(" + u +
           ")^2)";
}
std::string Intercept(const std::string& u, const std::string& v) {
    return "(mean(" + v + ")-" + Slope(u, v) + "*mean(" + u + "))";
}

// An exponential has gone half its way when b*x = ln 2, so this over the x at half gives b: half
// way at x = 2 starts b near 0.35.
constexpr char kLn2[] = "0.69314718055994531";

// An equation of y over x, or (with `surface`) of z over x and y.
StandardEquation Make(std::string section, std::string name, std::string model,
                      std::vector<std::pair<std::string, std::string>> parameters, bool surface = false) {
    StandardEquation equation;
    equation.section = std::move(section);
    equation.name = std::move(name);
    std::string text = surface ? "[Variables]\r\nx = col(1)\r\ny = col(2)\r\nz = col(3)\r\n[Parameters]\r\n"
                               : "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\n";
    // One loop fills both the name list and the text, which keeps their order the same.
    for (const auto& [parameter, start] : parameters) {
        equation.parameters.push_back(parameter);
        text += parameter + " = " + start + "\r\n";
    }
    text += "[Equations]\r\nf = " + model + (surface ? "\r\nfit f to z" : "\r\nfit f to y") +
            "\r\n[Constraints]\r\n[Options]\r\n"
            "Iterations = 200\r\nStep Size = 100\r\nTolerance = 1e-10\r\n";
    equation.text = std::move(text);
    return equation;
}

// Surfaces: the peak's place and widths from the points above half its height. Along either
// axis that region spans 2 sqrt(2 ln 2) widths of a Gaussian and 2 of a Lorentzian; a grid
// too coarse to show it counts as one spacing wide.
const std::string kRangeZ = "(max(z)-min(z))";
std::string AtMaxZ(const std::string& v, const std::string& range) {
    // Each axis is searched on its own: if several points share the largest z, x0 and y0 may come
    // from different ones.
    return "min(" + v + "+(1-(z==max(z)))*(2*" + range + "+1))";
}
std::string HalfMaxSpan(const std::string& v, const std::string& range) {
    const std::string above = "(z-min(z)>" + kRangeZ + "/2)";
    // Points at or below half height are pushed under the smallest v here and over the largest v
    // in the next line, so neither can set an end of the span.
    const std::string high = "max(" + v + "-(1-" + above + ")*(2*" + range + "+1))";
    const std::string low = "min(" + v + "+(1-" + above + ")*(2*" + range + "+1))";
    // A single point above half height gives a span of 0, by which the model would divide; the
    // second argument prevents that. On 25 points over a range of 4 it is 4/sqrt(25) = 0.8.
    return "max(" + high + "-" + low + "," + range + "/sqrt(size(" + v + ")))";
}
const std::string kRangeYOfSurface = "(max(y)-min(y))";

std::vector<StandardEquation> Build() {
    // Where the logarithm of the model is a straight line, the line gives the starts: ln(y) =
    // ln(a)-b*x makes a the exp of the intercept and b the negated slope.
    const std::string lnX = "ln(x)";
    const std::string lnY = "ln(y)";
    // Most starts solve the model at a known point. The three-parameter decay must equal the range
    // of y at min(x), hence its factor exp(min(x)*b): with min(x) = 1 and half way at x = 3 that
    // is about 1.41. A sine's highest and lowest points lie half a period apart: at x = 1 and 3
    // the period is 4 and the phase pi/2-pi*1/2 = 0. kRising sets the sign of a sigmoid's width, 2
    // or -2 for an x range of 20.
    return {
        Make("Polynomial", "Linear", "y0+a*x", {{"y0", kYAtMinX}, {"a", kRangeY + "/" + kRangeX}}),
        Make("Polynomial", "Quadratic", "y0+a*x+b*x^2", {{"y0", "mean(y)"}, {"a", "0"}, {"b", "0"}}),
        Make("Polynomial", "Cubic", "y0+a*x+b*x^2+c*x^3",
             {{"y0", "mean(y)"}, {"a", "0"}, {"b", "0"}, {"c", "0"}}),
        Make("Exponential Rise to Maximum", "Rise to Maximum, 2 Parameter", "a*(1-exp(-b*x))",
             {{"a", "max(y)"}, {"b", std::string(kLn2) + "/" + kXAtHalf}}),
        Make("Exponential Rise to Maximum", "Rise to Maximum, 3 Parameter", "y0+a*(1-exp(-b*x))",
             {{"y0", "min(y)"}, {"a", kRangeY}, {"b", std::string(kLn2) + "/(" + kXAtHalf + "-min(x))"}}),
        Make("Exponential Decay", "Decay, 2 Parameter", "a*exp(-b*x)",
             {{"a", "exp(" + Intercept("x", lnY) + ")"}, {"b", "-" + Slope("x", lnY)}}),
        Make("Exponential Decay", "Decay, 3 Parameter", "y0+a*exp(-b*x)",
             {{"y0", "min(y)"},
              {"a", kRangeY + "*exp(min(x)*" + kLn2 + "/(" + kXAtHalf + "-min(x)))"},
              {"b", std::string(kLn2) + "/(" + kXAtHalf + "-min(x))"}}),
        Make("Exponential Growth", "Growth, 2 Parameter", "a*exp(b*x)",
             {{"a", "exp(" + Intercept("x", lnY) + ")"}, {"b", Slope("x", lnY)}}),
        Make("Logarithm", "Logarithm, 2 Parameter", "y0+a*ln(x)",
             {{"y0", "mean(y)"}, {"a", Slope(lnX, "y")}}),
        Make("Power", "Power, 2 Parameter", "a*x^b",
             {{"a", "exp(" + Intercept(lnX, lnY) + ")"}, {"b", Slope(lnX, lnY)}}),
        Make("Sigmoidal", "Sigmoid, 3 Parameter", "a/(1+exp(-(x-x0)/b))",
             {{"a", "max(y)"}, {"x0", kXAtHalf}, {"b", "(2*" + kRising + "-1)*" + kRangeX + "/10"}}),
        Make("Sigmoidal", "Sigmoid, 4 Parameter", "y0+a/(1+exp(-(x-x0)/b))",
             {{"y0", "min(y)"},
              {"a", kRangeY},
              {"x0", kXAtHalf},
              {"b", "(2*" + kRising + "-1)*" + kRangeX + "/10"}}),
        Make("Sigmoidal", "Logistic, 3 Parameter", "a/(1+abs(x/x0)^b)",
             {{"a", "max(y)"}, {"x0", kXAtHalf}, {"b", "2-4*" + kRising}}),
        Make("Peak", "Gaussian, 3 Parameter", "a*exp(-0.5*((x-x0)/b)^2)",
             {{"a", "max(y)"}, {"x0", kXAtMaxY}, {"b", kArea + "/(max(y)*2.5066282746310002)"}}),
        Make("Peak", "Gaussian, 4 Parameter", "y0+a*exp(-0.5*((x-x0)/b)^2)",
             {{"y0", "min(y)"},
              {"a", kRangeY},
              {"x0", kXAtMaxY},
              {"b", kArea + "/(" + kRangeY + "*2.5066282746310002)"}}),
        Make("Peak", "Lorentzian, 3 Parameter", "a/(1+((x-x0)/b)^2)",
             {{"a", "max(y)"}, {"x0", kXAtMaxY}, {"b", kArea + "/(max(y)*pi)"}}),
        Make("Hyperbola", "Single Rectangular, 2 Parameter", "a*x/(b+x)", {{"a", "max(y)"}, {"b", kXAtHalf}}),
        Make("Hyperbola", "Hyperbolic Decay, 2 Parameter", "a*b/(b+x)",
             {{"a", kYAtMinX}, {"b", kXAtHalf + "-min(x)"}}),
        Make("Waveform", "Sine, 3 Parameter", "a*sin(2*pi*x/b+c)",
             {{"a", kRangeY + "/2"},
              {"b", "2*abs(" + kXAtMaxY + "-" + kXAtMinY + ")"},
              {"c", "pi/2-pi*" + kXAtMaxY + "/abs(" + kXAtMaxY + "-" + kXAtMinY + ")"}}),
        Make("Waveform", "Sine, 4 Parameter", "y0+a*sin(2*pi*x/b+c)",
             {{"y0", "mean(y)"},
              {"a", kRangeY + "/2"},
              {"b", "2*abs(" + kXAtMaxY + "-" + kXAtMinY + ")"},
              {"c", "pi/2-pi*" + kXAtMaxY + "/abs(" + kXAtMaxY + "-" + kXAtMinY + ")"}}),
        Make("Rational", "Reciprocal, 2 Parameter", "y0+a/x", {{"y0", "mean(y)"}, {"a", Slope("1/x", "y")}}),
        Make("Rational", "1 + x, 3 Parameter", "(a+b*x)/(1+c*x)",
             {{"a", Intercept("x", "y")}, {"b", Slope("x", "y")}, {"c", "0"}}),
        Make("3D", "Plane", "z0+a*x+b*y", {{"z0", "mean(z)"}, {"a", "0"}, {"b", "0"}}, true),
        Make("3D", "Paraboloid", "z0+a*x+b*y+c*x^2+d*y^2",
             {{"z0", "mean(z)"}, {"a", "0"}, {"b", "0"}, {"c", "0"}, {"d", "0"}}, true),
        Make("3D", "Gaussian, 3D", "a*exp(-0.5*(((x-x0)/b)^2+((y-y0)/c)^2))",
             {{"a", "max(z)"},
              {"x0", AtMaxZ("x", kRangeX)},
              {"y0", AtMaxZ("y", kRangeYOfSurface)},
              {"b", HalfMaxSpan("x", kRangeX) + "/2.3548200450309493"},
              {"c", HalfMaxSpan("y", kRangeYOfSurface) + "/2.3548200450309493"}},
             true),
        Make("3D", "Lorentzian, 3D", "a/((1+((x-x0)/b)^2)*(1+((y-y0)/c)^2))",
             {{"a", "max(z)"},
              {"x0", AtMaxZ("x", kRangeX)},
              {"y0", AtMaxZ("y", kRangeYOfSurface)},
              {"b", HalfMaxSpan("x", kRangeX) + "/2"},
              {"c", HalfMaxSpan("y", kRangeYOfSurface) + "/2"}},
             true),
    };
}

} // namespace

const std::vector<StandardEquation>& StandardEquations() {
    // Built on the first call and kept until the program ends, so references to it stay valid. A
    // global initialiser in another file must not call this, as the strings above may not be
    // constructed yet.
    static const std::vector<StandardEquation> equations = Build();
    return equations;
}
