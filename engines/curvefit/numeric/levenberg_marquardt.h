#pragma once
// Weighted nonlinear least squares by Levenberg-Marquardt, with linear inequality
// constraints on the parameters.
//
// The caller gives the weighted residuals r(p) (r_i = w_i (f_i(p) - y_i)) and their exact
// Jacobian. Each step solves the damped problem min |J d + r|^2 + lambda |D d|^2 through a QR
// factorisation of J, with Marquardt's scaling D (the largest column norms of J seen so far)
// and Nielsen's update of lambda. A step that would leave the feasible region A p >= b is
// replaced by the damped step with the constraints it would break held as equalities (an
// active set), or else cut short at the boundary.

#include <Eigen/Core>

#include <functional>

namespace curvefit {

// Evaluates r(p), and J(p) when jacobian is not null; false when some residual is not finite.
using ResidualFunction =
    std::function<bool(const Eigen::VectorXd& p, Eigen::VectorXd& r, Eigen::MatrixXd* jacobian)>;

// A p >= b, one row per constraint.
struct LinearConstraints {
    Eigen::MatrixXd a;
    Eigen::VectorXd b;
    Eigen::Index Count() const { return a.rows(); }
};

struct SolverOptions {
    int iterations = 100;   // accepted steps at most
    double stepBound = 100; // the first step's bound, relative to the scaled parameter norm
    double tolerance = 1e-10;
};

enum class SolverStatus {
    Converged,      // the relative change of the parameters or of the sum fell below the tolerance
    IterationLimit, // the iterations ran out first
    // No step lowers the sum any further, yet the residuals do not stand square to the
    // Jacobian's columns (the gradient test): the sum is flat to its last bit along a valley
    // that has not ended.
    Stalled,
    NotFinite,  // the model gives no finite value at the starting parameters
    Infeasible, // no parameters meet all the constraints
};

struct SolverResult {
    SolverStatus status = SolverStatus::Converged;
    Eigen::VectorXd p;
    double sumOfSquares = 0.0;
    int iterations = 0;
    Eigen::VectorXi active; // 1 for each constraint that holds as an equality at the end
    // The Jacobian at p, as the residual function gave it (empty when it gave none there).
    Eigen::MatrixXd jacobian;
};

SolverResult Minimize(const ResidualFunction& residuals, Eigen::VectorXd start,
                      const LinearConstraints& constraints, const SolverOptions& options);

// The point of the feasible region nearest to p (in the Euclidean norm); false when the
// constraints cannot all be met.
bool ProjectFeasible(const LinearConstraints& constraints, Eigen::VectorXd& p);

// 1 for each constraint that holds as an equality at p.
Eigen::VectorXi ActiveConstraints(const LinearConstraints& constraints, const Eigen::VectorXd& p);

} // namespace curvefit
