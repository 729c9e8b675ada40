#pragma once
// The statistics record of a finished nonlinear fit: goodness of fit, the analysis of
// variance, per-coefficient and per-observation statistics, each computed on first request
// from three tables that Compute fills, and kept.
//
// Special results: +infinity means the statistic cannot be computed (degenerate degrees of
// freedom, a zero divisor, an index out of range); the missing value means there is no data
// (no observation table, an empty cell); -infinity occurs only as a t value.
//
// Where the record departs from a plain reading of its formulas, for sound results:
//   - the residual and total sums of squares are always summed directly and the regression sum
//     is their difference, so no statistic depends on the order in which they were asked for;
//   - an F below 0 or not finite (a fit worse than the mean) gives a P of +infinity, not a
//     fault; with no residual degree of freedom the leverages and intervals stay empty;
//   - the power is kept for each significance level asked for;
//   - PRESS and the Durbin-Watson statistic skip the observations with no residual, as the
//     sums do;
//   - a model without a constant term (its parameters cannot shift every fitted value by one
//     amount, as y = b*x) takes its totals about zero, as for a regression through the origin:
//     TotSS = sum of (w y)^2, TotDF = NData, RegrDF = NCoeff, and the F test with NCoeff and
//     NData - NCoeff degrees of freedom, so R^2 is uncentred;
//   - the regression sum of squares is never below 0: a fit no better than its baseline (the
//     mean, or zero) explains nothing, and its F is 0.

#include "types/cell_value.h"
#include "worksheet/cell_matrix.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class ORegressionStatistics {
public:
    ORegressionStatistics();
    ~ORegressionStatistics();
    ORegressionStatistics(const ORegressionStatistics&) = delete;
    ORegressionStatistics& operator=(const ORegressionStatistics&) = delete;

    // m1: weight factor, observed, independent values; m2: engine row, predicted; m3: the
    // gradient, one column per parameter; m4: the parameter matrix C. 1, or 0 when a table
    // cannot be made.
    int Compute(std::uint16_t fitHandle, int nData, int missing, int nCoeff, DataBlock* m1, DataBlock* m2,
                DataBlock* m3, DataBlock* m4);
    // Whether the model has a constant term (the default); set before any statistic is asked
    // for. Without one the totals are taken about zero.
    void SetConstantTerm(bool constant) { constantTerm_ = constant; }
    bool HasConstantTerm() const { return constantTerm_; }

    int GetNData();
    int GetNCoeff();
    int RegrDF();
    int ResDF();
    int TotDF();
    double MeanY();
    double RegrSS();
    double ResSS();
    double TotSS();
    double RegrMS();
    double ResMS();
    double TotMS();
    double RegrF();
    double RegrPval();
    double RSquare();
    double RCoeff();
    double AdjRSquare();
    double StdErrEst();
    double PRESS();
    double DurbVats();
    double SpermanR();
    double KolmogS();
    double Power(double alpha);

    double CoeffReg(int p);
    double StdErr(int p);
    double TvalCalc(int p);
    double PvalCalc(int p);

    int GetRowIndex(int i);
    double Predict(int i);
    double Resid(int i);
    double StdResid(int i);
    double StudResid(int i);
    double StudDelResid(int i);
    double CookDist(int i);
    double Lever(int i);
    double DFFITS(int i);
    double ConfIRegL(int i);
    double ConfIRegU(int i);
    double ConfIPopL(int i);
    double ConfIPopU(int i);

    int IsPerfectFit() const { return perfectFit_; }
    int IsWeighted();

    std::uint16_t FitHandle() const { return fitHandle_; }
    int MissingCount() const { return missing_; }
    // The tables (null before Compute): coefficient 9 x NCoeff, observation 9 x NData,
    // variable 7 x variables, addressed (row, statistic column).
    CellMatrix* CoefficientTable() const { return coefficients_.get(); }
    CellMatrix* ObservationTable() const { return observations_.get(); }
    CellMatrix* VariableTable() const { return variables_.get(); }

private:
    template <typename F>
    double Cached(int cell, F compute);
    template <typename F>
    int CachedCount(int cell, F compute);
    // A cell of a table as a double: the missing value for an empty cell or no table.
    static double Cell(CellMatrix* table, int row, int column);
    static void Put(CellMatrix* table, int row, int column, double value);
    bool ObservationInRange(int i) const;
    // What a function of observation i answers without looking: missing without observations,
    // infinite for an observation out of range; nothing when the observation is there.
    std::optional<double> Unobserved(int i) const;
    bool CoefficientInRange(int p) const { return coefficients_ && p >= 0 && p < nCoeff_; }
    // An observation that enters the sums: its predicted value is a number.
    bool Counts(int i);
    void FillVariableTable(DataBlock* m1);
    // The predicted value plus side times the half-width in the column.
    double Interval(int i, int halfWidthColumn, double side);

    // The fit handle comes first: the report reads it back as the record's first field.
    std::uint16_t fitHandle_ = 0;
    int nData_ = 0;
    int variableCount_ = 0;
    int nCoeff_ = 0;
    int missing_ = 0;
    std::unique_ptr<CellMatrix> coefficients_;
    std::unique_ptr<CellMatrix> observations_;
    std::unique_ptr<CellMatrix> variables_;
    CellValue cache_[24];
    int perfectFit_ = 0;
    bool constantTerm_ = true;
    std::map<double, double> power_;
};

// The statistics record of a fit run by the engine: the input matrices built from the engine's
// per-row entries over the rows the fit used, then Compute. Null when the record cannot be made
// or the fit has no parameter or used no row (a handle that names no fit, a run that failed).
std::unique_ptr<ORegressionStatistics> ComputeFitStatistics(std::uint16_t fitHandle);

// The statistic columns of the tables.
namespace regression_columns {
inline constexpr int kCoefficientValue = 0;
inline constexpr int kCoefficientStdErr = 2;
inline constexpr int kCoefficientT = 3;
inline constexpr int kCoefficientP = 4;
inline constexpr int kCoefficientCompanion = 5;
inline constexpr int kCoefficientCovariance = 8;
inline constexpr int kObservationRow = 0;
inline constexpr int kObservationObserved = 1;
inline constexpr int kObservationWeight = 2;
inline constexpr int kObservationResidual = 3;
inline constexpr int kObservationPredicted = 4;
inline constexpr int kObservationLeverage = 6;
inline constexpr int kObservationPredictionHalfWidth = 7;
inline constexpr int kObservationConfidenceHalfWidth = 8;
} // namespace regression_columns
