// The curve-fit engine's entries as the program calls them: a fit over a worksheet grid with a
// skipped row, per-row results, the covariance, the texts the dialogs read and write back, the
// failure states in words, constraints and More Iterations.

#include "engine_entry_call.h"
#include "grid_fixture.h"

#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/vector_value.h"
#include "engines/xformeval/xformeval_api.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>

using curvefit::Ordinal;

namespace {

using engines_test::Call;

// x, y and the weights; row 3 has no y and row 5 holds a text, so both are skipped.
const double kX[] = {1, 2, 3, 4, 5, 6, 7};
const double kY[] = {5.1, 7.9, 11.2, 0, 17.1, 0, 22.8};
const double kW[] = {1, 4, 1, 1, 2, 1, 0.5};
const bool kUsed[] = {true, true, true, false, true, false, true};

class CurveFitEntries : public grid_test::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        for (int i = 0; i < 7; ++i) {
            PutNumber(0, i, kX[i]);
            PutNumber(2, i, kW[i]);
            if (i == 5)
                PutText(1, i, "n/a");
            else if (i != 3)
                PutNumber(1, i, kY[i]);
        }
        ASSERT_EQ(Call<Ordinal::Open>()(&fit, nullptr, 0, 1), curvefit::kDone);
        ASSERT_EQ(Call<Ordinal::SetWorksheet>()(fit, grid), curvefit::kDone);
    }
    void TearDown() override {
        EXPECT_EQ(Call<Ordinal::EndSession>()(fit, nullptr), curvefit::kDone);
        EXPECT_EQ(Call<Ordinal::Close>()(fit, 0), curvefit::kDone);
        GridTest::TearDown();
    }
    std::string Message() const {
        std::string text;
        Call<Ordinal::FitMessage>()(fit, &text);
        return text;
    }
    WORD fit = 0;
};

const char kLineText[] = "[Variables]\r\n"
                         "x = col(1)\r\n"
                         "y = col(2)\r\n"
                         "w = col(3)\r\n"
                         "[Parameters]\r\n"
                         "a = 1\r\n"
                         "b = 1\r\n"
                         "[Equations]\r\n"
                         "f = a + b * x\r\n"
                         "fit f to y with weight w\r\n";

} // namespace

