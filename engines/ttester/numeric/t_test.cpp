// Student's t-tests: two independent groups with pooled variance and the F test of equal
// variances, and paired observations; two-tailed probabilities from the t and F
// distributions.

#include "engines/ttester/numeric/t_test.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ttester {
namespace {

// Results below this probability are told as significant.
constexpr double kSignificance = 0.05;

// Both tests draw their counts, means and variances from this one summary. Left at its defaults it
// stands for a column in which no number was found.
struct Summary {
    int count = 0;
    double mean = 0;
    double variance = 0; // sample variance (n - 1); 0 for fewer than two numbers
};

// Two passes: the mean first, then the squared deviations from it, which keeps the variance
// of large, close numbers accurate.
Summary Summarise(const std::vector<double>& values) {
    // A NaN is skipped in both passes, so {1, NaN, 3} gives count 2, mean 2 and variance ((-1)² +
    // 1²) / 1 = 2.
    Summary summary;
    double sum = 0;
    for (const double v : values)
        if (!std::isnan(v)) {
            sum += v;
            ++summary.count;
        }
    // Leaves before the division by a zero count. Callers see count 0 and turn the column down.
    if (summary.count == 0)
        return summary;
    summary.mean = sum / summary.count;
    double squares = 0;
    for (const double v : values)
        if (!std::isnan(v))
            squares += (v - summary.mean) * (v - summary.mean);
    summary.variance = summary.count > 1 ? squares / (summary.count - 1) : 0;
    return summary;
}

// The t distribution is symmetric, so the upper tail beyond |t| is doubled to cover both sides.
// The complement asks for that tail directly, since 1 - cdf would lose the digits of a very small
// probability. df must be above zero, which the callers ensure by asking for at least two numbers
// or pairs.
double TwoTailedT(double t, double df) {
    if (std::isinf(t))
        return 0;
    const boost::math::students_t_distribution<double> distribution(df);
    return std::min(1.0, 2 * boost::math::cdf(boost::math::complement(distribution, std::fabs(t))));
}

// f is the larger variance over the smaller, so its upper tail is the one that counts.
double TwoTailedF(double f, double numeratorDf, double denominatorDf) {
    // F is infinite when the smaller variance is 0, and nothing lies beyond it.
    if (std::isinf(f))
        return 0;
    const boost::math::fisher_f_distribution<double> distribution(numeratorDf, denominatorDf);
    // The cap matters here: with f = 1 and 10 and 1 degrees of freedom the upper tail is about
    // 0.66, which doubled would pass 1.
    return std::min(1.0, 2 * boost::math::cdf(boost::math::complement(distribution, f)));
}

// Six significant digits, so 1234567 reads "1.23457e+06". Infinity gets a word because F may be
// infinite.
std::string Number(double value) {
    if (std::isinf(value))
        return value > 0 ? "infinite" : "-infinite";
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string Probability(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", p);
    return text;
}

// The caller passes the counts and deviations already computed; the line ends itself, so lines can
// simply be joined.
std::string GroupLine(const std::string& label, int count, double mean, double deviation) {
    return label + ": n = " + std::to_string(count) + ", mean = " + Number(mean) +
           ", standard deviation = " + Number(deviation) + "\n";
}

} // namespace

// Checks come first and the result is filled in last, so a failed outcome carries only the default
// result. The pooled test, the F test and Welch's test are all computed each time; ResultText
// decides which are shown.
TestOutcome IndependentTTest(const std::vector<double>& first, const std::vector<double>& second) {
    TestOutcome outcome;
    const Summary a = Summarise(first);
    const Summary b = Summarise(second);
    if (a.count < 2 || b.count < 2) {
        outcome.failure = TestFailure::TooFewNumbers;
        return outcome;
    }
    const double df = a.count + b.count - 2;
    // The variances are weighted by their degrees of freedom. For {1, 2, 3} and {2, 4, 6} they are
    // 1 and 4, so pooled is (2 * 1 + 2 * 4) / 4 = 2.5 and t is -2 / sqrt(2.5 * 2/3), about -1.55.
    const double pooled = ((a.count - 1) * a.variance + (b.count - 1) * b.variance) / df;
    // Written as a negation so that a NaN fails as well. One constant group still passes, as long
    // as the other varies.
    if (!(pooled > 0)) {
        outcome.failure = TestFailure::NoVariance;
        return outcome;
    }
    TestResult& r = outcome.result;
    r.count1 = a.count;
    r.count2 = b.count;
    r.mean1 = a.mean;
    r.mean2 = b.mean;
    r.deviation1 = std::sqrt(a.variance);
    r.deviation2 = std::sqrt(b.variance);
    r.t = (a.mean - b.mean) / std::sqrt(pooled * (1.0 / a.count + 1.0 / b.count));
    r.degreesOfFreedom = df;
    r.p = TwoTailedT(r.t, df);
    // The degrees of freedom must follow their variances: if the second group varies more, its
    // count gives the numerator's. On a tie the first group is taken as the larger.
    const bool firstLarger = a.variance >= b.variance;
    const Summary& larger = firstLarger ? a : b;
    const Summary& smaller = firstLarger ? b : a;
    r.f = smaller.variance > 0 ? larger.variance / smaller.variance : std::numeric_limits<double>::infinity();
    r.fNumeratorDf = larger.count - 1;
    r.fDenominatorDf = smaller.count - 1;
    r.fP = TwoTailedF(r.f, r.fNumeratorDf, r.fDenominatorDf);
    // Welch: each group's own variance, with the Welch-Satterthwaite degrees of freedom.
    const double share1 = a.variance / a.count;
    const double share2 = b.variance / b.count;
    // The sum cannot be 0 through constant groups, because pooled > 0 means that at least one
    // variance is above 0.
    r.welchT = (a.mean - b.mean) / std::sqrt(share1 + share2);
    // Seldom a whole number: variances 1 and 4 with three numbers each give shares 1/3 and 4/3,
    // and (25/9) / (17/18), about 2.94.
    r.welchDf = (share1 + share2) * (share1 + share2) /
                (share1 * share1 / (a.count - 1) + share2 * share2 / (b.count - 1));
    r.welchP = TwoTailedT(r.welchT, r.welchDf);
    return outcome;
}

TestOutcome PairedTTest(const std::vector<double>& first, const std::vector<double>& second) {
    TestOutcome outcome;
    // Rows beyond the shorter column have no partner and are left out.
    const std::size_t rows = std::min(first.size(), second.size());
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> differences;
    for (std::size_t i = 0; i < rows; ++i) {
        // The whole row is dropped when either side lacks a number, which keeps a, b and
        // differences aligned pair by pair.
        if (std::isnan(first[i]) || std::isnan(second[i]))
            continue;
        a.push_back(first[i]);
        b.push_back(second[i]);
        differences.push_back(first[i] - second[i]);
    }
    if (differences.size() < 2) {
        outcome.failure = TestFailure::TooFewNumbers;
        return outcome;
    }
    const Summary d = Summarise(differences);
    // Only the spread of the differences counts: {3, 4} against {1, 2} differs by 2 in both rows
    // and stops here, though both columns vary.
    if (!(d.variance > 0)) {
        outcome.failure = TestFailure::NoVariance;
        return outcome;
    }
    // These two are only for display and cover just the rows that were paired; t rests on the
    // differences alone.
    const Summary sa = Summarise(a);
    const Summary sb = Summarise(b);
    TestResult& r = outcome.result;
    r.paired = true;
    r.count1 = r.count2 = d.count;
    r.mean1 = sa.mean;
    r.mean2 = sb.mean;
    r.deviation1 = std::sqrt(sa.variance);
    r.deviation2 = std::sqrt(sb.variance);
    r.meanDifference = d.mean;
    r.deviationDifference = std::sqrt(d.variance);
    // Mean over its standard error: differences 1, 2, 3 have mean 2 and deviation 1, so t = 2 *
    // sqrt(3), about 3.46, with 2 degrees of freedom.
    r.t = d.mean / (r.deviationDifference / std::sqrt(static_cast<double>(d.count)));
    r.degreesOfFreedom = d.count - 1;
    r.p = TwoTailedT(r.t, r.degreesOfFreedom);
    return outcome;
}

std::string ResultText(const TestResult& r, const std::string& firstLabel, const std::string& secondLabel) {
    std::string text = r.paired ? "Paired t-test\n\n" : "Student's t-test of two independent groups\n\n";
    text += GroupLine(firstLabel, r.count1, r.mean1, r.deviation1);
    text += GroupLine(secondLabel, r.count2, r.mean2, r.deviation2);
    if (r.paired) {
        text += "Differences: mean = " + Number(r.meanDifference) +
                ", standard deviation = " + Number(r.deviationDifference) + "\n";
    } else {
        text += "Equal variance test: F = " + Number(r.f) + " (" + Number(r.fNumeratorDf) + ", " +
                Number(r.fDenominatorDf) + " degrees of freedom), P = " + Probability(r.fP) + "\n";
    }
    text += "\nt = " + Number(r.t) + ", degrees of freedom = " + Number(r.degreesOfFreedom) +
            ", P = " + Probability(r.p) + " (two-tailed)\n\n";
    // The unrounded fP is compared, not its printed form. The sentences here and below spell out
    // 0.05, so a change to kSignificance must change them too.
    if (!r.paired && r.fP < kSignificance)
        text += "The variances differ significantly (P < 0.05); the t-test assumes they are equal.\n"
                "Welch's t-test, for unequal variances: t = " +
                Number(r.welchT) + ", degrees of freedom = " + Number(r.welchDf) +
                ", P = " + Probability(r.welchP) + " (two-tailed)\n";
    const char* subject = r.paired ? "The mean of the differences" : "The difference of the means";
    text += std::string(subject) +
            (r.p < kSignificance ? " is significant (P < 0.05)." : " is not significant (P >= 0.05).");
    return text;
}

// Looks the failure up in a small table; a new TestFailure value needs its own row, or the user
// gets the empty text that None gives.
const char* FailureText(TestFailure failure, bool paired) {
    struct Row {
        TestFailure failure;
        const char* independent;
        const char* paired;
    };
    static constexpr Row kTexts[] = {
        {TestFailure::TooFewNumbers, "The t-test needs at least two numbers in each column.",
         "The paired t-test needs at least two rows with a number in both columns."},
        {TestFailure::NoVariance, "The numbers of both columns do not vary: there is no variance to test.",
         "The differences of the pairs are all the same: they have no variance to test."},
    };
    for (const Row& row : kTexts)
        if (row.failure == failure)
            return paired ? row.paired : row.independent;
    return "";
}

} // namespace ttester
