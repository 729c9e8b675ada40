// Compiling statements and expressions into element-wise steps over buffers, and running them.

#include "engines/xformeval/numeric/vector_program.h"

#include "engines/xformeval/numeric/element_kernels.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace xformeval {
namespace {

using namespace elementwise;

// Turns expression trees into a flat list of steps over buffers, so that the same formulas can run
// repeatedly for new seed values, with derivatives if wanted. Compile walks the trees through
// Compiler: values get registers, parts that read no seed are worked out at once, and the rest
// become steps placed after those they read from. Run writes the seeds and calls the steps in
// order; Result then shows a register. Steps share dx, dy and skipped as scratch, so one program
// cannot serve two runs at once. Partials lie seed after seed, in blocks as long as the values.
template <typename T>
using Register = typename BasicVectorProgram<T>::Register;
template <typename T>
using Step = typename BasicVectorProgram<T>::Step;
template <typename T>
using Workspace = typename BasicVectorProgram<T>::Workspace;

// out = factor * from element by element, from's one element standing for every element when
// `from` is a scalar's; then `add` more of the same onto it.
template <typename T>
void Scaled(T* out, const T* factor, const T* from, Eigen::Index count, bool scalar) {
    if (scalar) {
        const T value = from[0];
        for (Eigen::Index i = 0; i < count; ++i)
            out[i] = factor[i] * value;
    } else {
        for (Eigen::Index i = 0; i < count; ++i)
            out[i] = factor[i] * from[i];
    }
}
// Adds to what out holds, so RunBinary must have written the block before calling this.
template <typename T>
void AddScaled(T* out, const T* factor, const T* from, Eigen::Index count, bool scalar) {
    if (scalar) {
        const T value = from[0];
        for (Eigen::Index i = 0; i < count; ++i)
            out[i] += factor[i] * value;
    } else {
        for (Eigen::Index i = 0; i < count; ++i)
            out[i] += factor[i] * from[i];
    }
}

// The using declaration lets the call find std::isnan for double and, through argument-dependent
// lookup, an isnan from the namespace of another number type.
template <typename T>
bool IsNaN(const T& value) {
    using std::isnan;
    return isnan(value);
}

template <typename T>
bool AnyNaN(const Eigen::Array<T, Eigen::Dynamic, 1>& values) {
    return std::any_of(values.begin(), values.end(), [](const T& value) { return IsNaN(value); });
}

// A missing element's partials are 0 for every seed.
template <typename Register>
void ClearSkipped(const std::vector<Eigen::Index>& skipped, Register& out) {
    // A zero factor alone would not do, since 0 times an infinite or NaN partial is NaN. This also
    // fills the elements past a shorter operand's end, which the passes in RunBinary leave
    // unwritten.
    const Eigen::Index n = out.Size();
    for (Eigen::Index s = 0; s < out.seeds; ++s)
        for (const Eigen::Index i : skipped)
            out.partials[s * n + i] = 0;
}

// out = a op b element by element, as the evaluator combines two values: a scalar pairs with
// every element, elements past the shorter vector's end and missing ones give missing values
// (with zero partials), and each partial is dx times a's plus dy times b's (a seed outside a's
// run counting 0 + dy times b's).
// out = a op b over elements none of which is missing, with the derivatives when dx is given.
template <typename T, BinaryKernel<T> kernel, bool scalarA, bool scalarB>
void Numbers(const T* a, const T* b, T* out, T* dx, T* dy, Eigen::Index n) {
    // dx alone tells whether derivatives are wanted; dy must then be given too. The scalar flags
    // are template arguments, so which index to use is settled in compiling, not per element.
    if (dx) {
        for (Eigen::Index i = 0; i < n; ++i)
            out[i] = kernel(a[scalarA ? 0 : i], b[scalarB ? 0 : i], dx + i, dy + i);
    } else {
        for (Eigen::Index i = 0; i < n; ++i)
            out[i] = kernel(a[scalarA ? 0 : i], b[scalarB ? 0 : i], nullptr, nullptr);
    }
}

// Works in two stages: first the values, with the operator's slopes for each element in dx and dy,
// then one pass per seed that combines the operands' partials with those slopes. For a * b with a
// = 3 and b = 5 the slopes are 5 and 3, so partials of 1 and 2 give 5 * 1 + 3 * 2 = 11.
template <typename T, BinaryKernel<T> kernel>
void RunBinary(Workspace<T>& workspace, const Step<T>& step, bool partials) {
    const Register<T>& a = workspace.registers[static_cast<std::size_t>(step.a)];
    const Register<T>& b = workspace.registers[static_cast<std::size_t>(step.b)];
    Register<T>& out = workspace.registers[static_cast<std::size_t>(step.out)];
    const Eigen::Index na = a.Size();
    const Eigen::Index nb = b.Size();
    const Eigen::Index n = out.Size();
    const bool seeded = partials && out.seeds > 0;
    T* dx = workspace.dx.data();
    T* dy = workspace.dy.data();
    workspace.skipped.clear();
    // The fast way is open only if compiling left the step unchecked and no seed of this run is
    // NaN. The loop below runs on the opposite condition, so exactly one of the two fills out.
    if (!step.checked && !workspace.nanSeeds) {
        const T* va = a.values.data();
        const T* vb = b.values.data();
        T* to = out.values.data();
        T* gx = seeded ? dx : nullptr;
        if (na == 1 && nb == 1)
            Numbers<T, kernel, true, true>(va, vb, to, gx, dy, n);
        else if (na == 1)
            Numbers<T, kernel, true, false>(va, vb, to, gx, dy, n);
        else if (nb == 1)
            Numbers<T, kernel, false, true>(va, vb, to, gx, dy, n);
        else
            Numbers<T, kernel, false, false>(va, vb, to, gx, dy, n);
    }
    for (Eigen::Index i = 0; i < n && (step.checked || workspace.nanSeeds); ++i) {
        const Eigen::Index ia = na == 1 ? 0 : i;
        const Eigen::Index ib = nb == 1 ? 0 : i;
        // The length tests come first because they guard the reads after them. With na = 5 and nb
        // = 3, elements 3 and 4 have no partner in b and come out missing.
        if (ia >= na || ib >= nb || IsMissing(a.values[ia]) || IsMissing(b.values[ib])) {
            out.values[i] = MissingOf<T>();
            workspace.skipped.push_back(i);
            if (seeded) {
                dx[i] = T(0);
                dy[i] = T(0);
            }
            continue;
        }
        if (!seeded) {
            out.values[i] = kernel(a.values[ia], b.values[ib], nullptr, nullptr);
            continue;
        }
        // Cleared first, so that a slope the kernel does not set counts as 0.
        dx[i] = T(0);
        dy[i] = T(0);
        out.values[i] = kernel(a.values[ia], b.values[ib], &dx[i], &dy[i]);
    }
    if (!seeded)
        return;
    // Past the shorter vector's end every element is skipped: the passes stop there.
    const Eigen::Index ca = na == 1 ? n : std::min(n, na);
    const Eigen::Index cb = nb == 1 ? n : std::min(n, nb);
    for (Eigen::Index s = 0; s < out.seeds; ++s) {
        const Eigen::Index seed = out.firstSeed + s;
        // The block may still hold the numbers of an earlier run, so it is overwritten, by Scaled
        // or with zeros, before AddScaled adds b's share.
        T* gradient = out.partials.data() + s * n;
        if (a.seeds > 0 && seed >= a.firstSeed && seed < a.firstSeed + a.seeds)
            Scaled(gradient, dx, a.partials.data() + (seed - a.firstSeed) * na, ca, na == 1);
        else
            std::fill_n(gradient, n, T(0));
        if (b.seeds > 0 && seed >= b.firstSeed && seed < b.firstSeed + b.seeds)
            AddScaled(gradient, dy, b.partials.data() + (seed - b.firstSeed) * nb, cb, nb == 1);
    }
    ClearSkipped(workspace.skipped, out);
}

// out = f(a * inScale) * outScale element by element, missing values staying missing.
template <typename T, UnaryKernel<T> kernel>
void RunUnary(Workspace<T>& workspace, const Step<T>& step, bool partials) {
    const Register<T>& a = workspace.registers[static_cast<std::size_t>(step.a)];
    Register<T>& out = workspace.registers[static_cast<std::size_t>(step.out)];
    const Eigen::Index n = a.Size();
    const bool seeded = partials && a.seeds > 0;
    T* factor = workspace.dx.data();
    workspace.skipped.clear();
    const T& inScale = step.inScale;
    const T& outScale = step.outScale;
    // When partials are wanted, even an unchecked step takes the loop below, which tests each
    // element and fills factor.
    if (!step.checked && !workspace.nanSeeds && !seeded) {
        for (Eigen::Index i = 0; i < n; ++i)
            out.values[i] = kernel(a.values[i] * inScale, nullptr) * outScale;
        return;
    }
    for (Eigen::Index i = 0; i < n; ++i) {
        if (IsMissing(a.values[i])) {
            out.values[i] = MissingOf<T>();
            workspace.skipped.push_back(i);
            if (seeded)
                factor[i] = T(0);
            continue;
        }
        if (!seeded) {
            out.values[i] = kernel(a.values[i] * inScale, nullptr) * outScale;
            continue;
        }
        T dx(0);
        out.values[i] = kernel(a.values[i] * inScale, &dx) * outScale;
        // By the chain rule both scales enter the slope: a kernel slope of 3 with inScale 0.5 and
        // outScale 4 gives a factor of 6.
        factor[i] = dx * inScale * outScale;
    }
    if (!seeded)
        return;
    // Compiler::Unary gives out the same run of seeds as a, so block s of one belongs to block s
    // of the other and no seed has to be looked up.
    for (Eigen::Index s = 0; s < a.seeds; ++s)
        Scaled(out.partials.data() + s * n, factor, a.partials.data() + s * n, n, false);
    ClearSkipped(workspace.skipped, out);
}

// The sine into `out` and the cosine into `second` of one argument, from one SinCos per element.
template <typename T>
void RunSinCos(Workspace<T>& workspace, const Step<T>& step, bool partials) {
    const Register<T>& a = workspace.registers[static_cast<std::size_t>(step.a)];
    Register<T>& sine = workspace.registers[static_cast<std::size_t>(step.out)];
    Register<T>& cosine = workspace.registers[static_cast<std::size_t>(step.second)];
    const Eigen::Index n = a.Size();
    const bool seeded = partials && a.seeds > 0;
    // dx and dy serve here as the factors of two results, not of two operands.
    T* sineFactor = workspace.dx.data();
    T* cosineFactor = workspace.dy.data();
    workspace.skipped.clear();
    const bool checked = step.checked || workspace.nanSeeds;
    for (Eigen::Index i = 0; i < n; ++i) {
        if (checked && IsMissing(a.values[i])) {
            sine.values[i] = MissingOf<T>();
            cosine.values[i] = MissingOf<T>();
            workspace.skipped.push_back(i);
            if (seeded) {
                sineFactor[i] = T(0);
                cosineFactor[i] = T(0);
            }
            continue;
        }
        T s;
        T c;
        SinCos(T(a.values[i] * step.inScale), s, c);
        sine.values[i] = s * step.outScale;
        cosine.values[i] = c * step.outScale;
        if (seeded) {
            // The cosine is the slope of the sine, and minus the sine that of the cosine, so the
            // derivatives reuse the numbers just worked out.
            sineFactor[i] = c * step.inScale * step.outScale;
            cosineFactor[i] = T(-s) * step.inScale * step.outScale;
        }
    }
    if (!seeded)
        return;
    for (Eigen::Index s = 0; s < a.seeds; ++s) {
        Scaled(sine.partials.data() + s * n, sineFactor, a.partials.data() + s * n, n, false);
        Scaled(cosine.partials.data() + s * n, cosineFactor, a.partials.data() + s * n, n, false);
    }
    // Both results are missing at the same elements, so one list clears both.
    ClearSkipped(workspace.skipped, sine);
    ClearSkipped(workspace.skipped, cosine);
}

// The one signature that all steps share, so that Run can call them through a pointer without
// knowing their kind.
template <typename T>
using StepFunction = void (*)(Workspace<T>&, const Step<T>&, bool);

// The binary steps, indexed by BinaryOp as the kernels are.
template <typename T, std::size_t... ops>
constexpr auto BinaryStepsOf(std::index_sequence<ops...>) {
    // Makes one RunBinary per kernel, so that the operator is chosen once per step and not once
    // per element.
    return std::array<StepFunction<T>, sizeof...(ops)>{&RunBinary<T, kBinaryKernels<T>[ops]>...};
}
// Compiler::Binary indexes this with the BinaryOp itself, so the order of the enum, from Add at 0
// on, must match the order of kBinaryKernels.
template <typename T>
constexpr auto kBinarySteps = BinaryStepsOf<T>(std::make_index_sequence<kBinaryKernels<T>.size()>());

// The one-argument steps, in the order of the function table, and negation.
template <typename T, std::size_t... functions>
constexpr auto UnaryStepsOf(std::index_sequence<functions...>) {
    return std::array<StepFunction<T>, sizeof...(functions)>{
        &RunUnary<T, kUnaryFunctions<T>[functions].kernel>...};
}
// Compiler::Unary finds its entry as the operation less kFunctions.
template <typename T>
constexpr auto kUnarySteps = UnaryStepsOf<T>(std::make_index_sequence<kUnaryFunctions<T>.size()>());

// What a step does, for finding the same step on the same registers: a binary operator by its
// BinaryOp, negation, or a function by its place in the table.
constexpr int kNegation = 100;
// The ranges must not meet, since all operations share the keys of done_: binary operators take 0
// to 10, negation is 100, and the function at index 2 of the table is 202.
constexpr int kFunctions = 200;

// A kernel that is not in the table counts as negation, so Unary must be given only kernels from
// the table or Negate; another one would run as a negation.
template <typename T>
int FunctionOperation(UnaryKernel<T> kernel) {
    for (std::size_t f = 0; f < kUnaryFunctions<T>.size(); ++f)
        if (kUnaryFunctions<T>[f].kernel == kernel)
            return kFunctions + static_cast<int>(f);
    return kNegation;
}

// The same numbers, bit for bit (missing values alike).
bool SameValues(const Eigen::ArrayXd& a, const Eigen::ArrayXd& b) {
    // Empty arrays may hold no storage at all: they are equal without a comparison.
    return a.size() == b.size() &&
           (a.size() == 0 ||
            std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<std::size_t>(a.size())) == 0);
}
// Serves the other number types; for double the plain function above is preferred. It compares by
// value, and a NaN equals nothing, so a constant that holds one gets a new register each time.
template <typename T>
bool SameValues(const Eigen::Array<T, Eigen::Dynamic, 1>& a, const Eigen::Array<T, Eigen::Dynamic, 1>& b) {
    return a.size() == b.size() && (a == b).all();
}

} // namespace