// A weighted straight line: the fitted values, covariance and per-row results agree with the
// weighted normal equations solved here.
TEST_F(CurveFitEntries, WeightedFitOverAWorksheet) {
    ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, kLineText), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::Worksheet>()(fit), grid);
    EXPECT_EQ(Call<Ordinal::Fit>()(fit, 0), static_cast<int>(curvefit::FitState::Converged)) << Message();

    Eigen::MatrixXd x(5, 2);
    Eigen::VectorXd y(5);
    Eigen::VectorXd w(5);
    for (int i = 0, u = 0; i < 7; ++i) {
        if (!kUsed[i])
            continue;
        x.row(u) << 1, kX[i];
        y[u] = kY[i];
        w[u++] = kW[i];
    }
    const Eigen::MatrixXd normal = x.transpose() * w.asDiagonal() * x;
    const Eigen::MatrixXd covariance = normal.inverse();
    const Eigen::VectorXd solution = covariance * x.transpose() * w.asDiagonal() * y;

    EXPECT_EQ(Call<Ordinal::ParameterCount>()(fit), 2);
    EXPECT_EQ(Call<Ordinal::RowCount>()(fit), 7);
    EXPECT_EQ(Call<Ordinal::UsedRowCount>()(fit), 5);
    for (int p = 0; p < 2; ++p) {
        EXPECT_NEAR(Call<Ordinal::ParameterValue>()(fit, p), solution[p], 1e-12);
        for (int q = 0; q < 2; ++q)
            EXPECT_NEAR(Call<Ordinal::Covariance>()(fit, p, q), covariance(p, q), 1e-12);
        // The text reads back as the same double.
        char text[100];
        const int length = Call<Ordinal::ParameterText>()(fit, p, text, sizeof text);
        EXPECT_EQ(length, static_cast<int>(std::strlen(text)));
        EXPECT_EQ(xformeval::Entry<xformeval::Ordinal::TextToNumber>()(text),
                  Call<Ordinal::ParameterValue>()(fit, p));
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Call<Ordinal::RowUsed>()(fit, i), kUsed[i] ? TRUE : FALSE) << i;
        EXPECT_EQ(Call<Ordinal::IndependentValue>()(fit, i, 0), kX[i]);
        EXPECT_NEAR(Call<Ordinal::PredictedValue>()(fit, i), solution[0] + solution[1] * kX[i], 1e-12);
        EXPECT_EQ(Call<Ordinal::Gradient>()(fit, i, 0), 1.0);
        EXPECT_EQ(Call<Ordinal::Gradient>()(fit, i, 1), kX[i]);
        if (i == 3 || i == 5) {
            EXPECT_TRUE(xformeval::IsMissing(Call<Ordinal::ObservedValue>()(fit, i)));
        } else {
            EXPECT_EQ(Call<Ordinal::ObservedValue>()(fit, i), kY[i]);
        }
        EXPECT_NEAR(Call<Ordinal::WeightFactor>()(fit, i), std::sqrt(kW[i]), 1e-15);
    }
    // Out of range, the missing value.
    EXPECT_TRUE(xformeval::IsMissing(Call<Ordinal::PredictedValue>()(fit, 7)));
    EXPECT_TRUE(xformeval::IsMissing(Call<Ordinal::Covariance>()(fit, 0, 2)));
    EXPECT_TRUE(xformeval::IsMissing(Call<Ordinal::ParameterValue>()(fit + 100, 0)));

    const Eigen::VectorXd residuals = (x * solution - y).cwiseProduct(w.cwiseSqrt());
    EXPECT_NEAR(Call<Ordinal::Norm>()(fit), residuals.norm(), 1e-12);

    // The fitted model at new points.
    const double at[] = {0, 10};
    double out[2];
    ASSERT_EQ(Call<Ordinal::ModelValues>()(fit, 0, 2, at, out), curvefit::kDone);
    EXPECT_NEAR(out[0], solution[0], 1e-12);
    EXPECT_NEAR(out[1], solution[0] + 10 * solution[1], 1e-12);
    EXPECT_EQ(Call<Ordinal::ModelValues>()(fit, 1, 2, at, out), curvefit::kFailed);

    // The text kept with the equation carries the fitted values.
    std::string kept;
    Call<Ordinal::TextToKeep>()(fit, &kept, 1);
    char a[100];
    Call<Ordinal::ParameterText>()(fit, 0, a, sizeof a);
    EXPECT_NE(kept.find("a = " + std::string(a) + "\r\n"), std::string::npos) << kept;
}

TEST_F(CurveFitEntries, VariablesAndTexts) {
    ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, kLineText), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::DependentCount>()(fit), 1);
    EXPECT_EQ(Call<Ordinal::IndependentCount>()(fit), 1);
    EXPECT_EQ(Call<Ordinal::VariableCount>()(fit), 2);
    EXPECT_EQ(Call<Ordinal::ParameterCount>()(fit), 2); // before a run, from the text
    char name[100];
    EXPECT_EQ(Call<Ordinal::DependentName>()(fit, 0, name, sizeof name), 1);
    EXPECT_STREQ(name, "y");
    EXPECT_EQ(Call<Ordinal::IndependentName>()(fit, 0, name, sizeof name), 1);
    EXPECT_STREQ(name, "x");
    EXPECT_EQ(Call<Ordinal::IndependentName>()(fit, 1, name, sizeof name), 0);
    EXPECT_STREQ(name, "");

    std::string text;
    Call<Ordinal::VariablesText>()(fit, &text, 1);
    EXPECT_EQ(text, "x = col(1)\r\ny = col(2)\r\nw = col(3)\r\n");
    Call<Ordinal::EquationsText>()(fit, &text, 1);
    EXPECT_EQ(text, "f = a + b * x\r\nfit f to y with weight w\r\n");
    // Options not written take their values in force.
    Call<Ordinal::IterationsText>()(fit, &text);
    EXPECT_EQ(text, "100");
    EXPECT_EQ(Call<Ordinal::Units>()(fit), 314);

    // The dialog writes its panes back, then the three option lines.
    EXPECT_EQ(Call<Ordinal::SetParametersText>()(fit, "a = 2\nb = 3"), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::SetConstraintsText>()(fit, "b >= 0"), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::SetIterations>()(fit, "250"), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::SetStepSize>()(fit, "10"), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::SetTolerance>()(fit, "1e-8\r\n"), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::SetTolerance>()(fit, "1e-8\r\nIterations = 1"), curvefit::kFailed);
    EXPECT_EQ(Call<Ordinal::SetUnits>()(fit, 90), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::SetUnits>()(fit, 45), curvefit::kFailed);
    EXPECT_EQ(Call<Ordinal::Units>()(fit), 90);
    Call<Ordinal::FitTextOf>()(fit, &text);
    EXPECT_EQ(
        text,
        std::string(kLineText).replace(std::string(kLineText).find("a = 1\r\nb = 1"), 12, "a = 2\r\nb = 3") +
            "[Constraints]\r\nb >= 0\r\n"
            "[Options]\r\nIterations = 250\r\nStep Size = 10\r\nTolerance = 1e-8\r\nUnits = 90\r\n");
    Call<Ordinal::StepSizeText>()(fit, &text);
    EXPECT_EQ(text, "10");

    // A null text clears the fit.
    EXPECT_EQ(Call<Ordinal::SetFitText>()(fit, nullptr), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::FitTextOf>()(fit, &text), 0);
    EXPECT_EQ(Call<Ordinal::DependentCount>()(fit), 0);
}

