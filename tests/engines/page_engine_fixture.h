#pragma once
// A running page engine, reached through the module table as the program reaches it.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "types/cell_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

class PageEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(initialise_ && terminate_ && defaultObject_ && newEnumerator_ && setEnumerator_ &&
                    getKind_ && setAttribute_ && getAttribute_);
        ASSERT_NE(initialise_(win::ProgramModule()), FALSE);
    }
    void TearDown() override {
        if (pagewin::EngineState().Running()) {
            EXPECT_NE(terminate_(win::ProgramModule()), FALSE);
        }
        EXPECT_FALSE(pagewin::EngineState().Running());
    }

    pagewin::ObjectStore& Store() { return pagewin::PageEngine::Instance().Store(); }

    // The text object of the default-attribute object, found the way the program finds it.
    pagewin::Handle DefaultText() {
        KindSearch search{static_cast<int>(pagewin::Kind::Text), 0};
        const pagewin::Handle enumerator = newEnumerator_(defaultObject_(win::ProgramModule()));
        EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&search)),
                  pagewin::kResultOk);
        EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&MatchKind)),
                  pagewin::kResultOk);
        return search.found;
    }

    // Reads an attribute; the last error must say it worked.
    LPARAM Get(pagewin::Handle object, UINT code, LPARAM index = 0) {
        SetLastError(0xDEAD);
        const LPARAM value = getAttribute_(object, code, index);
        EXPECT_EQ(GetLastError(), pagewin::kResultOk) << std::hex << code;
        return value;
    }

    // The program's search: the context's first word is the kind wanted, its second receives
    // the first object of that kind.
    struct KindSearch {
        int kind;
        pagewin::Handle found;
    };
    static BOOL MatchKind(pagewin::Handle object, LPARAM, LPARAM context) {
        auto* search = reinterpret_cast<KindSearch*>(context);
        if (pagewin::Entry<pagewin::Ordinal::GetKind>()(object) != search->kind)
            return FALSE;
        search->found = object;
        return TRUE;
    }

    pagewin::InitialiseFn* initialise_ = pagewin::Entry<pagewin::Ordinal::Initialise>();
    pagewin::TerminateFn* terminate_ = pagewin::Entry<pagewin::Ordinal::Terminate>();
    pagewin::DefaultObjectFn* defaultObject_ = pagewin::Entry<pagewin::Ordinal::DefaultObject>();
    pagewin::NewEnumeratorFn* newEnumerator_ = pagewin::Entry<pagewin::Ordinal::NewEnumerator>();
    pagewin::SetEnumeratorFn* setEnumerator_ = pagewin::Entry<pagewin::Ordinal::SetEnumerator>();
    pagewin::GetKindFn* getKind_ = pagewin::Entry<pagewin::Ordinal::GetKind>();
    pagewin::SetAttributeFn* setAttribute_ = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    pagewin::GetAttributeFn* getAttribute_ = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
};

// A new sheet of the grid engine holding the columns (a NaN leaves its cell empty), for the
// caller to release.
inline WORD NewSheetOfColumns(const std::vector<std::vector<double>>& columns) {
    const WORD sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::vector<CellValue> cells(columns[c].size());
        for (std::size_t r = 0; r < cells.size(); ++r)
            if (!std::isnan(columns[c][r]))
                cells[r].SetDouble(columns[c][r]);
        sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, cells.data(), static_cast<int>(c), 0,
                                                           static_cast<int>(cells.size()));
    }
    return sheet;
}

// The page engine with sheets of numbers and a page that draws one of them in a graph.
class PageGraphTest : public PageEngineTest {
protected:
    void TearDown() override {
        for (const WORD sheet : sheets_)
            sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(sheet, nullptr);
        PageEngineTest::TearDown();
    }

    // A sheet of the columns, released at the end of the test; a NaN leaves its cell empty.
    WORD Sheet(const std::vector<std::vector<double>>& columns) {
        const WORD sheet = NewSheetOfColumns(columns);
        sheets_.push_back(sheet);
        return sheet;
    }

    // A 4 x 4 inch page (page_) drawing from the sheet, with one graph (graph_) of the kind
    // in the frame.
    void GraphPage(WORD sheet, const pagewin::Rectangle& frame,
                   pagewin::PlotKind kind = pagewin::PlotKind::XY,
                   pagewin::GraphType type = pagewin::GraphType::Cartesian) {
        page_ = Store().Create(pagewin::Kind::Page, 0);
        const pagewin::Handle record = Store().Create(pagewin::Kind::LinkedData, page_);
        EXPECT_EQ(setAttribute_(page_, pagewin::kPageWidth, 4000), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(page_, pagewin::kPageHeight, 4000), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(page_, pagewin::kPageDataLink, record), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(record, pagewin::kLinkSheet, sheet), pagewin::kResultOk);
        const LPARAM create = static_cast<LPARAM>(kind) << 16 | static_cast<LPARAM>(type);
        EXPECT_EQ(setAttribute_(page_, pagewin::kPageCreateGraph, create), pagewin::kResultOk);
        graph_ = static_cast<pagewin::Handle>(
            Get(page_, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
        EXPECT_EQ(setAttribute_(graph_, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame)),
                  pagewin::kResultOk);
    }

    // The graph's plot at the index (plot_), drawing the columns as dimensions 1, 2, ... in
    // the order given.
    void BindPlot(std::initializer_list<int> columns, LPARAM index = 0) {
        plot_ = static_cast<pagewin::Handle>(Get(graph_, pagewin::kGraphPlot, index));
        ASSERT_NE(plot_, 0u);
        BindColumns(plot_, columns);
    }
    // The plot's symbols: filled squares of the size in thousandths of an inch.
    void FilledSquares(pagewin::Handle plot, LPARAM size) {
        ASSERT_EQ(
            setAttribute_(plot, pagewin::kSymbolType, static_cast<LPARAM>(pagewin::SymbolType::FilledSquare)),
            pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot, pagewin::kSymbolSize, size), pagewin::kResultOk);
    }
    // The axis's range fixed to [from, to].
    void FixAxis(pagewin::Handle axis, double from, double to) {
        EXPECT_EQ(setAttribute_(axis, pagewin::kAxisScale, pagewin::kScaleFixed), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from)),
                  pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to)), pagewin::kResultOk);
    }
    // The graph's first two axes (axes_) fixed from 0 to 10.
    void FixBothAxes() {
        for (int index = 0; index < 2; ++index) {
            axes_[index] = static_cast<pagewin::Handle>(Get(graph_, pagewin::kGraphAxis, index));
            FixAxis(axes_[index], 0, 10);
        }
    }
    // The X axis (axes_[0]) titled and showing its title.
    void TitleXAxis(const std::string& title) {
        Store().SetAttribute(axes_[0], pagewin::kAxisTitle, title);
        Store().SetAttribute(axes_[0], pagewin::kAxisShow,
                             Store().IntegerOf(axes_[0], pagewin::kAxisShow) | pagewin::kAxisShowsTitle);
    }
    // The plot's current data set draws the columns as its dimensions 1, 2, ...
    void BindColumns(pagewin::Handle plot, std::initializer_list<int> columns) {
        int dimension = 1;
        for (const int column : columns) {
            ASSERT_EQ(setAttribute_(plot, pagewin::kDataDimension, dimension++), pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(plot, pagewin::kDataColumn, column), pagewin::kResultOk);
        }
    }

    pagewin::Handle page_ = 0;
    pagewin::Handle graph_ = 0;
    pagewin::Handle plot_ = 0;
    pagewin::Handle axes_[2] = {};

private:
    std::vector<WORD> sheets_;
};
