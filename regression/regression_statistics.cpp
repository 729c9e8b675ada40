// The regression statistics record: Compute fills the tables, each statistic is computed on
// first request and kept.

#include "regression/regression_statistics.h"

#include "engines/curvefit/curvefit_api.h"
#include "regression/regression_distributions.h"
#include "types/cell_number.h"
#include "util/ieee_values.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace regression_columns;

// The cache cell of each per-fit statistic.
enum CacheCell {
    // These index cache_, where an empty cell means the statistic has not been asked for yet. Two
    // names with one number would make one statistic return the other's value.
    kAdjRSquareCell = 0,
    kPowerCell = 1,
    kDurbVatsCell = 2,
    kSpermanRCell = 3,
    kNDataCell = 4,
    kNCoeffCell = 6,
    kKolmogSCell = 7,
    kPressCell = 8,
    kRCoeffCell = 9,
    kRegrDFCell = 10,
    kRegrFCell = 11,
    kRegrMSCell = 12,
    kRegrPvalCell = 13,
    kRegrSSCell = 14,
    kResDFCell = 15,
    kResMSCell = 16,
    kResSSCell = 17,
    kRSquareCell = 18,
    kStdErrEstCell = 19,
    kTotDFCell = 20,
    kTotMSCell = 21,
    kTotSSCell = 22,
    kMeanYCell = 23,
};

// Most statistics answer with this where they are undefined, such as for a zero divisor or too few
// degrees of freedom. A missing input or table cell is marked by MissingValue() instead.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kMachineEpsilon = 2.220446049250313e-16;

bool IsEmptyValue(double value) {
    return IsMissingValue(value) != 0;
}

// A null block and a failed read both come back as MissingValue(), so callers test the number with
// IsEmptyValue and not the block.
double Read(DataBlock* block, int row, int column) {
    if (!block)
        return MissingValue();
    CellValue cell;
    if (block->ReadCells(row, column, &cell, 1) != kDataOk)
        return MissingValue();
    return CellNumber(cell);
}

// A table without rows passes without a check of its size, so a fit with no coefficients or no
// variables doesn't fail here.
bool Made(const std::unique_ptr<CellMatrix>& table, int rows, int columns) {
    return table && (rows == 0 || (table->GetRowCount() == rows && table->GetColumnCount() == columns));
}

} // namespace

ORegressionStatistics::ORegressionStatistics() = default;

ORegressionStatistics::~ORegressionStatistics() {
    variables_.reset();
    observations_.reset();
    coefficients_.reset();
}

// The function runs on the first request and its result stays until Compute empties the cells. A
// statistic asked for before its inputs are in the tables would therefore keep the wrong value.
// The functions call one another through their own cells, so they must not form a circle.
template <typename F>
double ORegressionStatistics::Cached(int cell, F compute) {
    if (cache_[cell].GetType() == CellValue::kTagEmpty)
        cache_[cell].SetDouble(compute());
    return cache_[cell].GetDouble();
}

// Keeps a long where Cached keeps a double, so a cell must belong to just one of the two.
template <typename F>
int ORegressionStatistics::CachedCount(int cell, F compute) {
    if (cache_[cell].GetType() == CellValue::kTagEmpty)
        cache_[cell].SetLong(compute());
    return cache_[cell].GetLong();
}

double ORegressionStatistics::Cell(CellMatrix* table, int row, int column) {
    return Read(table, row, column);
}

void ORegressionStatistics::Put(CellMatrix* table, int row, int column, double value) {
    CellValue cell;
    cell.SetDouble(value);
    table->WriteCells(row, column, &cell, 1);
}

