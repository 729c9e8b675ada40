// Levenberg-Marquardt with Marquardt's scaling, Nielsen's damping update and linear
// inequality constraints held by an active set.

#include "engines/curvefit/numeric/levenberg_marquardt.h"

#include <Eigen/QR>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace curvefit {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// A damping factor this large means no step reduces the sum: the iterations end there, at a
// minimum when the gradient test holds.
constexpr double kLargestDamping = 1e32;
// Geodesic acceleration: the fraction of the step at which the residuals' curvature is probed,
// and the largest ratio of the correction to the step.
constexpr double kProbe = 0.1;
constexpr double kMaxCurvature = 0.75;

// How far p falls short of constraint i, relative to the size of its terms; <= 0 when met.
double Shortfall(const LinearConstraints& constraints, Eigen::Index i, const Eigen::VectorXd& p) {
    const double value = constraints.a.row(i).dot(p);
    const double scale =
        1.0 + std::abs(constraints.b[i]) + (constraints.a.row(i).cwiseAbs() * p.cwiseAbs()).sum();
    return (constraints.b[i] - value) / scale;
}

// The constraint the point breaks most, by more than rounding; -1 when it breaks none.
Eigen::Index MostBroken(const LinearConstraints& constraints, const Eigen::VectorXd& point) {
    Eigen::Index worst = -1;
    double worstShortfall = 64 * kEpsilon;
    for (Eigen::Index i = 0; i < constraints.Count(); ++i) {
        const double shortfall = Shortfall(constraints, i, point);
        if (shortfall > worstShortfall) {
            worst = i;
            worstShortfall = shortfall;
        }
    }
    return worst;
}

bool Meets(const LinearConstraints& constraints, Eigen::Index i, const Eigen::VectorXd& p) {
    return Shortfall(constraints, i, p) <= 64 * kEpsilon;
}

bool Feasible(const LinearConstraints& constraints, const Eigen::VectorXd& p) {
    for (Eigen::Index i = 0; i < constraints.Count(); ++i)
        if (!Meets(constraints, i, p))
            return false;
    return true;
}

// min |M d - g|^2 subject to A_W d = c for the constraints W; false when the equalities are
// dependent.
bool SolveWithEqualities(const Eigen::MatrixXd& m, const Eigen::VectorXd& g, const Eigen::MatrixXd& aw,
                         const Eigen::VectorXd& c, Eigen::VectorXd& d) {
    const Eigen::Index n = m.cols();
    const Eigen::Index k = aw.rows();
    if (k == 0) {
        d = m.colPivHouseholderQr().solve(g);
        return true;
    }
    if (k > n)
        return false;
    const Eigen::HouseholderQR<Eigen::MatrixXd> qr(aw.transpose());
    const Eigen::MatrixXd q = qr.householderQ();
    const Eigen::MatrixXd r = qr.matrixQR().topRows(k).triangularView<Eigen::Upper>();
    const double largest = r.diagonal().cwiseAbs().maxCoeff();
    if (!(largest > 0) || r.diagonal().cwiseAbs().minCoeff() <= 1e-12 * largest)
        return false;
    // A_W = R^T Q1^T, so d0 = Q1 R^-T c meets the equalities, and d0 + Q2 y does for any y.
    const Eigen::VectorXd d0 = q.leftCols(k) * r.transpose().triangularView<Eigen::Lower>().solve(c);
    d = d0;
    if (k < n) {
        const Eigen::MatrixXd z = q.rightCols(n - k);
        const Eigen::VectorXd y = (m * z).colPivHouseholderQr().solve(g - m * d0);
        d += z * y;
    }
    return true;
}

