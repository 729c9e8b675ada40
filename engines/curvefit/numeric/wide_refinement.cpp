// Gauss-Newton refinement of a fit in the wide type.

#include "engines/curvefit/numeric/wide_refinement.h"

#include <Eigen/Cholesky>

#include <algorithm>
#include <limits>

namespace curvefit {
namespace {

using xformeval::Wide;
using xformeval::WideMatrix;
using xformeval::WideVector;

// The solution found in doubles is near enough for Gauss-Newton to gain digits fast: a step
// or two take the parameters below the rounding of doubles.
constexpr int kMaxSteps = 5;
// A step this small against the parameters changes no double of them, and the sum of squares
// by its square, far below its own rounding: it is not taken.
const Wide kSmallStep("1e-17");

bool Finite(const Wide& value) {
    return boost::multiprecision::isfinite(value);
}

} // namespace

// Reads the fit text, works out every observation's value and weight once, and compiles the
// models, so that a later call evaluates only what depends on the parameters. Members are
// initialised in the order of their declaration: program_ must stay declared before evaluator_,
// which takes its units from it.
WideResiduals::WideResiduals(const FitText& text, const xformeval::ColumnSource* columns,
                             std::vector<Observation> observations)
    : program_(ReadFitProgram(text)), evaluator_(columns, program_.options.units),
      observations_(std::move(observations)) {
    evaluator_.Run(program_.variables);
    const auto m = static_cast<Eigen::Index>(observations_.size());
    observed_.resize(m);
    factors_.resize(m);
    std::vector<xformeval::BasicVectorValue<Wide>> observed;
    std::vector<xformeval::BasicVectorValue<Wide>> weights;
    for (const FitStatement& fit : program_.fits) {
        observed.push_back(evaluator_.Evaluate(*fit.observed));
        // A statement without a weight counts as weight 1, which leaves its residuals unscaled.
        weights.push_back(fit.weight ? evaluator_.Evaluate(*fit.weight)
                                     : xformeval::BasicVectorValue<Wide>::Scalar(Wide(1)));
    }
    for (Eigen::Index u = 0; u < m; ++u) {
        const Observation& at = observations_[static_cast<std::size_t>(u)];
        const auto fit = static_cast<std::size_t>(at.fit);
        // A negative fit turns into a huge unsigned number here, so this one comparison catches it
        // as well. The return comes before the models are compiled; Usable() then answers false.
        if (fit >= observed.size()) {
            usable_ = false;
            return;
        }
        observed_[u] = xformeval::BasicVectorView<Wide>(observed[fit]).Element(at.index);
        const Wide weight = xformeval::BasicVectorView<Wide>(weights[fit]).Element(at.index);
        // The flag never turns true again: after the first bad observation every later factor is
        // 0. A weight must be above zero because FittedValues divides by the factor, its square
        // root (weight 4 gives factor 2).
        usable_ = usable_ && Finite(observed_[u]) && Finite(weight) && weight > 0;
        factors_[u] = usable_ ? sqrt(weight) : Wide(0);
    }
    std::vector<const xformeval::Node*> models;
    for (const FitStatement& fit : program_.fits)
        models.push_back(fit.model.get());
    std::vector<std::string> parameters;
    for (const auto& parameter : program_.parameters)
        parameters.push_back(parameter.target);
    // The models go in by the order of program_.fits, so that Result(k) belongs to statement k.
    // Whether they compiled is asked at each call.
    model_.Compile(evaluator_, program_.equations, models, parameters);
}

bool WideResiduals::operator()(const WideVector& p, WideVector& r, WideMatrix& jacobian) {
    const auto m = static_cast<Eigen::Index>(observations_.size());
    r.resize(m);
    // Columns that a model gives no partials for are not written below and have to be zero
    // already.
    jacobian.setZero(m, p.size());
    try {
        // Declared outside the branches because the evaluator's route fills models from these
        // vectors, and the loop after the branches still reads them.
        std::vector<xformeval::BasicVectorValue<Wide>> values;
        std::vector<xformeval::BasicVectorView<Wide>> models;
        // The compiled program gets a bare pointer to the parameters, so the count has to match
        // exactly before it may run.
        if (model_.Compiled() && static_cast<std::size_t>(p.size()) == program_.parameters.size()) {
            model_.Run(p.data(), true);
            for (std::size_t k = 0; k < program_.fits.size(); ++k)
                models.push_back(model_.Result(k));
        } else {
            // Parameter j is set as a seed with number j, which makes the partials of whatever is
            // computed from it land in column j of the Jacobian.
            for (std::size_t j = 0; j < program_.parameters.size() && j < static_cast<std::size_t>(p.size());
                 ++j)
                evaluator_.Set(program_.parameters[j].target,
                               xformeval::BasicVectorValue<Wide>::Seed(p[static_cast<Eigen::Index>(j)],
                                                                       static_cast<Eigen::Index>(j)));
            evaluator_.Run(program_.equations);
            for (const FitStatement& fit : program_.fits)
                values.push_back(evaluator_.Evaluate(*fit.model));
            models.assign(values.begin(), values.end());
        }
        for (Eigen::Index u = 0; u < m; ++u) {
            const Observation& at = observations_[static_cast<std::size_t>(u)];
            const auto& f = models[static_cast<std::size_t>(at.fit)];
            const Wide value = f.Element(at.index);
            if (!Finite(value))
                return false;
            r[u] = factors_[u] * (value - observed_[u]);
            // The partials cover one run of columns only: firstSeed 2 with seeds 3 fills columns 2
            // to 4. They take the same factor as the residual, since the observed value does not
            // depend on the parameters.
            if (f.HasPartials())
                jacobian.row(u).segment(f.firstSeed, f.seeds) = factors_[u] * f.PartialsOf(at.index);
        }
    } catch (const xformeval::ExpressionError&) {
        // A trial point where the model cannot be evaluated thus ends the refinement like a
        // residual that is not finite, and no exception reaches the caller.
        return false;
    }
    return r.allFinite() && jacobian.allFinite();
}

// Undoes the scaling of the residuals instead of running the model again: observed 10, weight 4
// and residual 0.5 give 10 + 0.5 / 2 = 10.25. Needs Usable() to be true, as a factor of 0 would
// divide by zero.
Eigen::VectorXd WideResiduals::FittedValues(const WideVector& r) const {
    Eigen::VectorXd fitted(r.size());
    for (Eigen::Index u = 0; u < r.size(); ++u)
        fitted[u] = static_cast<double>(observed_[u] + r[u] / factors_[u]);
    return fitted;
}

bool RefineInWide(WideResiduals& residuals, const Eigen::VectorXd& start, double largestShare,
                  Refinement& out) {
    const Eigen::Index n = start.size();
    WideVector p = start.cast<Wide>();
    WideVector r;
    WideMatrix jacobian;
    // With fewer residuals than parameters J^T J is singular, so there would be neither a step nor
    // a covariance.
    if (n == 0 || !residuals(p, r, jacobian) || r.size() < n)
        return false;
    Wide sum = r.squaredNorm();
    WideVector trialResiduals;
    WideMatrix trialJacobian;
    // The normal equations: in the wide type they keep more digits than a factorisation of J
    // in doubles would for any J whose condition is below 1e18, and cost a fraction of it.
    Eigen::LLT<WideMatrix> normal;
    // Forms J^T J in the lower triangle alone, the half that LLT reads. The factorisation fails
    // when the product is not positive definite, as when columns of J depend on each other.
    const auto factorise = [&normal, n](const WideMatrix& j) {
        WideMatrix product = WideMatrix::Zero(n, n);
        product.selfadjointView<Eigen::Lower>().rankUpdate(j.transpose());
        normal.compute(product);
        return normal.info() == Eigen::Success;
    };
    if (!factorise(jacobian))
        return false;
    // At the top of each round p, sum, r, jacobian and normal all belong to the same point, and
    // each break keeps it so; the covariance below relies on that.
    for (int step = 0; step < kMaxSteps && sum > 0; ++step) {
        const WideVector d = normal.solve(WideVector(-(jacobian.transpose() * r)));
        // For parameters of norm 2 the limit is 2e-17. At p = 0 the limit is 0, and only a zero
        // step stops here.
        if (!d.allFinite() || d.norm() <= kSmallStep * p.norm())
            break;
        const WideVector trial = p + d;
        if (!residuals(trial, trialResiduals, trialJacobian))
            break;
        const Wide trialSum = trialResiduals.squaredNorm();
        // Written as a negation so that a sum that is not a number stops the loop too. An equal
        // sum also stops it, and the earlier point is kept.
        if (!(trialSum < sum))
            break;
        // A failure here cannot just break: normal has been overwritten and no longer belongs to
        // p.
        if (!factorise(trialJacobian))
            return false;
        p = trial;
        sum = trialSum;
        r.swap(trialResiduals);
        jacobian.swap(trialJacobian);
    }

    // The covariance (J^T J)^-1 at p, when every parameter's share of it is below the limit.
    const WideMatrix covariance = normal.solve(WideMatrix(WideMatrix::Identity(n, n)));
    const Eigen::VectorXd columnNorms = jacobian.colwise().norm().transpose().unaryExpr(
        [](const Wide& value) { return static_cast<double>(value); });
    for (Eigen::Index j = 0; j < n; ++j) {
        // For two columns of length 1 with inner product 0.6, the covariance's diagonal is 1 / (1
        // - 0.36), a share of about 1.56; columns at right angles give 1.
        const double share = static_cast<double>(covariance(j, j)) * columnNorms[j] * columnNorms[j];
        if (!(share > 0) || !(share < largestShare))
            return false;
    }

    // Nothing is written to out before the last check has passed, which keeps it unchanged on
    // every false return.
    out.p = p.unaryExpr([](const Wide& value) { return static_cast<double>(value); });
    out.sumOfSquares = static_cast<double>(sum);
    out.fitted = residuals.FittedValues(r);
    out.covariance = covariance.unaryExpr([](const Wide& value) { return static_cast<double>(value); });
    return true;
}

} // namespace curvefit