// Column 0 of m1 holds the weight factors, column 1 the observed values and the rest the
// independent variables. m2 holds the source row and the predicted value, m3 the gradient by
// observation and parameter, and m4 the covariance matrix. The values are copied into the record's
// own tables and no pointer to the blocks is kept. Returns 0 for a negative count or when a table
// can't be made, else 1.
int ORegressionStatistics::Compute(std::uint16_t fitHandle, int nData, int missing, int nCoeff, DataBlock* m1,
                                   DataBlock* m2, DataBlock* m3, DataBlock* m4) {
    // 1. The counts; the tables and statistics of an earlier Compute go.
    fitHandle_ = fitHandle;
    nData_ = nData;
    // The weight column is not a variable: an m1 of four columns gives three, the observed one
    // among them.
    variableCount_ = m1 ? std::max(0, m1->GetColumnCount() - 1) : 0;
    nCoeff_ = nCoeff;
    missing_ = missing;
    perfectFit_ = 0;
    variables_.reset();
    observations_.reset();
    coefficients_.reset();
    for (CellValue& cell : cache_)
        cell.SetEmpty();
    // Powers are kept by alpha outside cache_, so they have to be dropped separately.
    power_.clear();

    // 2. The tables.
    if (nData < 0 || nCoeff < 0)
        return 0;
    // Built in locals and moved into the members once all three are made, so a failure leaves the
    // members null.
    auto coefficients = std::make_unique<CellMatrix>(nCoeff, 9);
    auto observations = std::make_unique<CellMatrix>(nData, 9);
    auto variables = std::make_unique<CellMatrix>(variableCount_, 7);
    if (!Made(coefficients, nCoeff, 9) || !Made(observations, nData, 9) ||
        !Made(variables, variableCount_, 7))
        return 0;
    coefficients_ = std::move(coefficients);
    observations_ = std::move(observations);
    variables_ = std::move(variables);

    // 3. The coefficient and observation cells start empty; the variable table is filled.
    FillVariableTable(m1);

    // 4. The observations.
    for (int i = 0; i < nData_; ++i) {
        // Written as a long because GetRowIndex accepts no other cell type.
        CellValue row;
        row.SetLong(static_cast<std::int32_t>(Read(m2, i, 0)));
        observations_->WriteCells(i, kObservationRow, &row, 1);
        const double observed = Read(m1, i, 1);
        const double predicted = Read(m2, i, 1);
        Put(observations_.get(), i, kObservationObserved, observed);
        Put(observations_.get(), i, kObservationWeight, Read(m1, i, 0));
        Put(observations_.get(), i, kObservationPredicted, predicted);
        // The residual is stored without its weight, which ResSS and Resid apply themselves. If
        // either value is missing the cell stays empty, and the sums skip that observation.
        if (!IsEmptyValue(observed) && !IsEmptyValue(predicted))
            Put(observations_.get(), i, kObservationResidual, observed - predicted);
    }

    // 5. The covariance diagonal.
    for (int p = 0; p < nCoeff_; ++p)
        Put(coefficients_.get(), p, kCoefficientCovariance, Read(m4, p, p));

    // 6. A perfect fit has no leverages or intervals.
    const double residual = ResSS();
    // ResSS is cached by this request and reads the weights and residuals of step 4, so it can't
    // be asked for any earlier. For a perfect fit the leverage and half-width cells stay empty,
    // and the limits built on them come out as missing.
    if (std::isfinite(residual) && residual < 1e-15)
        perfectFit_ = 1;

    // 7. Leverages and intervals, when a residual degree of freedom is left to scale them.
    if (!perfectFit_ && ResDF() >= 1) {
        // The second argument works out to 0.05, for intervals at the 95% level.
        const double t95 = StudentQuantile(ResDF(), std::abs(1.0 - 95.0 / 100.0));
        // The part of the half-widths that all observations share, so the loop below supplies just
        // the root of the leverage.
        const double scale = std::sqrt(ResMS()) * t95;
        // The matrix is read once into a flat array, row after row, rather than again for each
        // observation. With three coefficients, element (1, 2) lies at 1 * 3 + 2 = 5.
        std::vector<double> c(static_cast<std::size_t>(nCoeff_) * static_cast<std::size_t>(nCoeff_));
        for (int p = 0; p < nCoeff_; ++p)
            for (int q = 0; q < nCoeff_; ++q)
                c[static_cast<std::size_t>(p * nCoeff_ + q)] = Read(m4, p, q);
        std::vector<double> g(static_cast<std::size_t>(nCoeff_));
        for (int i = 0; i < nData_; ++i) {
            for (int p = 0; p < nCoeff_; ++p)
                g[static_cast<std::size_t>(p)] = Read(m3, i, p);
            // The leverage is the gradient times the covariance matrix times the gradient. For a
            // gradient of (1, 2) and a matrix with 0.5 and 0.05 on the diagonal and -0.1 off it, h
            // = 0.5 - 0.2 - 0.2 + 0.2 = 0.3. Missing covariances add nothing.
            double h = 0;
            for (int p = 0; p < nCoeff_; ++p)
                for (int q = 0; q < nCoeff_; ++q) {
                    const double cpq = c[static_cast<std::size_t>(p * nCoeff_ + q)];
                    if (!IsEmptyValue(cpq))
                        h += g[static_cast<std::size_t>(q)] * cpq * g[static_cast<std::size_t>(p)];
                }
            Put(observations_.get(), i, kObservationLeverage, h);
            // With h = 0.25 and a scale of 4 the half-width is 0.5 * 4 = 2. A negative h has no
            // real root and gives 0.
            Put(observations_.get(), i, kObservationConfidenceHalfWidth, h < 0 ? 0.0 : std::sqrt(h) * scale);
            // The added 1 is the scatter of a single new observation about the curve, so this
            // interval is the wider: h = 0.25 and a scale of 4 give about 4.47.
            Put(observations_.get(), i, kObservationPredictionHalfWidth,
                h < 0 ? 0.0 : std::sqrt(h + 1) * scale);
        }
    }

    // 8. The coefficients.
    auto* parameter = curvefit::Entry<curvefit::Ordinal::ParameterValue>();
    // Runs for a perfect fit too, since the parameter values are needed whether or not there are
    // intervals.
    for (int p = 0; p < nCoeff_; ++p) {
        const double v = parameter ? parameter(fitHandle_, p) : MissingValue();
        Put(coefficients_.get(), p, kCoefficientValue, v);
        const double cpp = Cell(coefficients_.get(), p, kCoefficientCovariance);
        // The covariance is still unscaled, so the residual mean square comes in here: 0.04 and 25
        // give an error of 1. A mean square of zero gives an error of 0.
        const double se = ResMS() > 0 ? std::sqrt(std::abs(cpp * ResMS())) : 0.0;
        Put(coefficients_.get(), p, kCoefficientStdErr, se);
        double t;
        double pValue;
        // Guards the division: with an error this close to zero, t is set to an infinity and P to
        // 0.
        if (se > 1e-30) {
            t = v / se;
            pValue = StudentDist(t, ResDF());
        } else {
            t = v > 0 ? kInfinity : -kInfinity;
            pValue = 0.0;
        }
        Put(coefficients_.get(), p, kCoefficientT, t);
        Put(coefficients_.get(), p, kCoefficientP, pValue);
    }
    return 1;
}

