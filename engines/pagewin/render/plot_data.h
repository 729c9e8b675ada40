#pragma once
// The values a plot draws, read from the linked sheet: per data set the X and Y values row by
// row (X the row number when no X column is given, Y the row number when the set has only an
// X column), the error extents (from the error columns,
// or from the Y column's second column), a third dimension, and the category texts of a text
// X column. Rows outside the plot's row range are left out; cells that are no finite numbers
// stay NaN and are skipped where drawn.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/axis_scale.h"
#include "engines/pagewin/render/sheet_columns.h"

#include <string>
#include <vector>

namespace pagewin {

struct DataSetValues {
    Handle set = 0;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;               // the third dimension (3D, contour, ternary)
    std::vector<double> plus;            // error extents, on both sides
    std::vector<std::string> categories; // texts of the X column when it holds texts
    std::string name;                    // the Y column's title
    bool statistic = false;              // one point: the Y column's mean and its statistic
    bool across = false;                 // one column in the first dimension: x holds the values,
                                         // y the row numbers
};

// The set's own values: its one column's when laid along X, else its Y values.
inline const std::vector<double>& ValuesOf(const DataSetValues& set) {
    return set.across ? set.x : set.y;
}

struct PlotValues {
    Handle plot = 0;
    PlotKind kind = PlotKind::XY;
    std::vector<DataSetValues> sets;
};

// Reads every data set of the plot. A data set whose Y values are its column's statistic
// (DataRole::Statistic) is one point: the column's mean at X = the set's number, the statistic
// its letter names as its error extent.
PlotValues ReadPlot(const ObjectStore& store, Handle plot, SheetColumns& columns);

// The visible plots of a graph with their values.
std::vector<PlotValues> ReadGraphPlots(const ObjectStore& store, Handle graph, SheetColumns& columns);

// The statistic of the letter over the finite values: 'f' SD, 'g' SE, 'c' 95 % and 'e' 99 %
// confidence half-widths; NaN with fewer than two values or for another letter.
double ColumnStatistic(const std::vector<double>& values, char letter, double& mean);

} // namespace pagewin
