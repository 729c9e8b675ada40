// Compiling statements and expressions into element-wise steps over buffers, and running them.

#include "engines/xformeval/vector_program.h"

#include "engines/xformeval/element_kernels.h"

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

// A register holds a vector and its partials for a run of consecutive seeds, starting at
// firstSeed. The partials lie element by element: the one of element i for the run's seed s is at
// i * seeds + s. Three elements with seeds 2 and 3 have six partials, and element 1's are at
// places 2 and 3.
template <typename T>
using Register = typename BasicVectorProgram<T>::Register;
template <typename T>
using Step = typename BasicVectorProgram<T>::Step;

// out = a op b element by element, as the evaluator combines two values: a scalar pairs with
// every element, elements past the shorter vector's end and missing ones give missing values
// (with zero partials), and each partial is dx times a's plus dy times b's.
template <typename T, BinaryKernel<T> kernel>
void RunBinary(std::vector<Register<T>>& registers, const Step<T>& step, bool partials) {
    // References into the registers stay good during a run, since running a step neither adds nor
    // resizes registers. The compiler gives out a register of its own, so it is not one of the
    // operands.
    const Register<T>& a = registers[static_cast<std::size_t>(step.a)];
    const Register<T>& b = registers[static_cast<std::size_t>(step.b)];
    Register<T>& out = registers[static_cast<std::size_t>(step.out)];
    const Eigen::Index na = a.Size();
    const Eigen::Index nb = b.Size();
    const Eigen::Index n = out.Size();
    // Without partials the seed counts are 0, which leaves the pointers null and sends the loop
    // down the path that works out values alone.
    const Eigen::Index sa = partials ? a.seeds : 0;
    const Eigen::Index sb = partials ? b.seeds : 0;
    const Eigen::Index seeds = partials ? out.seeds : 0;
    T* gradients = seeds > 0 ? out.partials.data() : nullptr;
    // The partials of the run before are still there. Clearing them gives missing elements their
    // zeros and lets b's share be added to whatever a has put in place.
    if (gradients)
        std::fill_n(gradients, seeds * n, T(0));
    const T* pa = sa > 0 ? a.partials.data() : nullptr;
    const T* pb = sb > 0 ? b.partials.data() : nullptr;
    // Where each operand's run begins inside the output's. If a reads seeds 1 and 2 and b reads
    // seed 4, the output covers 1 to 4 and the offsets are 0 and 3. The offset of an operand
    // without seeds is not used.
    const Eigen::Index offsetA = a.firstSeed - out.firstSeed;
    const Eigen::Index offsetB = b.firstSeed - out.firstSeed;
    for (Eigen::Index i = 0; i < n; ++i) {
        // A vector of length 1 gives its one element to each i. Otherwise the length test must
        // come before the values are read: with lengths 3 and 5, elements 3 and 4 come out
        // missing.
        const Eigen::Index ia = na == 1 ? 0 : i;
        const Eigen::Index ib = nb == 1 ? 0 : i;
        if (ia >= na || ib >= nb || IsMissing(a.values[ia]) || IsMissing(b.values[ib])) {
            out.values[i] = MissingOf<T>();
            continue;
        }
        if (!gradients) {
            out.values[i] = kernel(a.values[ia], b.values[ib], nullptr, nullptr);
            continue;
        }
        T dx(0);
        T dy(0);
        // The kernel fills in its derivatives by each operand. For a product of 3 and 4, dx is 4
        // and dy is 3.
        out.values[i] = kernel(a.values[ia], b.values[ib], &dx, &dy);
        T* gradient = gradients + i * seeds;
        if (pa) {
            const T* from = pa + ia * sa;
            for (Eigen::Index s = 0; s < sa; ++s)
                gradient[offsetA + s] = dx * from[s];
        }
        // Added and not assigned, because both operands may read the same seed. For x * x at 3, a
        // leaves 3 and b adds 3, which makes the derivative 6.
        if (pb) {
            const T* from = pb + ib * sb;
            for (Eigen::Index s = 0; s < sb; ++s)
                gradient[offsetB + s] += dy * from[s];
        }
    }
}