void ORegressionStatistics::FillVariableTable(DataBlock* m1) {
    // Minimum, maximum, sum, sum of squares, mean, standard deviation, sum of squared
    // deviations of each data column after the weight factor.
    for (int v = 0; v < variableCount_; ++v) {
        // Starting from the infinities lets the first finite value replace both bounds. If no
        // value is found, the row is written with zeros instead.
        double minimum = kInfinity, maximum = -kInfinity, sum = 0, squares = 0;
        int count = 0;
        for (int i = 0; i < nData_; ++i) {
            // The added 1 steps over the weight column, so variable 0 is the observed one.
            const double value = Read(m1, i, v + 1);
            if (IsEmptyValue(value) || !std::isfinite(value))
                continue;
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
            sum += value;
            squares += value * value;
            ++count;
        }
        const double mean = count > 0 ? sum / count : 0.0;
        // Gets the squared deviations without a second pass: 1, 2 and 3 give 14 - 6 * 2 = 2, and
        // so a standard deviation of 1. Rounding can push this slightly below zero, hence the
        // floor before the root.
        const double deviations = squares - sum * mean;
        // The order of these values is the column order of the variable table.
        const double row[7] = {count > 0 ? minimum : 0.0,
                               count > 0 ? maximum : 0.0,
                               sum,
                               squares,
                               mean,
                               count > 1 ? std::sqrt(std::max(0.0, deviations) / (count - 1)) : 0.0,
                               deviations};
        for (int s = 0; s < 7; ++s)
            Put(variables_.get(), v, s, row[s]);
    }
}

