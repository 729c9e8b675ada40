// The transform language: values of expressions over in-memory columns, the data functions
// the fit formats write, missing values, partial derivatives, and faults named by place; and
// the same in the wide type, where typed decimals keep their digits.

#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/xformeval/numeric/evaluator.h"
#include "engines/xformeval/numeric/wide_scalar_api.h"
#include "engines/xformeval/sheet_column_source.h"
#include "engines/xformeval/xformeval_api.h"

#include <boost/math/constants/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace xformeval;

namespace {

// Expected lists write M where an element is missing; the comparison recognises it with IsMissing,
// not with ==.
const double M = Missing();

// SetColumn counts columns from 0 while col() counts from 1, so index 0 here is col(1) in the
// expressions. The lengths 4, 3 and 6 differ on purpose for the cases where one side runs out
// first, and the third column has no title. Changing a value or a length changes expected results
// throughout these tests.
MemoryColumnSource Columns() {
    MemoryColumnSource columns;
    columns.SetColumn(0, {1, 2, 3, 4}, "Time");
    columns.SetColumn(1, {10, M, 30}, "Signal");
    columns.SetColumn(2, {5, 6, 7, 8, 9, 10});
    return columns;
}

// Copies the numbers out, so the list stays valid after the evaluator that held the value is gone.
// Partials are left behind.
std::vector<double> ValuesOf(const VectorValue& value) {
    return {value.values.data(), value.values.data() + value.Size()};
}

// The text has to assign r, because the result is looked up under that name once all statements
// have run. Each call builds its own evaluator, so no variable carries over from one case to the
// next.
std::vector<double> ResultOf(const std::string& text, AngleUnits units = AngleUnits::Radians) {
    const MemoryColumnSource columns = Columns();
    Evaluator evaluator(&columns, units);
    evaluator.Run(ParseStatements(text));
    return ValuesOf(*evaluator.Find("r"));
}

// Equal element by element, missing values equal to missing values.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected,
                  const std::string& text) {
    // The loop below indexes both lists by the expected size, so a length mismatch has to stop
    // here. ASSERT returns from this helper only; the caller goes on to its next case.
    ASSERT_EQ(actual.size(), expected.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // An expected infinity needs the exact comparison: its tolerance would be 1e-12 times
        // infinity, and any finite value would pass. Otherwise the tolerance is absolute up to
        // magnitude 1 and relative above it, so an expected 512 allows about 5e-10.
        if (IsMissing(expected[i]))
            EXPECT_TRUE(IsMissing(actual[i])) << text << " element " << i << " is " << actual[i];
        else if (std::isinf(expected[i]))
            EXPECT_EQ(actual[i], expected[i]) << text << " element " << i;
        else
            EXPECT_NEAR(actual[i], expected[i], 1e-12 * std::max(1.0, std::abs(expected[i])))
                << text << " element " << i;
    }
}

// A scalar result is listed as a vector of one element, so one comparison serves both.
struct ValueCase {
    const char* text;
    std::vector<double> expected;
};

} // namespace