// Exists only during Compile and fills the program through a reference. Its methods pass registers
// around as indices, because Add may move the whole vector: a reference to a register is good only
// until the next Add. An index of -1 means that a part cannot be compiled, and it travels up to
// Build.
template <typename T>
class BasicVectorProgram<T>::Compiler {
public:
    Compiler(BasicVectorProgram& program, const BasicEvaluator<T>& evaluator,
             const std::vector<Statement>& statements, const std::vector<std::string>& seeds)
        : program_(program), evaluator_(evaluator), statements_(statements), seeds_(seeds) {}

    // Stops at the first part that cannot be compiled and leaves a half-built program for Compile
    // to clear. The seeds get their registers first, because OfName looks them up while the
    // expressions are compiled.
    bool Build(const std::vector<const Node*>& results) {
        for (std::size_t j = 0; j < seeds_.size(); ++j) {
            Register seed;
            seed.values.setZero(1);
            // The derivative of a seed by itself is 1 and never changes; the value of 0 lasts only
            // until Run writes the seed's number.
            seed.partials.setOnes(1);
            seed.firstSeed = static_cast<Eigen::Index>(j);
            seed.seeds = 1;
            // A seed can still be NaN in a run. Run notes that in nanSeeds, so ordinary runs need
            // not pay for the tests.
            seed.mayMiss = false;
            program_.seedRegisters_.push_back(Add(std::move(seed)));
        }
        // statement_ is a member because OfName asks which statements are still to run. After the
        // loop it equals their number, so for the results none is left.
        for (statement_ = 0; statement_ < statements_.size(); ++statement_) {
            const int value = Of(*statements_[statement_].expression);
            if (value < 0)
                return false;
            // Noted only after the expression is compiled, so "a = a + 1" reads the earlier a. A
            // second assignment to a name replaces the first for everything after it.
            assigned_[statements_[statement_].target] = value;
        }
        for (const Node* result : results) {
            const int value = Of(*result);
            if (value < 0)
                return false;
            program_.results_.push_back(value);
        }
        return true;
    }

private:
    int Add(Register value) {
        program_.workspace_.registers.push_back(std::move(value));
        return static_cast<int>(program_.workspace_.registers.size()) - 1;
    }

