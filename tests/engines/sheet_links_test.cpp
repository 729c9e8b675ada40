// The page engine's entries that worksheet windows call when their sheet changes: pages
// linked to the sheet are marked for redrawing with their kept columns read again, a window
// that goes cuts the links, and without a linked page nothing changes.

#include "page_engine_fixture.h"

#include "engines/pagewin/model/sheet_links.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_columns.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "types/cell_value.h"

#include <functional>
#include <map>
#include <vector>

using pagewin::Handle;
using pagewin::Kind;
using pagewin::Ordinal;

namespace {

constexpr WORD kSheet = 7;
constexpr WORD kOtherSheet = 8;

class SheetLinks : public PageEngineTest {
protected:
    // A page with its linked-data record, linked through the entries as the program links it.
    Handle LinkedPage(WORD sheet) {
        const Handle page = Store().Create(Kind::Page, 0);
        const Handle record = Store().Create(Kind::LinkedData, page);
        EXPECT_EQ(setAttribute_(page, pagewin::kPageDataLink, record), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(record, pagewin::kLinkDataSheet, sheet), pagewin::kResultOk);
        EXPECT_EQ(setAttribute_(record, pagewin::kLinkSheet, sheet), pagewin::kResultOk);
        // Drawn since it was linked: only the notices below mark it again.
        Engine().MarkDrawn(page);
        return page;
    }
    Handle RecordOf(Handle page) { return static_cast<Handle>(Get(page, pagewin::kPageDataLink)); }

    pagewin::PageEngine& Engine() { return pagewin::PageEngine::Instance(); }

    pagewin::SheetCellsChangedFn* cellsChanged_ = pagewin::Entry<Ordinal::SheetCellsChanged>();
    pagewin::SheetTitlesChangedFn* titlesChanged_ = pagewin::Entry<Ordinal::SheetTitlesChanged>();
    pagewin::SheetChangedFn* sheetChanged_ = pagewin::Entry<Ordinal::SheetChanged>();
    pagewin::SheetWindowGoneFn* windowGone_ = pagewin::Entry<Ordinal::SheetWindowGone>();
};

TEST_F(SheetLinks, EachNoticeRedrawsThePagesLinkedToItsSheetOnly) {
    ASSERT_TRUE(cellsChanged_ && titlesChanged_ && sheetChanged_ && windowGone_);
    const struct {
        const char* notice;
        std::function<int(WORD)> send;
    } notices[] = {
        {"cells", [this](WORD sheet) { return cellsChanged_(sheet); }},
        {"titles", [this](WORD sheet) { return titlesChanged_(sheet); }},
        {"sheet", [this](WORD sheet) { return sheetChanged_(sheet); }},
    };
    const Handle first = LinkedPage(kSheet);
    const Handle second = LinkedPage(kSheet);
    const Handle elsewhere = LinkedPage(kOtherSheet);
    const Handle unlinked = Store().Create(Kind::Page, 0);
    for (const auto& n : notices) {
        SCOPED_TRACE(n.notice);
        for (const Handle page : {first, second, elsewhere, unlinked})
            Engine().MarkDrawn(page);
        EXPECT_EQ(n.send(kSheet), 2);
        EXPECT_TRUE(Engine().NeedsRedraw(first));
        EXPECT_TRUE(Engine().NeedsRedraw(second));
        EXPECT_FALSE(Engine().NeedsRedraw(elsewhere));
        EXPECT_FALSE(Engine().NeedsRedraw(unlinked));
        // The links stay as they were.
        EXPECT_EQ(Get(RecordOf(first), pagewin::kLinkSheet), kSheet);
    }
}

TEST_F(SheetLinks, WithoutALinkedPageNothingChanges) {
    const Handle page = LinkedPage(kOtherSheet);
    const Handle noRecord = Store().Create(Kind::Page, 0);
    // A page whose link names an object that is no linked-data record.
    const Handle wrongRecord = Store().Create(Kind::Page, 0);
    const Handle text = Store().Create(Kind::Text, wrongRecord);
    ASSERT_EQ(setAttribute_(wrongRecord, pagewin::kPageDataLink, text), pagewin::kResultOk);
    EXPECT_TRUE(Engine().NeedsRedraw(wrongRecord)) << "a write marks its page";
    Engine().MarkDrawn(wrongRecord);
    const std::size_t objects = Store().Count();

    EXPECT_EQ(cellsChanged_(kSheet), 0);
    EXPECT_EQ(titlesChanged_(kSheet), 0);
    EXPECT_EQ(sheetChanged_(kSheet), 0);
    EXPECT_EQ(windowGone_(kSheet), 0);
    EXPECT_EQ(sheetChanged_(0), 0); // sheet 0 is no sheet, though unlinked records hold 0
    for (const Handle p : {page, noRecord, wrongRecord})
        EXPECT_FALSE(Engine().NeedsRedraw(p));
    EXPECT_EQ(Get(RecordOf(page), pagewin::kLinkSheet), kOtherSheet);
    EXPECT_EQ(Store().Count(), objects);
}

TEST_F(SheetLinks, AWindowThatGoesCutsTheLiveLinksAndRedrawsThePages) {
    const Handle page = LinkedPage(kSheet);
    const Handle elsewhere = LinkedPage(kOtherSheet);
    EXPECT_EQ(windowGone_(kSheet), 1);
    EXPECT_TRUE(Engine().NeedsRedraw(page));
    EXPECT_EQ(Get(RecordOf(page), pagewin::kLinkSheet), 0);
    EXPECT_EQ(Get(RecordOf(page), pagewin::kLinkDataSheet), kSheet); // where the data came from
    EXPECT_EQ(Get(RecordOf(elsewhere), pagewin::kLinkSheet), kOtherSheet);
    EXPECT_FALSE(Engine().NeedsRedraw(elsewhere));

    // The page follows the sheet no more, until it is linked again.
    Engine().MarkDrawn(page);
    EXPECT_EQ(cellsChanged_(kSheet), 0);
    EXPECT_FALSE(Engine().NeedsRedraw(page));
    ASSERT_EQ(setAttribute_(RecordOf(page), pagewin::kLinkSheet, kOtherSheet), pagewin::kResultOk);
    EXPECT_EQ(sheetChanged_(kOtherSheet), 2);
    EXPECT_TRUE(Engine().NeedsRedraw(page));
}

TEST_F(SheetLinks, LinkAttributesKeepTheirRanges) {
    const Handle page = LinkedPage(kSheet);
    const Handle record = RecordOf(page);
    EXPECT_EQ(setAttribute_(record, pagewin::kLinkSheet, 0x10000), pagewin::kErrorBadValue);
    EXPECT_EQ(setAttribute_(record, pagewin::kLinkSheet, -1), pagewin::kErrorBadValue);
    EXPECT_EQ(Get(record, pagewin::kLinkSheet), kSheet);
    EXPECT_EQ(setAttribute_(page, pagewin::kLinkSheet, kSheet), pagewin::kErrorUnknownCode); // records only
    EXPECT_EQ(setAttribute_(record, pagewin::kPageDataLink, record),
              pagewin::kErrorUnknownCode); // pages only
    // A new page and record are linked to nothing.
    const Handle fresh = Store().Create(Kind::Page, 0);
    EXPECT_EQ(Get(fresh, pagewin::kPageDataLink), 0);
    EXPECT_EQ(Get(Store().Create(Kind::LinkedData, fresh), pagewin::kLinkSheet), 0);
}

TEST_F(SheetLinks, PagesGoneOrEngineStoppedAreNotRedrawn) {
    const Handle page = LinkedPage(kSheet);
    EXPECT_EQ(sheetChanged_(kSheet), 1);
    ASSERT_TRUE(Store().Destroy(page));
    EXPECT_FALSE(Engine().NeedsRedraw(page));
    EXPECT_EQ(sheetChanged_(kSheet), 0);

    ASSERT_NE(terminate_(win::ProgramModule()), FALSE);
    EXPECT_EQ(sheetChanged_(kSheet), 0);
    EXPECT_EQ(windowGone_(kSheet), 0);
}

} // namespace

