// One curve fit: reading the text and the data, the fit, and its results.

#include "engines/curvefit/curve_fit.h"

#include "engines/curvefit/numeric/wide_refinement.h"

#include <Eigen/QR>
#include <Eigen/SVD>

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace curvefit {
namespace {

using xformeval::ExpressionError;
using xformeval::IsMissing;
using xformeval::Missing;
using xformeval::VectorValue;
using xformeval::VectorView;

struct StateText {
    FitState state;
    const char* text;
};
constexpr StateText kStateTexts[] = {
    {FitState::NotRun, "The fit has not been run."},
    {FitState::Converged, "The fit converged."},
    {FitState::NotConverged,
     "The fit did not converge within the iterations allowed; more iterations continue it."},
    {FitState::Singular, "The fit converged, but the data do not determine every parameter: the parameters "
                         "depend on each other (singular), and their covariance is a pseudo-inverse."},
    {FitState::Infeasible, "The constraints cannot all be met."},
    {FitState::TextError, "The fit text has a fault."},
    {FitState::NoData, "No observation has a value for every variable."},
    {FitState::NotFinite,
     "The equation gives no finite value for some observation at the initial parameters."},
    {FitState::NoParameters, "The fit text needs at least one parameter and one fit statement."},
    {FitState::Stopped,
     "The fit stopped without meeting its tolerance: no step lowered the sum of squares any further, "
     "yet the parameters do not pass the test of a minimum. More iterations try again; other initial "
     "values may help."},
};

// Residuals within this factor of the rounding of the data lose more than a few of their
// digits to it: the sum of squares would keep fewer than 7.
constexpr double kWideReach = 1e9;
// A linear fit whose scaled Jacobian has a condition above this loses digits to doubles
// (about the condition's square times their rounding where the residuals are large): its
// solution and covariance are worked out in the wide type.
constexpr double kLinearWideCondition = 1e3;
// The largest share C(p,p) |J_p|^2 (a square of the scaled condition) the wide type gives a
// covariance for with digits to spare: its rounding is near 1e-34.
constexpr double kLinearLargestShare = 1e26;
// The weights lie in the span of the Jacobian's columns (the model has a constant term) when
// they are this close to it, relative to their length; otherwise they are far from it.
constexpr double kConstantTermTolerance = 1e-8;

bool Usable(double value) {
    return !IsMissing(value) && std::isfinite(value);
}

// Where the linearity test evaluates the model besides the start: each parameter moved by
// about its own size, by amounts with no common factor.
Eigen::VectorXd ProbePoint(const Eigen::VectorXd& start) {
    Eigen::VectorXd p = start;
    for (Eigen::Index j = 0; j < p.size(); ++j)
        p[j] += (1.0 + std::abs(start[j])) * (0.37 + 0.11 * static_cast<double>(j % 7));
    return p;
}

// The residuals at the second point follow from those at the first by the Jacobian, as for a
// model linear in its parameters, to within the rounding of their terms.
bool LinearlyPredicted(const Eigen::VectorXd& first, const Eigen::MatrixXd& jacobian,
                       const Eigen::VectorXd& step, const Eigen::VectorXd& second) {
    const Eigen::VectorXd change = jacobian * step;
    const double size = first.norm() + second.norm() + change.norm();
    return (second - first - change).norm() <= 1e-9 * size;
}

// Each column of the Jacobian scaled to unit length (a column of zeros stays), and the scales.
Eigen::MatrixXd ScaledColumns(const Eigen::MatrixXd& jacobian, Eigen::VectorXd& scale) {
    scale = jacobian.colwise().norm().transpose();
    for (double& s : scale)
        if (!(s > 0))
            s = 1.0;
    return jacobian * scale.cwiseInverse().asDiagonal();
}

// Singular values below the rounding of the largest carry no information.
Eigen::Index RankOf(const Eigen::VectorXd& singularValues, const Eigen::MatrixXd& matrix) {
    const double threshold = (singularValues.size() > 0 ? singularValues[0] : 0.0) *
                             static_cast<double>(std::max(matrix.rows(), matrix.cols())) *
                             std::numeric_limits<double>::epsilon();
    return (singularValues.array() > threshold).count();
}

} // namespace

const char* FitStateText(FitState state) {
    for (const StateText& row : kStateTexts)
        if (row.state == state)
            return row.text;
    return "";
}

struct CurveFit::Compiled {
    FitProgram program;
    mutable xformeval::Evaluator evaluator;
    // The equations and models compiled for the parameters; uncompiled, the evaluator runs them.
    mutable xformeval::VectorProgram model;
    std::vector<std::string> parameters;
    Eigen::VectorXd start;
    LinearConstraints constraints;
    std::vector<int> used; // indices of the used rows
    // For each used row: its element of its fit statement's vectors, observed value and factor;
    // and for each fit statement, the span of the used rows that are its own.
    std::vector<Eigen::Index> elements;
    Eigen::VectorXd observed;
    Eigen::VectorXd factors;
    std::vector<std::pair<Eigen::Index, Eigen::Index>> spans;
};

CurveFit::CurveFit() : message_(FitStateText(FitState::NotRun)) {}
CurveFit::~CurveFit() = default;

void CurveFit::Forget() {
    compiled_.reset();
    state_ = FitState::NotRun;
    message_ = FitStateText(state_);
    iterations_ = 0;
    used_ = 0;
    rows_.clear();
    p_.resize(0);
    predicted_.resize(0);
    gradients_.resize(0, 0);
    independents_.resize(0, 0);
    covariance_.resize(0, 0);
    columnNorms_.resize(0);
    active_.resize(0);
    sumOfSquares_ = 0;
    hasConstant_ = false;
}

void CurveFit::SetText(std::string text) {
    text_.SetText(std::move(text));
    Forget();
}

void CurveFit::SetSection(const char* section, std::string_view body) {
    text_.SetSection(section, body);
    Forget();
}

void CurveFit::SetDefinition(const char* section, std::string_view name, std::string_view value) {
    text_.SetDefinition(section, name, value);
    Forget();
}

void CurveFit::SetColumns(const xformeval::ColumnSource* columns) {
    columns_ = columns;
    Forget();
}

xformeval::AngleUnits CurveFit::Units() const {
    xformeval::AngleUnits units = xformeval::AngleUnits::Radians;
    if (const auto value = text_.Definition(kOptionsSection, kUnitsOption))
        ReadUnits(*value, &units);
    return units;
}

void CurveFit::SetUnits(xformeval::AngleUnits units) {
    SetDefinition(kOptionsSection, kUnitsOption, std::to_string(static_cast<int>(units)));
}

std::string CurveFit::TextFault() const {
    try {
        ReadFitProgram(text_);
    } catch (const ExpressionError& error) {
        return error.what();
    }
    return {};
}

std::vector<std::string> CurveFit::ParameterNames() const {
    std::vector<std::string> names;
    try {
        for (const auto& statement : ReadFitProgram(text_).parameters)
            names.push_back(statement.target);
    } catch (const ExpressionError&) {
    }
    return names;
}

std::vector<std::string> CurveFit::DependentNames() const {
    try {
        return ReadFitProgram(text_).dependents;
    } catch (const ExpressionError&) {
        return {};
    }
}

std::vector<std::string> CurveFit::IndependentNames() const {
    try {
        return ReadFitProgram(text_).independents;
    } catch (const ExpressionError&) {
        return {};
    }
}

void CurveFit::SetParameters(xformeval::Evaluator& evaluator, const Eigen::VectorXd& p, bool seeded) const {
    const auto count = static_cast<int>(p.size());
    for (int i = 0; i < count; ++i)
        evaluator.Set(compiled_->parameters[static_cast<std::size_t>(i)],
                      seeded ? VectorValue::Seed(p[i], i) : VectorValue::Scalar(p[i]));
}

void CurveFit::Compile() {
    auto compiled = std::make_unique<Compiled>();
    compiled->program = ReadFitProgram(text_);
    const FitProgram& program = compiled->program;
    xformeval::Evaluator& evaluator = compiled->evaluator;
    evaluator.SetColumns(columns_);
    evaluator.SetUnits(program.options.units);
    evaluator.Run(program.variables);

    compiled->start.resize(static_cast<Eigen::Index>(program.parameters.size()));
    for (std::size_t i = 0; i < program.parameters.size(); ++i) {
        const auto& statement = program.parameters[i];
        const VectorValue value = evaluator.Evaluate(*statement.expression);
        if (value.Size() != 1 || !Usable(value.values[0]))
            throw ExpressionError(statement.line, statement.position,
                                  "the initial value of \"" + statement.target +
                                      "\" is not a single finite number");
        compiled->parameters.push_back(statement.target);
        compiled->start[static_cast<Eigen::Index>(i)] = value.values[0];
        evaluator.Set(statement.target, value);
    }

    // The observation rows of each fit statement, and the independent variables' values.
    std::vector<VectorValue> independents;
    for (const std::string& name : program.independents)
        independents.push_back(*evaluator.Find(name));
    std::vector<std::vector<double>> independentRows;
    for (std::size_t k = 0; k < program.fits.size(); ++k) {
        const FitStatement& fit = program.fits[k];
        const VectorValue observed = evaluator.Evaluate(*fit.observed);
        const VectorValue weight = fit.weight ? evaluator.Evaluate(*fit.weight) : VectorValue::Scalar(1.0);
        for (Eigen::Index i = 0; i < observed.Size(); ++i) {
            Row row;
            row.fit = static_cast<int>(k);
            row.index = static_cast<int>(i);
            row.observed = observed.values[i];
            const double w = VectorView(weight).Element(i);
            row.factor = Usable(w) && w > 0 ? std::sqrt(w) : Missing();
            row.used = Usable(row.observed) && Usable(row.factor);
            std::vector<double> values;
            for (const VectorValue& independent : independents) {
                values.push_back(VectorView(independent).Element(i));
                row.used = row.used && Usable(values.back());
            }
            if (row.used)
                compiled->used.push_back(static_cast<int>(rows_.size()));
            rows_.push_back(row);
            independentRows.push_back(std::move(values));
        }
    }
    independents_.resize(static_cast<Eigen::Index>(rows_.size()),
                         static_cast<Eigen::Index>(independents.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i)
        for (std::size_t v = 0; v < independents.size(); ++v)
            independents_(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(v)) = independentRows[i][v];
    used_ = static_cast<int>(compiled->used.size());
    compiled->observed.resize(used_);
    compiled->factors.resize(used_);
    compiled->spans.assign(program.fits.size(), {0, 0});
    for (Eigen::Index u = 0; u < used_; ++u) {
        const Row& row = rows_[static_cast<std::size_t>(compiled->used[static_cast<std::size_t>(u)])];
        compiled->elements.push_back(row.index);
        compiled->observed[u] = row.observed;
        compiled->factors[u] = row.factor;
        auto& span = compiled->spans[static_cast<std::size_t>(row.fit)];
        if (span.first == span.second)
            span.first = u;
        span.second = u + 1;
    }

    // Each constraint as a row of A p >= b, checked to be linear in the parameters.
    const Eigen::Index n = compiled->start.size();
    compiled->constraints.a.resize(static_cast<Eigen::Index>(program.constraints.size()), n);
    compiled->constraints.b.resize(static_cast<Eigen::Index>(program.constraints.size()));
    // The model's faults of the text (an unknown name or function) show here, once, with their
    // place; a value that is not finite at some parameters is the fit's business.
    xformeval::Evaluator probe = evaluator;
    compiled_ = std::move(compiled);
    SetParameters(probe, compiled_->start, false);
    probe.Run(program.equations);
    for (const FitStatement& fit : program.fits)
        probe.Evaluate(*fit.model);
    FoldConstants();
    auto formAt = [&](const ConstraintStatement& constraint, const Eigen::VectorXd& p,
                      Eigen::VectorXd& gradient) {
        SetParameters(probe, p, true);
        const VectorValue left = probe.Evaluate(*constraint.left);
        const VectorValue right = probe.Evaluate(*constraint.right);
        if (left.Size() != 1 || right.Size() != 1 || !Usable(left.values[0]) || !Usable(right.values[0]))
            throw ExpressionError(constraint.line, constraint.position,
                                  "a constraint compares single numbers");
        gradient.resize(n);
        for (Eigen::Index j = 0; j < n; ++j)
            gradient[j] = left.Partial(j, 0) - right.Partial(j, 0);
        return left.values[0] - right.values[0];
    };
    for (std::size_t i = 0; i < program.constraints.size(); ++i) {
        const ConstraintStatement& constraint = program.constraints[i];
        Eigen::VectorXd gradient;
        Eigen::VectorXd moved;
        const Eigen::VectorXd& p0 = compiled_->start;
        const double g0 = formAt(constraint, p0, gradient);
        const Eigen::VectorXd p1 = p0.array() + (1.0 + p0.array().abs());
        const double g1 = formAt(constraint, p1, moved);
        const double predicted = g0 + gradient.dot(p1 - p0);
        const double size = 1.0 + std::abs(g1) + (gradient.cwiseAbs().dot(p1.cwiseAbs()));
        if (gradient.isZero(0.0))
            throw ExpressionError(constraint.line, constraint.position,
                                  "a constraint must involve a parameter");
        if (std::abs(g1 - predicted) > 1e-9 * size || !moved.isApprox(gradient, 1e-9))
            throw ExpressionError(constraint.line, constraint.position,
                                  "a constraint must be linear in the parameters");
        const double sign = constraint.atLeast ? 1.0 : -1.0;
        const auto row = static_cast<Eigen::Index>(i);
        compiled_->constraints.a.row(row) = sign * gradient.transpose();
        compiled_->constraints.b[row] = sign * (gradient.dot(p0) - g0);
    }
}

void CurveFit::FoldConstants() {
    // What does not depend on the parameters (the data's own functions, such as cos(2*pi*x/12)
    // or x^3) is worked out once here instead of at every step. An equation's name varies when
    // its expression does.
    FitProgram& program = compiled_->program;
    std::set<std::string> varying(compiled_->parameters.begin(), compiled_->parameters.end());
    const auto varies = [&varying](const std::string& name) { return varying.count(name) > 0; };
    xformeval::Evaluator& evaluator = compiled_->evaluator;
    for (auto& statement : program.equations) {
        if (evaluator.FoldConstants(*statement.expression, varies))
            varying.insert(statement.target);
        else
            varying.erase(statement.target);
        // The folded values read the statements before them as they stand at the start.
        evaluator.Set(statement.target, evaluator.Evaluate(*statement.expression));
    }
    for (FitStatement& fit : program.fits)
        evaluator.FoldConstants(*fit.model, varies);
    std::vector<const xformeval::Node*> models;
    for (const FitStatement& fit : program.fits)
        models.push_back(fit.model.get());
    compiled_->model.Compile(evaluator, program.equations, models, compiled_->parameters);
}

std::vector<VectorView> CurveFit::Models(const Eigen::VectorXd& p, bool partials,
                                         std::vector<VectorValue>& values) const {
    const Compiled& compiled = *compiled_;
    std::vector<VectorView> models;
    if (compiled.model.Compiled()) {
        compiled.model.Run(p.data(), partials);
        for (std::size_t k = 0; k < compiled.program.fits.size(); ++k)
            models.push_back(compiled.model.Result(k));
        return models;
    }
    xformeval::Evaluator& evaluator = compiled.evaluator;
    SetParameters(evaluator, p, partials);
    evaluator.Run(compiled.program.equations);
    values.clear();
    for (const FitStatement& fit : compiled.program.fits)
        values.push_back(evaluator.Evaluate(*fit.model));
    for (const VectorValue& value : values)
        models.push_back(value);
    return models;
}

bool CurveFit::Evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& r, Eigen::MatrixXd* jacobian) const {
    const Compiled& compiled = *compiled_;
    const auto m = static_cast<Eigen::Index>(compiled.used.size());
    r.resize(m);
    if (jacobian)
        jacobian->setZero(m, p.size());
    try {
        std::vector<VectorValue> values;
        const std::vector<VectorView> models = Models(p, jacobian != nullptr, values);
        for (std::size_t k = 0; k < models.size(); ++k) {
            const VectorView& f = models[k];
            const auto [begin, end] = compiled.spans[k];
            for (Eigen::Index u = begin; u < end; ++u) {
                const double value = f.Element(compiled.elements[static_cast<std::size_t>(u)]);
                if (!Usable(value))
                    return false;
                r[u] = compiled.factors[u] * (value - compiled.observed[u]);
            }
            if (!jacobian || !f.HasPartials())
                continue;
            // Column by column: each seed's partials lie together in the compiled program's view.
            for (Eigen::Index s = 0; s < f.seeds; ++s) {
                double* column = jacobian->col(f.firstSeed + s).data();
                const double* partials = f.partials + s * f.seedStride;
                for (Eigen::Index u = begin; u < end; ++u) {
                    const Eigen::Index element =
                        f.size == 1 ? 0 : compiled.elements[static_cast<std::size_t>(u)];
                    column[u] = compiled.factors[u] * partials[element * f.elementStride];
                }
            }
        }
    } catch (const ExpressionError&) {
        return false;
    }
    return true;
}

FitState CurveFit::Run(bool more) {
    const bool resume = more && compiled_ && p_.size() > 0;
    Eigen::VectorXd start;
    if (resume) {
        start = p_;
    } else {
        Forget();
        try {
            Compile();
        } catch (const ExpressionError& error) {
            compiled_.reset();
            rows_.clear();
            state_ = FitState::TextError;
            message_ = error.what();
            return state_;
        }
        const FitProgram& program = compiled_->program;
        if (program.parameters.empty() || program.fits.empty()) {
            state_ = FitState::NoParameters;
            message_ = FitStateText(state_);
            return state_;
        }
        if (used_ == 0) {
            state_ = FitState::NoData;
            message_ = FitStateText(state_);
            return state_;
        }
        start = compiled_->start;
    }
    SolverOptions options;
    options.iterations = compiled_->program.options.iterations;
    options.stepBound = compiled_->program.options.stepSize;
    options.tolerance = compiled_->program.options.tolerance;
    SolverResult result;
    double condition = 0;
    const bool linear = SolveLinear(start, result, condition);
    if (!linear) {
        result = Minimize([this](const Eigen::VectorXd& p, Eigen::VectorXd& r,
                                 Eigen::MatrixXd* jacobian) { return Evaluate(p, r, jacobian); },
                          start, compiled_->constraints, options);
        // Residuals at the rounding of the data cannot pass the gradient test (they are that
        // rounding): no step lowering them is a minimum, which the wide type then confirms.
        if (result.status == SolverStatus::Stalled && NearRounding(result.sumOfSquares))
            result.status = SolverStatus::Converged;
        // A fit that ends where the data do not determine the parameters has usually run off
        // along a valley to a minimum at infinity. A second attempt walks from the start in the
        // logarithms of the parameters, where such valleys are straighter, and is then polished
        // in the parameters themselves; the better of the two ends stands.
        if (compiled_->constraints.Count() == 0 && !resume && Degenerate(result)) {
            SolverResult second = SecondAttempt(start, options);
            if (second.status == SolverStatus::Converged && !Degenerate(second) &&
                second.sumOfSquares < result.sumOfSquares * (1 + 1e-9))
                result = std::move(second);
        }
    }
    iterations_ = (resume ? iterations_ : 0) + result.iterations;
    Refinement refined;
    const bool wide = Refine(result, linear, condition, refined);
    if (wide) {
        result.p = refined.p;
        result.sumOfSquares = refined.sumOfSquares;
    }
    Finish(result);
    if (wide && state_ == FitState::Converged) {
        covariance_ = refined.covariance;
        for (Eigen::Index u = 0; u < refined.fitted.size(); ++u)
            predicted_[compiled_->used[static_cast<std::size_t>(u)]] = refined.fitted[u];
    }
    return state_;
}

Eigen::Index CurveFit::ScaledRank(const Eigen::MatrixXd& jacobian) {
    Eigen::VectorXd scale;
    const Eigen::MatrixXd scaled = ScaledColumns(jacobian, scale);
    return RankOf(Eigen::JacobiSVD<Eigen::MatrixXd>(scaled).singularValues(), scaled);
}

bool CurveFit::Degenerate(const SolverResult& result) const {
    if (result.status == SolverStatus::IterationLimit || result.status == SolverStatus::Stalled)
        return true;
    if (result.status != SolverStatus::Converged)
        return false;
    // The solver ends where it evaluated the Jacobian last.
    return ScaledRank(result.jacobian) < result.p.size();
}

bool CurveFit::SolveLinear(const Eigen::VectorXd& start, SolverResult& result, double& condition) const {
    // Linear in the parameters: the Jacobian is the same at a second point, and the residuals
    // there are those at the start moved by it.
    Eigen::VectorXd r0;
    Eigen::VectorXd r1;
    Eigen::MatrixXd j0;
    Eigen::MatrixXd j1;
    const Eigen::VectorXd probe = ProbePoint(start);
    if (!Evaluate(start, r0, &j0) || !j0.array().isFinite().all() || !Evaluate(probe, r1, &j1) || j1 != j0 ||
        !LinearlyPredicted(r0, j0, probe - start, r1))
        return false;
    // The solve sees the columns' directions only, not their units.
    Eigen::VectorXd scale;
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(ScaledColumns(j0, scale));
    Eigen::VectorXd p = start + qr.solve(-r0).cwiseQuotient(scale);
    // A second solve with the residuals at the solution takes up what the first one's rounding
    // left; the model must still be the same linear one there.
    Eigen::VectorXd r;
    Eigen::MatrixXd j;
    if (!Evaluate(p, r, nullptr))
        return false;
    p += qr.solve(-r).cwiseQuotient(scale);
    if (!Evaluate(p, r, &j) || j != j0 || !LinearlyPredicted(r0, j0, p - start, r))
        return false;
    // A solution that breaks a constraint is the iterations' to find.
    Eigen::VectorXd projected = p;
    if (!ProjectFeasible(compiled_->constraints, projected) || projected != p)
        return false;
    // R's diagonal, largest first: fewer observations than parameters leave some undetermined.
    const Eigen::MatrixXd& triangle = qr.matrixQR();
    const Eigen::Index n = p.size();
    const double smallest = triangle.rows() >= n ? std::abs(triangle(n - 1, n - 1)) : 0.0;
    condition = smallest > 0 ? std::abs(triangle(0, 0)) / smallest : std::numeric_limits<double>::infinity();
    result.status = SolverStatus::Converged;
    result.p = p;
    result.sumOfSquares = r.squaredNorm();
    result.iterations = 1;
    result.active = ActiveConstraints(compiled_->constraints, p);
    result.jacobian = std::move(j);
    return true;
}

SolverResult CurveFit::SecondAttempt(const Eigen::VectorXd& start, const SolverOptions& options) const {
    // p_j = start_j exp(q_j) for each parameter that starts away from 0; the others stay.
    const Eigen::Index n = start.size();
    auto parameters = [&start, n](const Eigen::VectorXd& q) {
        Eigen::VectorXd p = q;
        for (Eigen::Index j = 0; j < n; ++j)
            if (start[j] != 0)
                p[j] = start[j] * std::exp(q[j]);
        return p;
    };
    const ResidualFunction logarithmic = [&](const Eigen::VectorXd& q, Eigen::VectorXd& r,
                                             Eigen::MatrixXd* jacobian) {
        const Eigen::VectorXd p = parameters(q);
        if (!p.allFinite() || !Evaluate(p, r, jacobian))
            return false;
        if (jacobian)
            for (Eigen::Index j = 0; j < n; ++j)
                if (start[j] != 0)
                    jacobian->col(j) *= p[j];
        return true;
    };
    Eigen::VectorXd q = start;
    for (Eigen::Index j = 0; j < n; ++j)
        if (start[j] != 0)
            q[j] = 0;
    const SolverResult walked = Minimize(logarithmic, q, compiled_->constraints, options);
    if (walked.status == SolverStatus::NotFinite || walked.status == SolverStatus::Infeasible)
        return walked;
    SolverResult polished = Minimize([this](const Eigen::VectorXd& p, Eigen::VectorXd& r,
                                            Eigen::MatrixXd* jacobian) { return Evaluate(p, r, jacobian); },
                                     parameters(walked.p), compiled_->constraints, options);
    polished.iterations += walked.iterations;
    return polished;
}

bool CurveFit::NearRounding(double sumOfSquares) const {
    double data = 0;
    for (const int index : compiled_->used) {
        const Row& row = rows_[static_cast<std::size_t>(index)];
        data += std::pow(row.factor * row.observed, 2);
    }
    return std::sqrt(sumOfSquares) < kWideReach * std::numeric_limits<double>::epsilon() * std::sqrt(data);
}

bool CurveFit::Refine(const SolverResult& result, bool linear, double condition, Refinement& refined) const {
    if (result.status != SolverStatus::Converged || (result.active.array() != 0).any())
        return false;
    // Residuals well above the rounding of the data keep their digits in doubles, and so does
    // a well-conditioned linear solve; the wide type's arithmetic is too slow to spend on them.
    const bool illConditioned = linear && !(condition <= kLinearWideCondition);
    if (!illConditioned && !NearRounding(result.sumOfSquares))
        return false;
    std::vector<WideResiduals::Observation> observations;
    for (const int index : compiled_->used) {
        const Row& row = rows_[static_cast<std::size_t>(index)];
        observations.push_back({row.fit, row.index});
    }
    try {
        WideResiduals residuals(text_, columns_, std::move(observations));
        const double largestShare = linear ? kLinearLargestShare : 1 / std::numeric_limits<double>::epsilon();
        if (!residuals.Usable() || !RefineInWide(residuals, result.p, largestShare, refined))
            return false;
    } catch (const ExpressionError&) {
        return false;
    }
    // The refined parameters stand only inside the constraints.
    Eigen::VectorXd projected = refined.p;
    return refined.p.allFinite() && std::isfinite(refined.sumOfSquares) &&
           ProjectFeasible(compiled_->constraints, projected) && projected == refined.p;
}

void CurveFit::Finish(const SolverResult& result) {
    if (result.status == SolverStatus::Infeasible || result.status == SolverStatus::NotFinite) {
        p_.resize(0);
        state_ = result.status == SolverStatus::Infeasible ? FitState::Infeasible : FitState::NotFinite;
        message_ = FitStateText(state_);
        return;
    }
    p_ = result.p;
    active_ = result.active;
    sumOfSquares_ = result.sumOfSquares;
    const Eigen::Index n = p_.size();
    const auto rows = static_cast<Eigen::Index>(rows_.size());

    // The model and its gradient at every row, skipped rows included where they have a value.
    predicted_ = Eigen::VectorXd::Constant(rows, Missing());
    gradients_ = Eigen::MatrixXd::Constant(rows, n, Missing());
    try {
        std::vector<VectorValue> values;
        const std::vector<VectorView> models = Models(p_, true, values);
        for (Eigen::Index i = 0; i < rows; ++i) {
            const Row& row = rows_[static_cast<std::size_t>(i)];
            const VectorView& f = models[static_cast<std::size_t>(row.fit)];
            predicted_[i] = f.Element(row.index);
            if (IsMissing(predicted_[i]))
                continue;
            gradients_.row(i).setZero();
            if (f.HasPartials())
                gradients_.row(i).segment(f.firstSeed, f.seeds) = f.PartialsOf(row.index);
        }
    } catch (const ExpressionError&) {
    }

    // The unscaled covariance from the singular values of the weighted Jacobian with its
    // columns scaled to unit length: D^-1 V S^-2 V^T D^-1.
    const auto m = static_cast<Eigen::Index>(compiled_->used.size());
    Eigen::MatrixXd jacobian(m, n);
    Eigen::VectorXd factors(m);
    for (Eigen::Index u = 0; u < m; ++u) {
        const Eigen::Index row = compiled_->used[static_cast<std::size_t>(u)];
        factors[u] = rows_[static_cast<std::size_t>(row)].factor;
        jacobian.row(u) = factors[u] * gradients_.row(row);
    }
    columnNorms_ = jacobian.colwise().norm().transpose();
    Eigen::VectorXd scale;
    const Eigen::MatrixXd scaled = ScaledColumns(jacobian, scale);
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(scaled, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& sigma = svd.singularValues();
    const Eigen::Index rank = RankOf(sigma, scaled);
    // Thin V has a column for each singular value: fewer than the parameters when there are
    // fewer observations.
    Eigen::VectorXd inverseSquares = Eigen::VectorXd::Zero(sigma.size());
    for (Eigen::Index i = 0; i < rank; ++i)
        inverseSquares[i] = 1.0 / (sigma[i] * sigma[i]);
    const Eigen::MatrixXd v = scale.cwiseInverse().asDiagonal() * svd.matrixV();
    covariance_ = v * inverseSquares.asDiagonal() * v.transpose();
    // A constant term: the factors (the Jacobian's column of a constant) lie in the span of the
    // columns the data determine.
    const auto determined = svd.matrixU().leftCols(rank);
    const Eigen::VectorXd outside = factors - determined * (determined.transpose() * factors);
    hasConstant_ = outside.norm() <= kConstantTermTolerance * factors.norm();

    if (result.status == SolverStatus::IterationLimit)
        state_ = FitState::NotConverged;
    else if (result.status == SolverStatus::Stalled)
        state_ = FitState::Stopped;
    else
        state_ = rank < n ? FitState::Singular : FitState::Converged;
    message_ = FitStateText(state_);
}

bool CurveFit::RowUsed(int row) const {
    return row >= 0 && row < RowCount() && rows_[static_cast<std::size_t>(row)].used;
}

double CurveFit::Observed(int row) const {
    return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)].observed : Missing();
}