    // A value that reads no seed; the same numbers share one register, so that the steps on
    // them are found to be the same.
    int Constant(const BasicVectorValue<T>& value) {
        // The register made below takes over only the values, so a value with partials would lose
        // them; it is refused instead.
        if (value.HasPartials())
            return -1;
        for (const int index : constants_)
            if (SameValues(program_.workspace_.registers[static_cast<std::size_t>(index)].values,
                           value.values))
                return index;
        // The size before Add is the index that the new register will get, so no other register
        // may be added in between.
        constants_.push_back(static_cast<int>(program_.workspace_.registers.size()));
        Register constant;
        constant.values = value.values;
        // Scanned once here, so that steps which read only values without a NaN can run unchecked.
        constant.mayMiss = AnyNaN(value.values);
        return Add(std::move(constant));
    }

    // The register of the node's value; -1 when the node cannot be compiled.
    int Of(const Node& node) {
        switch (node.kind) {
        case NodeKind::Number:
            return Constant(BasicVectorValue<T>::Scalar(FromDouble<T>(node.number)));
        case NodeKind::Value:
            return Constant(FromDoubles<T>(*node.value));
        case NodeKind::Name:
            return OfName(node);
        case NodeKind::Negate:
            return Unary(*node.children[0], &Negate<T>, T(1), T(1));
        case NodeKind::Binary:
            return Binary(node);
        case NodeKind::Call:
            return Call(node);
        // Joining vectors is not an element-by-element step, so a Concat node makes the whole
        // compilation fail.
        case NodeKind::Concat:
            break;
        }
        return -1;
    }