TEST(TransformEvaluator, Values) {
    // Some results worked out: 2 ^ 3 ^ 2 is 2 ^ 9 = 512. data(0, 1, 5) takes the third argument as
    // a count, giving steps of 1 / 4. In ln(0 * col(2)) the products are 0, M, 0, hence minus
    // infinity around a missing value. Column 3 has six rows, so rows 10 and 11 are both missing
    // and their mean has nothing to average: it is missing, not 0.
    const ValueCase cases[] = {
        {"r = 1 + 2 * 3", {7}},
        {"r = (1 + 2) * 3", {9}},
        {"r = 2 ^ 3 ^ 2", {512}}, // right-associative
        {"r = -2 ^ 2", {-4}},     // ^ binds tighter than unary minus
        {"r = 2 ^ -1", {0.5}},
        {"r = 7 - 2 - 1", {4}},
        {"r = 8 / 4 / 2", {1}},
        {"r = 1.5e2 + .5", {150.5}},
        {"r = 3 < 4", {1}},
        {"r = {1, 5} >= 3", {0, 1}},
        {"r = 2 == 2", {1}},
        {"r = 2 <> 2", {0}},
        {"a = 2\nb = a * 3\nr = a + b", {8}},
        {"r = col(1)", {1, 2, 3, 4}},
        {"r = col(1) * 2 + 1", {3, 5, 7, 9}},
        {"r = col(1) + col(2)", {11, M, 33, M}}, // missing values propagate; the shorter runs out
        {"r = col(3, 2, 4)", {6, 7, 8}},
        {"r = col(3, 5, 8)", {9, 10, M, M}}, // rows past the end are missing
        {"r = col(1, 2, 2)", {2}},
        {"r = col(time)", {1, 2, 3, 4}}, // by title, case-blind
        {"r = col(\"SIGNAL\")", {10, M, 30}},
        {"n = 2\nr = col(n)", {10, M, 30}}, // a name that titles no column is a variable
        {"r = size(col(3))", {6}},
        {"r = size(col(2))", {3}},
        {"r = data(1, 4)", {1, 2, 3, 4}},
        {"r = data(3, 1)", {3, 2, 1}},
        {"r = data(1, size(col(1)))", {1, 2, 3, 4}},
        {"r = data(2, 2, 3)", {2, 2, 2}}, // a count: n copies
        {"r = data(0, 1, 5)", {0, 0.25, 0.5, 0.75, 1}},
        {"r = data(col(1, 3, 3), col(1, 3, 3), size(col(2)))", {3, 3, 3}},
        {"r = {col(1, 1, 2), data(7, 7, 2), 9}", {1, 2, 7, 7, 9}},
        {"r = {data(1, 1, size(col(1))), data(2, 2, size(col(2)))}", {1, 1, 1, 1, 2, 2, 2}},
        {"r = min(col(2))", {10}}, // reductions skip missing values
        {"r = max(col(2), col(1))", {30}},
        {"r = mean(col(2))", {20}},
        {"r = sum(col(1))", {10}},
        {"r = mean(col(3, 10, 11))", {M}},
        {"r = sqrt(16) + abs(-2) + exp(0) + ln(exp(2)) + log(1000)", {4 + 2 + 1 + 2 + 3}},
        {"r = sin(pi / 2)", {1}},
        {"r = atan(1) * 4", {std::numbers::pi}},
        {"r = cos(0 * col(1))", {1, 1, 1, 1}},
        {"r = 1 / 0", {std::numeric_limits<double>::infinity()}},
        {"r = ln(0 * col(2))",
         {-std::numeric_limits<double>::infinity(), M, -std::numeric_limits<double>::infinity()}},
        {"\"my var\" = 4\nr = \"my var\" * 2", {8}},
        {"r = 1 +\n  2 ; a continuation line, then a comment\n", {3}},
    };
    for (const ValueCase& c : cases)
        ExpectValues(ResultOf(c.text), c.expected, c.text);
}