bool ORegressionStatistics::ObservationInRange(int i) const {
    return observations_ && i >= 0 && i < nData_;
}

// Looks at the predicted value alone, so callers that use the residual test that cell as well. The
// observation table must exist.
bool ORegressionStatistics::Counts(int i) {
    const double predicted = Cell(observations_.get(), i, kObservationPredicted);
    return !IsNaNValue(predicted);
}

int ORegressionStatistics::GetNData() {
    return CachedCount(kNDataCell, [this] { return nData_; });
}

int ORegressionStatistics::GetNCoeff() {
    return CachedCount(kNCoeffCell, [this] { return nCoeff_; });
}

// The constant term takes one degree from the regression. The flag is read at the first request,
// so it must be set before then.
int ORegressionStatistics::RegrDF() {
    return CachedCount(kRegrDFCell, [this] { return constantTerm_ ? nCoeff_ - 1 : nCoeff_; });
}

// Can be zero or negative when there are no more observations than coefficients, and callers test
// for that before dividing.
int ORegressionStatistics::ResDF() {
    return CachedCount(kResDFCell, [this] { return nData_ - nCoeff_; });
}

// Equals the regression and residual degrees together: ten observations and three coefficients
// with a constant give 2 + 7 = 9.
int ORegressionStatistics::TotDF() {
    return CachedCount(kTotDFCell, [this] { return constantTerm_ ? nData_ - 1 : nData_; });
}

double ORegressionStatistics::MeanY() {
    return Cached(kMeanYCell, [this] {
        double weights = 0, sum = 0;
        for (int i = 0; observations_ && i < nData_; ++i) {
            if (!Counts(i))
                continue;
            // The factor multiplies the residual before squaring, so the mean weighs by its
            // square. Factors 1 and 2 on values 10 and 20 give (10 + 80) / 5 = 18.
            const double w = Cell(observations_.get(), i, kObservationWeight);
            weights += w * w;
            sum += w * w * Cell(observations_.get(), i, kObservationObserved);
        }
        // Written as a negation so that a NaN sum of weights is turned away along with zero.
        return nData_ <= 0 || !(weights > 0) ? kInfinity : sum / weights;
    });
}

double ORegressionStatistics::ResSS() {
    return Cached(kResSSCell, [this] {
        double sum = 0;
        for (int i = 0; observations_ && i < nData_; ++i) {
            // An observation without a residual is left out of the sum rather than making all of
            // it missing.
            const double e = Cell(observations_.get(), i, kObservationResidual);
            if (Counts(i) && !IsEmptyValue(e))
                sum += std::pow(Cell(observations_.get(), i, kObservationWeight) * e, 2);
        }
        return sum;
    });
}

double ORegressionStatistics::TotSS() {
    return Cached(kTotSSCell, [this] {
        // About the mean with a constant term, about zero without one.
        const double mean = constantTerm_ ? MeanY() : 0.0;
        double sum = 0;
        for (int i = 0; observations_ && i < nData_; ++i)
            if (Counts(i))
                sum += std::pow(Cell(observations_.get(), i, kObservationWeight) *
                                    (Cell(observations_.get(), i, kObservationObserved) - mean),
                                2);
        return sum;
    });
}

double ORegressionStatistics::RegrSS() {
    // A curve that fits worse than the mean has the larger residual sum, and the difference is
    // then held at 0.
    return Cached(kRegrSSCell, [this] { return std::max(0.0, TotSS() - ResSS()); });
}

double ORegressionStatistics::RegrMS() {
    return Cached(kRegrMSCell, [this] {
        if (nCoeff_ <= 0)
            return kInfinity;
        // A model with just a constant has no regression degrees, and the sum of squares is
        // returned undivided.
        return RegrDF() <= 0 ? RegrSS() : RegrSS() / RegrDF();
    });
}

double ORegressionStatistics::ResMS() {
    // A residual sum of 14 with ten observations and three coefficients gives 14 / 7 = 2.
    return Cached(kResMSCell,
                  [this] { return nData_ <= nCoeff_ ? kInfinity : ResSS() / (nData_ - nCoeff_); });
}