    // Where the evaluator would find the name's value when the statements run.
    int OfName(const Node& node) {
        // Assigned names come before seeds, and seeds before the evaluator's variables, so the
        // nearest setting of a name counts.
        if (const auto found = assigned_.find(node.name); found != assigned_.end())
            return found->second;
        // Searched from the back, so that of two seeds with the same name the last one counts.
        for (std::size_t j = seeds_.size(); j-- > 0;)
            if (seeds_[j] == node.name)
                return program_.seedRegisters_[j];
        // A statement still to run: its value would be the one of the run before.
        for (std::size_t k = statement_; k < statements_.size(); ++k)
            if (statements_[k].target == node.name)
                return -1;
        // The variable's value is taken over now; a later change to it in the evaluator shows only
        // after a new Compile.
        if (const BasicVectorValue<T>* value = evaluator_.Find(node.name))
            return Constant(*value);
        // Tried last, so a variable named pi hides the number, and a quoted "pi" never means it.
        if (!node.quoted && node.name == "pi")
            return Constant(BasicVectorValue<T>::Scalar(boost::math::constants::pi<T>()));
        return -1;
    }

    int Call(const Node& node) {
        if (node.children.size() != 1)
            return -1;
        for (const UnaryFunction<T>& function : kUnaryFunctions<T>) {
            if (function.name != node.name)
                continue;
            // The units are read now and fixed in the step's scales, so a later SetUnits does not
            // reach a compiled program.
            const T scale = RadiansPerUnit<T>(evaluator_.Units());
            if (function.angle == Angle::Argument)
                return Unary(*node.children[0], function.kernel, scale, T(1));
            // A result is divided by the scale that an argument is multiplied by, which takes it
            // back into the evaluator's units.
            if (function.angle == Angle::Result)
                return Unary(*node.children[0], function.kernel, T(1), T(T(1) / scale));
            return Unary(*node.children[0], function.kernel, T(1), T(1));
        }
        return -1;
    }