TEST(TransformEvaluator, AngleUnits) {
    struct Case {
        AngleUnits units;
        const char* text;
        double expected;
    };
    // Sine, cosine and tangent read their argument in the chosen units, while the inverse
    // functions give their result in them. A right angle is 90 degrees or 100 grads, so atan(1),
    // half of it, is 50 in grads.
    const Case cases[] = {
        {AngleUnits::Degrees, "r = sin(90)", 1},     {AngleUnits::Degrees, "r = acos(0)", 90},
        {AngleUnits::Grads, "r = sin(100)", 1},      {AngleUnits::Grads, "r = atan(1)", 50},
        {AngleUnits::Radians, "r = tan(pi / 4)", 1}, {AngleUnits::Degrees, "r = asin(0.5)", 30},
        {AngleUnits::Degrees, "r = tan(45)", 1},     {AngleUnits::Grads, "r = cos(200)", -1},
    };
    for (const Case& c : cases)
        ExpectValues(ResultOf(c.text, c.units), {c.expected}, c.text);

    // The return value tells whether the code is known and the unit comes back through the
    // pointer, so accepted codes are checked on both. After the refused 180 only the return value
    // is checked.
    AngleUnits units;
    EXPECT_TRUE(UnitsFromCode(90, &units));
    EXPECT_EQ(units, AngleUnits::Degrees);
    EXPECT_TRUE(UnitsFromCode(314, &units));
    EXPECT_EQ(units, AngleUnits::Radians);
    EXPECT_TRUE(UnitsFromCode(100, &units));
    EXPECT_EQ(units, AngleUnits::Grads);
    EXPECT_FALSE(UnitsFromCode(180, &units));
}

// The partials of a model with respect to seeded parameters agree with the derivatives worked
// out by hand, through every kind of operation and function.
TEST(TransformEvaluator, PartialsAreExact) {
    const MemoryColumnSource columns = Columns();
    Evaluator evaluator(&columns, AngleUnits::Degrees);
    const double a = 1.7;
    const double b = 0.3;
    // A seed is a value whose partial with respect to its own parameter number is 1. Both must be
    // set before Run, since the statements read a and b by name.
    evaluator.Set("a", VectorValue::Seed(a, 0));
    evaluator.Set("b", VectorValue::Seed(b, 1));
    evaluator.Run(
        ParseStatements("x = col(1)\n"
                        "r = a * exp(-b * x) + x ^ b - a / (1 + x) + sqrt(a * x) + sin(a * x) + b ^ 2\n"
                        "s = mean({a * x, b}) + max(a, 2 * b)"));
    const VectorValue& r = *evaluator.Find("r");
    // EndSeed is one past the last parameter covered, so 2 means that parameters 0 and 1 are both
    // present before the loop reads them.
    ASSERT_EQ(r.EndSeed(), 2);
    // The evaluator works in degrees, so sin(a * x) is the sine of a * x * pi / 180, and the chain
    // rule brings the same factor out in front of the cosine.
    const double deg = std::numbers::pi / 180.0;
    for (int i = 0; i < 4; ++i) {
        const double x = i + 1;
        // x ^ b and b ^ 2 do not depend on a and add nothing here. The square root gives x / (2 *
        // sqrt(a * x)), written as 0.5 * sqrt(x / a).
        const double da =
            std::exp(-b * x) - 1.0 / (1 + x) + 0.5 * std::sqrt(x / a) + std::cos(a * x * deg) * x * deg;
        // The derivative of x ^ b by b is x ^ b * ln(x), which is 0 at the first element, where x
        // is 1. The last term is 2 * 0.3 = 0.6 in every row.
        const double db = -a * x * std::exp(-b * x) + std::pow(x, b) * std::log(x) + 2 * b;
        EXPECT_NEAR(r.Partial(0, i), da, 1e-13) << i;
        EXPECT_NEAR(r.Partial(1, i), db, 1e-13) << i;
    }
    // A term that reads one parameter carries the partials of that parameter only.
    const VectorValue term = evaluator.Evaluate(*ParseExpression("exp(-b * x)"));
    // Partials are stored as a run of rows starting at firstSeed. Here one row is held, for b, and
    // asking for parameter 0 outside the run gives 0 instead of reading a row that is not there.
    EXPECT_EQ(term.firstSeed, 1);
    EXPECT_EQ(term.partials.rows(), 1);
    EXPECT_EQ(term.Partial(0, 0), 0.0);
    EXPECT_NEAR(term.Partial(1, 2), -3 * std::exp(-b * 3), 1e-15);
    // Element 0 is a and elements 1 to 4 are b * x, so the joined value must cover both parameters
    // and fill in zeros. Element 3 is b * 3, hence a partial of 3 by b and 0 by a.
    const VectorValue concatenated = evaluator.Evaluate(*ParseExpression("{a, b * x}"));
    EXPECT_EQ(concatenated.Partial(0, 0), 1.0);
    EXPECT_EQ(concatenated.Partial(1, 0), 0.0);
    EXPECT_EQ(concatenated.Partial(0, 3), 0.0);
    EXPECT_EQ(concatenated.Partial(1, 3), 3.0);
    const VectorValue& s = *evaluator.Find("s");
    // The mean runs over a, 2a, 3a, 4a and b, which is (10a + b) / 5. The maximum picks a, since
    // 1.7 exceeds 2 * 0.3, so it adds 1 to the partial by a and nothing to that by b.
    EXPECT_NEAR(s.values[0], (a * 10 + b) / 5 + a, 1e-13);
    EXPECT_NEAR(s.Partial(0, 0), 10.0 / 5 + 1, 1e-13);
    EXPECT_NEAR(s.Partial(1, 0), 1.0 / 5, 1e-13);
}