double ORegressionStatistics::TotMS() {
    return Cached(kTotMSCell, [this] { return TotDF() <= 0 ? kInfinity : TotSS() / TotDF(); });
}

double ORegressionStatistics::RegrF() {
    return Cached(kRegrFCell, [this] { return ResMS() == 0 ? kInfinity : RegrMS() / ResMS(); });
}

double ORegressionStatistics::RegrPval() {
    return Cached(kRegrPvalCell, [this] {
        if (RegrDF() <= 0 || nData_ <= nCoeff_)
            return kInfinity;
        // An exact fit would divide by zero. P is then 0, or 1 if the regression explains nothing
        // either.
        if (ResMS() == 0)
            return RegrSS() == 0 ? 1.0 : 0.0;
        const double f = (RegrSS() / RegrDF()) / ResMS();
        // The negated comparison also catches NaN, so FDist gets a finite ratio that is not
        // negative.
        if (!(f >= 0) || !std::isfinite(f))
            return kInfinity;
        return FDist(f, RegrDF(), nData_ - nCoeff_);
    });
}

double ORegressionStatistics::RSquare() {
    // A residual sum of 14 in a total of 100 gives 0.86. The floor at 0 also keeps the root in
    // RCoeff real.
    return Cached(kRSquareCell,
                  [this] { return TotSS() == 0 ? kInfinity : std::max(0.0, 1.0 - ResSS() / TotSS()); });
}

double ORegressionStatistics::RCoeff() {
    return Cached(kRCoeffCell, [this] { return std::sqrt(RSquare()); });
}

double ORegressionStatistics::AdjRSquare() {
    // Unlike R² this has no floor and can fall below zero. Mean squares of 2 and 100 / 9 give
    // 0.82.
    return Cached(kAdjRSquareCell, [this] { return TotMS() == 0 ? kInfinity : 1.0 - ResMS() / TotMS(); });
}

double ORegressionStatistics::StdErrEst() {
    return Cached(kStdErrEstCell, [this] { return ResMS() < 0 ? MissingValue() : std::sqrt(ResMS()); });
}

double ORegressionStatistics::PRESS() {
    return Cached(kPressCell, [this] {
        double sum = 0;
        for (int i = 0; observations_ && i < nData_; ++i) {
            const double e = Cell(observations_.get(), i, kObservationResidual);
            const double h = Cell(observations_.get(), i, kObservationLeverage);
            if (!Counts(i) || IsEmptyValue(e))
                continue;
            // At a leverage of exactly 1 the divisor below would be zero.
            if (h == 1.0)
                return kInfinity;
            // Dividing by 1 - h gives the error the point would have if left out of the fit,
            // without fitting again. Where no leverages were computed h counts as 0, which leaves
            // the plain squared residual.
            sum += std::pow(e / (1.0 - (IsEmptyValue(h) ? 0.0 : h)), 2);
        }
        return sum;
    });
}

double ORegressionStatistics::DurbVats() {
    return Cached(kDurbVatsCell, [this] {
        if (ResSS() == 0)
            return kInfinity;
        double sum = 0;
        // Starts out missing, so the first usable residual has nothing to be compared with. A
        // skipped observation leaves it alone, and the residuals on either side of the gap are
        // then compared.
        double previous = MissingValue();
        for (int i = 0; observations_ && i < nData_; ++i) {
            const double e = Cell(observations_.get(), i, kObservationResidual);
            if (!Counts(i) || IsEmptyValue(e))
                continue;
            if (!IsEmptyValue(previous))
                sum += (e - previous) * (e - previous);
            previous = e;
        }
        // With unit weights, residuals of 1, -1 and 1 give (4 + 4) / 3, about 2.67.
        return sum / ResSS();
    });
}