// out = f(a * inScale) * outScale element by element, missing values staying missing.
template <typename T>
void RunUnary(std::vector<Register<T>>& registers, const Step<T>& step, bool partials) {
    // The output has the size and the run of seeds of its argument, as the compiler's Unary sets
    // them, so one index serves both.
    const Register<T>& a = registers[static_cast<std::size_t>(step.a)];
    Register<T>& out = registers[static_cast<std::size_t>(step.out)];
    const Eigen::Index seeds = partials ? a.seeds : 0;
    if (seeds > 0)
        std::fill_n(out.partials.data(), seeds * a.Size(), T(0));
    for (Eigen::Index i = 0; i < a.Size(); ++i) {
        if (IsMissing(a.values[i])) {
            out.values[i] = MissingOf<T>();
            continue;
        }
        if (seeds == 0) {
            // The scales turn angle units into radians and back. In degrees, a sine of 90 is taken
            // at pi / 2, and an arcsine of 1 gives pi / 2 times 180 / pi, which is 90.
            out.values[i] = step.kernel(a.values[i] * step.inScale, nullptr) * step.outScale;
            continue;
        }
        T dx(0);
        out.values[i] = step.kernel(a.values[i] * step.inScale, &dx) * step.outScale;
        // The chain rule for f(a * inScale) * outScale: both scales multiply the kernel's
        // derivative, so a sine in degrees has a slope of pi / 180 at 0.
        const T factor = dx * step.inScale * step.outScale;
        const T* from = a.partials.data() + i * seeds;
        T* gradient = out.partials.data() + i * seeds;
        for (Eigen::Index s = 0; s < seeds; ++s)
            gradient[s] = factor * from[s];
    }
}

// The sine into `out` and the cosine into `second` of one argument, from one SinCos per element.
template <typename T>
void RunSinCos(std::vector<Register<T>>& registers, const Step<T>& step, bool partials) {
    const Register<T>& a = registers[static_cast<std::size_t>(step.a)];
    Register<T>& sine = registers[static_cast<std::size_t>(step.out)];
    Register<T>& cosine = registers[static_cast<std::size_t>(step.second)];
    const Eigen::Index seeds = partials ? a.seeds : 0;
    if (seeds > 0) {
        std::fill_n(sine.partials.data(), seeds * a.Size(), T(0));
        std::fill_n(cosine.partials.data(), seeds * a.Size(), T(0));
    }
    for (Eigen::Index i = 0; i < a.Size(); ++i) {
        if (IsMissing(a.values[i])) {
            sine.values[i] = MissingOf<T>();
            cosine.values[i] = MissingOf<T>();
            continue;
        }
        T s;
        T c;
        SinCos(T(a.values[i] * step.inScale), s, c);
        sine.values[i] = s * step.outScale;
        cosine.values[i] = c * step.outScale;
        if (seeds == 0)
            continue;
        // Each derivative comes from the other function's value, the cosine for the sine and minus
        // the sine for the cosine, so no further kernel call is needed.
        const T sineFactor = c * step.inScale * step.outScale;
        const T cosineFactor = T(-s) * step.inScale * step.outScale;
        const T* from = a.partials.data() + i * seeds;
        T* sineGradient = sine.partials.data() + i * seeds;
        T* cosineGradient = cosine.partials.data() + i * seeds;
        for (Eigen::Index k = 0; k < seeds; ++k) {
            sineGradient[k] = sineFactor * from[k];
            cosineGradient[k] = cosineFactor * from[k];
        }
    }
}

// All step functions share this signature, so that a step can hold a plain pointer to whichever
// one it runs.
template <typename T>
using StepFunction = void (*)(std::vector<Register<T>>&, const Step<T>&, bool);