    // Compiles the argument, then looks for the same step before making a new one. The scales are
    // not part of the key: within one Compile they follow from the function and the units, so
    // equal keys mean equal scales.
    int Unary(const Node& argument, UnaryKernel<T> kernel, const T& inScale, const T& outScale) {
        const int a = Of(argument);
        if (a < 0)
            return -1;
        const int operation = FunctionOperation<T>(kernel);
        if (const int done = Done(operation, a, -1); done >= 0)
            return done;
        Register out;
        const Register& from = program_.workspace_.registers[static_cast<std::size_t>(a)];
        out.values.resize(from.Size());
        out.firstSeed = from.firstSeed;
        out.seeds = from.seeds;
        out.mayMiss = from.mayMiss;
        // The sine and cosine of one argument come from one SinCos.
        const bool sine = kernel == Sin<T>;
        // Constant arguments are left out because their steps are never in done_. For sin(x)
        // followed by cos(x), the first makes a plain step; the second turns that step into
        // RunSinCos, which fills both registers at the old place in the order, where x is already
        // worked out.
        if ((sine || kernel == Cos<T>)&&out.seeds > 0) {
            const auto other =
                done_.find(std::make_tuple(FunctionOperation<T>(sine ? Cos<T> : Sin<T>), a, -1));
            if (other != done_.end()) {
                const int index = Add(Partials(std::move(out)));
                Step& step = program_.steps_[static_cast<std::size_t>(other->second)];
                step.run = &RunSinCos<T>;
                // second must take the old out before the next line replaces it. RunSinCos puts
                // the sine into out and the cosine into second, whichever of the two was asked for
                // first.
                step.second = sine ? step.out : index;
                step.out = sine ? index : step.out;
                // Both functions now lead to the same step, and Done picks the register that
                // belongs to each.
                done_[std::make_tuple(operation, a, -1)] = other->second;
                return index;
            }
        }
        Step step;
        step.run = operation == kNegation ? &RunUnary<T, &Negate<T>>
                                          : kUnarySteps<T>[static_cast<std::size_t>(operation - kFunctions)];
        step.a = a;
        step.checked = out.mayMiss;
        step.kernel = kernel;
        step.inScale = inScale;
        step.outScale = outScale;
        return Emit(std::move(out), std::move(step), operation);
    }

