#pragma once
// The sections of the regression report the user chooses with View/Report Options..., kept in
// the application's profile (section "Regression Report") for the reports that follow.

// The diagnostics the user asked for, each a section of the report.
struct ORegressionReportOptions {
    bool normality = true;        // Kolmogorov-Smirnov test of the residuals
    bool constantVariance = true; // Spearman rank test of the absolute residuals against the fit
    bool durbinWatson = false;
    bool press = false;
    bool power = false;
    double powerAlpha = 0.05;
    double passLevel = 0.05; // a test's P at or above it passes
    bool residuals = false;  // per row: predicted, residual, standardized and studentized residuals
    bool influence = false;  // per row: Cook's distance, leverage, DFFITS
    bool intervals = false;  // per row: 95% confidence and prediction intervals
};

// The options kept in the profile, the defaults above where a key is missing or holds no
// usable value (a level outside 0 to 1 exclusive).
ORegressionReportOptions LoadRegressionReportOptions();
void SaveRegressionReportOptions(const ORegressionReportOptions& options);