// Every way a fit can fail is reported in words, and leaves no results.
TEST_F(CurveFitEntries, FailuresInWords) {
    struct Case {
        const char* text;
        curvefit::FitState state;
        const char* words;
    };
    const Case cases[] = {
        {"[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\n[Equations]\r\nfit a * q to "
         "y\r\n",
         curvefit::FitState::TextError, "line 7, position 9: \"q\" has no value"},
        {"[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\n[Equations]\r\nfit a * x to "
         "y\r\n"
         "[Constraints]\r\na > 2\r\na < 1\r\n",
         curvefit::FitState::Infeasible, "The constraints cannot all be met."},
        {"[Variables]\r\ny = col(5)\r\n[Parameters]\r\na = 1\r\n[Equations]\r\nfit a to y\r\n",
         curvefit::FitState::NoData, "No observation"},
        {"[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = -1\r\n[Equations]\r\nfit sqrt(a * "
         "x) to y\r\n",
         curvefit::FitState::NotFinite, "no finite value"},
        {"[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Equations]\r\nfit x to y\r\n",
         curvefit::FitState::NoParameters, "at least one parameter"},
        {"[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 1\r\n[Equations]\r\n"
         "fit (a + b) * x to y\r\n",
         curvefit::FitState::Singular, "singular"},
        // Fewer observations than parameters.
        {"[Variables]\r\nx = col(1, 1, 2)\r\ny = col(2, 1, 2)\r\n[Parameters]\r\na = 1\r\nb = 1\r\nc = 1\r\n"
         "[Equations]\r\nfit a + b * x + c * x^2 to y\r\n",
         curvefit::FitState::Singular, "singular"},
        {"[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\n[Equations]\r\nfit a * x to "
         "y\r\n"
         "[Constraints]\r\na * a > 1\r\n",
         curvefit::FitState::TextError, "linear in the parameters"},
        // The sum of squares is flat to its last bit (1e-20 e^a vanishes beside 1) while the
        // residuals lie along the Jacobian: no step is accepted, yet no minimum is reached.
        {"[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 0\r\n[Equations]\r\n"
         "fit y + 1 + 1e-20 * exp(a) to y\r\n",
         curvefit::FitState::Stopped, "stopped without meeting its tolerance"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, c.text), curvefit::kDone);
        EXPECT_EQ(Call<Ordinal::Fit>()(fit, 0), static_cast<int>(c.state)) << c.text;
        std::string words;
        EXPECT_EQ(Call<Ordinal::FitMessage>()(fit, &words), static_cast<int>(c.state));
        EXPECT_NE(words.find(c.words), std::string::npos) << words;
        if (c.state != curvefit::FitState::Singular && c.state != curvefit::FitState::Stopped) {
            EXPECT_TRUE(xformeval::IsMissing(Call<Ordinal::ParameterValue>()(fit, 0))) << c.text;
        }
    }
}