    int Binary(const Node& node) {
        const int a = Of(*node.children[0]);
        if (a < 0)
            return -1;
        const int b = Of(*node.children[1]);
        if (b < 0)
            return -1;
        const int operation = static_cast<int>(node.op);
        // The operands' order is part of the key, so a + b and b + a are two steps.
        if (const int done = Done(operation, a, b); done >= 0)
            return done;
        const Register& ra = program_.workspace_.registers[static_cast<std::size_t>(a)];
        const Register& rb = program_.workspace_.registers[static_cast<std::size_t>(b)];
        const Eigen::Index na = ra.Size();
        const Eigen::Index nb = rb.Size();
        Register out;
        // A single element pairs with the whole other side, even an empty one: lengths 1 and 0
        // give 0, while 5 and 3 give 5.
        out.values.resize(na == 1 ? nb : nb == 1 ? na : std::max(na, nb));
        // The run of seeds covers both operands' runs.
        if (ra.seeds > 0 || rb.seeds > 0) {
            out.firstSeed = ra.seeds == 0   ? rb.firstSeed
                            : rb.seeds == 0 ? ra.firstSeed
                                            : std::min(ra.firstSeed, rb.firstSeed);
            // With seed 1 in a and seeds 3 and 4 in b, firstSeed is 1, end is max(2, 5) = 5 and
            // seeds is 4. Seed 2 belongs to neither operand, and RunBinary fills its block with
            // zeros. An operand without seeds is kept out of both limits.
            const Eigen::Index end = std::max(ra.seeds > 0 ? ra.firstSeed + ra.seeds : 0,
                                              rb.seeds > 0 ? rb.firstSeed + rb.seeds : 0);
            out.seeds = end - out.firstSeed;
        }
        Step step;
        const Eigen::Index n = out.Size();
        // Unequal lengths leave elements without a partner: 5 and 3 give n = 5 and mark the
        // result, while 5 and 1 do not.
        out.mayMiss = ra.mayMiss || rb.mayMiss || (na != 1 && na != n) || (nb != 1 && nb != n);
        step.checked = out.mayMiss;
        step.run = kBinarySteps<T>[static_cast<std::size_t>(node.op)];
        step.a = a;
        step.b = b;
        return Emit(std::move(out), std::move(step), operation);
    }