// The binary steps, indexed by BinaryOp as the kernels are.
template <typename T, std::size_t... ops>
constexpr auto BinaryStepsOf(std::index_sequence<ops...>) {
    // The kernel is a template argument, so each operator gets a loop of its own and the call
    // through a pointer is made once per step, not once per element. The order must stay that of
    // BinaryOp.
    return std::array<StepFunction<T>, sizeof...(ops)>{&RunBinary<T, kBinaryKernels<T>[ops]>...};
}
template <typename T>
constexpr auto
    kBinarySteps = BinaryStepsOf<T>(std::make_index_sequence<std::extent_v<decltype(kBinaryKernels<T>)>>());

// What a step does, for finding the same step on the same registers: a binary operator by its
// BinaryOp, negation, or a function by its place in the table.
constexpr int kNegation = 100;
// The ranges must not meet: operators lie below 100, negation is 100, and the third function of
// the table is 202. A clash would make Done answer with the register of a different operation.
constexpr int kFunctions = 200;

template <typename T>
int FunctionOperation(UnaryKernel<T> kernel) {
    // Functions are told apart by their kernel's address. Negation is the one kernel that the
    // compiler passes from outside the table, hence the answer when nothing matches.
    for (std::size_t f = 0; f < std::size(kUnaryFunctions<T>); ++f)
        if (kUnaryFunctions<T>[f].kernel == kernel)
            return kFunctions + static_cast<int>(f);
    return kNegation;
}

// The same numbers, bit for bit (missing values alike).
bool SameValues(const Eigen::ArrayXd& a, const Eigen::ArrayXd& b) {
    // Comparing bytes lets a NaN match itself, which == would not, and keeps 0 and -0 apart, whose
    // reciprocals differ.
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<std::size_t>(a.size())) == 0;
}
template <typename T>
bool SameValues(const Eigen::Array<T, Eigen::Dynamic, 1>& a, const Eigen::Array<T, Eigen::Dynamic, 1>& b) {
    return a.size() == b.size() && (a == b).all();
}

} // namespace

// Turns the expression trees into the program's registers and steps. It works bottom up: the
// operands get their registers first, so the steps stand in an order in which they can simply be
// run. It holds references only and lives for one Compile call.
template <typename T>
class BasicVectorProgram<T>::Compiler {
public:
    Compiler(BasicVectorProgram& program, const BasicEvaluator<T>& evaluator,
             const std::vector<Statement>& statements, const std::vector<std::string>& seeds)
        : program_(program), evaluator_(evaluator), statements_(statements), seeds_(seeds) {}