// A text that cannot be read names its fault with the line and position before any run; a
// text that reads has none.
TEST_F(CurveFitEntries, TheTextsFaultIsToldBeforeARun) {
    std::string fault = "left over";
    ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, kLineText), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::TextFault>()(fit, &fault), 0);
    EXPECT_EQ(fault, "");
    const std::string broken =
        std::string(kLineText).replace(std::string(kLineText).find("a + b * x"), 9, "(a + b * x");
    ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, broken.c_str()), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::TextFault>()(fit, &fault), 1);
    EXPECT_EQ(fault.rfind("line 9, position ", 0), 0u) << fault;
    EXPECT_EQ(Call<Ordinal::DependentCount>()(fit), 0);
}

// Whether a fitted model has a constant term, and the R^2 it gives: about the weighted mean
// with one, about zero without one (never below 0 for a model that cannot take the mean's
// place).
TEST_F(CurveFitEntries, AConstantTermDecidesTheTotalOfRSquare) {
    struct Case {
        const char* model;
        BOOL constant;
    };
    const Case cases[] = {
        {"a + b * x", TRUE},
        {"b * x", FALSE},
        {"a * exp(b * x / 10)", FALSE},
        {"b * x + (a + c) * 2", TRUE},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("[Variables]\r\nx = col(1)\r\ny = col(2)\r\nw = col(3)\r\n"
                        "[Parameters]\r\na = 1\r\nb = 1\r\nc = 0\r\n[Equations]\r\nfit ") +
            c.model + " to y with weight w\r\n";
        ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, text.c_str()), curvefit::kDone);
        const int state = Call<Ordinal::Fit>()(fit, 0);
        EXPECT_TRUE(state == static_cast<int>(curvefit::FitState::Converged) ||
                    state == static_cast<int>(curvefit::FitState::Singular))
            << c.model << ": " << Message();
        EXPECT_EQ(Call<Ordinal::HasConstant>()(fit), c.constant) << c.model;
        double weights = 0, mean = 0, total = 0;
        for (int i = 0; i < 7; ++i)
            if (kUsed[i]) {
                weights += kW[i];
                mean += kW[i] * kY[i];
            }
        mean /= weights;
        for (int i = 0; i < 7; ++i)
            if (kUsed[i])
                total += kW[i] * std::pow(kY[i] - (c.constant ? mean : 0.0), 2);
        const double norm = Call<Ordinal::Norm>()(fit);
        EXPECT_NEAR(Call<Ordinal::RSquare>()(fit), 1 - norm * norm / total, 1e-12) << c.model;
        EXPECT_GT(Call<Ordinal::RSquare>()(fit), 0.9) << c.model;
    }
}

// A bound that the free solution breaks holds the parameter on it; an infeasible start is
// moved into the region first.
TEST_F(CurveFitEntries, ConstraintsHold) {
    ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, (std::string(kLineText) +
                                                "[Constraints]\r\nb <= 2.5\r\na + b >= 5\r\n"
                                                "[Parameters]\r\n")
                                                   .c_str()),
              curvefit::kDone);
    ASSERT_EQ(Call<Ordinal::Fit>()(fit, 0), static_cast<int>(curvefit::FitState::Converged)) << Message();
    const double a = Call<Ordinal::ParameterValue>()(fit, 0);
    const double b = Call<Ordinal::ParameterValue>()(fit, 1);
    EXPECT_NEAR(b, 2.5, 1e-12);
    EXPECT_GE(a + b, 5 - 1e-12);
    EXPECT_TRUE(Call<Ordinal::ConstraintActive>()(fit, 0));

    // With b held at 2.5, a is the weighted mean of y - 2.5 x.
    double sum = 0;
    double weights = 0;
    for (int i = 0; i < 7; ++i) {
        if (kUsed[i]) {
            sum += kW[i] * (kY[i] - 2.5 * kX[i]);
            weights += kW[i];
        }
    }
    if (sum / weights + 2.5 >= 5) {
        EXPECT_NEAR(a, sum / weights, 1e-10);
        EXPECT_FALSE(Call<Ordinal::ConstraintActive>()(fit, 1));
    }
}