double ORegressionStatistics::SpermanR() {
    return Cached(kSpermanRCell, [this] {
        if (!observations_ || nData_ <= 1)
            return kInfinity;
        std::vector<double> residuals, predicted;
        for (int i = 0; i < nData_; ++i) {
            const double e = Cell(observations_.get(), i, kObservationResidual);
            // Both vectors grow together, so the pairs stay aligned and their common length may be
            // less than nData_.
            if (Counts(i) && !IsEmptyValue(e)) {
                residuals.push_back(std::abs(e));
                predicted.push_back(Cell(observations_.get(), i, kObservationPredicted));
            }
        }
        return SpearmanConstantVariance(residuals.data(), predicted.data(),
                                        static_cast<int>(residuals.size()));
    });
}

double ORegressionStatistics::KolmogS() {
    return Cached(kKolmogSCell, [this] {
        if (!observations_ || nData_ <= 1)
            return kInfinity;
        std::vector<double> residuals;
        for (int i = 0; i < nData_; ++i) {
            const double e = Cell(observations_.get(), i, kObservationResidual);
            // The residuals keep their sign here, unlike in SpermanR, because their distribution
            // is what is tested.
            if (Counts(i) && !IsEmptyValue(e))
                residuals.push_back(e);
        }
        return KolmogorovNormality(residuals.data(), static_cast<int>(residuals.size()));
    });
}

double ORegressionStatistics::Power(double alpha) {
    // The lookup is by the exact double, so two alphas that differ in the last bit are computed
    // separately.
    const auto found = power_.find(alpha);
    if (found != power_.end())
        return found->second;
    const double power = PowCompCorv(GetNData(), alpha, RCoeff());
    // Must come before the map is written: the cache cell takes the power of the first alpha asked
    // for, and an empty map is how that is known.
    if (power_.empty())
        cache_[kPowerCell].SetDouble(power);
    power_[alpha] = power;
    return power;
}

double ORegressionStatistics::CoeffReg(int p) {
    if (!CoefficientInRange(p))
        return kInfinity;
    return Cell(coefficients_.get(), p, kCoefficientValue);
}

double ORegressionStatistics::StdErr(int p) {
    if (!CoefficientInRange(p))
        return kInfinity;
    const double se = Cell(coefficients_.get(), p, kCoefficientStdErr);
    if (!IsEmptyValue(se))
        return se;
    // The same quantity as in step 8 of Compute, with the two roots taken apart.
    return std::sqrt(std::abs(Cell(coefficients_.get(), p, kCoefficientCovariance))) * StdErrEst();
}

double ORegressionStatistics::TvalCalc(int p) {
    // A zero error answers infinity here, whatever sign the stored t has.
    if (!CoefficientInRange(p) || StdErr(p) == 0)
        return kInfinity;
    const double t = Cell(coefficients_.get(), p, kCoefficientT);
    return IsEmptyValue(t) ? CoeffReg(p) / StdErr(p) : t;
}

double ORegressionStatistics::PvalCalc(int p) {
    // Without residual degrees of freedom the stored P is passed over, since the distribution is
    // undefined there.
    if (!CoefficientInRange(p) || nData_ - nCoeff_ < 1)
        return kInfinity;
    const double pValue = Cell(coefficients_.get(), p, kCoefficientP);
    return IsEmptyValue(pValue) ? StudentDist(TvalCalc(p), nData_ - nCoeff_) : pValue;
}

// Leads from an observation back to the row it came from. The answer is -1 for an index out of
// range and for a cell that holds no long.
int ORegressionStatistics::GetRowIndex(int i) {
    if (!ObservationInRange(i))
        return -1;
    CellValue cell;
    observations_->ReadCells(i, kObservationRow, &cell, 1);
    return cell.GetType() == CellValue::kTagLong ? cell.GetLong() : -1;
}

double ORegressionStatistics::Predict(int i) {
    return ObservationInRange(i) ? Cell(observations_.get(), i, kObservationPredicted) : MissingValue();
}

double ORegressionStatistics::Resid(int i) {
    if (!ObservationInRange(i))
        return MissingValue();
    const double w = Cell(observations_.get(), i, kObservationWeight);
    const double e = Cell(observations_.get(), i, kObservationResidual);
    if (IsNaNValue(w) || IsEmptyValue(e))
        return MissingValue();
    // This is the weighted residual, whereas the table and StudResid use the plain one.
    return w * e;
}

double ORegressionStatistics::StdResid(int i) {
    if (!ObservationInRange(i) || StdErrEst() == 0)
        return kInfinity;
    return Resid(i) / StdErrEst();
}