    // The register of a step already in the program that does the same to the same registers;
    // -1 when there is none.
    int Done(int operation, int a, int b) const {
        const auto found = done_.find(std::make_tuple(operation, a, b));
        if (found == done_.end())
            return -1;
        const Step& step = program_.steps_[static_cast<std::size_t>(found->second)];
        // A step with a second register is a joined sine and cosine, so the operation decides
        // which register is returned.
        return step.second >= 0 && operation == FunctionOperation<T>(Cos<T>) ? step.second : step.out;
    }

    // Sets only the size; the numbers are written when the step runs with partials.
    static Register Partials(Register out) {
        if (out.seeds > 0)
            out.partials.resize(out.seeds * out.Size());
        return out;
    }

    // A step that reads no seed is worked out now, once; the others join the program.
    int Emit(Register out, Step step, int operation) {
        // Read before out is moved into the program, after which it must not be used.
        const bool constant = out.seeds == 0;
        const int index = Add(Partials(std::move(out)));
        step.out = index;
        if (constant) {
            // dx and dy have no size yet at this point. Passing false keeps the step from writing
            // to them.
            step.run(program_.workspace_, step, false);
            return index;
        }
        // The size before the push is the index of the new step. Constant steps are not entered,
        // since they have no place in steps_.
        done_[std::make_tuple(operation, step.a, step.b)] = static_cast<int>(program_.steps_.size());
        program_.steps_.push_back(std::move(step));
        return index;
    }

    BasicVectorProgram& program_;
    const BasicEvaluator<T>& evaluator_;
    const std::vector<Statement>& statements_;
    const std::vector<std::string>& seeds_;
    std::size_t statement_ = 0;
    std::unordered_map<std::string, int> assigned_;
    std::vector<int> constants_;
    // The step of each operation on its registers (operation, a, b).
    std::map<std::tuple<int, int, int>, int> done_;
};

template <typename T>
bool BasicVectorProgram<T>::Compile(const BasicEvaluator<T>& evaluator,
                                    const std::vector<Statement>& statements,
                                    const std::vector<const Node*>& results,
                                    const std::vector<std::string>& seeds) {
    *this = BasicVectorProgram();
    // A failed build leaves registers and steps behind, so the program is emptied before false is
    // returned.
    if (!Compiler(*this, evaluator, statements, seeds).Build(results)) {
        *this = BasicVectorProgram();
        return false;
    }
    Eigen::Index longest = 0;
    // A step handles as many elements as its output register has, so scratch as long as the
    // longest register serves them all, and skipped need not grow during a run.
    for (const Register& value : workspace_.registers)
        longest = std::max(longest, value.Size());
    workspace_.dx.resize(longest);
    workspace_.dy.resize(longest);
    workspace_.skipped.reserve(static_cast<std::size_t>(longest));
    return true;
}

template <typename T>
void BasicVectorProgram<T>::Run(const T* seeds, bool partials) {
    // Kept for Result, which must not offer partials that this run did not work out.
    partials_ = partials;
    workspace_.nanSeeds = false;
    for (std::size_t j = 0; j < seedRegisters_.size(); ++j) {
        // seeds must hold one number for each name given to Compile, in the same order.
        workspace_.registers[static_cast<std::size_t>(seedRegisters_[j])].values[0] = seeds[j];
        // One NaN seed sends every step of this run through the tests for missing values; the flag
        // starts again as false in the next run.
        workspace_.nanSeeds = workspace_.nanSeeds || IsNaN(seeds[j]);
    }
    // Constants keep their numbers from Compile; only the seeds and the outputs of steps are
    // written again.
    for (const Step& step : steps_)
        step.run(workspace_, step, partials);
}

template <typename T>
typename BasicVectorProgram<T>::View BasicVectorProgram<T>::Result(std::size_t k) const {
    // k counts the results in the order given to Compile. The view receives pointers into the
    // register, whose numbers the next Run overwrites.
    const Register& value = workspace_.registers[static_cast<std::size_t>(results_[k])];
    return View(value.values.data(), value.Size(), value.partials.data(), value.firstSeed,
                partials_ ? value.seeds : 0, 1, value.Size());
}

// The members are defined here and not in the header, so each number type in use has to be
// instantiated here.
template class BasicVectorProgram<double>;
template class BasicVectorProgram<Wide>;

} // namespace xformeval
