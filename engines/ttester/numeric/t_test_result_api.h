#pragma once
// What a t-test finds, as the engine's entries report it and its statistics compute it.

namespace ttester {

// What a test found: every number the result box shows.
struct TestResult {
    bool paired = false;
    // The numbers of each group (paired: the pairs, in both).
    int count1 = 0;
    int count2 = 0;
    double mean1 = 0;
    double mean2 = 0;
    double deviation1 = 0; // sample standard deviations
    double deviation2 = 0;
    // Paired: the mean and the sample standard deviation of the differences (first - second).
    double meanDifference = 0;
    double deviationDifference = 0;
    double t = 0;
    double degreesOfFreedom = 0;
    double p = 1; // two-tailed
    // Independent groups: the F test of equal variances (larger over smaller variance).
    double f = 0;
    double fNumeratorDf = 0;
    double fDenominatorDf = 0;
    double fP = 1; // two-tailed
    // Independent groups: Welch's t-test, which does not assume equal variances.
    double welchT = 0;
    double welchDf = 0;
    double welchP = 1; // two-tailed
};

} // namespace ttester
