// The least-squares solver on problems whose answer is known: linear ones of every shape the
// fitter meets (the minimum from a direct solve, to a tolerance), a curved valley, and
// constraints that hold the answer on their boundary; and the projection onto the feasible
// region.

#include "engines/curvefit/numeric/levenberg_marquardt.h"

#include <Eigen/QR>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using curvefit::LinearConstraints;
using curvefit::Minimize;
using curvefit::ProjectFeasible;
using curvefit::SolverOptions;
using curvefit::SolverStatus;

// r(p) = J p - y.
curvefit::ResidualFunction Linear(const Eigen::MatrixXd& j, const Eigen::VectorXd& y) {
    return [j, y](const Eigen::VectorXd& p, Eigen::VectorXd& r, Eigen::MatrixXd* jacobian) {
        r = j * p - y;
        if (jacobian)
            *jacobian = j;
        return true;
    };
}

LinearConstraints Constraints(Eigen::MatrixXd a, Eigen::VectorXd b) {
    return LinearConstraints{std::move(a), std::move(b)};
}

// Shapes from a single row to tall matrices and square ones, columns scaled over six decades,
// a column of zeros (a parameter the data cannot fix) and residuals a thousand times smaller:
// the solver ends at the least-squares minimum a direct solve finds.
TEST(Minimize, LinearProblemsEndAtTheLeastSquaresMinimum) {
    std::mt19937_64 random(12345);
    std::normal_distribution<double> normal;
    SolverOptions options;
    options.iterations = 200;
    for (Eigen::Index m = 1; m <= 40; m += 3) {
        for (Eigen::Index n = 1; n <= std::min<Eigen::Index>(m, 9); ++n) {
            for (int variant = 0; variant < 3; ++variant) {
                Eigen::MatrixXd j(m, n);
                for (Eigen::Index e = 0; e < j.size(); ++e)
                    j.data()[e] = normal(random) * std::pow(10.0, static_cast<double>(e % 7) - 3);
                if (variant == 1)
                    j.col(n - 1).setZero();
                Eigen::VectorXd y(m);
                for (double& x : y)
                    x = variant == 2 ? 1e-3 * normal(random) : normal(random);
                const Eigen::VectorXd best = j.completeOrthogonalDecomposition().solve(y);
                const double minimum = (j * best - y).squaredNorm();
                const auto result = Minimize(Linear(j, y), Eigen::VectorXd::Zero(n), {}, options);
                const double scale = y.squaredNorm();
                EXPECT_NE(result.status, SolverStatus::NotFinite);
                EXPECT_NEAR(result.sumOfSquares, minimum, 1e-8 * scale)
                    << m << " by " << n << ", variant " << variant;
                EXPECT_NEAR((j * result.p - y).squaredNorm(), result.sumOfSquares, 1e-12 * scale);
            }
        }
    }
}

// Rosenbrock's valley as residuals: the solver follows the curve to the one minimum.
TEST(Minimize, CurvedValleyConvergesToItsMinimum) {
    const curvefit::ResidualFunction valley = [](const Eigen::VectorXd& p, Eigen::VectorXd& r,
                                                 Eigen::MatrixXd* jacobian) {
        r.resize(2);
        r << 10 * (p[1] - p[0] * p[0]), 1 - p[0];
        if (jacobian) {
            jacobian->resize(2, 2);
            *jacobian << -20 * p[0], 10, -1, 0;
        }
        return true;
    };
    const auto result = Minimize(valley, Eigen::Vector2d(-1.2, 1), {}, SolverOptions{});
    // The residuals end at zero to their rounding, where the gradient test cannot hold; the
    // end is still a minimum, not a stall.
    EXPECT_EQ(result.status, SolverStatus::Converged) << static_cast<int>(result.status);
    EXPECT_NEAR(result.p[0], 1, 1e-6);
    EXPECT_NEAR(result.p[1], 1, 1e-6);
    EXPECT_LT(result.sumOfSquares, 1e-12);
}