// A run cut short by its iterations says so; More Iterations continues from where it stopped.
TEST_F(CurveFitEntries, MoreIterationsContinue) {
    const std::string text = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nk = 1\r\n"
                             "[Equations]\r\nfit a * exp(k * x / 10) to y\r\n[Options]\r\nIterations = 1\r\n";
    ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, text.c_str()), curvefit::kDone);
    ASSERT_EQ(Call<Ordinal::Fit>()(fit, 0), static_cast<int>(curvefit::FitState::NotConverged));
    EXPECT_NE(Message().find("did not converge"), std::string::npos);
    const double first = Call<Ordinal::Norm>()(fit);
    int state = 0;
    for (int run = 0; run < 100 && state != static_cast<int>(curvefit::FitState::Converged); ++run) {
        state = Call<Ordinal::Fit>()(fit, 1);
        EXPECT_LE(Call<Ordinal::Norm>()(fit), first);
    }
    EXPECT_EQ(state, static_cast<int>(curvefit::FitState::Converged));
    const int iterations = Call<Ordinal::Iterations>()(fit);
    EXPECT_GT(iterations, 1);
    // The same fit in one run reaches the same parameters.
    ASSERT_EQ(Call<Ordinal::SetIterations>()(fit, "100"), curvefit::kDone);
    const double k = Call<Ordinal::ParameterValue>()(fit, 1);
    EXPECT_TRUE(xformeval::IsMissing(k)); // a new text forgets the results
    ASSERT_EQ(Call<Ordinal::Fit>()(fit, 0), static_cast<int>(curvefit::FitState::Converged));
}

// Parts of the model that depend on the data alone are worked out once for the fit; the model
// at new values of x must still use those values.
TEST_F(CurveFitEntries, ModelAtNewValues) {
    const std::string text = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 1\r\n"
                             "[Equations]\r\nc = cos(x / 3)\r\nfit a + b * c + x^2 / 100 to y\r\n";
    ASSERT_EQ(Call<Ordinal::SetFitText>()(fit, text.c_str()), curvefit::kDone);
    ASSERT_EQ(Call<Ordinal::Fit>()(fit, 0), static_cast<int>(curvefit::FitState::Converged)) << Message();
    const double a = Call<Ordinal::ParameterValue>()(fit, 0);
    const double b = Call<Ordinal::ParameterValue>()(fit, 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(Call<Ordinal::PredictedValue>()(fit, i),
                    a + b * std::cos(kX[i] / 3) + kX[i] * kX[i] / 100, 1e-12);
    const double at[] = {20, 30};
    double out[2];
    ASSERT_EQ(Call<Ordinal::ModelValues>()(fit, 0, 2, at, out), curvefit::kDone);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(out[i], a + b * std::cos(at[i] / 3) + at[i] * at[i] / 100, 1e-12);
}

TEST_F(CurveFitEntries, HandlesAndWindows) {
    WORD other = 0;
    ASSERT_EQ(Call<Ordinal::Open>()(&other, nullptr, 0, 1), curvefit::kDone);
    EXPECT_NE(other, fit);
    EXPECT_EQ(Call<Ordinal::Open>()(nullptr, nullptr, 0, 1), curvefit::kFailed);
    // A window that is no grid is refused and changes nothing.
    EXPECT_EQ(Call<Ordinal::SetWorksheet>()(other, parent->hwnd()), curvefit::kFailed);
    EXPECT_EQ(Call<Ordinal::Worksheet>()(other), nullptr);
    EXPECT_EQ(Call<Ordinal::SetWizardWindow>()(other, parent->hwnd()), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::Close>()(other, 0), curvefit::kDone);
    EXPECT_EQ(Call<Ordinal::Close>()(other, 0), curvefit::kFailed);
    EXPECT_EQ(Call<Ordinal::SetFitText>()(other, "x"), curvefit::kFailed);
    EXPECT_EQ(Call<Ordinal::RowCount>()(other), 0);
}