namespace {

// A sheet of the worksheet engine whose first column holds the values.
WORD SheetOf(std::initializer_list<double> values) {
    const WORD sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    std::vector<CellValue> cells(values.size());
    std::size_t row = 0;
    for (const double value : values)
        cells[row++].SetDouble(value);
    sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, cells.data(), 0, 0,
                                                       static_cast<int>(cells.size()));
    return sheet;
}

void Overwrite(WORD sheet, double value) {
    CellValue cell;
    cell.SetDouble(value);
    sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, &cell, 0, 0, 1);
}

} // namespace

TEST_F(SheetLinks, AWindowsColumnsAreKeptUntilANoticeSaysTheirSheetChanged) {
    const WORD sheet = SheetOf({1, 2});
    const WORD other = SheetOf({9});
    const Handle page = LinkedPage(sheet);
    const Handle elsewhere = LinkedPage(other);
    std::map<Handle, pagewin::PageColumns> windows; // what each page's window keeps
    const auto first = [&](Handle p) { return windows[p].Of(Engine(), p).Numbers(0).front(); };
    ASSERT_EQ(first(page), 1);
    ASSERT_EQ(first(elsewhere), 9);

    const struct {
        const char* notice;
        std::function<int(WORD)> send;
    } notices[] = {
        {"cells", [this](WORD s) { return cellsChanged_(s); }},
        {"titles", [this](WORD s) { return titlesChanged_(s); }},
        {"sheet", [this](WORD s) { return sheetChanged_(s); }},
    };
    double shown = 1;
    double value = 1;
    for (const auto& n : notices) {
        SCOPED_TRACE(n.notice);
        // A sheet without a window sends no notice: the kept cells are drawn until one comes.
        Overwrite(sheet, ++value * 10);
        Overwrite(other, value * 100);
        EXPECT_EQ(first(page), shown);
        n.send(sheet);
        shown = value * 10;
        EXPECT_EQ(first(page), shown);
        EXPECT_EQ(first(elsewhere), 9); // another sheet's notice leaves this page's columns
    }

    // Linked to another sheet, the page reads that sheet; when the window of its sheet goes,
    // it reads nothing.
    ASSERT_EQ(setAttribute_(RecordOf(page), pagewin::kLinkSheet, other), pagewin::kResultOk);
    EXPECT_EQ(first(page), value * 100);
    windowGone_(other);
    EXPECT_TRUE(windows[page].Of(Engine(), page).Numbers(0).empty());

    for (const WORD s : {sheet, other})
        sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(s, nullptr);
}