double CurveFit::Predicted(int row) const {
    return row >= 0 && row < predicted_.size() ? predicted_[row] : Missing();
}

double CurveFit::WeightFactor(int row) const {
    return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)].factor : Missing();
}

double CurveFit::Independent(int row, int variable) const {
    return row >= 0 && row < independents_.rows() && variable >= 0 && variable < independents_.cols()
               ? independents_(row, variable)
               : Missing();
}

double CurveFit::Gradient(int row, int parameter) const {
    return row >= 0 && row < gradients_.rows() && parameter >= 0 && parameter < gradients_.cols()
               ? gradients_(row, parameter)
               : Missing();
}

double CurveFit::Covariance(int p, int q) const {
    return p >= 0 && q >= 0 && p < covariance_.rows() && q < covariance_.cols() ? covariance_(p, q)
                                                                                : Missing();
}

double CurveFit::Parameter(int p) const {
    return p >= 0 && p < p_.size() ? p_[p] : Missing();
}

std::string CurveFit::ParameterText(int p) const {
    const double value = Parameter(p);
    if (IsMissing(value))
        return {};
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

double CurveFit::Companion(int p) const {
    if (p < 0 || p >= columnNorms_.size())
        return Missing();
    const double product = covariance_(p, p) * columnNorms_[p] * columnNorms_[p];
    return product > 0 ? 1.0 - 1.0 / product : Missing();
}

double CurveFit::Norm() const {
    return HasResults() ? std::sqrt(sumOfSquares_) : Missing();
}

double CurveFit::RSquare() const {
    if (!HasResults())
        return Missing();
    double weights = 0;
    double weighted = 0;
    for (const int index : compiled_->used) {
        const Row& row = rows_[static_cast<std::size_t>(index)];
        weights += row.factor * row.factor;
        weighted += row.factor * row.factor * row.observed;
    }
    // Without a constant term the model cannot take the mean's place: the total is about 0.
    const double mean = hasConstant_ ? weighted / weights : 0.0;
    double total = 0;
    for (const int index : compiled_->used) {
        const Row& row = rows_[static_cast<std::size_t>(index)];
        total += std::pow(row.factor * (row.observed - mean), 2);
    }
    return total > 0 ? 1.0 - sumOfSquares_ / total : Missing();
}

bool CurveFit::ConstraintActive(int i) const {
    return i >= 0 && i < active_.size() && active_[i] != 0;
}

std::string CurveFit::TextWithResults() const {
    FitText text = text_;
    if (HasResults())
        for (std::size_t p = 0; p < compiled_->parameters.size(); ++p)
            text.SetDefinition(kParametersSection, xformeval::WriteName(compiled_->parameters[p]),
                               ParameterText(static_cast<int>(p)));
    return text.Text();
}

bool CurveFit::ModelValues(int dependent, const std::vector<std::vector<double>>& independents,
                           std::vector<double>& out, std::string* error) const {
    out.clear();
    if (!HasResults() || dependent < 0 || dependent >= static_cast<int>(compiled_->program.fits.size()) ||
        independents.size() != compiled_->program.independents.size()) {
        if (error)
            *error = "the fit has no results for these values";
        return false;
    }
    xformeval::Evaluator evaluator = compiled_->evaluator;
    std::size_t count = 1;
    for (std::size_t v = 0; v < independents.size(); ++v) {
        const auto& values = independents[v];
        evaluator.Set(compiled_->program.independents[v],
                      VectorValue(Eigen::Map<const Eigen::ArrayXd>(
                          values.data(), static_cast<Eigen::Index>(values.size()))));
        count = std::max(count, values.size());
    }
    try {
        // The compiled model has the data's own values worked out in it: the text's model
        // serves new values of the independent variables.
        const FitProgram program = ReadFitProgram(text_);
        SetParameters(evaluator, p_, false);
        evaluator.Run(program.equations);
        const VectorValue f = evaluator.Evaluate(*program.fits[static_cast<std::size_t>(dependent)].model);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(VectorView(f).Element(static_cast<Eigen::Index>(i)));
    } catch (const ExpressionError& fault) {
        if (error)
            *error = fault.what();
        return false;
    }
    return true;
}

} // namespace curvefit
