#pragma once
// The wrappers of a plot and of its data sets. A plot wrapper carries wrappers of the plot's
// line, fill, data, symbol and fifth facet, all attached to the plot's own handle.

#include "page/facet_objects.h"

// Column numbers travel in 16 bits; kNoColumn stands for none.
constexpr WORD kNoPlotColumn = static_cast<WORD>(pagewin::kNoColumn);

class OPlotDataObject : public OPageObject {
public:
    using OPageObject::OPageObject;

    // Selects dimension 1-3; the engine answers the previous selection.
    DWORD Set0903(LONG dimension) { return SetLong(pagewin::kDataDimension, dimension); }
    DWORD Set0905(LONG count) { return SetLong(pagewin::kDataDimensions, count); }
    DWORD Set0915(LONG kind) { return SetLong(pagewin::kDataColumnRole, kind); }
    // The selected dimension's column (16 bits), without a second column.
    DWORD SetColumn(DWORD column);
    // An error-value column as the selected dimension's second column.
    DWORD Set0915And0909(DWORD column);
    // The statistic letter of the selected dimension (0: error values from columns).
    DWORD Set0917(LONG letter);
    DWORD SetRowCount(LONG rows) { return SetLong(pagewin::kDataRows, rows); }
};

class OPlotObject : public OPageObject {
public:
    OPlotObject() = default;
    OPlotObject(pagewin::Handle handle, pagewin::Handle page) { Attach(handle, page); }

    // Wraps the handle and attaches every facet to it.
    void Attach(pagewin::Handle handle, pagewin::Handle page) override;

    DWORD Set0303(DWORD value) { return SetDword(pagewin::kPlotStyle, value); }
    LPARAM Get0303() { return GetAttr(pagewin::kPlotStyle, 0); }
    // The plot kind, then the variant; the second write's result when the first succeeded.
    DWORD Set0301And0340(LONG kind, LONG variant);
    // Forgets the plot's data sets and attaches the data facet again.
    DWORD ResetData();
    DWORD Reset0307() { return SetLong(pagewin::kPlotRestyle, 0); }
    DWORD Set0312(LONG value) { return SetLong(pagewin::kPlotLineSet, value); }
    DWORD Set032E(LONG value) { return SetLong(pagewin::kPlotErrorBars, value); }
    DWORD Clear032EAnd0312();
    DWORD Set0319(LONG value) { return SetLong(pagewin::kPlotNamed, value); }
    DWORD Set031A(DWORD value) { return SetDword(pagewin::kPlotDisplay, value); }
    // Selects the dimension whose axis GetAxis reads; answers the previous selection.
    LPARAM SetAxisIndex(LONG dimension);
    pagewin::Handle GetAxis() { return static_cast<pagewin::Handle>(GetAttr(pagewin::kPlotAxis, 0)); }
    // Sets the axis link of the dimension (0: the one selected now), leaving the selected
    // dimension as it was; the link write's result.
    DWORD SetAxisLinks(LONG value, LONG dimension);
    // Makes data set i current and attaches the data facet to it; kErrorBadValue when the
    // plot has no data set i.
    DWORD SelectDataSet(LPARAM index);
    // Appends an empty data set to the plot and makes it current, the data facet reaching it
    // through the plot; 0 on success. The page's current graph and the graph's current plot
    // are left as they were.
    DWORD AddDataSet();
    // Replaces the plot's data by one data set of an X column, a Y column and a range of Z
    // columns from first to last (either order; last kNoPlotColumn: first alone).
    // kErrorBadValue, with nothing changed, for a missing first column or a combination no
    // plot takes.
    DWORD SetDataColumns(WORD x, WORD y, WORD first, WORD last);
    // The same columns written into the current data set, the plot's other data sets kept.
    DWORD FillDataColumns(WORD x, WORD y, WORD first, WORD last);

    OLineObject& GetLineObject() { return m_line; }
    OFillObject& GetFillObject() { return m_fill; }
    OSymbolObject& GetSymbolObject() { return m_symbol; }
    OPlotDataObject& GetDataObject() { return m_data; }
    OPlotFacetObject& GetFacetObject() { return m_facet; }

private:
    DWORD WriteDataColumns(WORD x, WORD y, WORD first, WORD last, bool replace);

    OLineObject m_line;
    OFillObject m_fill;
    OPlotDataObject m_data;
    OSymbolObject m_symbol;
    OPlotFacetObject m_facet;
};
