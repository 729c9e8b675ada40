#pragma once
// The values a plot draws, read from the linked sheet: per data set the X and Y values row by
// row (a dimension without a column takes the row numbers, or values stepped from an origin
// when the dimension gives a step; Y the row numbers when the set has only an X column), the
// error extents of X and of Y (from each dimension's second column), a third dimension, and
// the category texts of text columns. A set whose column gives its statistic, and each set of
// a point plot, stands at its number along the category axis. Rows outside the plot's row
// range are left out; cells that are no finite numbers stay NaN and are skipped where drawn.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/axis_scale.h"
#include "engines/pagewin/render/column_values.h"
#include "engines/pagewin/render/sheet_columns.h"

#include <string>
#include <vector>

namespace pagewin {

struct DataSetValues {
    Handle set = 0;
    ColumnValues x;
    ColumnValues y;
    ColumnValues z;                       // the third dimension (3D, contour, ternary)
    ColumnValues xErrors;                 // error extents of X, on both sides
    ColumnValues yErrors;                 // error extents of Y, on both sides
    std::vector<std::string> categories;  // texts of the X column when it holds texts
    std::vector<std::string> yCategories; // texts of the Y column when it holds texts
    std::string name;                     // the title of the column that tells the set apart
    bool numbered = false;                // the set stands at its number on the category axis (X, or Y when
                                          // across): a column's statistic, or a point plot's column
    bool across = false;                  // the values lie along X and the places along Y: one column in the
                                          // first dimension, or a statistic or point plot laid across
};

// The set's own values: its one column's when laid along X, else its Y values.
inline const ColumnValues& ValuesOf(const DataSetValues& set) {
    return set.across ? set.x : set.y;
}

struct PlotValues {
    Handle plot = 0;
    PlotKind kind = PlotKind::XY;
    std::vector<DataSetValues> sets;
};

// Reads every data set of the plot. A data set whose Y (or X) values are its column's
// statistic (DataRole::Statistic) is one point: the column's mean at the set's number along the
// other axis, the statistic its letter names as its error extent; with statistics in both, the
// two means with both extents.
PlotValues ReadPlot(const ObjectStore& store, Handle plot, SheetColumns& columns);

// The visible plots of a graph with their values.
std::vector<PlotValues> ReadGraphPlots(const ObjectStore& store, Handle graph, SheetColumns& columns);

// The statistic of the letter over the finite values: 'f' SD, 'g' SE, 'c' 95 % and 'e' 99 %
// confidence half-widths; NaN with fewer than two values or for another letter.
double ColumnStatistic(std::span<const double> values, char letter, double& mean);

} // namespace pagewin
