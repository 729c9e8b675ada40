// Distributions and tests of the regression statistics, on Boost.Math.

#include "regression/regression_distributions.h"

#include "platform/classlib/exception.h"
#include "util/message_box.h"
#include "util/process_property.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// Marks a result that could not be computed; no probability takes this value, so callers can tell
// it from a real P.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Ranks from 1, ties sharing their mean rank.
std::vector<double> Ranks(const double* values, int count) {
    // Sorts indices instead of values, so each rank can be put back at its value's own place. For
    // {3, 1, 3} the ranks are {2.5, 1, 2.5}: the tied pair fills sorted places 1 and 2, and (1 +
    // 2) / 2 + 1 = 2.5. NaN among the values would break the ordering the sort needs.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [values](int a, int b) { return values[a] < values[b]; });
    std::vector<double> ranks(static_cast<std::size_t>(count));
    for (int i = 0; i < count;) {
        int j = i;
        while (j + 1 < count &&
               values[order[static_cast<std::size_t>(j + 1)]] == values[order[static_cast<std::size_t>(i)]])
            ++j;
        const double rank = (i + j) / 2.0 + 1.0;
        for (int k = i; k <= j; ++k)
            ranks[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = rank;
        i = j + 1;
    }
    return ranks;
}

} // namespace

double betai(double a, double b, double x) {
    return boost::math::ibeta(a, b, x);
}

double StudentDist(double t, double df) {
    if (!(df > 0))
        return 0.0;
    // t = 0 gives x = 1 and P = 1, and x falls towards 0 as t grows in either direction. For t = 2
    // and df = 4, x = 4 / 8 = 0.5 and P is about 0.116.
    const double x = df / (df + t * t);
    if (!(x >= 0.0 && x <= 1.0))
        return 0.0;
    return betai(df / 2.0, 0.5, x);
}

double FDist(double f, double df1, double df2) {
    const double x = df2 / (df2 + df1 * f);
    // The negated comparisons also catch NaN. With F = 3, df1 = 2 and df2 = 6, x = 6 / 12 = 0.5
    // and the result is 0.5 cubed, 0.125.
    if (!(df1 > 0) || !(df2 > 0) || !(x >= 0.0 && x <= 1.0)) {
        char text[160];
        std::snprintf(text, sizeof text, "BAD ARG for FDist F=%le, df1=%le, df2=%le\n", f, df1, df2);
        ResMessageBox(nullptr, nullptr, kLevelAlways, MB_OK | MB_ICONSTOP, kHelpContextUnchanged, "%s", text);
        AfxThrowUserException();
    }
    return betai(df2 / 2.0, df1 / 2.0, x);
}

double StudentQuantile(double df, double alpha) {
    if (!(df > 0) || !(alpha > 0 && alpha < 1))
        return kInfinity;
    // Half of alpha goes to each tail, so 0.05 asks for the 97.5 % point, about 2.228 at df = 10.
    // The complement keeps precision when alpha is very small.
    return boost::math::quantile(boost::math::complement(boost::math::students_t(df), alpha / 2.0));
}

double NormalCdf(double z) {
    return boost::math::cdf(boost::math::normal(), z);
}

double NormalQuantile(double p) {
    return boost::math::quantile(boost::math::normal(), p);
}

double SpearmanConstantVariance(const double* absResiduals, const double* predicted, int count) {
    if (count < 3)
        return kInfinity;
    const std::vector<double> a = Ranks(absResiduals, count);
    const std::vector<double> b = Ranks(predicted, count);
    // Holds with ties too, since shared mean ranks leave the sum of the ranks unchanged.
    const double mean = (count + 1) / 2.0;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - mean) * (b[i] - mean);
        saa += (a[i] - mean) * (a[i] - mean);
        sbb += (b[i] - mean) * (b[i] - mean);
    }
    // All values tied on one side: the correlation would be 0 / 0, and P = 1 reports no sign of a
    // trend.
    if (saa == 0 || sbb == 0)
        return 1.0;
    const double rho = sab / std::sqrt(saa * sbb);
    // A perfect correlation would make the divisor below zero.
    if (std::abs(rho) >= 1.0)
        return 0.0;
    const double t = rho * std::sqrt((count - 2) / (1.0 - rho * rho));
    return StudentDist(t, count - 2);
}

double KolmogorovNormality(const double* values, int count) {
    if (count < 5)
        return kInfinity;
    std::vector<double> sorted(values, values + count);
    std::sort(sorted.begin(), sorted.end());
    const double n = count;
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / n;
    double ss = 0;
    for (const double v : sorted)
        ss += (v - mean) * (v - mean);
    const double sd = std::sqrt(ss / (n - 1));
    // Equal values have no spread to divide by; the negated test stops NaN as well.
    if (!(sd > 0))
        return kInfinity;
    double d = 0;
    for (int i = 0; i < count; ++i) {
        const double f = NormalCdf((sorted[static_cast<std::size_t>(i)] - mean) / sd);
        // The sample's step function jumps at each value, so the gap is measured above and below
        // the jump. For the first of 5 values with f = 0.08 the gaps are 0.2 - 0.08 = 0.12 and
        // 0.08 - 0 = 0.08.
        d = std::max({d, (i + 1) / n - f, f - i / n});
    }
    // Beyond 100 values the size is held at 100 and the distance is scaled up instead: at n = 400
    // by about 1.97.
    const double kd = count <= 100 ? d : d * std::pow(n / 100.0, 0.49);
    const double nd = std::min(n, 100.0);
    double p = std::exp(-7.01256 * kd * kd * (nd + 2.78019) + 2.99587 * kd * std::sqrt(nd + 2.78019) -
                        0.122119 + 0.974598 / std::sqrt(nd) + 1.67997 / nd);
    // The exponential formula serves only small P; above 0.1 its result is replaced by a
    // polynomial in k, chosen by range.
    if (p > 0.1) {
        const double k = (std::sqrt(n) - 0.01 + 0.85 / std::sqrt(n)) * d;
        if (k <= 0.302)
            p = 1.0;
        else if (k <= 0.5)
            p = 2.76773 - 19.828315 * k + 80.709644 * k * k - 138.55152 * k * k * k +
                81.218052 * k * k * k * k;
        else if (k <= 0.9)
            p = -4.901232 + 40.662806 * k - 97.490286 * k * k + 94.029866 * k * k * k -
                32.355711 * k * k * k * k;
        else if (k <= 1.31)
            p = 6.198765 - 19.558097 * k + 23.186922 * k * k - 12.234627 * k * k * k +
                2.423045 * k * k * k * k;
        else
            p = 0.0;
    }
    return std::clamp(p, 0.0, 1.0);
}

double PowCompCorv(int n, double alpha, double rho) {
    if (n <= 3 || !(alpha > 0 && alpha < 1))
        return kInfinity;
    if (std::abs(rho) >= 1.0)
        return 1.0;
    // With n = 28 and rho = 0.5, z is 0.549 * 5 = 2.75; against a critical 1.96 the power is about
    // 0.78, nearly all from the first term. For rho = 0 the two terms add up to alpha.
    const double z = std::atanh(std::abs(rho)) * std::sqrt(n - 3.0);
    const double critical = NormalQuantile(1.0 - alpha / 2.0);
    return NormalCdf(z - critical) + NormalCdf(-z - critical);
}
