// The regression statistics record over fits of the curve-fit engine, against values worked out
// independently (a straight line through six points, with 40-digit arithmetic and the textbook
// hat-matrix formulas; NIST's certified Misra1a standard errors), its special values, and the
// distributions it relies on.

#include "regression/regression_distributions.h"
#include "regression/regression_statistics.h"

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/testing/session.h"
#include "util/ieee_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using curvefit::Ordinal;
using testing::HasSubstr;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A fit run by the engine, and the four input matrices built from its entries as the session
// builds them.
class EngineFit {
public:
    EngineFit(const std::string& text, std::vector<std::vector<double>> columns)
        : columns_(std::move(columns)) {
        EXPECT_EQ(curvefit::Entry<Ordinal::Open>()(&handle, nullptr, 0, 1), curvefit::kDone);
        curvefit::FindFit(handle)->SetColumns(&columns_);
        curvefit::Entry<Ordinal::SetFitText>()(handle, text.c_str());
        state = curvefit::Entry<Ordinal::Fit>()(handle, 0);
    }
    ~EngineFit() { curvefit::Entry<Ordinal::Close>()(handle, 0); }

    int Compute(ORegressionStatistics& record) {
        const int rows = curvefit::Entry<Ordinal::RowCount>()(handle);
        const int n = curvefit::Entry<Ordinal::ParameterCount>()(handle);
        const int variables = curvefit::Entry<Ordinal::IndependentCount>()(handle);
        std::vector<int> used;
        for (int row = 0; row < rows; ++row)
            if (curvefit::Entry<Ordinal::RowUsed>()(handle, row))
                used.push_back(row);
        const int nData = static_cast<int>(used.size());
        m1 = std::make_unique<CellMatrix>(nData, 2 + variables);
        m2 = std::make_unique<CellMatrix>(nData, 2);
        m3 = std::make_unique<CellMatrix>(nData, n);
        m4 = std::make_unique<CellMatrix>(n, n);
        for (int i = 0; i < nData; ++i) {
            const int row = used[static_cast<std::size_t>(i)];
            Put(*m1, i, 0, curvefit::Entry<Ordinal::WeightFactor>()(handle, row));
            Put(*m1, i, 1, curvefit::Entry<Ordinal::ObservedValue>()(handle, row));
            for (int v = 0; v < variables; ++v)
                Put(*m1, i, 2 + v, curvefit::Entry<Ordinal::IndependentValue>()(handle, row, v));
            CellValue index;
            index.SetLong(row);
            m2->WriteCells(i, 0, &index, 1);
            Put(*m2, i, 1, curvefit::Entry<Ordinal::PredictedValue>()(handle, row));
            for (int p = 0; p < n; ++p)
                Put(*m3, i, p, curvefit::Entry<Ordinal::Gradient>()(handle, row, p));
        }
        for (int p = 0; p < n; ++p)
            for (int q = 0; q < n; ++q)
                Put(*m4, p, q, curvefit::Entry<Ordinal::Covariance>()(handle, p, q));
        return record.Compute(handle, nData, rows - nData, n, m1.get(), m2.get(), m3.get(), m4.get());
    }

    static void Put(CellMatrix& matrix, int row, int column, double value) {
        CellValue cell;
        cell.SetDouble(value);
        matrix.WriteCells(row, column, &cell, 1);
    }

    WORD handle = 0;
    int state = 0;
    std::unique_ptr<CellMatrix> m1, m2, m3, m4;

private:
    struct Columns : xformeval::MemoryColumnSource {
        explicit Columns(std::vector<std::vector<double>> c) : MemoryColumnSource(std::move(c)) {}
    } columns_;
};

const char kLine[] = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\nb0 = 0\r\nb1 = 1\r\n"
                     "[Equations]\r\nfit b0 + b1 * x to y\r\n";
const std::vector<double> kX = {1, 2, 3, 4, 5, 6};
const std::vector<double> kY = {1.2, 1.9, 3.2, 3.8, 5.3, 5.8};

class RegressionStatistics : public testing::Session {};

void ExpectRelative(double actual, double expected, const char* what) {
    if (std::isinf(expected))
        EXPECT_EQ(actual, expected) << what;
    else
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1e-12, std::abs(expected))) << what;
}

} // namespace

