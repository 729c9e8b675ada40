#pragma once
// The statistics of the t-tests, apart from where the numbers come from: a NaN in a column
// is a cell without a number.

#include "engines/ttester/numeric/t_test_result_api.h"

#include <string>
#include <vector>

namespace ttester {

// Why a test gave no result.
enum class TestFailure {
    None,
    TooFewNumbers, // independent: fewer than two numbers in a column; paired: fewer than two pairs
    NoVariance,    // every number of both groups (paired: every difference) is the same
};

struct TestOutcome {
    TestFailure failure = TestFailure::None;
    TestResult result;
};

// Student's t-test of two independent groups with their pooled variance, and the F test of
// their variances.
TestOutcome IndependentTTest(const std::vector<double>& first, const std::vector<double>& second);
// The paired t-test of the rows where both columns hold a number.
TestOutcome PairedTTest(const std::vector<double>& first, const std::vector<double>& second);

// The result as the user reads it, each group or treatment named by its label.
std::string ResultText(const TestResult& result, const std::string& firstLabel,
                       const std::string& secondLabel);
// What the user is told when a test gives no result.
const char* FailureText(TestFailure failure, bool paired);

} // namespace ttester
