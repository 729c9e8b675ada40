#pragma once
// One curve fit: its fit text, the data it reads, the fit itself and its results.
//
// Run reads the text, evaluates the data definitions (col() reads the column source), builds
// the observation rows (a row with a missing value, or a weight that is not above 0, is
// skipped but keeps its row number), and minimises the weighted sum of squares from the
// initial parameters; Run with `more` continues from where the last run stopped. The Jacobian
// is exact: the evaluator carries the partials of the model with respect to every parameter.
//
// A model linear in its parameters (its Jacobian the same wherever it is evaluated, and its
// values changing by exactly the Jacobian's prediction) has its least-squares solution in one
// solve: column-pivoted Householder QR of the column-scaled Jacobian, with no iteration that
// could stall on a flat sum. Any other model runs the Levenberg-Marquardt iterations.
//
// The covariance is the unscaled (J^T W J)^-1 from a singular value decomposition of the
// weighted Jacobian at the solution with each column scaled to unit length, so that the
// columns' units do not count as dependence; a pseudo-inverse when the parameters are not all
// determined by the data. A fit whose residuals lie near the rounding of its data, or a linear
// fit whose scaled Jacobian is ill-conditioned enough for doubles to lose digits, is carried
// on in a wider type, which gives its parameters, sum of squares, covariance and fitted values.

#include "engines/curvefit/curvefit_api.h"
#include "engines/curvefit/numeric/fit_program.h"
#include "engines/curvefit/numeric/fit_text.h"
#include "engines/curvefit/numeric/levenberg_marquardt.h"
#include "engines/xformeval/numeric/column_source.h"
#include "engines/xformeval/numeric/evaluator.h"

#include <Eigen/Core>

#include <memory>
#include <string>
#include <vector>

namespace curvefit {

struct Refinement;

// The words for a state (a text error has its own message).
const char* FitStateText(FitState state);

class CurveFit {
public:
    CurveFit();
    ~CurveFit();

    const FitText& Text() const { return text_; }
    // Changing the text or the data source forgets the results.
    void SetText(std::string text);
    void SetSection(const char* section, std::string_view body);
    void SetDefinition(const char* section, std::string_view name, std::string_view value);
    void SetColumns(const xformeval::ColumnSource* columns);

    xformeval::AngleUnits Units() const;
    void SetUnits(xformeval::AngleUnits units);

    // The fault that keeps the text from being read, with its line and position; empty when
    // it reads.
    std::string TextFault() const;
    // The names the text declares (empty when it cannot be read).
    std::vector<std::string> ParameterNames() const;
    std::vector<std::string> DependentNames() const;
    std::vector<std::string> IndependentNames() const;

    FitState Run(bool more);
    FitState State() const { return state_; }
    // The state in words; for a text error, its place and fault.
    const std::string& Message() const { return message_; }
    int Iterations() const { return iterations_; }
    bool HasResults() const { return p_.size() > 0; }

    // Results of the last run (all rows, skipped ones included; a row or index out of range, or
    // no results, gives the missing value).
    int ParameterCount() const { return static_cast<int>(p_.size()); }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int UsedRowCount() const { return used_; }
    bool RowUsed(int row) const;
    double Observed(int row) const;
    double Predicted(int row) const;
    double WeightFactor(int row) const;
    double Independent(int row, int variable) const;
    double Gradient(int row, int parameter) const;
    double Covariance(int p, int q) const;
    double Parameter(int p) const;
    // The shortest text that reads back as the same double.
    std::string ParameterText(int p) const;
    // 1 - 1/(C(p,p) |J_p|^2): how far parameter p's gradient is explained by the others'.
    double Companion(int p) const;
    double Norm() const; // sqrt of the weighted sum of squares
    // Whether the parameters can shift every fitted value by one amount (a constant term):
    // the weights' square roots lie in the span of the weighted Jacobian's columns at the
    // solution. False without results.
    bool HasConstant() const { return hasConstant_; }
    // 1 - ResSS/TotSS, the total about the weighted mean for a model with a constant term,
    // else the uncentred total (the weighted sum of the squared observations).
    double RSquare() const;
    // Constraint i holds as an equality at the solution.
    bool ConstraintActive(int i) const;
    // The fit text with the fitted values in the parameters' definitions.
    std::string TextWithResults() const;

    // The model of dependent variable `dependent` at the fitted parameters, for the values of
    // the independent variables given (one vector per independent variable, in their order).
    // False, with a message, when it cannot be evaluated.
    bool ModelValues(int dependent, const std::vector<std::vector<double>>& independents,
                     std::vector<double>& out, std::string* error = nullptr) const;

private:
    struct Row {
        int fit = 0;
        int index = 0; // the row within its fit statement's vectors
        double observed = 0;
        double factor = 1;
        bool used = false;
    };
    struct Compiled;

    void Forget();
    void Compile();
    void FoldConstants();
    // The models of the fit statements at p, with their partials or without; `values` holds
    // what the views show when the evaluator computes them.
    std::vector<xformeval::VectorView> Models(const Eigen::VectorXd& p, bool partials,
                                              std::vector<xformeval::VectorValue>& values) const;
    bool Evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& r, Eigen::MatrixXd* jacobian) const;
    void SetParameters(xformeval::Evaluator& evaluator, const Eigen::VectorXd& p, bool seeded) const;
    void Finish(const SolverResult& result);
    // The least-squares solution of a model linear in its parameters, solved directly from the
    // start; false (result untouched) for a model that is not, or whose solution breaks a
    // constraint. `condition` receives the scaled Jacobian's condition estimate.
    bool SolveLinear(const Eigen::VectorXd& start, SolverResult& result, double& condition) const;
    // The number of the Jacobian's columns, each scaled to unit length, that are independent
    // as far as the rounding of its largest singular value can tell.
    static Eigen::Index ScaledRank(const Eigen::MatrixXd& jacobian);
    // The fit ran out of iterations, or ended where the Jacobian has lost rank.
    bool Degenerate(const SolverResult& result) const;
    SolverResult SecondAttempt(const Eigen::VectorXd& start, const SolverOptions& options) const;
    // Whether residuals of this sum lie within kWideReach of the rounding of the data, where
    // double precision cannot hold their digits.
    bool NearRounding(double sumOfSquares) const;
    // The solution carried to the digits of the wide type (wide_refinement.h), where double
    // precision cannot hold its residuals, or, for a linear model (`linear`), where the scaled
    // Jacobian's condition makes the solve in doubles lose digits; false where it is left as
    // it is.
    bool Refine(const SolverResult& result, bool linear, double condition, Refinement& refined) const;

    FitText text_;
    const xformeval::ColumnSource* columns_ = nullptr;
    std::unique_ptr<Compiled> compiled_;
    FitState state_ = FitState::NotRun;
    std::string message_;
    int iterations_ = 0;
    int used_ = 0;

    std::vector<Row> rows_;
    Eigen::VectorXd p_;
    Eigen::VectorXd predicted_;    // per row
    Eigen::MatrixXd gradients_;    // rows x parameters
    Eigen::MatrixXd independents_; // rows x independent variables
    Eigen::MatrixXd covariance_;
    Eigen::VectorXd columnNorms_; // of the weighted Jacobian
    Eigen::VectorXi active_;
    double sumOfSquares_ = 0;
    bool hasConstant_ = false;
};

} // namespace curvefit
