// The curve fitter on the NIST StRD nonlinear problems: one whole fit (reading the fit text,
// building the rows, Levenberg-Marquardt to convergence, the covariance) per iteration, from
// each of the problem's two starts, over in-memory columns; and on the linear least-squares
// reference problems of the accuracy test, solved directly.

#include "tests/engines/nist_problems.h"
#include "tests/regression/linear_problems.h"

#include "engines/curvefit/curve_fit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One whole fit of the text over the data's columns per iteration; a fit that does not converge
// is reported. The iterations the fit took.
int TimeFits(benchmark::State& state, const std::vector<std::vector<double>>& data, const std::string& text) {
    xformeval::MemoryColumnSource columns;
    for (std::size_t c = 0; c < data.size(); ++c)
        columns.SetColumn(static_cast<int>(c), data[c]);
    curvefit::CurveFit fit;
    fit.SetColumns(&columns);
    for (auto _ : state) {
        fit.SetText(text);
        benchmark::DoNotOptimize(fit.Run(false));
    }
    state.counters["observations"] = static_cast<double>(data[0].size());
    if (fit.State() != curvefit::FitState::Converged)
        state.SkipWithError(fit.Message().c_str());
    return fit.Iterations();
}

void FitProblem(benchmark::State& state, const nist::Problem* problem, int startNumber) {
    const nist::Reference reference = nist::ReadReference(CORVIDA_NIST_DATA, problem->name);
    if (reference.certified.empty()) {
        state.SkipWithError("the reference file cannot be read");
        return;
    }
    const std::string text =
        nist::FitTextOf(*problem, reference, startNumber == 1 ? reference.start1 : reference.start2);
    state.counters["iterations"] = TimeFits(state, reference.columns, text);
}

void FitLinearProblem(benchmark::State& state, const std::string* name) {
    const linear::LinearProblem problem = linear::Read(CORVIDA_LLS_DATA, *name);
    if (problem.certified.empty()) {
        state.SkipWithError("the reference file cannot be read");
        return;
    }
    TimeFits(state, problem.columns, linear::FitTextOf(problem));
}

const int registered = [] {
    for (const std::string& name : linear::ProblemNames())
        benchmark::RegisterBenchmark(("linear/" + name).c_str(), FitLinearProblem, &name)
            ->Unit(benchmark::kMicrosecond);
    for (const nist::Problem& problem : nist::Problems())
        for (const int startNumber : {1, 2})
            benchmark::RegisterBenchmark(
                (std::string(problem.name) + "/start" + std::to_string(startNumber)).c_str(), FitProblem,
                &problem, startNumber)
                ->Unit(benchmark::kMicrosecond);
    return 0;
}();

} // namespace