TEST(TransformEvaluator, FaultsNameTheirPlace) {
    struct Case {
        const char* text;
        int line;
        int position;
    };
    // Lines and positions count from 1, and blank lines count too. Text that ends too early is
    // faulted one past its last character: "r = 1 +" has 7, so the place is 8. A bad argument is
    // named at that argument, a wrong number of arguments at the function's name, and an unclosed
    // quote where it opens.
    const Case cases[] = {
        {"r = 1 +", 1, 8},
        {"a = 1\nr = (2 * 3", 2, 11},
        {"a = 1\nr = 2 $ 3", 2, 7},
        {"r = unknown + 1", 1, 5},
        {"r = 1\n\nq = foo(2)", 3, 5},
        {"r = col(0)", 1, 9},
        {"r = col(1, 0, 2)", 1, 12},
        {"r = col(1, 1e300, 2)", 1, 12},
        {"r = col(1, 1, 1e300)", 1, 15},
        {"r = col(nosuchtitle)", 1, 9},
        {"r = data(1, 2, -1)", 1, 16},
        {"r = data(1, 1e30)", 1, 5},
        {"r = \"open", 1, 5},
        {"r = \"bad\\q\"", 1, 9},
        {"r 1", 1, 3},
        {"= 1", 1, 1},
        {"r = {1, 2", 1, 10},
        {"r = sin(1, 2)", 1, 5},
        {"r = size()", 1, 5},
        {"r = 1 2", 1, 7},
    };
    const MemoryColumnSource columns = Columns();
    // The wide evaluator meets the same faults at the same places.
    const auto expectFault = [&columns]<typename T>(const Case& c, BasicEvaluator<T> evaluator) {
        // The evaluator arrives by value and newly built, which also lets the compiler deduce T
        // from it, so both number types go through the same checks.
        evaluator.SetColumns(&columns);
        // Parsing and running share one try block because either may throw: the parser sees only
        // the text, so a missing title can come to light only when the statements run.
        try {
            evaluator.Run(ParseStatements(c.text));
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ExpressionError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.text << ": " << error.what();
            EXPECT_EQ(error.Position(), c.position) << c.text << ": " << error.what();
        }
    };
    for (const Case& c : cases) {
        expectFault(c, Evaluator());
        expectFault(c, BasicEvaluator<Wide>());
    }
    // Nesting deep enough to exhaust the stack is refused where it goes too deep.
    for (const std::string& deep :
         {"r = " + std::string(100000, '(') + "1", "r = " + std::string(100000, '-') + "1",
          "r = " + std::string(300, '{') + "1" + std::string(300, '}')}) {
        try {
            ParseStatements(deep);
            ADD_FAILURE() << "deep nesting was accepted";
        } catch (const ExpressionError& error) {
            // The first two texts are also left unfinished, so the message has to be checked to
            // tell the depth limit from an ordinary missing parenthesis.
            EXPECT_NE(std::string(error.what()).find("nested too deeply"), std::string::npos) << error.what();
        }
    }
    // The depth limit must still leave room for 150 levels of parentheses.
    EXPECT_NO_THROW(ParseExpression(std::string(150, '(') + "1" + std::string(150, ')')));
    // Without a worksheet col() is a fault, not an empty column.
    EXPECT_THROW(Evaluator().Evaluate(*ParseExpression("col(1)")), ExpressionError);
}

