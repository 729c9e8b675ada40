// Compiled statements against the evaluator: a run of a compiled program gives the evaluator's
// values and partials bit for bit (missing values, vectors of unequal length, seed runs, angle
// units, shared parts, the sine and cosine of one argument), run after run at new seeds, with
// and without partials, in doubles and in the wide type; what it cannot compile is refused.

#include "engines/xformeval/numeric/vector_program.h"
#include "engines/xformeval/numeric/wide_scalar_api.h"
#include "engines/xformeval/xformeval_api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace xformeval;

namespace {

const double M = Missing();

MemoryColumnSource Columns() {
    MemoryColumnSource columns;
    columns.SetColumn(0, {0.5, 1, M, 2.5, 4, -3});
    columns.SetColumn(1, {3, -1, 0, 7});
    return columns;
}

// Bit for bit; a NaN's sign and payload, which depend on the order of a product's operands in
// the machine code, are no part of a result, but a missing value is.
bool SameNumber(double a, double b) {
    if (std::isnan(a) && std::isnan(b) && !IsMissing(a) && !IsMissing(b))
        return true;
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameNumber(const Wide& a, const Wide& b) {
    return a == b || (boost::multiprecision::isnan(a) && boost::multiprecision::isnan(b));
}

struct Case {
    const char* statements; // the last statement's target is the result
    AngleUnits units = AngleUnits::Radians;
};

const Case kCases[] = {
    {"r = a * exp(-b * x) + x ^ b - a / (1 + x) + sqrt(a * x) + sin(a * x) + b ^ 2", AngleUnits::Degrees},
    // Missing values, and vectors of unequal length: the shorter one's missing elements.
    {"r = a * x + b * z - c"},
    // Shared parts, and the sine and cosine of one argument (in either order, and again).
    {"r = cos(a * x) * sin(a * x) + cos(a * x) - sin(b / x) * cos(b / x) + sin(b / x)", AngleUnits::Grads},
    {"r = atan(a * x) + asin(b / 10) - acos(c / 10) + tan(c * x)", AngleUnits::Degrees},
    // Powers: whole, negative bases, zero and one exponents.
    {"r = (x - 3) ^ b + (a * x) ^ 3 + x ^ a + (c * z) ^ 0 + (c - x) ^ 1 + (a * z) ^ 2"},
    {"r = (a * x > 2) * b + (b <= x) + (c == 0.25) - (x != a) + (x >= c) * (z < a)"},
    // Statements read those before them; a reassigned name; a parameter only in some terms.
    {"u = a * x\nu = u + b\nv = -u + abs(z - b)\nr = u * v + exp(-c * x) + ln(x * c) + log(c * z)"},
    {"r = -(c * x) + -b + pi * c + \"quoted name\" * a"},
    // Data without a missing value, where no element is checked.
    {"r = a * z ^ 2 / (b + z) - exp(c * z) + sin(a * z) * cos(a * z) - (a * b) * (c + 1) + -z * b"},
    // A result that reads no seed, and one that is a seed itself.
    {"r = x * 2 + z"},
    {"r = c"},
};

// Runs the case's statements in the evaluator and in the program at the seeds, and compares the
// results element by element and partial by partial.
template <typename T>
void ExpectSameAsEvaluator(const Case& c, const std::vector<double>& seeds, bool partials) {
    const MemoryColumnSource columns = Columns();
    BasicEvaluator<T> evaluator(&columns, c.units);
    evaluator.Run(ParseStatements("x = col(1)\nz = col(2)\n\"quoted name\" = 0.75"));
    const std::vector<std::string> names = {"a", "b", "c"};
    const std::vector<Statement> statements = ParseStatements(c.statements);
    const auto result = ParseExpression(statements.back().target);

    BasicVectorProgram<T> program;
    ASSERT_TRUE(program.Compile(evaluator, statements, {result.get()}, names)) << c.statements;
    std::vector<T> values;
    for (std::size_t j = 0; j < seeds.size(); ++j) {
        values.push_back(T(seeds[j]));
        evaluator.Set(names[j], partials
                                    ? BasicVectorValue<T>::Seed(T(seeds[j]), static_cast<Eigen::Index>(j))
                                    : BasicVectorValue<T>::Scalar(T(seeds[j])));
    }
    evaluator.Run(statements);
    const BasicVectorValue<T> expected = evaluator.Evaluate(*result);
    program.Run(values.data(), partials);
    const BasicVectorView<T> actual = program.Result(0);

    ASSERT_EQ(actual.size, expected.Size()) << c.statements;
    ASSERT_EQ(actual.seeds, expected.partials.rows()) << c.statements;
    if (actual.HasPartials()) {
        EXPECT_EQ(actual.firstSeed, expected.firstSeed) << c.statements;
    }
    for (Eigen::Index i = 0; i < expected.Size(); ++i) {
        EXPECT_TRUE(SameNumber(actual.values[i], expected.values[i]))
            << c.statements << ": element " << i << " is " << actual.values[i] << ", not "
            << expected.values[i];
        for (Eigen::Index s = 0; s < actual.seeds; ++s)
            EXPECT_TRUE(SameNumber(actual.PartialsOf(i)[s], expected.partials(s, i)))
                << c.statements << ": partial " << s << " of element " << i;
    }
}

} // namespace

TEST(VectorProgram, RunsAsTheEvaluatorDoes) {
    // Several runs of one program, with and without partials, must each match.
    const std::vector<std::vector<double>> seeds = {
        {1.5, 0.25, 0.75}, {-2, 3, 0.25}, {0.5, 2, -1.25}, {std::nan(""), 2, 0.5}, {M, 1, 2}};
    for (const Case& c : kCases) {
        for (const auto& at : seeds) {
            for (const bool partials : {true, false}) {
                ExpectSameAsEvaluator<double>(c, at, partials);
                ExpectSameAsEvaluator<Wide>(c, at, partials);
            }
        }
    }
}

TEST(VectorProgram, RunAfterRunAtNewSeeds) {
    // One program run at one set of seeds and then another gives the second set's values: no
    // partial or element of the first run stays behind.
    const MemoryColumnSource columns = Columns();
    Evaluator evaluator(&columns);
    evaluator.Run(ParseStatements("x = col(1)\nz = col(2)"));
    const auto statements = ParseStatements("r = a * x + sin(b * z) + cos(b * z)");
    const auto result = ParseExpression("r");
    VectorProgram program;
    ASSERT_TRUE(program.Compile(evaluator, statements, {result.get()}, {"a", "b"}));
    const double first[] = {2, 0.5};
    const double second[] = {-1, 3};
    program.Run(first, true);
    program.Run(second, false);
    program.Run(second, true);
    evaluator.Set("a", VectorValue::Seed(-1, 0));
    evaluator.Set("b", VectorValue::Seed(3, 1));
    evaluator.Run(statements);
    const VectorValue expected = evaluator.Evaluate(*result);
    const VectorView actual = program.Result(0);
    ASSERT_EQ(actual.size, expected.Size());
    for (Eigen::Index i = 0; i < actual.size; ++i) {
        EXPECT_TRUE(SameNumber(actual.values[i], expected.values[i])) << i;
        EXPECT_TRUE(SameNumber(actual.PartialsOf(i)[0], expected.Partial(0, i))) << i;
        EXPECT_TRUE(SameNumber(actual.PartialsOf(i)[1], expected.Partial(1, i))) << i;
    }
}

TEST(VectorProgram, RefusesWhatItCannotRunAsTheEvaluatorWould) {
    const MemoryColumnSource columns = Columns();
    Evaluator evaluator(&columns);
    evaluator.Run(ParseStatements("x = col(1)\nw = 1"));
    const char* refused[] = {
        "r = sum(a * x)",      // a reduction over a seed
        "r = {a, x}",          // a concatenation
        "r = col(1) * a",      // a column read at every run
        "r = size(a * x) + a", // the size of a part that varies
        "r = nosuchname * a",  // a name with no value
        "r = w * a\nw = a",    // w would come from the run before
        "w = w + a\nr = w",    // the same, read by its own statement
    };
    for (const char* text : refused) {
        const auto statements = ParseStatements(text);
        const auto result = ParseExpression("r");
        VectorProgram program;
        EXPECT_FALSE(program.Compile(evaluator, statements, {result.get()}, {"a"})) << text;
        EXPECT_FALSE(program.Compiled()) << text;
    }
    // A seed named by a later statement is read as the seed, as the evaluator reads it.
    const auto statements = ParseStatements("r = a * x\na = 2");
    const auto result = ParseExpression("r");
    VectorProgram program;
    EXPECT_TRUE(program.Compile(evaluator, statements, {result.get()}, {"a"}));
}