// Nearest point to (1, 3) with p0 + p1 >= 6 and p0 <= 1.5: the unconstrained answer breaks the
// first constraint, its projection (2, 4) the second, so both hold as equalities at (1.5, 4.5).
TEST(Minimize, ConstraintsHoldTheAnswerOnTheirBoundary) {
    const Eigen::Matrix2d identity = Eigen::Matrix2d::Identity();
    const auto distance = Linear(identity, Eigen::Vector2d(1, 3));
    Eigen::MatrixXd a(2, 2);
    a << 1, 1, -1, 0;
    const auto result =
        Minimize(distance, Eigen::Vector2d(5, 5), Constraints(a, Eigen::Vector2d(6, -1.5)), SolverOptions{});
    EXPECT_EQ(result.status, SolverStatus::Converged);
    EXPECT_NEAR(result.p[0], 1.5, 1e-8);
    EXPECT_NEAR(result.p[1], 4.5, 1e-8);
    EXPECT_NEAR(result.sumOfSquares, 0.25 + 2.25, 1e-8);
    EXPECT_EQ(result.active, Eigen::Vector2i(1, 1));
    // One constraint only: the answer is the projection (2, 4), that constraint active.
    const auto one = Minimize(distance, Eigen::Vector2d(5, 5),
                              Constraints(a.topRows(1), Eigen::VectorXd::Constant(1, 6)), SolverOptions{});
    EXPECT_NEAR(one.p[0], 2, 1e-8);
    EXPECT_NEAR(one.p[1], 4, 1e-8);
    EXPECT_EQ(one.active, Eigen::VectorXi::Constant(1, 1));
}

// A start where the model has no value, and constraints nothing meets, give no answer.
TEST(Minimize, NoAnswerFromANonFiniteStartOrContradictoryConstraints) {
    const curvefit::ResidualFunction root = [](const Eigen::VectorXd& p, Eigen::VectorXd& r,
                                               Eigen::MatrixXd* jacobian) {
        r = Eigen::VectorXd::Constant(1, std::sqrt(p[0]) - 2);
        if (jacobian)
            *jacobian = Eigen::MatrixXd::Constant(1, 1, 0.5 / std::sqrt(p[0]));
        return std::isfinite(r[0]);
    };
    EXPECT_EQ(Minimize(root, Eigen::VectorXd::Constant(1, -1), {}, SolverOptions{}).status,
              SolverStatus::NotFinite);
    const auto found = Minimize(root, Eigen::VectorXd::Constant(1, 1), {}, SolverOptions{});
    EXPECT_EQ(found.status, SolverStatus::Converged);
    EXPECT_NEAR(found.p[0], 4, 1e-8);
    // p >= 1 and p <= 0.
    Eigen::MatrixXd a(2, 1);
    a << 1, -1;
    EXPECT_EQ(Minimize(root, Eigen::VectorXd::Constant(1, 1), Constraints(a, Eigen::Vector2d(1, 0)),
                       SolverOptions{})
                  .status,
              SolverStatus::Infeasible);
}

// The nearest feasible point: itself inside the region, the foot of the perpendicular on one
// broken half-plane, the corner where two are broken; none when the region is empty.
TEST(ProjectFeasible, GivesTheNearestPointOfTheRegion) {
    Eigen::MatrixXd a(2, 2);
    a << 1, 1, // p0 + p1 >= 2
        0, 1;  // p1 >= 0
    const LinearConstraints region = Constraints(a, Eigen::Vector2d(2, 0));
    const struct {
        Eigen::Vector2d from;
        Eigen::Vector2d nearest;
    } rows[] = {
        {{3, 1}, {3, 1}},     // inside
        {{2, 0}, {2, 0}},     // on the boundary
        {{0, 1}, {0.5, 1.5}}, // below the first line
        {{5, -1}, {5, 0}},    // below the second
        {{-1, -3}, {2, 0}},   // nearest the corner
    };
    for (const auto& row : rows) {
        Eigen::VectorXd p = row.from;
        ASSERT_TRUE(ProjectFeasible(region, p)) << row.from.transpose();
        EXPECT_NEAR((p - row.nearest).norm(), 0, 1e-10) << row.from.transpose() << " -> " << p.transpose();
    }
    Eigen::MatrixXd empty(2, 1);
    empty << 1, -1; // p >= 1 and p <= 0
    Eigen::VectorXd p = Eigen::VectorXd::Constant(1, 0.5);
    EXPECT_FALSE(ProjectFeasible(Constraints(empty, Eigen::Vector2d(1, 0)), p));
}

} // namespace
