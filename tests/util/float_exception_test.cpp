// Floating-point faults become OFloatException in normal flow; integer faults end the program.
#include "platform/classlib/testing/session.h"
#include "util/float_exception.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>

namespace {

// What a wrapped computation ends with: the sub-code of the OFloatException caught, 0 when
// none was thrown.
int Wrapped(const std::function<void()>& computation) {
    ResetFloatPackage();
    try {
        computation();
        CheckFloatStatus();
    } catch (CException* e) {
        int code = -1;
        if (e->IsKindOf(RUNTIME_CLASS(OFloatException)))
            code = static_cast<OFloatException*>(e)->m_code;
        e->Delete();
        return code;
    }
    return 0;
}

volatile double sink;

double Value(double v) {
    volatile double held = v;
    return held;
}

TEST(FloatException, RuntimeClassAndThrow) {
    const CRuntimeClass* cls = RUNTIME_CLASS(OFloatException);
    EXPECT_STREQ(cls->m_lpszClassName, "OFloatException");
    EXPECT_EQ(cls->m_wSchema, 0xFFFFu);
    EXPECT_EQ(cls->m_pfnCreateObject, nullptr);
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CException));
    EXPECT_EQ(CRuntimeClass::FromName("OFloatException"), cls);

    try {
        ThrowFloatException(_FPE_STACKOVERFLOW);
        FAIL() << "ThrowFloatException returned";
    } catch (CException* e) {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(OFloatException)));
        EXPECT_EQ(static_cast<OFloatException*>(e)->m_code, 0x8A);
        EXPECT_TRUE(e->m_bAutoDelete);
        e->Delete();
    }
}

TEST(FloatException, FaultsOfAWrappedComputation) {
    const double zero = Value(0.0);
    struct Case {
        const char* what;
        std::function<void()> computation;
        int code;
    };
    const Case cases[] = {
        {"division by zero", [&] { sink = Value(1.0) / zero; }, _FPE_ZERODIVIDE},
        {"zero by zero", [&] { sink = zero / zero; }, _FPE_INVALID},
        {"root of a negative", [&] { sink = std::sqrt(Value(-1.0)); }, _FPE_INVALID},
        {"overflow", [&] { sink = Value(1e308) * Value(10.0); }, _FPE_OVERFLOW},
        {"underflow is a result", [&] { sink = Value(1e-308) / Value(1e10); }, 0},
        {"inexact is a result", [&] { sink = Value(1.0) / Value(3.0); }, 0},
        {"invalid comes first", [&] { sink = zero / zero + Value(1.0) / zero; }, _FPE_INVALID},
        {"nothing wrong", [&] { sink = Value(2.0) * Value(21.0); }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapped(c.computation), c.code) << c.what;

    // The unit is usable afterwards: no flag is left and results are right.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(Value(1.0) / Value(4.0), 0.25);
    EXPECT_EQ(Wrapped([] {}), 0);
}

TEST(FloatException, ResetClearsFlagsLeftBefore) {
    sink = Value(0.0) / Value(0.0);
    ResetFloatPackage();
    EXPECT_NO_THROW(CheckFloatStatus());
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

#if defined(__x86_64__)

// Restores the SIGFPE action the test found.
class SignalHandler : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sigaction(SIGFPE, nullptr, &previous_), 0); }
    void TearDown() override {
        ResetFloatPackage();
        sigaction(SIGFPE, &previous_, nullptr);
    }
    struct sigaction previous_ {};
};

// Code that unmasks an exception gets the signal; the handler masks it again and the fault
// is still caught in normal flow.
TEST_F(SignalHandler, UnmaskedFloatingPointFaultIsMaskedAgainAndCaught) {
    ASSERT_TRUE(InstallFloatSignalHandler());
    const int code = Wrapped([] {
        feenableexcept(FE_DIVBYZERO | FE_INVALID);
        sink = Value(1.0) / Value(0.0);
    });
    EXPECT_EQ(code, _FPE_ZERODIVIDE);
    EXPECT_TRUE(std::isinf(sink));
    EXPECT_EQ(fegetexcept(), 0) << "masked again";
    // The handler stays installed for the next fault.
    EXPECT_EQ(Wrapped([] {
                  feenableexcept(FE_INVALID);
                  sink = Value(0.0) / Value(0.0);
              }),
              _FPE_INVALID);
}

int DivideIntegers(int a, int b) {
    int quotient;
    // The processor's own division, so the fault is the hardware's.
    asm volatile("cltd\n\tidivl %2" : "=a"(quotient) : "a"(a), "r"(b) : "edx", "cc");
    return quotient;
}

TEST_F(SignalHandler, IntegerDivisionByZeroEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InstallFloatSignalHandler();
            sink = DivideIntegers(7, static_cast<int>(Value(0.0)));
        },
        ::testing::ExitedWithCode(kArithmeticFaultExitCode), "arithmetic fault");
    EXPECT_EQ(DivideIntegers(7, 2), 3);
}

#endif

} // namespace
