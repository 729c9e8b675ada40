// The fitted-curve samplers and the writer of a fitted curve's points.

#include "regression/fitted_curve.h"

#include "engines/curvefit/curvefit_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/classlib/winapp.h"
#include "types/cell_value.h"
#include "util/ieee_values.h"
#include "worksheet/data_block.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The scale of a graph axis: the page engine's axis type and range, and the mapping of data
// values into the axis's scale space and back.
class AxisScale {
public:
    // Without an axis or the engine entry the scale stays linear and the range stays NaN, which
    // ToScale refuses, so an unread range can never serve as a fallback end.
    explicit AxisScale(pagewin::Handle axis) {
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAxisAttribute>();
        if (!axis || !get)
            return;
        type_ = static_cast<pagewin::AxisType>(get(axis, pagewin::kAxisType, 0));
        get(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from_));
        get(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to_));
    }

    // The axis range, lower end first.
    std::pair<double, double> Range() const { return std::minmax(from_, to_); }

    // A data value in the scale space; false when the scale cannot hold it.
    bool ToScale(double* value) const {
        // The value is changed only on success; callers rely on a refused one being left as it
        // was.
        if (!std::isfinite(*value))
            return false;
        switch (type_) {
        case pagewin::AxisType::Log10:
        case pagewin::AxisType::LogE:
            // Written as a negated comparison, this refuses zero and negative values before a
            // logarithm is taken.
            if (!(*value > 0))
                return false;
            *value = type_ == pagewin::AxisType::Log10 ? std::log10(*value) : std::log(*value);
            return true;
        // Axis types other than the two logarithmic ones pass the value through, so sampling on
        // them is linear in data space.
        default:
            return true;
        }
    }

    // The inverse of ToScale: on a Log10 axis 100 becomes 2 there, and 2 becomes 100 again here.
    double FromScale(double value) const {
        switch (type_) {
        case pagewin::AxisType::Log10:
            return std::pow(10.0, value);
        case pagewin::AxisType::LogE:
            return std::exp(value);
        default:
            return value;
        }
    }

private:
    pagewin::AxisType type_ = pagewin::AxisType::Linear;
    double from_ = std::numeric_limits<double>::quiet_NaN();
    double to_ = std::numeric_limits<double>::quiet_NaN();
};

// A data end in scale space, falling back to the axis's range end; false when neither fits.
bool EndInScale(const AxisScale& scale, double* end, double fallback) {
    if (scale.ToScale(end))
        return true;
    *end = fallback;
    // The fallback is a data value too and must be converted: on a Log10 axis an end of -5 with a
    // range end of 1000 becomes 3.
    return scale.ToScale(end);
}

} // namespace

OFitCurveSampler::OFitCurveSampler(pagewin::Handle axis, double lower, double upper)
    : axis_(axis), lower_(lower), upper_(upper) {}

int OFitCurveSampler::PointsFromProfile(const char* key, int defaultSegments, int limit) {
    CWinApp* app = AfxGetApp();
    // The unsigned type makes a profile value of -1 a huge number, which the next test cuts to the
    // limit.
    UINT segments = app ? app->GetProfileInt(kFitProfileSection, key, defaultSegments)
                        : static_cast<UINT>(defaultSegments);
    if (segments > static_cast<UINT>(limit))
        segments = static_cast<UINT>(limit);
    // Segments lie between points, so 256 segments need 257 points; a profile value of 0 still
    // gives one point.
    return static_cast<int>(segments) + 1;
}

// Must run before Next, since it sets the position, step and remaining count that Next uses. From
// here on remaining_ counts the points still to come after the one just delivered.
int OFitCurveSampler::First(double* out) {
    remaining_ = GetSegmentCount();
    if (remaining_ < 1) {
        *out = MissingValue();
        return 0;
    }
    --remaining_;
    if (upper_ < lower_)
        std::swap(lower_, upper_);
    // The result is in data space, while current_ moves to scale space once the axis is accepted
    // below. A single point skips the axis work and is simply the lower end.
    double result = lower_;
    current_ = lower_;
    step_ = 0;
    if (remaining_ > 0) {
        double end = upper_;
        if (axis_) {
            const AxisScale scale(axis_);
            const auto [a, b] = scale.Range();
            double start = current_;
            const bool startFits = scale.ToScale(&start);
            if (!startFits)
                start = a;
            // The short circuit matters: a start that fitted is already converted, and a second
            // ToScale would take its logarithm twice. For data from 0 to 100 on a Log10 axis from
            // 0.1 to 1000, the start falls back to 0.1, so current_ is -1, the end is 2 and the
            // first x delivered is 0.1.
            if ((startFits || scale.ToScale(&start)) && EndInScale(scale, &end, b)) {
                if (!startFits)
                    result = a;
                current_ = start;
            } else {
                // The axis holds neither this data nor its own range: data space, no axis.
                axis_ = 0;
                // EndInScale may have overwritten the end with the axis's range end, so the data
                // end is put back.
                end = upper_;
            }
        }
        // remaining_ is the number of steps left, 256 for 257 points, so the last step lands on
        // the end.
        step_ = (end - current_) / remaining_;
    }
    *out = result;
    return 1;
}

int OFitCurveSampler::Next(double* out) {
    if (remaining_ <= 0) {
        *out = MissingValue();
        return 0;
    }
    --remaining_;
    // Steps are added up in scale space and only the delivered value is converted back, so the
    // last point meets the upper end up to rounding.
    current_ += step_;
    *out = axis_ ? AxisScale(axis_).FromScale(current_) : current_;
    return 1;
}