// Replaces d by the solution of min |M d - g|^2 that keeps p + d feasible, adding the most
// broken constraint to the active set until none is broken; when that fails, d is cut short
// at the first boundary it crosses.
void KeepFeasible(const LinearConstraints& constraints, const Eigen::VectorXd& p, const Eigen::MatrixXd& m,
                  const Eigen::VectorXd& g, Eigen::VectorXd& d) {
    std::vector<Eigen::Index> active;
    for (Eigen::Index i = 0; i < constraints.Count(); ++i)
        if (Meets(constraints, i, p) && Shortfall(constraints, i, p) > -64 * kEpsilon &&
            constraints.a.row(i).dot(d) < 0)
            active.push_back(i);
    const Eigen::VectorXd unconstrained = d;
    for (Eigen::Index round = 0; round <= constraints.Count(); ++round) {
        if (!active.empty()) {
            Eigen::MatrixXd aw(static_cast<Eigen::Index>(active.size()), p.size());
            Eigen::VectorXd c(aw.rows());
            for (std::size_t j = 0; j < active.size(); ++j) {
                aw.row(static_cast<Eigen::Index>(j)) = constraints.a.row(active[j]);
                c[static_cast<Eigen::Index>(j)] =
                    constraints.b[active[j]] - constraints.a.row(active[j]).dot(p);
            }
            if (!SolveWithEqualities(m, g, aw, c, d))
                break;
        }
        const Eigen::Index worst = MostBroken(constraints, p + d);
        if (worst < 0)
            return;
        if (std::find(active.begin(), active.end(), worst) != active.end())
            break;
        active.push_back(worst);
    }
    // Cut the unconstrained step at the first boundary.
    d = unconstrained;
    double fraction = 1.0;
    for (Eigen::Index i = 0; i < constraints.Count(); ++i) {
        const double slope = constraints.a.row(i).dot(d);
        if (slope < 0) {
            const double room = std::max(0.0, constraints.a.row(i).dot(p) - constraints.b[i]);
            fraction = std::min(fraction, room / -slope);
        }
    }
    d *= fraction;
}

// Every element is finite (Eigen's allFinite takes a difference of the whole matrix first).
bool AllFinite(const Eigen::Ref<const Eigen::MatrixXd>& values) {
    return values.array().isFinite().all();
}

// The residuals stand square to every column of J, as at a minimum: the largest cosine of the
// angle between r and a column is below sqrt(tolerance). At a constraint that holds as an
// equality the gradient may push against it: its part along the constraints' normals counts
// for nothing.
bool Stationary(const Eigen::MatrixXd& jacobian, const Eigen::VectorXd& r, double tolerance,
                const LinearConstraints& constraints, const Eigen::VectorXd& p) {
    const double rnorm = r.norm();
    if (rnorm == 0)
        return true;
    Eigen::VectorXd gradient = jacobian.transpose() * r;
    const Eigen::VectorXi active = ActiveConstraints(constraints, p);
    if (active.any()) {
        Eigen::MatrixXd normals(active.sum(), p.size());
        for (Eigen::Index i = 0, row = 0; i < constraints.Count(); ++i)
            if (active[i])
                normals.row(row++) = constraints.a.row(i);
        gradient -= normals.transpose() * normals.transpose().colPivHouseholderQr().solve(gradient);
    }
    const Eigen::VectorXd norms = jacobian.colwise().norm().transpose();
    for (Eigen::Index j = 0; j < gradient.size(); ++j)
        if (norms[j] > 0 && std::abs(gradient[j]) / (norms[j] * rnorm) > std::sqrt(tolerance))
            return false;
    return true;
}

} // namespace

bool ProjectFeasible(const LinearConstraints& constraints, Eigen::VectorXd& p) {
    if (Feasible(constraints, p))
        return true;
    // The nearest point: min |d|^2 with the broken constraints held as equalities, adding
    // constraints as they break.
    const Eigen::Index n = p.size();
    const Eigen::MatrixXd identity = Eigen::MatrixXd::Identity(n, n);
    const Eigen::VectorXd zero = Eigen::VectorXd::Zero(n);
    std::vector<Eigen::Index> active;
    Eigen::VectorXd d = zero;
    for (Eigen::Index round = 0; round <= constraints.Count(); ++round) {
        const Eigen::Index worst = MostBroken(constraints, p + d);
        if (worst < 0) {
            p += d;
            return true;
        }
        if (std::find(active.begin(), active.end(), worst) != active.end())
            return false;
        active.push_back(worst);
        Eigen::MatrixXd aw(static_cast<Eigen::Index>(active.size()), n);
        Eigen::VectorXd c(aw.rows());
        for (std::size_t j = 0; j < active.size(); ++j) {
            aw.row(static_cast<Eigen::Index>(j)) = constraints.a.row(active[j]);
            c[static_cast<Eigen::Index>(j)] = constraints.b[active[j]] - constraints.a.row(active[j]).dot(p);
        }
        if (!SolveWithEqualities(identity, zero, aw, c, d))
            return false;
    }
    return false;
}