TEST(TransformEvaluator, Names) {
    EXPECT_EQ(WriteName("b1"), "b1");
    EXPECT_EQ(WriteName("two words"), "\"two words\"");
    // Inside the quotes a double quote becomes \d, a single quote \s and a backslash is doubled,
    // so no quote character is left within the name to end it early.
    EXPECT_EQ(QuoteName("a\"b's\\c"), "\"a\\db\\ss\\\\c\"");
    // A quoted name reads back as the name.
    const std::string name = "it's \"x\" \\ y";
    Evaluator evaluator;
    evaluator.Run(ParseStatements(QuoteName(name) + " = 3"));
    // The next line dereferences the result, so a name that did not read back must stop the test
    // here.
    ASSERT_NE(evaluator.Find(name), nullptr);
    EXPECT_EQ(evaluator.Find(name)->values[0], 3);
}

TEST(TransformEvaluator, TextToNumberEntry) {
    auto* entry = Entry<Ordinal::TextToNumber>();
    ASSERT_NE(entry, nullptr);
    // These comparisons are exact on purpose: reading a decimal must give the very double the
    // compiler gives for the same literal.
    EXPECT_EQ(entry("0.1"), 0.1);
    EXPECT_EQ(entry("-2.5e-3"), -2.5e-3);
    EXPECT_EQ(entry("238.94212918"), 238.94212918);
    EXPECT_EQ(entry("2*pi"), 2 * std::numbers::pi);
    // The shortest round-trip text of a double gives the double back.
    EXPECT_EQ(entry("0.00055015643181000005"), 0.00055015643181000005);
    // Text that does not yield a single number gives a missing value instead of an exception,
    // whether it is empty, unfinished, a list of two, or needs a worksheet. A null pointer is
    // answered the same way.
    for (const char* bad : {"", "abc", "1 +", "{1, 2}", "col(1)"})
        EXPECT_TRUE(IsMissing(entry(bad))) << bad;
    EXPECT_TRUE(IsMissing(entry(nullptr)));
}

// col() over a worksheet of the grid engine: numbers of every kind, texts and empty cells.
TEST(TransformEvaluator, ReadsWorksheetColumns) {
    const WORD sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    ASSERT_NE(sheet, 0);
    CellValue cells[4];
    // The text in the second row must become a missing element in its place, so that 7 and -2 keep
    // their rows. The long is read as an ordinary number.
    cells[0].SetDouble(1.5);
    cells[1].AssignText("text");
    cells[2].SetLong(7);
    cells[3].SetDouble(-2);
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, cells, 1, 0, 4),
              sheetgrid::kCellsDone);
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(sheet, 1, "Dose"), 0);

    const SheetColumnSource columns(sheet);
    Evaluator evaluator(&columns);
    ExpectValues(ValuesOf(evaluator.Evaluate(*ParseExpression("col(2)"))), {1.5, M, 7, -2}, "col(2)");
    // The title matches without regard to case. Rows 3 to 6 reach two past the four written, and
    // those come back missing.
    ExpectValues(ValuesOf(evaluator.Evaluate(*ParseExpression("col(dose, 3, 6)"))), {7, -2, M, M},
                 "col(dose, 3, 6)");
    // Nothing was written to the first column; it reads as a column of size 0, not as a fault.
    ExpectValues(ValuesOf(evaluator.Evaluate(*ParseExpression("size(col(1))"))), {0}, "size(col(1))");
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(sheet, nullptr), 0);
}

