#pragma once
// The fitted curve of a finished fit, sampled across the graph axes and written into worksheet
// columns from which the graph draws it.
//
// A sampler delivers evenly spaced x positions from a lower to an upper end: evenly in the
// scale of the graph axis it follows (in the logarithm on a logarithmic axis), evenly in data
// space without an axis. An end that the axis scale cannot hold (0 or below on a logarithmic
// axis) falls back to the axis's own range end; when the axis cannot hold its own range either,
// the sampler leaves the axis aside and samples linearly in data space.

#include "engines/pagewin/attributes_api.h"
#include "platform/win/wintypes.h"

#include <vector>

class DataBlock;

class OFitCurveSampler {
public:
    OFitCurveSampler(pagewin::Handle axis, double lower, double upper);

    // The number of points to deliver: the segment count read from the profile, plus one.
    virtual int GetSegmentCount() = 0;
    // 1 and the first x in *out, or 0 and the missing value when no point is to be delivered.
    int First(double* out);
    // 1 and the next x in *out, or 0 and the missing value when the points are used up.
    int Next(double* out);

protected:
    ~OFitCurveSampler() = default;
    // The profile's segment count of a variant, above the limit (compared unsigned, so a
    // negative count too) cut to the limit, plus one.
    static int PointsFromProfile(const char* key, int defaultSegments, int limit);

private:
    pagewin::Handle axis_;
    int remaining_ = 0;
    double lower_;
    double upper_;
    double current_ = 0;
    double step_ = 0;
};

// One independent variable: "Default2dFitSegments", 256 segments by default, at most 1024.
class OFitCurveSampler2D final : public OFitCurveSampler {
public:
    using OFitCurveSampler::OFitCurveSampler;
    int GetSegmentCount() override;
};

// Each axis of two independent variables: "Default3dFitSegments", 16 by default, at most 64.
class OFitCurveSampler3D final : public OFitCurveSampler {
public:
    using OFitCurveSampler::OFitCurveSampler;
    int GetSegmentCount() override;
};

inline constexpr char kFitProfileSection[] = "Nonlinear Regression";

// Where a fitted curve goes: the block's columns (x and y for one independent variable; x, y
// and z for two) and the graph axes whose scales the samples follow (0 for none).
struct OFittedCurveTarget {
    DataBlock* block = nullptr;
    std::vector<int> columns;
    pagewin::Handle axes[2] = {0, 0};
};

// Samples the fitted curve of the fit across the range of its independent values and writes
// the points from row 0 of the target's columns: for one independent variable x and the
// fitted y; for two a grid of (x1, x2, fitted value) rows, x2 varying fastest. The points stop
// at the block's row limit. 1 when written; 0, with the worksheet as it was, when the fit has
// neither one nor two independent variables, no independent value, too few columns, a
// read-only block, or a model that cannot be evaluated.
int WriteFittedCurve(WORD fit, const OFittedCurveTarget& target);

// WriteFittedCurve into the block of a worksheet grid window: the window is told that the
// next step has no undo name and that a batch of writes opens, and afterwards, whatever the
// result, that the batch closes. WriteFittedCurve's answer.
int WriteFittedCurveToWorksheet(WORD fit, HWND worksheetWindow, const OFittedCurveTarget& target);