SolverResult Minimize(const ResidualFunction& residuals, Eigen::VectorXd start,
                      const LinearConstraints& constraints, const SolverOptions& options) {
    SolverResult result;
    result.p = std::move(start);
    result.active = Eigen::VectorXi::Zero(constraints.Count());
    Eigen::VectorXd& p = result.p;
    const Eigen::Index n = p.size();
    if (constraints.Count() > 0 && !ProjectFeasible(constraints, p)) {
        result.status = SolverStatus::Infeasible;
        return result;
    }
    Eigen::VectorXd r;
    Eigen::MatrixXd jacobian;
    if (!residuals(p, r, &jacobian) || !AllFinite(jacobian)) {
        result.status = SolverStatus::NotFinite;
        return result;
    }
    const Eigen::Index m = r.size();
    double sum = r.squaredNorm();
    Eigen::VectorXd scale = jacobian.colwise().norm().transpose();
    for (double& s : scale)
        if (!(s > 0))
            s = 1.0;
    double damping = 1e-3;
    double growth = 2.0;
    bool first = true;
    Eigen::VectorXd trialResiduals(m);
    Eigen::MatrixXd stacked(std::max(m, n) + n, n);
    Eigen::VectorXd target(std::max(m, n) + n);
    // The workspaces of the iterations, allocated once.
    Eigen::HouseholderQR<Eigen::MatrixXd> qr;
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> damped;
    Eigen::MatrixXd triangle;
    Eigen::VectorXd qtr;
    Eigen::VectorXd rotated;
    Eigen::VectorXd d;
    Eigen::VectorXd probe;
    Eigen::VectorXd second;
    Eigen::VectorXd acceleration;
    Eigen::VectorXd trial;
    Eigen::MatrixXd trialJacobian;
    bool lastAccepted = true;

    result.status = SolverStatus::IterationLimit;
    while (result.iterations < options.iterations && n > 0 && sum > 0) {
        // Reduce J to a triangle once; each damping factor then costs a small solve.
        if (m >= n) {
            qr.compute(jacobian);
            triangle = qr.matrixQR().topRows(n).triangularView<Eigen::Upper>();
            rotated = qr.householderQ().adjoint() * r;
            qtr = rotated.head(n);
        } else {
            triangle = jacobian;
            qtr = r;
        }
        const Eigen::Index k = triangle.rows();
        const double pnorm = (scale.array() * p.array()).matrix().norm();
        const double bound = options.stepBound * (pnorm > 0 ? pnorm : 1.0);
        bool accepted = false;
        while (!accepted) {
            stacked.topRows(k) = triangle;
            stacked.middleRows(k, n) = (std::sqrt(damping) * scale).asDiagonal();
            target.head(k) = -qtr;
            target.segment(k, n).setZero();
            const auto m2 = stacked.topRows(k + n);
            const auto g2 = target.head(k + n);
            damped.compute(m2);
            d = damped.solve(g2);
            const double dnorm = (scale.array() * d.array()).matrix().norm();
            if (first && dnorm > bound && damping < kLargestDamping) {
                damping *= 10;
                continue;
            }
            if (constraints.Count() > 0)
                KeepFeasible(constraints, p, m2, g2, d);
            const double predicted = qtr.squaredNorm() - (triangle * d + qtr).squaredNorm();
            // Geodesic acceleration: the second-order correction along the step, from the
            // residuals a short way along it. A step whose correction is large against it
            // leaves the region where the linear model holds: more damping instead.
            const double velocity = (scale.array() * d.array()).matrix().norm();
            probe = p + kProbe * d;
            bool curved = !(residuals(probe, trialResiduals, nullptr) && AllFinite(trialResiduals));
            if (!curved) {
                second = (2.0 / kProbe) * ((trialResiduals - r) / kProbe - jacobian * d);
                if (m >= n) {
                    rotated = qr.householderQ().adjoint() * second;
                    target.head(k) = -rotated.head(n);
                } else {
                    target.head(k) = -second;
                }
                target.segment(k, n).setZero();
                acceleration = damped.solve(target.head(k + n));
                curved =
                    2.0 * (scale.array() * acceleration.array()).matrix().norm() > kMaxCurvature * velocity;
                if (!curved &&
                    (constraints.Count() == 0 || Feasible(constraints, p + d + 0.5 * acceleration)))
                    d += 0.5 * acceleration;
            }
            if (curved && damping < kLargestDamping) {
                damping *= growth;
                growth *= 2.0;
                continue;
            }
            const double stepNorm = (scale.array() * d.array()).matrix().norm();
            trial = p + d;
            // A step after an accepted one is mostly accepted too: its trial brings the Jacobian
            // along, which its acceptance would otherwise evaluate again at the same point.
            const bool withJacobian = lastAccepted;
            const bool finite = residuals(trial, trialResiduals, withJacobian ? &trialJacobian : nullptr) &&
                                AllFinite(trialResiduals);
            const double trialSum =
                finite ? trialResiduals.squaredNorm() : std::numeric_limits<double>::infinity();
            const double ratio = predicted > 0 ? (sum - trialSum) / predicted : -1.0;
            const bool small = stepNorm <= options.tolerance * (pnorm > 0 ? pnorm : 1.0);
            lastAccepted = ratio > 1e-4;
            if (ratio > 1e-4) {
                accepted = true;
                first = false;
                p = trial;
                sum = trialSum;
                if (withJacobian) {
                    r.swap(trialResiduals);
                    jacobian.swap(trialJacobian);
                }
                if ((!withJacobian && !residuals(p, r, &jacobian)) || !AllFinite(jacobian)) {
                    result.status = SolverStatus::NotFinite;
                    break;
                }
                scale = scale.cwiseMax(jacobian.colwise().norm().transpose());
                damping *= std::max(1.0 / 3.0, 1.0 - std::pow(2.0 * ratio - 1.0, 3));
                growth = 2.0;
                ++result.iterations;
                if ((small && Stationary(jacobian, r, options.tolerance, constraints, p)) || sum == 0)
                    result.status = SolverStatus::Converged;
            } else {
                damping *= growth;
                growth *= 2.0;
                // No step helps: a minimum when the gradient test holds, or when the residuals are
                // zero to their rounding (negligible beside the terms J p that make them) and the
                // linear model's undamped step is below the tolerance; else a stall.
                if (damping > kLargestDamping || !(predicted > 0)) {
                    const double full =
                        (scale.array() * triangle.colPivHouseholderQr().solve(qtr).array()).matrix().norm();
                    const bool zero =
                        r.norm() <= options.tolerance * (jacobian.cwiseAbs() * p.cwiseAbs()).norm() &&
                        full <= options.tolerance * (pnorm > 0 ? pnorm : 1.0);
                    const bool minimum = zero || Stationary(jacobian, r, options.tolerance, constraints, p);
                    result.status = minimum ? SolverStatus::Converged : SolverStatus::Stalled;
                }
            }
            if (result.status != SolverStatus::IterationLimit)
                break;
        }
        if (result.status != SolverStatus::IterationLimit)
            break;
    }
    if (n == 0 || sum == 0)
        result.status = SolverStatus::Converged;
    result.sumOfSquares = sum;
    if (result.status != SolverStatus::NotFinite)
        result.jacobian = std::move(jacobian);
    result.active = ActiveConstraints(constraints, p);
    return result;
}

Eigen::VectorXi ActiveConstraints(const LinearConstraints& constraints, const Eigen::VectorXd& p) {
    Eigen::VectorXi active(constraints.Count());
    for (Eigen::Index i = 0; i < constraints.Count(); ++i)
        active[i] = std::abs(Shortfall(constraints, i, p)) <= 1e-9 ? 1 : 0;
    return active;
}

} // namespace curvefit