TEST_F(RegressionStatistics, StraightLine) {
    EngineFit fit(kLine, {kX, kY});
    ASSERT_EQ(fit.state, static_cast<int>(curvefit::FitState::Converged));
    ORegressionStatistics record;
    ASSERT_EQ(record.Compute(0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(fit.Compute(record), 1);
    EXPECT_EQ(record.FitHandle(), fit.handle);
    EXPECT_EQ(record.GetNData(), 6);
    EXPECT_EQ(record.GetNCoeff(), 2);
    EXPECT_EQ(record.RegrDF(), 1);
    EXPECT_EQ(record.ResDF(), 4);
    EXPECT_EQ(record.TotDF(), 5);
    EXPECT_EQ(record.IsPerfectFit(), 0);
    EXPECT_EQ(record.IsWeighted(), 0);

    struct Case {
        const char* name;
        std::function<double(ORegressionStatistics&)> statistic;
        double expected;
    };
    const Case cases[] = {
        {"MeanY", &ORegressionStatistics::MeanY, 3.5333333333333333},
        {"ResSS", &ORegressionStatistics::ResSS, 0.23276190476190476},
        {"TotSS", &ORegressionStatistics::TotSS, 16.553333333333333},
        {"RegrSS", &ORegressionStatistics::RegrSS, 16.320571428571429},
        {"ResMS", &ORegressionStatistics::ResMS, 0.05819047619047619},
        {"TotMS", &ORegressionStatistics::TotMS, 3.3106666666666667},
        {"RegrMS", &ORegressionStatistics::RegrMS, 16.320571428571429},
        {"RegrF", &ORegressionStatistics::RegrF, 280.46808510638298},
        {"RegrPval", &ORegressionStatistics::RegrPval, 7.4495692066869859e-5},
        {"RSquare", &ORegressionStatistics::RSquare, 0.98593866866118175},
        {"RCoeff", &ORegressionStatistics::RCoeff, 0.99294444389461274},
        {"AdjRSquare", &ORegressionStatistics::AdjRSquare, 0.98242333582647719},
        {"StdErrEst", &ORegressionStatistics::StdErrEst, 0.24122702209842949},
        {"PRESS", &ORegressionStatistics::PRESS, 0.50044595997046555},
        {"DurbVats", &ORegressionStatistics::DurbVats, 3.5162497077390694},
        {"SpermanR", &ORegressionStatistics::SpermanR, 0.46847813411078717},
        {"CoeffReg(0)", [](auto& r) { return r.CoeffReg(0); }, 0.15333333333333333},
        {"CoeffReg(1)", [](auto& r) { return r.CoeffReg(1); }, 0.96571428571428571},
        {"StdErr(0)", [](auto& r) { return r.StdErr(0); }, 0.22457013610840163},
        {"StdErr(1)", [](auto& r) { return r.StdErr(1); }, 0.057664287631316585},
        {"TvalCalc(0)", [](auto& r) { return r.TvalCalc(0); }, 0.68278594825857979},
        {"TvalCalc(1)", [](auto& r) { return r.TvalCalc(1); }, 16.74718140781854},
        {"PvalCalc(0)", [](auto& r) { return r.PvalCalc(0); }, 0.5322360796362855},
        {"PvalCalc(1)", [](auto& r) { return r.PvalCalc(1); }, 7.4495692066869859e-5},
        {"Predict(0)", [](auto& r) { return r.Predict(0); }, 1.119047619047619},
        {"Resid(0)", [](auto& r) { return r.Resid(0); }, 0.080952380952380952},
        {"StdResid(0)", [](auto& r) { return r.StdResid(0); }, 0.080952380952380952 / 0.24122702209842949},
        {"Lever(0)", [](auto& r) { return r.Lever(0); }, 0.52380952380952381},
        {"StudResid(0)", [](auto& r) { return r.StudResid(0); }, 0.48631013253702961},
        {"StudDelResid(0)", [](auto& r) { return r.StudDelResid(0); }, 0.4341880276029774},
        {"CookDist(0)", [](auto& r) { return r.CookDist(0); }, 0.13007364975450082},
        {"DFFITS(0)", [](auto& r) { return r.DFFITS(0); }, 0.45538024511954869},
        {"ConfIRegL(0)", [](auto& r) { return r.ConfIRegL(0); }, 1.119047619047619 - 0.48473205691836533},
        {"ConfIRegU(0)", [](auto& r) { return r.ConfIRegU(0); }, 1.119047619047619 + 0.48473205691836533},
        {"ConfIPopL(0)", [](auto& r) { return r.ConfIPopL(0); }, 1.119047619047619 - 0.82676177420419215},
        {"ConfIPopU(0)", [](auto& r) { return r.ConfIPopU(0); }, 1.119047619047619 + 0.82676177420419215},
        {"Lever(2)", [](auto& r) { return r.Lever(2); }, 0.18095238095238095},
        {"StudResid(2)", [](auto& r) { return r.StudResid(2); }, 0.6849041877749748},
        {"StudDelResid(5)", [](auto& r) { return r.StudDelResid(5); }, -0.85682448887531222},
        {"CookDist(5)", [](auto& r) { return r.CookDist(5); }, 0.43252864157119476},
        {"DFFITS(5)", [](auto& r) { return r.DFFITS(5); }, -0.89864510526129504},
        {"ConfIRegU(2)", [](auto& r) { return r.ConfIRegU(2); }, 3.0504761904761905 + 0.28490311504987981},
        {"ConfIPopL(5)", [](auto& r) { return r.ConfIPopL(5); }, 5.9476190476190476 - 0.82676177420419215},
        {"Power(0.05)", [](auto& r) { return r.Power(0.05); }, 0.99829148444631387},
        {"Power(0.01)", [](auto& r) { return r.Power(0.01); }, 0.98960098646396173}, // per level
        // Out of range.
        {"CoeffReg(2)", [](auto& r) { return r.CoeffReg(2); }, kInf},
        {"StdErr(-1)", [](auto& r) { return r.StdErr(-1); }, kInf},
        {"Lever(6)", [](auto& r) { return r.Lever(6); }, kInf},
        {"StdResid(6)", [](auto& r) { return r.StdResid(6); }, kInf},
        {"ConfIPopU(-1)", [](auto& r) { return r.ConfIPopU(-1); }, kInf},
    };
    for (const Case& c : cases)
        ExpectRelative(c.statistic(record), c.expected, c.name);
    EXPECT_EQ(record.GetRowIndex(3), 3);
    EXPECT_EQ(record.GetRowIndex(6), -1);
    EXPECT_TRUE(IsMissingValue(record.Predict(6)));
    EXPECT_TRUE(IsMissingValue(record.Resid(-1)));
    // The variable table: the observed values (then x) with min, max, sum, sum of squares,
    // mean, standard deviation and sum of squared deviations.
    ASSERT_NE(record.VariableTable(), nullptr);
    const double yRow[7] = {1.2, 5.8, 21.2, 91.46, 3.5333333333333333, 1.819523747211524, 16.553333333333333};
    for (int s = 0; s < 7; ++s) {
        CellValue cell;
        record.VariableTable()->ReadCells(0, s, &cell, 1);
        EXPECT_NEAR(cell.GetDouble(), yRow[s], 1e-12 * std::max(1.0, yRow[s])) << s;
    }
    const double ks = record.KolmogS();
    EXPECT_GT(ks, 0.1); // six residuals of a good line look normal
    EXPECT_LE(ks, 1.0);
}

// The sums of squares do not depend on the order in which they are asked for, even for a model
// without an intercept, where TotSS != ResSS + RegrSS would follow from the other order.
TEST_F(RegressionStatistics, SumsOfSquaresInAnyOrder) {
    const std::string text = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\nb = 1\r\n"
                             "[Equations]\r\nfit b * x to y\r\n";
    EngineFit fit(text, {kX, kY});
    ORegressionStatistics first;
    ORegressionStatistics second;
    ASSERT_EQ(fit.Compute(first), 1);
    ASSERT_EQ(fit.Compute(second), 1);
    const double rSquare = first.RSquare();
    second.RegrSS();
    second.TotSS();
    EXPECT_EQ(second.RSquare(), rSquare);
    EXPECT_EQ(second.ResSS(), first.ResSS());
    EXPECT_EQ(second.TotSS(), first.TotSS());
    // A single parameter: RegrMS is RegrSS, and no P for the regression.
    EXPECT_EQ(first.RegrMS(), first.RegrSS());
    EXPECT_EQ(first.RegrPval(), kInf);
}

TEST_F(RegressionStatistics, SpecialCases) {
    {
        // A perfect fit: no leverages, so the statistics built on them are missing.
        EngineFit fit(kLine, {kX, {3, 5, 7, 9, 11, 13}});
        ORegressionStatistics record;
        ASSERT_EQ(fit.Compute(record), 1);
        EXPECT_EQ(record.IsPerfectFit(), 1);
        for (double value : {record.Lever(0), record.CookDist(1), record.DFFITS(2), record.ConfIRegL(3),
                             record.ConfIRegU(3), record.ConfIPopL(4), record.ConfIPopU(5)})
            EXPECT_TRUE(IsMissingValue(value));
    }
    {
        // As many observations as coefficients.
        EngineFit fit(kLine, {{1, 2}, {4, 3}});
        ORegressionStatistics record;
        ASSERT_EQ(fit.Compute(record), 1);
        EXPECT_EQ(record.ResMS(), kInf);
        EXPECT_EQ(record.StdErrEst(), kInf);
        EXPECT_EQ(record.RegrF(), 0.0);
        EXPECT_EQ(record.RegrPval(), kInf);
        EXPECT_EQ(record.PvalCalc(0), kInf);
        EXPECT_TRUE(IsMissingValue(record.Lever(0))); // no degree of freedom for the intervals
    }
    {
        // A fit through the origin worse than the mean. Taken about the mean, as for a model
        // with a constant term, it explains nothing: R squared and the regression sum of
        // squares are 0, never negative, and so is F. Taken about zero, as a model without a
        // constant term is, the totals are the squared observations: sum(y^2) = 102 over four
        // degrees of freedom, and the regression's one degree of freedom is its coefficient.
        const std::string text = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\nb = 1\r\n"
                                 "[Equations]\r\nfit b * x to y\r\n";
        EngineFit fit(text, {{1, 2, 3, 4}, {5, 4, 6, 5}});
        ORegressionStatistics centred;
        ASSERT_EQ(fit.Compute(centred), 1);
        EXPECT_EQ(centred.RSquare(), 0.0);
        EXPECT_EQ(centred.RCoeff(), 0.0);
        EXPECT_EQ(centred.RegrSS(), 0.0);
        EXPECT_EQ(centred.RegrF(), 0.0);
        EXPECT_EQ(ui.questions().size(), 0u);

        ORegressionStatistics uncentred;
        uncentred.SetConstantTerm(false);
        ASSERT_EQ(fit.Compute(uncentred), 1);
        // b = sum(xy) / sum(x^2) = 51 / 30; ResSS = sum(y^2) - b sum(xy).
        const double b = 51.0 / 30.0, total = 102.0, residual = total - b * 51.0;
        EXPECT_NEAR(uncentred.TotSS(), total, 1e-12);
        EXPECT_NEAR(uncentred.ResSS(), residual, 1e-12);
        EXPECT_NEAR(uncentred.RegrSS(), total - residual, 1e-12);
        EXPECT_EQ(uncentred.RegrDF(), 1);
        EXPECT_EQ(uncentred.TotDF(), 4);
        EXPECT_NEAR(uncentred.RSquare(), 1 - residual / total, 1e-14);
        EXPECT_NEAR(uncentred.AdjRSquare(), 1 - (residual / 3) / (total / 4), 1e-14);
        EXPECT_NEAR(uncentred.RegrF(), (total - residual) / (residual / 3), 1e-9);
        // F with (1, 3) degrees of freedom is t^2 with 3: P = 1 - 2/pi (u / (1 + u^2) + atan u),
        // u = t / sqrt(3).
        const double u = std::sqrt(uncentred.RegrF() / 3);
        EXPECT_NEAR(uncentred.RegrPval(), 1 - 2 / std::numbers::pi * (u / (1 + u * u) + std::atan(u)), 1e-9);
    }
    {
        // Weights: MeanY is the weighted mean.
        const std::string text = std::string(kLine).replace(std::string(kLine).find("fit b0 + b1 * x to y"),
                                                            20, "fit b0 + b1 * x to y with weight w");
        EngineFit fit(text.substr(0, text.find("[Parameters]")) + "w = col(3)\r\n" +
                          text.substr(text.find("[Parameters]")),
                      {kX, kY, {1, 4, 1, 1, 2, 1}});
        ORegressionStatistics record;
        ASSERT_EQ(fit.Compute(record), 1);
        EXPECT_EQ(record.IsWeighted(), 1);
        double sum = 0;
        for (std::size_t i = 0; i < kY.size(); ++i)
            sum += std::vector<double>{1, 4, 1, 1, 2, 1}[i] * kY[i];
        EXPECT_NEAR(record.MeanY(), sum / 10, 1e-12);
    }
}

// Leverage 1 and a zero standard error, from matrices made by hand.
TEST_F(RegressionStatistics, LeverageOneAndZeroError) {
    CellMatrix m1(3, 2), m2(3, 2), m3(3, 1), m4(1, 1);
    const double y[] = {1, 2, 4};
    const double yhat[] = {1, 2.5, 3.5};
    const double g[] = {1, 0, 0};
    for (int i = 0; i < 3; ++i) {
        EngineFit::Put(m1, i, 0, 1);
        EngineFit::Put(m1, i, 1, y[i]);
        CellValue row;
        row.SetLong(i);
        m2.WriteCells(i, 0, &row, 1);
        EngineFit::Put(m2, i, 1, yhat[i]);
        EngineFit::Put(m3, i, 0, g[i]);
    }
    EngineFit::Put(m4, 0, 0, 1.0); // h(0) = 1
    ORegressionStatistics record;
    ASSERT_EQ(record.Compute(0, 3, 0, 1, &m1, &m2, &m3, &m4), 1);
    EXPECT_EQ(record.Lever(0), 1.0);
    EXPECT_EQ(record.PRESS(), kInf);
    EXPECT_EQ(record.CookDist(0), kInf);
    EXPECT_EQ(record.DFFITS(0), kInf);
    EXPECT_TRUE(IsMissingValue(record.CoeffReg(0))); // handle 0 names no fit

    EngineFit::Put(m4, 0, 0, 0.0);
    ASSERT_EQ(record.Compute(0, 3, 0, 1, &m1, &m2, &m3, &m4), 1);
    EXPECT_EQ(record.StdErr(0), 0.0);
    EXPECT_EQ(record.TvalCalc(0), kInf);
    EXPECT_EQ(record.PvalCalc(0), 0.0);
}

// NIST's certified Misra1a: the record's standard errors are the certified ones.
TEST_F(RegressionStatistics, Misra1aStandardErrors) {
    const std::vector<double> x = {77.6,  114.9, 141.1, 190.8, 239.9, 289.0, 332.8,
                                   378.4, 434.8, 477.3, 536.8, 593.1, 689.1, 760.0};
    const std::vector<double> y = {10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02,
                                   44.82, 50.76, 55.05, 61.01, 66.40, 75.47, 81.78};
    EngineFit fit("[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\nb1 = 250\r\nb2 = 5e-4\r\n"
                  "[Equations]\r\nfit b1 * (1 - exp(-b2 * x)) to y\r\n",
                  {x, y});
    ORegressionStatistics record;
    ASSERT_EQ(fit.Compute(record), 1);
    EXPECT_NEAR(record.CoeffReg(0), 2.3894212918E+02, 1e-8 * 2.4e2);
    EXPECT_NEAR(record.StdErr(0), 2.7070075241E+00, 1e-7 * 2.7);
    EXPECT_NEAR(record.StdErr(1), 7.2668688436E-06, 1e-7 * 7.3e-6);
    EXPECT_NEAR(record.ResSS(), 1.2455138894E-01, 1e-8 * 0.12);
    EXPECT_NEAR(record.StdErrEst(), 1.0187876330E-01, 1e-8 * 0.1);
    EXPECT_EQ(record.ResDF(), 12);
}

TEST_F(RegressionStatistics, Distributions) {
    struct Case {
        const char* name;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"StudentDist(1,1)", StudentDist(1, 1), 0.5},
        {"StudentDist(3,2)", StudentDist(3, 2), 1 - 3 / std::sqrt(11.0)},
        {"StudentDist(2,5)", StudentDist(2, 5), 0.10193947882985837},
        {"StudentDist(0,7)", StudentDist(0, 7), 1.0},
        {"StudentDist(2,0)", StudentDist(2, 0), 0.0},
        {"FDist(3,2,10)", FDist(3, 2, 10), 0.095367431640625},
        {"FDist(1,1,1)", FDist(1, 1, 1), 0.5},
        {"FDist(2,3,7)", FDist(2, 3, 7), 0.20269364248665089},
        {"FDist(t^2,1,9)", FDist(1.7 * 1.7, 1, 9), StudentDist(1.7, 9)},
        {"StudentQuantile(10)", StudentQuantile(10, 0.05), 2.2281388519862747},
        {"StudentQuantile(12)", StudentQuantile(12, 0.05), 2.1788128296672289},
        {"StudentQuantile(34)", StudentQuantile(34, 0.05), 2.032244509317719},
        {"StudentQuantile(0)", StudentQuantile(0, 0.05), kInf},
        {"PowCompCorv(3)", PowCompCorv(3, 0.05, 0.5), kInf},
    };
    for (const Case& c : cases)
        ExpectRelative(c.actual, c.expected, c.name);
    EXPECT_NEAR(PowCompCorv(30, 0.05, 0.5), 0.81, 0.01);
    // A sample far from normal: one value apart from many equal ones.
    const double skewed[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.01, 0.02, 10};
    EXPECT_LT(KolmogorovNormality(skewed, 12), 0.01);
    EXPECT_EQ(KolmogorovNormality(skewed, 4), kInf);

    // A bad argument to FDist shows its message and abandons the operation.
    ui.expectMessageBox(HasSubstr("BAD ARG for FDist F=-1.000000e+00, df1=1.000000e+00, df2=1.000000e+00"),
                        IDOK);
    try {
        FDist(-1, 1, 1);
        ADD_FAILURE() << "nothing thrown";
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CUserException)));
        e->Delete();
    }
    EXPECT_EQ(ui.pending(), 0u);
}