// The shared guard of the per-observation statistics. An empty optional tells the caller to go on;
// otherwise the value is the answer, missing without a table and infinite for an index out of
// range.
std::optional<double> ORegressionStatistics::Unobserved(int i) const {
    if (!observations_)
        return MissingValue();
    if (!ObservationInRange(i))
        return kInfinity;
    return std::nullopt;
}

double ORegressionStatistics::StudResid(int i) {
    if (const std::optional<double> answer = Unobserved(i))
        return *answer;
    const double s = StdErrEst();
    const double h = Cell(observations_.get(), i, kObservationLeverage);
    const double e = Cell(observations_.get(), i, kObservationResidual);
    if (IsEmptyValue(h) || IsEmptyValue(e))
        return MissingValue();
    // Both divisors are tested: the standard error, and 1 - h, which vanishes when a point
    // determines its own prediction.
    if (std::abs(s) <= 1e-110 || std::abs(h - 1) <= 1e-110)
        return kInfinity;
    // For e = 2, s = 1 and h = 0.36 this gives 2 / 0.8 = 2.5.
    return e / s / std::sqrt(std::abs(1 - h));
}

double ORegressionStatistics::StudDelResid(int i) {
    const double r = StudResid(i);
    const int d = nData_ - nCoeff_;
    if (IsEmptyValue(r))
        return r;
    // When r² reaches the degrees of freedom, the root below would be zero or not real.
    if (!ObservationInRange(i) || d < 1 || d <= r * r)
        return kInfinity;
    // Derived from the studentized residual, with no second fit: r = 2 and d = 8 give 2 * 2.646 /
    // 2, about 2.65.
    return r * std::sqrt(d - 1.0) / std::sqrt(d - r * r);
}

double ORegressionStatistics::CookDist(int i) {
    if (const std::optional<double> answer = Unobserved(i))
        return *answer;
    const double h = Cell(observations_.get(), i, kObservationLeverage);
    if (IsEmptyValue(h))
        return MissingValue();
    if (nCoeff_ == 0 || h == 1)
        return kInfinity;
    const double r = StudResid(i);
    // For r = 2, h = 0.2 and two coefficients this is 4 * 0.2 / 0.8 / 2 = 0.5.
    return r * r * h / (1 - h) / nCoeff_;
}

double ORegressionStatistics::Lever(int i) {
    if (const std::optional<double> answer = Unobserved(i))
        return *answer;
    return Cell(observations_.get(), i, kObservationLeverage);
}

double ORegressionStatistics::DFFITS(int i) {
    if (const std::optional<double> answer = Unobserved(i))
        return *answer;
    const double h = Cell(observations_.get(), i, kObservationLeverage);
    if (IsEmptyValue(h))
        return MissingValue();
    const double d = StudDelResid(i);
    // The root below needs a leverage from 0 up to but not including 1. The infinity that
    // StudDelResid uses as its undefined answer is passed on as it is.
    if (std::isnan(d) || d == kInfinity || h >= 1 || h < 0)
        return kInfinity;
    return d * std::sqrt(h / (1 - h));
}

// The side is -1 for the lower limit and 1 for the upper: a prediction of 10 with a half-width of
// 2 gives 8 and 12. An empty half-width, as after a perfect fit, makes the limit missing.
double ORegressionStatistics::Interval(int i, int halfWidthColumn, double side) {
    if (const std::optional<double> answer = Unobserved(i))
        return *answer;
    const double y = Cell(observations_.get(), i, kObservationPredicted);
    const double half = Cell(observations_.get(), i, halfWidthColumn);
    return IsEmptyValue(y) || IsEmptyValue(half) ? MissingValue() : y + side * half;
}

double ORegressionStatistics::ConfIRegL(int i) {
    return Interval(i, kObservationConfidenceHalfWidth, -1.0);
}

double ORegressionStatistics::ConfIRegU(int i) {
    return Interval(i, kObservationConfidenceHalfWidth, 1.0);
}

double ORegressionStatistics::ConfIPopL(int i) {
    return Interval(i, kObservationPredictionHalfWidth, -1.0);
}

