#pragma once
// The last digits of a least-squares fit: Gauss-Newton steps in the evaluator's wide type from
// the solution found in doubles, and the sum of squares and covariance at the refined
// parameters, also in the wide type.
//
// Where the residuals are far below the rounding of the data (a model that fits its data to
// nearly every digit), double precision holds the parameters but not the residuals: the sum of
// squares, and the standard errors that scale with it, keep only the few digits by which the
// residuals stand above the rounding. In the wide type the data count as the decimals they were
// typed as, and the residuals keep their digits.

#include "engines/curvefit/numeric/fit_program.h"
#include "engines/xformeval/numeric/vector_program.h"
#include "engines/xformeval/numeric/wide_scalar_api.h"

#include <Eigen/Core>

#include <string>
#include <vector>

namespace curvefit {

// The fit's weighted residuals r_i = sqrt(w_i) (f_i(p) - y_i) and their Jacobian in the wide
// type, from the fit text's statements as written (no part worked out in doubles).
class WideResiduals {
public:
    // An observation: element `index` of fit statement `fit`'s vectors.
    struct Observation {
        int fit = 0;
        int index = 0;
    };

    // Reads the data definitions and each observation's value and weight; an ExpressionError
    // when they cannot be evaluated, false from Usable() when some observation has no finite
    // value or weight in the wide type.
    WideResiduals(const FitText& text, const xformeval::ColumnSource* columns,
                  std::vector<Observation> observations);

    bool Usable() const { return usable_; }
    // The fitted values y + r / sqrt(w) of the observations for their residuals r, worked out
    // in the wide type and rounded to doubles.
    Eigen::VectorXd FittedValues(const xformeval::WideVector& r) const;
    // False when some residual is not finite.
    bool operator()(const xformeval::WideVector& p, xformeval::WideVector& r,
                    xformeval::WideMatrix& jacobian);

private:
    FitProgram program_;
    xformeval::BasicEvaluator<xformeval::Wide> evaluator_;
    // The equations and models compiled for the parameters; uncompiled, the evaluator runs them.
    xformeval::BasicVectorProgram<xformeval::Wide> model_;
    std::vector<Observation> observations_;
    xformeval::WideVector observed_;
    xformeval::WideVector factors_;
    bool usable_ = true;
};

struct Refinement {
    Eigen::VectorXd p;
    double sumOfSquares = 0;
    Eigen::MatrixXd covariance; // the unscaled (J^T W J)^-1
    // The model's values at p for the observations, in their order: doubles lose the last
    // digits of a model whose terms cancel (a high-degree polynomial), the wide type does not.
    Eigen::VectorXd fitted;
};

// Refines p; false (and out unchanged) when the residuals cannot be evaluated at p or the
// Jacobian there does not have full rank, or some parameter's share of the covariance,
// C(p,p) |J_p|^2 (at least 1, and the larger the more the other columns explain column p),
// is not below largestShare.
bool RefineInWide(WideResiduals& residuals, const Eigen::VectorXd& p, double largestShare, Refinement& out);

} // namespace curvefit