    bool Build(const std::vector<const Node*>& results) {
        // Each seed is a scalar whose one partial, by itself, is 1. The 0 is a placeholder that
        // Run overwrites; the partial stays as set here.
        for (std::size_t j = 0; j < seeds_.size(); ++j) {
            Register seed;
            seed.values.setZero(1);
            seed.partials.setOnes(1);
            seed.firstSeed = static_cast<Eigen::Index>(j);
            seed.seeds = 1;
            program_.seedRegisters_.push_back(Add(std::move(seed)));
        }
        for (statement_ = 0; statement_ < statements_.size(); ++statement_) {
            const int value = Of(*statements_[statement_].expression);
            if (value < 0)
                return false;
            // Entered only after the expression is compiled, so a name read on the right side
            // means its earlier value. A later assignment to the same name replaces the entry,
            // while steps already made keep the old register.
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
    // Appending may move the registers in memory, so a reference to one must not be used after
    // this call. Indices stay valid, and that is what steps and maps hold.
    int Add(Register value) {
        program_.registers_.push_back(std::move(value));
        return static_cast<int>(program_.registers_.size()) - 1;
    }

    // A value that reads no seed; the same numbers share one register, so that the steps on
    // them are found to be the same.
    int Constant(const BasicVectorValue<T>& value) {
        // A value that carries partials cannot be a constant, as they would be lost, so the
        // compilation fails instead.
        if (value.HasPartials())
            return -1;
        for (const int index : constants_)
            if (SameValues(program_.registers_[static_cast<std::size_t>(index)].values, value.values))
                return index;
        constants_.push_back(static_cast<int>(program_.registers_.size()));
        Register constant;
        // The numbers are copied at compile time. A variable changed in the evaluator later has no
        // effect until the program is compiled again.
        constant.values = value.values;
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
        case NodeKind::Concat:
            break;
        }
        return -1;
    }

    // Where the evaluator would find the name's value when the statements run.
    int OfName(const Node& node) {
        // The order of the lookups is the rule here: a value assigned by an earlier statement
        // hides a seed, a seed hides the evaluator's variable, and pi comes last.
        if (const auto found = assigned_.find(node.name); found != assigned_.end())
            return found->second;
        // Searched from the back, so the last of several seeds with the same name counts.
        for (std::size_t j = seeds_.size(); j-- > 0;)
            if (seeds_[j] == node.name)
                return program_.seedRegisters_[j];
        // A statement still to run: its value would be the one of the run before.
        for (std::size_t k = statement_; k < statements_.size(); ++k)
            if (statements_[k].target == node.name)
                return -1;
        if (const BasicVectorValue<T>* value = evaluator_.Find(node.name))
            return Constant(*value);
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
            // In degrees the scale is pi / 180. It multiplies the argument of functions that take
            // an angle, and its inverse multiplies the result of those that give one.
            const T scale = RadiansPerUnit<T>(evaluator_.Units());
            if (function.angle == Angle::Argument)
                return Unary(*node.children[0], function.kernel, scale, T(1));
            if (function.angle == Angle::Result)
                return Unary(*node.children[0], function.kernel, T(1), T(T(1) / scale));
            return Unary(*node.children[0], function.kernel, T(1), T(1));
        }
        return -1;
    }

    int Unary(const Node& argument, UnaryKernel<T> kernel, const T& inScale, const T& outScale) {
        const int a = Of(argument);
        if (a < 0)
            return -1;
        // The scales need not be part of the key, because within one compilation they follow from
        // the kernel and the evaluator's units.
        const int operation = FunctionOperation<T>(kernel);
        if (const int done = Done(operation, a, -1); done >= 0)
            return done;
        Register out;
        const Register& from = program_.registers_[static_cast<std::size_t>(a)];
        out.values.resize(from.Size());
        out.firstSeed = from.firstSeed;
        out.seeds = from.seeds;
        // The sine and cosine of one argument come from one SinCos.
        const bool sine = kernel == &Sin<T>;
        // Limited to values that read a seed, since a constant sine or cosine is worked out at
        // once and leaves no step to share.
        if ((sine || kernel == &Cos<T>)&&out.seeds > 0) {
            const auto other =
                done_.find(std::make_tuple(FunctionOperation<T>(sine ? &Cos<T> : &Sin<T>), a, -1));
            if (other != done_.end()) {
                const int index = Add(Partials(std::move(out)));
                // The earlier step is changed where it stands, so the new register is filled
                // before any later step reads it.
                Step& step = program_.steps_[static_cast<std::size_t>(other->second)];
                step.run = &RunSinCos<T>;
                // second must take the old out before out is overwritten. If the cosine came first
                // in register 5 and the sine now gets 7, second becomes 5 and out 7; if the sine
                // came first, out stays 5 and second becomes 7.
                step.second = sine ? step.out : index;
                step.out = sine ? index : step.out;
                // Both functions now lead to the same step, and Done picks the register that
                // belongs to the one asked for.
                done_[std::make_tuple(operation, a, -1)] = other->second;
                return index;
            }
        }
        Step step;
        step.run = &RunUnary<T>;
        step.a = a;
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
        if (const int done = Done(operation, a, b); done >= 0)
            return done;
        const Register& ra = program_.registers_[static_cast<std::size_t>(a)];
        const Register& rb = program_.registers_[static_cast<std::size_t>(b)];
        const Eigen::Index na = ra.Size();
        const Eigen::Index nb = rb.Size();
        Register out;
        // A scalar takes the other operand's length, even 0. Otherwise the longer one counts, so
        // lengths 3 and 5 give 5 elements, the last two of them missing.
        out.values.resize(na == 1 ? nb : nb == 1 ? na : std::max(na, nb));
        // The run of seeds covers both operands' runs.
        if (ra.seeds > 0 || rb.seeds > 0) {
            out.firstSeed = ra.seeds == 0   ? rb.firstSeed
                            : rb.seeds == 0 ? ra.firstSeed
                                            : std::min(ra.firstSeed, rb.firstSeed);
            // The end is one past the last seed. Runs 0 to 1 and 3 to 3 give firstSeed 0, end 4
            // and 4 seeds; seed 2, which neither operand reads, keeps zero partials.
            const Eigen::Index end = std::max(ra.seeds > 0 ? ra.firstSeed + ra.seeds : 0,
                                              rb.seeds > 0 ? rb.firstSeed + rb.seeds : 0);
            out.seeds = end - out.firstSeed;
        }
        Step step;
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
        // In a shared step the cosine lies in second and the sine in out. A step with no second
        // has its one result in out, whichever function it is.
        return step.second >= 0 && operation == FunctionOperation<T>(&Cos<T>) ? step.second : step.out;
    }