// A double enters the wide type as the shortest decimal that reads back as it.
TEST(TransformEvaluator, WideValuesOfDoublesAreTheirTypedDecimals) {
    struct Case {
        double value;
        const char* decimal;
    };
    // The table includes the ends of the double range, 5e-324 being the smallest positive value
    // and 1.7976931348623157e308 the largest finite one.
    const Case cases[] = {
        {0.1, "0.1"},
        {2.5134, "2.5134"},
        {-1e-300, "-1e-300"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e308"},
        {0.00055015643181000005, "0.0005501564318100001"}, // the same double as the shorter text
        {0.0, "0"},
        {123456789012345680.0, "123456789012345680"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideOfTyped(c.value), Wide(c.decimal)) << c.decimal;
    // 0.1 as a double is not 0.1: the typed value is nearer to the decimal.
    EXPECT_NE(Wide(0.1), Wide("0.1"));
    EXPECT_EQ(WideOfTyped(std::numeric_limits<double>::infinity()), std::numeric_limits<Wide>::infinity());
    EXPECT_TRUE(IsMissing(WideOfTyped(M)));
    // An ordinary NaN also arrives as a missing value, not just the missing value itself.
    EXPECT_TRUE(IsMissing(WideOfTyped(std::numeric_limits<double>::quiet_NaN())));
}

// Expressions whose exact value is 0: in doubles they keep the rounding of their decimals and
// functions (about 1e-16), in the wide type far less.
TEST(TransformEvaluator, WideValuesKeepTheirDigits) {
    struct Case {
        AngleUnits units;
        const char* text;
    };
    // Each line subtracts its own exact result. For example, col(4) * 20 is 0.05 * 20 = 1, 2.5134
    // * 20 = 50.268 and 1e-7 * 20 = 2e-6.
    const Case cases[] = {
        {AngleUnits::Radians, "r = 0.1 * 3 - 0.3"},
        {AngleUnits::Radians, "r = col(4) * 20 - {1, 50.268, 2e-6}"},
        {AngleUnits::Radians, "r = data(0, 1, 21) - 0.05 * data(0, 20)"},
        {AngleUnits::Radians, "r = exp(ln(7)) - 7"},
        {AngleUnits::Radians, "r = sin(pi / 6) - 0.5"},
        {AngleUnits::Radians, "r = atan(1) * 4 - pi"},
        {AngleUnits::Radians, "r = log(1000) - 3"},
        {AngleUnits::Radians, "r = 2 ^ 0.5 * sqrt(2) - 2"},
        {AngleUnits::Radians, "r = mean({0.1, 0.2}) - 0.15 + sum(0.7, 0.1) - 0.8"},
        {AngleUnits::Degrees, "r = cos(60) - 0.5 + asin(0.5) - 30"},
        {AngleUnits::Grads, "r = tan(50) - 1 + acos(0) - 100"},
        {AngleUnits::Radians, "r = abs(-0.3) - min(0.3, 0.7) + (0.1 < 0.2) - 1"},
    };
    MemoryColumnSource columns = Columns();
    // Index 3 is col(4). The cells are stored as doubles, so the case that reads them holds only
    // if they enter the wide type as typed decimals; widened bit for bit, their rounding would far
    // exceed 1e-32.
    columns.SetColumn(3, {0.05, 2.5134, 1e-7});
    for (const Case& c : cases) {
        BasicEvaluator<Wide> evaluator(&columns, c.units);
        evaluator.Run(ParseStatements(c.text));
        const auto& r = evaluator.Find("r")->values;
        // An empty result would pass the loop below without a single check.
        ASSERT_GT(r.size(), 0) << c.text;
        for (Eigen::Index i = 0; i < r.size(); ++i)
            EXPECT_LT(abs(r[i]), Wide("1e-32")) << c.text << " element " << i << ": " << r[i].str(5);
    }
    // Missing cells stay missing; the others keep their values.
    BasicEvaluator<Wide> evaluator(&columns);
    const auto signal = evaluator.Evaluate(*ParseExpression("col(2) + 0"));
    ASSERT_EQ(signal.Size(), 3);
    EXPECT_EQ(signal.values[0], Wide(10));
    EXPECT_TRUE(IsMissing(signal.values[1]));
    EXPECT_EQ(signal.values[2], Wide(30));
}

// The wide type's partials agree with the derivatives worked out by hand in the wide type.
TEST(TransformEvaluator, WidePartialsAreExact) {
    const MemoryColumnSource columns = Columns();
    BasicEvaluator<Wide> evaluator(&columns, AngleUnits::Degrees);
    // Built from text, because Wide(1.7) would carry over the rounding of the double.
    const Wide a("1.7");
    const Wide b("0.3");
    evaluator.Set("a", BasicVectorValue<Wide>::Seed(a, 0));
    evaluator.Set("b", BasicVectorValue<Wide>::Seed(b, 1));
    evaluator.Run(
        ParseStatements("x = col(1)\n"
                        "r = a * exp(-b * x) + x ^ b - a / (1 + x) + sqrt(a * x) + sin(a * x) + b ^ 2"));
    const auto& r = *evaluator.Find("r");
    ASSERT_EQ(r.EndSeed(), 2);
    // Pi has to come from the wide type as well: the double constant is off by about 1e-16, far
    // more than the 1e-32 allowed below.
    const Wide deg = boost::math::constants::pi<Wide>() / 180;
    for (int i = 0; i < 4; ++i) {
        const Wide x(i + 1);
        const Wide value = a * exp(-b * x) + pow(x, b) - a / (1 + x) + sqrt(a * x) + sin(a * x * deg) + b * b;
        const Wide da = exp(-b * x) - 1 / (1 + x) + sqrt(x / a) / 2 + cos(a * x * deg) * x * deg;
        const Wide db = -a * x * exp(-b * x) + pow(x, b) * log(x) + 2 * b;
        EXPECT_LT(abs(r.values[i] - value), Wide("1e-32")) << i;
        EXPECT_LT(abs(r.Partial(0, i) - da), Wide("1e-32")) << i;
        EXPECT_LT(abs(r.Partial(1, i) - db), Wide("1e-32")) << i;
    }
}

// The wide type's fast exponential agrees with the general one to its last digits, through the
// range of the argument reduction and past it.
TEST(TransformEvaluator, WideExponentialMatchesTheGeneralOne) {
    // The value 0.3466 lies just above half of ln 2, and 709.5 and 710.5 lie on either side of the
    // point where the exponential overflows a double.
    for (const char* x : {"0", "1e-30", "-1e-30", "0.5", "-0.3466", "0.3466", "1", "-2.5134", "10.75",
                          "-37.5", "300.123", "-700.5", "709.5", "-709.5", "710.5", "-12000.25", "11000.5"}) {
        const Wide expected = exp(Wide(x));
        const Wide actual = ExpOf(Wide(x));
        // The tolerance is relative. If the expected value comes out as 0, the tolerance is 0 too,
        // and "less or equal" still lets an exact 0 pass.
        EXPECT_LE(abs(actual - expected), Wide("1e-31") * expected) << x << ": " << actual.str(36);
    }
    EXPECT_EQ(ExpOf(Wide(0)), Wide(1));
    // Far outside the range the result must settle at 0 or infinity, and a NaN must come out as
    // missing.
    EXPECT_EQ(ExpOf(Wide(-20000)), Wide(0));
    EXPECT_EQ(ExpOf(Wide(20000)), std::numeric_limits<Wide>::infinity());
    EXPECT_EQ(ExpOf(-std::numeric_limits<Wide>::infinity()), Wide(0));
    EXPECT_TRUE(IsMissing(ExpOf(std::numeric_limits<Wide>::quiet_NaN())));
}