int OFitCurveSampler2D::GetSegmentCount() {
    return PointsFromProfile("Default2dFitSegments", 256, 1024);
}

// The limit is far lower than for one variable because the points multiply: 17 per axis make 289
// rows, and the most allowed, 65 per axis, make 4225.
int OFitCurveSampler3D::GetSegmentCount() {
    return PointsFromProfile("Default3dFitSegments", 16, 64);
}

namespace {

// The smallest and largest non-missing value of an independent variable over the fit's rows;
// false when every value is missing.
bool IndependentRange(WORD fit, int variable, double* minimum, double* maximum) {
    auto* rows = curvefit::Entry<curvefit::Ordinal::RowCount>();
    auto* value = curvefit::Entry<curvefit::Ordinal::IndependentValue>();
    if (!rows || !value)
        return false;
    bool any = false;
    const int n = rows(fit);
    for (int row = 0; row < n; ++row) {
        const double x = value(fit, row, variable);
        // Infinite values are skipped as well, since they would make the step infinite or NaN.
        if (IsMissingValue(x) || !std::isfinite(x))
            continue;
        *minimum = any ? std::min(*minimum, x) : x;
        *maximum = any ? std::max(*maximum, x) : x;
        any = true;
    }
    return any;
}

// The sampler type sets only the number of points. When all usable values are equal the step is 0,
// and the same x is delivered each time.
template <typename Sampler>
std::vector<double> Samples(WORD fit, int variable, pagewin::Handle axis) {
    std::vector<double> samples;
    double minimum = 0, maximum = 0;
    if (!IndependentRange(fit, variable, &minimum, &maximum))
        return samples;
    Sampler sampler(axis, minimum, maximum);
    double x = 0;
    for (int more = sampler.First(&x); more; more = sampler.Next(&x))
        samples.push_back(x);
    return samples;
}

// Writes the rows of the columns from row 0, stopping at the row limit or where the block
// ends; false when the block refuses to be written.
bool WriteRows(DataBlock* block, const std::vector<int>& columns,
               const std::vector<std::vector<double>>& values) {
    int maxRows = 0, maxColumns = 0;
    block->GetMaxDimensions(&maxRows, &maxColumns);
    // Relies on at least one value column, on all value columns being equally long and on a target
    // column for each. A block limited to 1000 rows takes the first 1000 of 4225.
    const int rows = std::min(static_cast<int>(values.front().size()), maxRows);
    for (std::size_t c = 0; c < values.size(); ++c)
        for (int row = 0; row < rows; ++row) {
            CellValue cell;
            cell.SetDouble(values[c][static_cast<std::size_t>(row)]);
            const DataResult result = block->WriteCells(row, columns[c], &cell, 1);
            // Ends this column only; the remaining columns are still written.
            if (result == kDataOutOfRange)
                break;
            if (result != kDataOk)
                return false;
        }
    return true;
}

} // namespace

int WriteFittedCurve(WORD fit, const OFittedCurveTarget& target) {
    auto* dimensions = curvefit::Entry<curvefit::Ordinal::IndependentCount>();
    auto* model = curvefit::Entry<curvefit::Ordinal::ModelValues>();
    if (!dimensions || !model || !target.block)
        return 0;
    const int dims = dimensions(fit);
    if ((dims != 1 && dims != 2) || static_cast<int>(target.columns.size()) < dims + 1)
        return 0;

    std::vector<std::vector<double>> values;
    if (dims == 1) {
        values.push_back(Samples<OFitCurveSampler2D>(fit, 0, target.axes[0]));
    } else {
        const std::vector<double> first = Samples<OFitCurveSampler3D>(fit, 0, target.axes[0]);
        const std::vector<double> second = Samples<OFitCurveSampler3D>(fit, 1, target.axes[1]);
        // Every x1 is paired with every x2. If either variable has no usable value, the grid is
        // empty and the count check below ends the call.
        values.assign(2, {});
        for (double x1 : first)
            for (double x2 : second) {
                values[0].push_back(x1);
                values[1].push_back(x2);
            }
    }
    const std::size_t count = values.front().size();
    if (count == 0)
        return 0;
    // The model takes the independents as one array, variable after variable: with 289 points, x1
    // fills 0 to 288 and x2 starts at 289.
    std::vector<double> independents;
    for (const std::vector<double>& column : values)
        independents.insert(independents.end(), column.begin(), column.end());
    std::vector<double> fitted(count);
    // The model is evaluated before any cell is written, so a failure here leaves the worksheet
    // unchanged.
    if (model(fit, 0, static_cast<int>(count), independents.data(), fitted.data()) != curvefit::kDone)
        return 0;
    // The fitted values come last and so go to the column after the independents.
    values.push_back(std::move(fitted));
    return WriteRows(target.block, target.columns, values) ? 1 : 0;
}

int WriteFittedCurveToWorksheet(WORD fit, HWND worksheetWindow, const OFittedCurveTarget& target) {
    ::SendMessage(worksheetWindow, grid::kRequestMessage, grid::kSetUndoName, 0);
    ::SendMessage(worksheetWindow, grid::kRequestMessage, grid::kBatchWrite, 255);
    // Nothing may return between the two batch messages, or the window would be left with its
    // batch open. SendMessage waits until each is handled, which keeps them in order around the
    // writes.
    const int written = WriteFittedCurve(fit, target);
    ::SendMessage(worksheetWindow, grid::kRequestMessage, grid::kBatchWrite, 0);
    return written;
}