    static Register Partials(Register out) {
        if (out.seeds > 0)
            out.partials.resize(out.seeds * out.Size());
        return out;
    }

    // A step that reads no seed is worked out now, once; the others join the program.
    int Emit(Register out, Step step, int operation) {
        // Read before out is moved away in the next line.
        const bool constant = out.seeds == 0;
        const int index = Add(Partials(std::move(out)));
        step.out = index;
        // An operand of such a step reads no seed either, so its register already holds its final
        // numbers and the step can run right here.
        if (constant) {
            step.run(program_.registers_, step, false);
            return index;
        }
        // The size before the push is the new step's index. The key is also built first, because
        // the step is moved away afterwards.
        done_[std::make_tuple(operation, step.a, step.b)] = static_cast<int>(program_.steps_.size());
        program_.steps_.push_back(std::move(step));
        return index;
    }

    BasicVectorProgram& program_;
    const BasicEvaluator<T>& evaluator_;
    const std::vector<Statement>& statements_;
    const std::vector<std::string>& seeds_;
    // The statement being compiled. OfName refuses names that this one or a later one assigns;
    // once the loop is over nothing is pending, so the results may read every target.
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
    // A failed build leaves registers and steps behind, so the program is emptied again and false
    // always comes with an empty one.
    if (!Compiler(*this, evaluator, statements, seeds).Build(results)) {
        *this = BasicVectorProgram();
        return false;
    }
    return true;
}

// Needs one number per seed, in the order given to Compile. Steps run in the order they were
// added, into registers whose sizes were fixed at compile time.
template <typename T>
void BasicVectorProgram<T>::Run(const T* seeds, bool partials) {
    partials_ = partials;
    for (std::size_t j = 0; j < seedRegisters_.size(); ++j)
        registers_[static_cast<std::size_t>(seedRegisters_[j])].values[0] = seeds[j];
    for (const Step& step : steps_)
        step.run(registers_, step, partials);
}

template <typename T>
typename BasicVectorProgram<T>::View BasicVectorProgram<T>::Result(std::size_t k) const {
    // The view points into the register, so the next Run changes what it shows and a new Compile
    // ends its use. After a run without partials it reports no seeds, which hides partials left
    // from an earlier run.
    const Register& value = registers_[static_cast<std::size_t>(results_[k])];
    return View(value.values.data(), value.Size(), value.partials.data(), value.firstSeed,
                partials_ ? value.seeds : 0);
}

// The templates are defined in this file alone, so each number type in use has to be instantiated
// here.
template class BasicVectorProgram<double>;
template class BasicVectorProgram<Wide>;

} // namespace xformeval