double ORegressionStatistics::ConfIPopU(int i) {
    return Interval(i, kObservationPredictionHalfWidth, 1.0);
}

int ORegressionStatistics::IsWeighted() {
    for (int i = 0; observations_ && i < nData_; ++i) {
        const double difference = 1.0 - Cell(observations_.get(), i, kObservationWeight);
        // Weights within rounding of 1 count as unweighted. The negated range test makes a NaN
        // weight count as weighted.
        if (!(difference > -kMachineEpsilon && difference < kMachineEpsilon))
            return 1;
    }
    return 0;
}

namespace {

void PutValue(CellMatrix& matrix, int row, int column, double value) {
    CellValue cell;
    cell.SetDouble(value);
    matrix.WriteCells(row, column, &cell, 1);
}

} // namespace

// Copies the engine's numbers into four blocks and has Compute build the record. Returns null if
// the engine lacks an entry it needs, no row was used, there are no parameters or Compute fails.
// The caller owns the record.
std::unique_ptr<ORegressionStatistics> ComputeFitStatistics(std::uint16_t fit) {
    using curvefit::Ordinal;
    auto* rowCount = curvefit::Entry<Ordinal::RowCount>();
    auto* parameterCount = curvefit::Entry<Ordinal::ParameterCount>();
    auto* independentCount = curvefit::Entry<Ordinal::IndependentCount>();
    auto* used = curvefit::Entry<Ordinal::RowUsed>();
    auto* weight = curvefit::Entry<Ordinal::WeightFactor>();
    auto* observed = curvefit::Entry<Ordinal::ObservedValue>();
    auto* independent = curvefit::Entry<Ordinal::IndependentValue>();
    auto* predicted = curvefit::Entry<Ordinal::PredictedValue>();
    auto* gradient = curvefit::Entry<Ordinal::Gradient>();
    auto* covariance = curvefit::Entry<Ordinal::Covariance>();
    if (!rowCount || !parameterCount || !independentCount || !used || !weight || !observed || !independent ||
        !predicted || !gradient || !covariance)
        return nullptr;
    const int rows = rowCount(fit);
    const int n = parameterCount(fit);
    const int variables = independentCount(fit);
    // Unused rows are squeezed out, so observation numbers and engine rows differ. If row 1 of
    // four is unused, the list is 0, 2, 3, and observation 1 is row 2.
    std::vector<int> usedRows;
    for (int row = 0; row < rows; ++row)
        if (used(fit, row))
            usedRows.push_back(row);
    const int nData = static_cast<int>(usedRows.size());
    if (nData == 0 || n <= 0)
        return nullptr;
    // The extra two columns of m1 are for the weight and the observed value. These blocks can end
    // with this function because Compute copies from them.
    CellMatrix m1(nData, 2 + variables), m2(nData, 2), m3(nData, n), m4(n, n);
    for (int i = 0; i < nData; ++i) {
        const int row = usedRows[static_cast<std::size_t>(i)];
        PutValue(m1, i, 0, weight(fit, row));
        PutValue(m1, i, 1, observed(fit, row));
        for (int v = 0; v < variables; ++v)
            PutValue(m1, i, 2 + v, independent(fit, row, v));
        // The engine's row number goes along as a long, so that GetRowIndex can give it back.
        CellValue index;
        index.SetLong(row);
        m2.WriteCells(i, 0, &index, 1);
        PutValue(m2, i, 1, predicted(fit, row));
        for (int p = 0; p < n; ++p)
            PutValue(m3, i, p, gradient(fit, row, p));
    }
    for (int p = 0; p < n; ++p)
        for (int q = 0; q < n; ++q)
            PutValue(m4, p, q, covariance(fit, p, q));
    auto record = std::make_unique<ORegressionStatistics>();
    // Set before Compute, and so before a statistic that depends on the constant can be cached.
    // Without this entry the record keeps its default.
    if (auto* constant = curvefit::Entry<Ordinal::HasConstant>())
        record->SetConstantTerm(constant(fit) != FALSE);
    if (!record->Compute(fit, nData, rows - nData, n, &m1, &m2, &m3, &m4))
        return nullptr;
    return record;
}
