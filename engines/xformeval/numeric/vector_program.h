#pragma once
// Statements and expressions compiled for evaluating again and again at new values of a few
// scalar seeds, as a fit evaluates its model at each new set of parameters.
//
// Compiling resolves every name once (a seed, a statement before it, or a value the evaluator
// holds), works out every part that reads no seed, and gives each remaining part a buffer sized
// by the data, so that a run allocates nothing and interprets nothing: it works through a flat
// list of element-wise steps. A run gives exactly the values and partials the evaluator gives
// for the same statements and expressions with each seed set as a Seed value (as a Scalar value
// for a run without partials).
//
// The steps are the operators and the one-argument functions. Anything else that varies with
// the seeds (min, max, mean, sum, size, col or data of a seed, a concatenation), and a name
// whose value would come from an earlier run of the statements, leaves the program uncompiled:
// the caller then evaluates with the evaluator.

#include "engines/xformeval/numeric/evaluator.h"

#include <string>
#include <vector>

namespace xformeval {

template <typename T>
class BasicVectorProgram {
public:
    using View = BasicVectorView<T>;

    // Compiles the statements, run in order, and then the expressions `results`, for the seeds
    // named `seeds` (seed j is seeds[j]), reading the other names from the evaluator as it
    // holds them now. False, leaving the program empty, when they cannot be compiled.
    bool Compile(const BasicEvaluator<T>& evaluator, const std::vector<Statement>& statements,
                 const std::vector<const Node*>& results, const std::vector<std::string>& seeds);
    bool Compiled() const { return !results_.empty(); }

    // Runs at the seeds' values (one per seed), with the partials with respect to them or
    // without.
    void Run(const T* seeds, bool partials);
    // Result k of the last run; valid until the next run.
    View Result(std::size_t k) const;

    struct Register {
        Eigen::Array<T, Eigen::Dynamic, 1> values;
        // In a run with partials, for each of the seeds firstSeed, firstSeed + 1, ... in turn,
        // the partial of every element: each seed's partials lie together, as the steps work
        // through them.
        Eigen::Array<T, Eigen::Dynamic, 1> partials;
        Eigen::Index firstSeed = 0;
        Eigen::Index seeds = 0;
        // Some element may be missing: it reads data with a NaN, or a vector past its end.
        bool mayMiss = true;
        Eigen::Index Size() const { return values.size(); }
    };
    // The registers, and what a step keeps between its pass over the elements and its passes
    // over the seeds.
    struct Workspace {
        std::vector<Register> registers;
        Eigen::Array<T, Eigen::Dynamic, 1> dx; // each element's derivative by the first argument
        Eigen::Array<T, Eigen::Dynamic, 1> dy; // by the second
        std::vector<Eigen::Index> skipped;     // the elements that are missing values
        bool nanSeeds = false;                 // a seed of this run is NaN: every step checks
    };
    // One element-wise step: register `out` (and `second`) from `a` (and `b`), by `run`.
    struct Step {
        void (*run)(Workspace& workspace, const Step& step, bool partials) = nullptr;
        int out = 0;
        int second = -1; // the cosine of a sine and cosine worked out together
        int a = 0;
        int b = -1; // none for a one-argument step
        // The arguments may have missing elements: each element is checked.
        bool checked = true;
        // A one-argument function's kernel and the scales of its argument and result.
        T (*kernel)(T x, T* dx) = nullptr;
        T inScale = T(1);
        T outScale = T(1);
    };

private:
    class Compiler;

    Workspace workspace_;
    std::vector<Step> steps_;
    std::vector<int> seedRegisters_;
    std::vector<int> results_;
    bool partials_ = false;
};

using VectorProgram = BasicVectorProgram<double>;
extern template class BasicVectorProgram<double>;

} // namespace xformeval
