// The worksheet columns a plot's error bars are read from: the curve (data set) the page shows,
// and for it the column of the errors of Y and of X, chosen among the worksheet's columns by
// name. The extents are symmetric, one column a dimension, as the data sets keep them.

#include "engines/grafprop/part_pages.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include <algorithm>
#include <cstdlib>

namespace grafprop {
namespace {

using pagewin::Handle;

constexpr std::int64_t kX = 1;
constexpr std::int64_t kY = 2;

Handle Read(Handle object, UINT code) {
    LPARAM answer = 0;
    return object && pagewin::GetRaw(object, code, 0, answer) ? static_cast<Handle>(answer) : 0;
}

// The worksheet the page draws from, 0 when none.
WORD SheetOf(const Targets& targets) {
    return static_cast<WORD>(
        pagewin::IntegerOr(Read(targets.page, pagewin::kPageDataLink), pagewin::kLinkSheet, 0));
}

// The column's name as the worksheet's header shows it: its title, else its number.
std::string ColumnName(WORD sheet, int column) {
    auto title = sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>();
    char buffer[sheetgrid::kTitleBuffer] = {};
    if (sheet && title && title(sheet, column, buffer))
        return buffer;
    return "Column " + std::to_string(column + 1);
}

// A dimension of a data set, read with the set's choice of dimension left as it was.
struct Dimension {
    std::int64_t role = 0;
    std::int64_t column = pagewin::kNoColumn;
    std::int64_t errors = pagewin::kNoColumn;
};

Dimension DimensionOf(Handle set, std::int64_t dimension) {
    Dimension read;
    if (!set)
        return read;
    const std::int64_t chosen = pagewin::IntegerOr(set, pagewin::kDataDimension, 1);
    if (pagewin::SetInteger(set, pagewin::kDataDimension, dimension) == pagewin::kResultOk) {
        read.role = pagewin::IntegerOr(set, pagewin::kDataColumnRole, 0);
        read.column = pagewin::IntegerOr(set, pagewin::kDataColumn, pagewin::kNoColumn);
        read.errors = pagewin::IntegerOr(set, pagewin::kDataSecondColumn, pagewin::kNoColumn);
    }
    pagewin::SetInteger(set, pagewin::kDataDimension, chosen);
    return read;
}

bool IsStatistic(const Dimension& dimension) {
    return dimension.role == static_cast<std::int64_t>(pagewin::DataRole::Statistic);
}

// Whether the values are the cells of a column (a statistic of one is not).
bool FromColumn(const Dimension& dimension) {
    return dimension.column != pagewin::kNoColumn && !IsStatistic(dimension);
}

// Whether the dimension draws errors from its second column.
bool HasErrorColumn(const Dimension& dimension) {
    return dimension.role == static_cast<std::int64_t>(pagewin::DataRole::Column) &&
           dimension.errors != pagewin::kNoColumn;
}

// "(none)" and then every column of the worksheet up to its last used one (and any column a
// data set of the plot already reads errors from).
std::vector<std::string> ColumnNames(const Targets& targets) {
    const WORD sheet = SheetOf(targets);
    auto last = sheetgrid::Entry<sheetgrid::Ordinal::LastUsedColumn>();
    auto length = sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>();
    long count = 0;
    if (sheet && last) {
        const long lastUsed = last(sheet);
        count = lastUsed > 0 || (length && length(sheet, 0) > 0) ? lastUsed + 1 : 0;
    }
    for (const std::int64_t d : {kX, kY})
        if (const Dimension read = DimensionOf(targets.dataSet, d); HasErrorColumn(read))
            count = std::max<long>(count, static_cast<long>(read.errors) + 1);
    std::vector<std::string> names{"(none)"};
    for (long column = 0; column < count; ++column)
        names.push_back(ColumnName(sheet, static_cast<int>(column)));
    return names;
}

template <std::int64_t D>
std::string ReadErrorColumn(const Targets& targets) {
    const Dimension read = DimensionOf(targets.dataSet, D);
    return HasErrorColumn(read) ? std::to_string(read.errors + 1) : "0";
}

template <std::int64_t D>
const char* CheckErrorColumn(const Targets& targets, const std::string& value) {
    if (std::atoi(value.c_str()) == 0 || FromColumn(DimensionOf(targets.dataSet, D)))
        return nullptr;
    return D == kY ? "The values of Y of this curve are not the cells of a worksheet column (a statistic "
                     "or the row numbers), so their errors cannot come from a column."
                   : "The values of X of this curve are not the cells of a worksheet column (the row "
                     "numbers), so their errors cannot come from a column.";
}

template <std::int64_t D>
DWORD WriteErrorColumn(const Targets& targets, const std::string& value) {
    const Handle set = targets.dataSet;
    const long index = std::atol(value.c_str());
    if (!set || index < 0)
        return pagewin::kErrorBadValue;
    const std::int64_t column = index == 0 ? pagewin::kNoColumn : index - 1;
    const std::int64_t chosen = pagewin::IntegerOr(set, pagewin::kDataDimension, 1);
    // The second column is read while the values come from the cells of their column.
    DWORD result = pagewin::SetInteger(set, pagewin::kDataDimension, D);
    if (result == pagewin::kResultOk && column != pagewin::kNoColumn)
        result =
            pagewin::SetInteger(set, pagewin::kDataColumnRole, static_cast<int>(pagewin::DataRole::Column));
    if (result == pagewin::kResultOk)
        result = pagewin::SetInteger(set, pagewin::kDataSecondColumn, column);
    pagewin::SetInteger(set, pagewin::kDataDimension, chosen);
    return result;
}

// The curves of the plot, by the name of the column of their values (Y, else X).
std::vector<std::string> CurveNames(const Targets& targets) {
    const WORD sheet = SheetOf(targets);
    std::vector<std::string> names;
    for (const Handle set : DataSetsOf(targets.plot)) {
        Dimension values = DimensionOf(set, kY);
        if (values.column == pagewin::kNoColumn)
            values = DimensionOf(set, kX);
        names.push_back(values.column != pagewin::kNoColumn
                            ? ColumnName(sheet, static_cast<int>(values.column))
                            : "Curve " + std::to_string(names.size() + 1));
    }
    return names;
}

std::string ReadCurve(const Targets& targets) {
    const std::vector<Handle> sets = DataSetsOf(targets.plot);
    const auto at = std::find(sets.begin(), sets.end(), targets.dataSet);
    return at == sets.end() ? "-1" : std::to_string(at - sets.begin());
}

bool ChooseCurve(Targets& targets, std::size_t index) {
    const std::vector<Handle> sets = DataSetsOf(targets.plot);
    if (index >= sets.size())
        return false;
    targets.dataSet = sets[index];
    return true;
}

} // namespace

const FieldAccess kCurveChooser{&ReadCurve, nullptr, nullptr, &CurveNames, &ChooseCurve};
const FieldAccess kErrorColumnOfY{&ReadErrorColumn<kY>, &CheckErrorColumn<kY>, &WriteErrorColumn<kY>,
                                  &ColumnNames};
const FieldAccess kErrorColumnOfX{&ReadErrorColumn<kX>, &CheckErrorColumn<kX>, &WriteErrorColumn<kX>,
                                  &ColumnNames};

} // namespace grafprop
