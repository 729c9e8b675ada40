#pragma once
// The distributions and tests the regression statistics rely on.

// The regularized incomplete beta function I_x(a, b).
double betai(double a, double b, double x);

// Two-sided tail probability of Student's t with df degrees of freedom; 0.0 when df <= 0 or the
// beta argument falls outside [0, 1].
double StudentDist(double t, double df);

// Upper tail probability of the F distribution. Bad arguments (df1 <= 0, df2 <= 0, or a beta
// argument outside [0, 1]) show "BAD ARG for FDist ..." and throw the class library's user
// exception, which abandons the operation in progress.
double FDist(double f, double df1, double df2);

// The two-sided critical value of Student's t at significance alpha; +infinity when df <= 0 or
// alpha lies outside (0, 1).
double StudentQuantile(double df, double alpha);

// The standard normal distribution function and its quantile.
double NormalCdf(double z);
double NormalQuantile(double p);

// P of the Spearman rank correlation between the absolute residuals and the predicted values
// (constant variance), from count pairs; +infinity with fewer than 3 pairs.
double SpearmanConstantVariance(const double* absResiduals, const double* predicted, int count);

// P of the Kolmogorov-Smirnov (Lilliefors) test that the values are normal with the mean and
// standard deviation they estimate (the Dallal-Wilkinson approximation, with Stephens's
// modification above 0.1); +infinity with fewer than 5 values or no spread.
double KolmogorovNormality(const double* values, int count);

// Power of the two-sided test at level alpha that a correlation rho differs from 0 with n
// observations (Fisher's z); +infinity when n <= 3.
double PowCompCorv(int n, double alpha, double rho);