// The record of a fit made from the engine's entries: the rows with a missing value are left
// out and counted, the others keep their engine row; no record for a fit without results.
TEST_F(RegressionStatistics, RecordOfAnEngineFit) {
    EngineFit fit(kLine, {{1, 2, MissingValue(), 4, 5, 6}, {1.2, 1.9, 3.2, 3.8, 5.3, 5.8}});
    const auto record = ComputeFitStatistics(fit.handle);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FitHandle(), fit.handle);
    EXPECT_EQ(record->GetNData(), 5);
    EXPECT_EQ(record->MissingCount(), 1);
    EXPECT_EQ(record->GetNCoeff(), 2);
    EXPECT_EQ(record->GetRowIndex(1), 1);
    EXPECT_EQ(record->GetRowIndex(2), 3);
    EXPECT_DOUBLE_EQ(record->Predict(2), curvefit::Entry<Ordinal::PredictedValue>()(fit.handle, 3));
    // The same record as Compute over matrices built by hand from the same entries.
    ORegressionStatistics byHand;
    ASSERT_EQ(fit.Compute(byHand), 1);
    for (auto statistic : {&ORegressionStatistics::ResSS, &ORegressionStatistics::RegrF,
                           &ORegressionStatistics::PRESS, &ORegressionStatistics::AdjRSquare})
        EXPECT_EQ((record.get()->*statistic)(), (byHand.*statistic)());
    EXPECT_EQ(record->Lever(4), byHand.Lever(4));

    EngineFit failed("[Variables]\r\nx = col(1)\r\n[Equations]\r\nfit a * to x\r\n", {{1, 2, 3}});
    EXPECT_EQ(ComputeFitStatistics(failed.handle), nullptr);
    EXPECT_EQ(ComputeFitStatistics(0xBEEF), nullptr);
}
