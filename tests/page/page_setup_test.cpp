// The page set-up sheet over a real page window: lengths in the page's unit and the user's
// decimal separator, margins limited as they are typed, stepped and applied, the page size
// turned with the orientation and taken from a paper, the warning beyond the paper, and the
// papers of the profile section.
#include "page/page_setup_sheet.h"
#include "page/page_units.h"
#include "page/paper_list.h"
#include "property_sheet_tab.h"

#include "page/page_client_item_view.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/locale.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"

#include <QPrinterInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using pagewin::Ordinal;
namespace message = pagewin::message;
using ::testing::HasSubstr;
using testing::QuestionKind;

// The three text functions are checked against each other: a length is written, read back and its
// unit parsed, so the format and the two readers have to agree on decimals and suffix. Neither the
// page engine nor a window is needed here.
TEST(PageUnits, LengthsAreWrittenAndReadInTheirUnit) {
    struct Case {
        double value;
        int unit;
        const char* text;
    };
    // Inches carry three decimals, millimetres and points one, and the unit follows without a
    // blank. ReadLength has to stop at the suffix to get the number back.
    for (const Case& c : {Case{0.5, kUnitInches, "0.500in"}, Case{12.0, kUnitMillimetres, "12.0mm"},
                          Case{36.0, kUnitPoints, "36.0pt"}, Case{8.5, kUnitInches, "8.500in"}}) {
        EXPECT_EQ(FormatLength(c.value, c.unit), c.text);
        EXPECT_DOUBLE_EQ(ReadLength(c.text), c.value) << c.text;
        EXPECT_EQ(ParseUnit(c.text, 0), c.unit) << c.text;
    }
    // The second argument is the answer when the text names no unit, so a bare number typed into
    // an edit stays in the unit in use.
    EXPECT_EQ(ParseUnit("12", kUnitPoints), kUnitPoints) << "no unit keeps the current one";
    EXPECT_EQ(ParseUnit("12 mm", kUnitInches), kUnitMillimetres);
    // Text that holds no number reads as 0 and reports no error, so a caller cannot tell it from a
    // typed 0.
    EXPECT_DOUBLE_EQ(ReadLength("abc"), 0.0);
    // Reading ends at the letter e, so this is 1 and not 100000.
    EXPECT_DOUBLE_EQ(ReadLength("1e5in"), 1.0) << "no exponent";
    EXPECT_DOUBLE_EQ(ReadLength("-2.5in"), -2.5);

    struct Conversion {
        double value;
        int from;
        int to;
        double expected;
    };
    // One inch is 25.4 mm or 72 points. A unit number the conversion does not know, 4 as source or
    // 0 as target, gives 0 and not the unchanged value.
    for (const Conversion& c : {Conversion{1.0, kUnitInches, kUnitMillimetres, 25.4},
                                Conversion{1.0, kUnitInches, kUnitPoints, 72.0},
                                Conversion{25.4, kUnitMillimetres, kUnitPoints, 72.0},
                                Conversion{72.0, kUnitPoints, kUnitInches, 1.0},
                                Conversion{5.0, 4, kUnitInches, 0.0}, Conversion{5.0, kUnitInches, 0, 0.0}})
        EXPECT_NEAR(ConvertUnits(c.value, c.from, c.to), c.expected, 1e-9) << c.from << "->" << c.to;

    struct Limit {
        double value;
        int unit;
        double expected;
    };
    // Inches go to the nearest tenth (0.46 to 0.5, 0.44 to 0.4), while millimetres and points are
    // cut to whole ones (12.7 to 12, 36.9 to 36). A negative length becomes 0.
    for (const Limit& c :
         {Limit{0.46, kUnitInches, 0.5}, Limit{0.44, kUnitInches, 0.4}, Limit{12.7, kUnitMillimetres, 12.0},
          Limit{-3.0, kUnitPoints, 0.0}, Limit{36.9, kUnitPoints, 36.0}})
        EXPECT_DOUBLE_EQ(LimitLength(c.value, c.unit), c.expected) << c.value;
}

TEST(PaperList, ProfileLinesAndTheNearestPaper) {
    // Sides are in tenths of a millimetre, so 2159 is 215.9 mm or 8.5 in. Blanks around name and
    // numbers are dropped. Lines without a name, with one side only or with a side of 0 are left
    // out, so six lines give three papers in their old order.
    const std::vector<Paper> papers = PapersOfSection(
        {"Letter=2159,2794", " A4 = 2100 , 2970 ", "=100,200", "Broken=12", "Zero=0,100", "Legal=2159,3556"});
    ASSERT_EQ(papers.size(), 3u);
    EXPECT_EQ(papers[0].name, "Letter");
    EXPECT_EQ(papers[0].width, 2159);
    EXPECT_EQ(papers[0].height, 2794);
    EXPECT_EQ(papers[1].name, "A4");
    EXPECT_EQ(papers[1].width, 2100);
    EXPECT_EQ(papers[1].height, 2970);
    struct Case {
        int side1, side2, expected;
    };
    // The result is an index into the papers. The sides may come in either order, and no exact
    // match is needed: 2160 x 2790 is off by 1 and 4 from Letter and still finds it.
    for (const Case& c : {Case{2100, 2970, 1}, Case{2970, 2100, 1}, Case{2159, 2794, 0}, Case{2159, 3556, 2},
                          Case{2160, 2790, 0}})
        EXPECT_EQ(NearestPaper(papers, c.side1, c.side2), c.expected) << c.side1 << " x " << c.side2;
    // An empty list also gives 0, which is then no valid index; check that there are papers before
    // using the result.
    EXPECT_EQ(NearestPaper({}, 100, 100), 0);
}

// The view with a page window of the real page engine.
class StandInView : public OPageClientItemView {
public:
    // The view only borrows the window: the fixture creates it and destroys it.
    explicit StandInView(HWND pageWindow) { m_hPageWindow = pageWindow; }
    // Cleared before the base destructor runs, so the base is left with no window handle; the
    // fixture's TearDown destroys the page window itself.
    ~StandInView() override { m_hPageWindow = nullptr; }
};

// Gives each test a page window of its own and a view on it, with helpers that drive the sheet
// through the messages a user's actions would cause. What the sheet did is read back from the page
// window and not from the sheet's own members.
class PageSetupSheet : public testing::Session {
protected:
    // The order matters: the engine is initialised before it creates a page, the parent exists
    // before the page inside it, and the view comes last as it needs the page's handle. A failed
    // ASSERT leaves early, and TearDown runs all the same on what was made so far.
    void SetUp() override {
        testing::Session::SetUp();
        ASSERT_NE(pagewin::Entry<Ordinal::Initialise>()(win::ProgramModule()), FALSE);
        parent_ = std::make_unique<testing::RecordingWnd>(
            testing::RecordingWnd::Options().Rect(RECT{0, 0, 400, 300}));
        page_ = pagewin::Entry<Ordinal::CreatePageWindow>()(parent_->hwnd(), "Graph1", 0, 0, 400, 300,
                                                            nullptr, 0x18000000);
        ASSERT_NE(page_, nullptr);
        view_ = std::make_unique<StandInView>(page_);
        // The papers come from the profile: the tests do not depend on a printer.
        ASSERT_TRUE(WritePrivateProfileString("Paper Names and Sizes", "Letter", "2159,2794", "OSTREL.INI"));
        // Letter is written first and A4 second; the page size test relies on these places, 0 and
        // 1, in the paper list.
        ASSERT_TRUE(WritePrivateProfileString("Paper Names and Sizes", "A4", "2100,2970", "OSTREL.INI"));
    }
    // Undone in the reverse order of SetUp: the view gives up its handle, then the page goes
    // before its parent, and the engine ends after its last window. The check of page_ covers a
    // set-up that failed before the page was created.
    void TearDown() override {
        view_.reset();
        if (page_ && IsWindow(page_))
            pagewin::Entry<Ordinal::DestroyPageWindow>()(page_);
        parent_.reset();
        pagewin::Entry<Ordinal::Terminate>()(win::ProgramModule());
        testing::Session::TearDown();
    }
    // Margins and page sizes come back in thousandths of an inch whatever unit the page shows:
    // 8500 is 8.5 in.
    LRESULT Attribute(UINT code) { return SendMessage(page_, message::kGetPageAttribute, code, 0); }
    // Goes straight to the page window, past the sheet, to put the page into a known state before
    // the sheet opens.
    void SetAttribute(UINT code, LPARAM value) {
        SendMessage(page_, message::kSetPageAttribute, code, value);
    }

    // Runs the sheet with the script on its Margins page (the sheet is its parent).
    void RunSheet(std::function<void(CPageSetup& sheet, HWND margins)> script) {
        // A new sheet for each run, so its edits start from what the page window holds at that
        // moment.
        CPageSetup sheet("Page Setup", view_.get(), nullptr);
        // Registered before DoModal, because DoModal does not return until the sheet is closed.
        // The script runs inside that call and has to end the sheet itself by sending it IDOK or
        // IDCANCEL. The references it captures stay valid, as this function is still on the stack.
        ui.expectDialog(IDD_MARGINS, [&](HWND hSheet) { script(sheet, sheet.GetMarginsPage()->m_hWnd); });
        sheet.DoModal();
        ui.verifyAllUsed();
    }

    static std::string Text(HWND dialog, int id) {
        char text[64] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    // Typed into an edit, then the edit is left.
    static void Type(HWND dialog, int id, const char* text) {
        // Setting the text does not move the focus, so no EN_KILLFOCUS would follow by itself. The
        // sheet limits a length when its edit is left, hence the notice sent by hand.
        SetDlgItemText(dialog, id, text);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    // One arrow click on an up-down: the notice, the move, then the page's own step.
    static void Arrow(HWND dialog, int upDown, int delta) {
        const HWND control = GetDlgItem(dialog, upDown);
        // The position is in the low word of the answer; the high word is an error flag and must
        // not get into the sum below.
        const int before = LOWORD(SendMessage(control, UDM_GETPOS, 0, 0));
        NMUPDOWN change;
        change.hdr = NMHDR{control, static_cast<UINT_PTR>(upDown), UDN_DELTAPOS};
        change.iPos = before;
        change.iDelta = delta;
        // An answer other than 0 to UDN_DELTAPOS forbids the move, as with a real up-down control,
        // so the position is then left alone.
        if (SendMessage(dialog, WM_NOTIFY, static_cast<WPARAM>(upDown), reinterpret_cast<LPARAM>(&change)) !=
            0)
            return;
        SendMessage(control, UDM_SETPOS, 0, MAKELPARAM(before + delta, 0));
        // Handles the messages still waiting, so that the page's step is done before the caller
        // reads the edit.
        testing::pump();
    }
    // Index 0 is the Margins page, 1 Page Size and 2 Graph Layout.
    static void ShowTab(HWND sheet, int index) { testing::SelectSheetTab(sheet, index); }

    std::unique_ptr<testing::RecordingWnd> parent_;
    // Null until SetUp has created the window, which is what TearDown tests.
    HWND page_ = nullptr;
    std::unique_ptr<StandInView> view_;
};

// Follows the margins from typed text to the page's attributes. The page is 8.5 in wide, and left
// and right margin together have to stay at least a step of 0.1 in below that.
TEST_F(PageSetupSheet, MarginsAreLimitedAsTypedAndSteppedAndAppliedOnOk) {
    SetAttribute(pagewin::kPageMarginLeft, 1000);
    RunSheet([&](CPageSetup&, HWND margins) {
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "1.000in");
        EXPECT_EQ(IsDlgButtonChecked(margins, IDC_SHOW_MARGINS), static_cast<UINT>(BST_UNCHECKED));
        struct Step {
            const char* what;
            std::function<void()> act;
            int edit;
            const char* shown;
        };
        // The steps share one sheet and build on each other, so their order cannot be changed.
        // With the right margin at 0 a left one of 8.0 fits. A right one of 1.0 is then cut to 8.5
        // - 8.0 - 0.1 = 0.4, and a left one of 9 to 8.5 - 0.4 - 0.1 = 8.0. The top margin is
        // rounded from 0.46 to 0.5 before the arrow makes it 0.6.
        const Step steps[] = {
            {"rounded to a tenth", [&] { Type(margins, IDC_MARGIN_TOP, "0.46"); }, IDC_MARGIN_TOP, "0.500in"},
            {"negative becomes 0", [&] { Type(margins, IDC_MARGIN_BOTTOM, "-1"); }, IDC_MARGIN_BOTTOM,
             "0.000in"},
            {"no right margin", [&] { Type(margins, IDC_MARGIN_RIGHT, "0"); }, IDC_MARGIN_RIGHT, "0.000in"},
            {"left leaves room", [&] { Type(margins, IDC_MARGIN_LEFT, "8.0"); }, IDC_MARGIN_LEFT, "8.000in"},
            {"right shrinks to a step short of the page", [&] { Type(margins, IDC_MARGIN_RIGHT, "1.0"); },
             IDC_MARGIN_RIGHT, "0.400in"},
            {"an arrow up steps a tenth", [&] { Arrow(margins, IDC_MARGIN_TOP_SPIN, 1); }, IDC_MARGIN_TOP,
             "0.600in"},
            {"an arrow down at 0 stays 0", [&] { Arrow(margins, IDC_MARGIN_BOTTOM_SPIN, -1); },
             IDC_MARGIN_BOTTOM, "0.000in"},
            {"the left margin cannot pass the right one", [&] { Type(margins, IDC_MARGIN_LEFT, "9"); },
             IDC_MARGIN_LEFT, "8.000in"},
        };
        for (const Step& step : steps) {
            step.act();
            EXPECT_EQ(Text(margins, step.edit), step.shown) << step.what;
        }
        CheckDlgButton(margins, IDC_SHOW_MARGINS, BST_CHECKED);
        SendMessage(GetParent(margins), WM_COMMAND, IDOK, 0);
    });
    // The last value shown in each edit, times 1000.
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 600);
    EXPECT_EQ(Attribute(pagewin::kPageMarginBottom), 0);
    EXPECT_EQ(Attribute(pagewin::kPageMarginLeft), 8000);
    EXPECT_EQ(Attribute(pagewin::kPageMarginRight), 400);
    // The display attribute is a set of flags, so only the margins bit is tested.
    EXPECT_TRUE(Attribute(pagewin::kPageDisplay) & pagewin::kDisplayMargins);
    EXPECT_EQ(Attribute(pagewin::kPageWidth), 8500) << "the Page Size page was never opened";
}

TEST_F(PageSetupSheet, MillimetresAndADecimalCommaAreThePagesOwn) {
    // The override goes first, so that the decimal sign written to the profile on the next line is
    // the one in force.
    win::ClearLocaleOverride();
    ASSERT_TRUE(WriteProfileString("Intl", "sDecimal", ","));
    // 500 thousandths of an inch are 12.7 mm, deliberately not a whole number of millimetres.
    SetAttribute(pagewin::kPageMarginTop, 500);
    SendMessage(page_, message::kUnit, 1, kUnitMillimetres);
    RunSheet([&](CPageSetup&, HWND margins) {
        // A stored margin is shown as it is, not limited: 12,7 stays until the edit is left, and
        // only then is it cut to 12,0.
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "12,7mm");
        // Typed without a unit, so it is taken in the page's millimetres; the comma has to be read
        // as the decimal sign.
        Type(margins, IDC_MARGIN_TOP, "12,7");
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "12,0mm") << "whole millimetres";
        // An arrow step is 1 in millimetres, against 0.1 in inches.
        Arrow(margins, IDC_MARGIN_TOP_SPIN, 1);
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "13,0mm");
        SendMessage(GetParent(margins), WM_COMMAND, IDOK, 0);
    });
    // 13 / 25.4 is 0.5118 in, and the thousandths are cut, not rounded, which gives 511 and not
    // 512.
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 511) << "13 mm in thousandths of an inch";
    SendMessage(page_, message::kUnit, 1, kUnitInches);
    RunSheet([&](CPageSetup&, HWND margins) {
        // The unit has changed but the separator has not: the comma comes from the profile, and
        // the number from the stored thousandths.
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "0,511in");
        SendMessage(GetParent(margins), WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(PageSetupSheet, LandscapeAndPapersSetThePageSize) {
    // The count of 2 and the indexes used below hold only for the two papers that SetUp writes to
    // the profile. A printer would bring its own list.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "the papers come from this machine's default printer";
    RunSheet([&](CPageSetup& sheet, HWND margins) {
        const HWND hSheet = GetParent(margins);
        // The tab is shown before the page's window handle is read, since a property page gets its
        // window when it is first opened.
        ShowTab(hSheet, 1);
        const HWND size = sheet.GetPageSizePage()->m_hWnd;
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "8.500in");
        EXPECT_EQ(Text(size, IDC_PAGE_HEIGHT), "11.000in");
        EXPECT_EQ(IsDlgButtonChecked(size, IDC_PORTRAIT), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(SendDlgItemMessage(size, IDC_PAPER_SIZE, CB_GETCOUNT, 0, 0), 2);
        // The paper is found from the size of the page: 8.5 x 11 in is 2159 x 2794 tenths of a
        // millimetre, the Letter entry.
        EXPECT_EQ(SendDlgItemMessage(size, IDC_PAPER_SIZE, CB_GETCURSEL, 0, 0), 0) << "Letter";

        // Landscape turns the page; a second click changes nothing.
        for (int click = 0; click < 2; ++click) {
            SendMessage(GetDlgItem(size, IDC_LANDSCAPE), BM_CLICK, 0, 0);
            EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "11.000in");
            EXPECT_EQ(Text(size, IDC_PAGE_HEIGHT), "8.500in");
        }
        // A4 chosen while landscape: 297 x 210 mm.
        SendDlgItemMessage(size, IDC_PAPER_SIZE, CB_SETCURSEL, 1, 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE to the dialog, so the notice a user's choice would
        // cause is sent here.
        SendMessage(size, WM_COMMAND, MAKEWPARAM(IDC_PAPER_SIZE, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(size, IDC_PAPER_SIZE)));
        // The longer side becomes the width as the page is landscape: 297 / 25.4 = 11.693 and 210
        // / 25.4 = 8.268.
        EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "11.693in");
        EXPECT_EQ(Text(size, IDC_PAGE_HEIGHT), "8.268in");

        // A width beyond the paper warns once, until a fitting width was typed.
        ui.expectMessageBox("Warning : The width you specified exceeds the height of the paper.", IDOK);
        // In landscape the width is held against the paper's height, 11.693 in. 12 warns, 13 is
        // silent because the warning has been given, and 11.5 fits and arms it again. The second
        // 12 therefore warns once more, and 11.7, though still beyond the paper, does not.
        Type(size, IDC_PAGE_WIDTH, "12");
        Type(size, IDC_PAGE_WIDTH, "13");
        Type(size, IDC_PAGE_WIDTH, "11.5");
        ui.expectMessageBox("Warning : The width you specified exceeds the height of the paper.", IDOK);
        Type(size, IDC_PAGE_WIDTH, "12");
        Type(size, IDC_PAGE_WIDTH, "11.7");
        // The warning is only advice: a width beyond the paper stays in the edit and is written on
        // OK.
        EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "11.700in");
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Attribute(pagewin::kPageWidth), 11700);
    // Agrees with the 8.268in shown in the edit; 210 mm is 8267.7 thousandths.
    EXPECT_EQ(Attribute(pagewin::kPageHeight), 8268);
}

TEST_F(PageSetupSheet, ApplyWritesWithoutClosingAndCancelWritesNothing) {
    RunSheet([&](CPageSetup&, HWND margins) {
        Type(margins, IDC_MARGIN_TOP, "2");
        SendMessage(GetParent(margins), WM_COMMAND, IDCANCEL, 0);
    });
    // Still the 1 in margin of a new page, although the edit had shown the typed value when the
    // sheet was cancelled.
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 1000);
    RunSheet([&](CPageSetup&, HWND margins) {
        const HWND hSheet = GetParent(margins);
        Type(margins, IDC_MARGIN_TOP, "2");
        // The typed margin alone has to enable Apply.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hSheet, ID_APPLY_NOW)));
        SendMessage(hSheet, WM_COMMAND, ID_APPLY_NOW, 0);
        // Read while the sheet is still open, which shows that Apply wrote the margin and not the
        // OK that follows.
        EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 2000);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hSheet, IDCANCEL))) << "Cancel has become Close";
        // Nothing was changed since Apply, so this OK must not add an undo step of its own;
        // otherwise the single undo below would leave the margin at 2000.
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    // One step undoes the set-up.
    SendMessage(page_, message::kUndoRedo, 0, 0);
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 1000);
}

// The last four places are kept for dots. A name of up to length - 4 characters stays whole; a
// longer one is cut there and gets a dot for each character lost, four at most, so the result
// never outgrows its place.
TEST(GraphLayoutNames, ShortenedToTheirPlaceWithDotsAtTheEnd) {
    const std::string fifty(50, 'g');
    struct Case {
        std::string name;
        std::size_t length;
        std::string shown;
    };
    // With a place of 40 the cut is at 36: 37 characters end in one dot, 40 in four, and 50 in
    // four as well. With 32 the cut is at 28. A carriage return and a line feed become a blank
    // each, so the pair leaves two.
    const Case cases[] = {
        {"Graph1", 40, "Graph1"},
        {std::string(36, 'a'), 40, std::string(36, 'a')},
        {std::string(37, 'a'), 40, std::string(36, 'a') + "."},
        {std::string(40, 'a'), 40, std::string(36, 'a') + "...."},
        {fifty, 40, std::string(36, 'g') + "...."},
        {fifty, 32, std::string(28, 'g') + "...."},
        {"Two\r\nlines", 40, "Two  lines"},
        {"\nLeading and \nafter a space", 40, " Leading and  after a space"},
        {"", 40, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenName(c.name, c.length), c.shown) << c.name;
}

// The Graph Layout page over a page with graphs, some of them grouped.
class GraphLayoutSheet : public PageSetupSheet {
protected:
    // The engine's functions take the handle of the page object, which is not the window handle
    // page_.
    pagewin::Handle Page() { return static_cast<pagewin::Handle>(SendMessage(page_, message::kPage, 0, 0)); }
    // A new graph of the page, named.
    pagewin::Handle NewGraph(const std::string& name) {
        auto* set = pagewin::Entry<Ordinal::SetAttribute>();
        // Creating a graph returns a result code and no handle, so the new graph has to be found
        // by looking through the page's objects.
        EXPECT_EQ(set(Page(), pagewin::kPageCreateGraph, 1 << 16 | 1), pagewin::kResultOk);
        // The graph the page did not hold before.
        pagewin::Handle graph = 0;
        // The insert succeeds only for a graph not seen before. This needs every graph to be made
        // through NewGraph: with two unknown ones on the page, the last one found would be taken.
        for (const pagewin::Handle object : Objects())
            if (pagewin::Entry<Ordinal::GetKind>()(object) == static_cast<int>(pagewin::Kind::Graph) &&
                known_.insert(object).second)
                graph = object;
        EXPECT_NE(graph, 0u);
        EXPECT_EQ(set(graph, pagewin::kGraphName, reinterpret_cast<LPARAM>(name.c_str())),
                  pagewin::kResultOk);
        return graph;
    }
    // Hides the Attribute of the base fixture and adds an index; with the default of 0 it sends
    // the same message.
    LRESULT Attribute(UINT code, LPARAM index = 0) {
        return SendMessage(page_, message::kGetPageAttribute, code, index);
    }
    // Every object made so far gathered in one group.
    pagewin::Handle GroupAll() {
        SetAttribute(pagewin::kPageSelectAll, 0);
        EXPECT_NE(SendMessage(page_, message::kGroup, 0, 0), FALSE);
        // Once the objects are grouped, the selection is the new group. That is how its handle is
        // found, as the group message itself is only tested for success.
        const auto group = static_cast<pagewin::Handle>(Attribute(pagewin::kPageSelection));
        EXPECT_EQ(pagewin::Entry<Ordinal::GetKind>()(group), static_cast<int>(pagewin::Kind::Group));
        // Clears the selection, so the group does not stay selected while the sheet runs.
        SetAttribute(pagewin::kPageSelection, 0);
        return group;
    }
    static LPARAM Get(pagewin::Handle object, UINT code) {
        return pagewin::Entry<Ordinal::GetAttribute>()(object, code, 0);
    }
    static void SetShown(pagewin::Handle graph, LPARAM shown) {
        ASSERT_EQ(pagewin::Entry<Ordinal::SetGraphAttribute>()(graph, pagewin::kGraphShown, shown),
                  pagewin::kResultOk);
    }
    static bool GroupHidden(pagewin::Handle group) {
        return (static_cast<DWORD>(Get(group, pagewin::kGroupFlags)) & pagewin::kGroupHidden) != 0;
    }
    static std::vector<std::string> Entries(HWND layout, int list) {
        std::vector<std::string> entries;
        const auto count = static_cast<int>(SendDlgItemMessage(layout, list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size. An entry is a name of at most 40 characters, a
            // tab and the handle as a number, which fits well within 128.
            char text[128] = {};
            SendDlgItemMessage(layout, list, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    // The text expected for a graph in either list. The handle after the tab keeps two graphs of
    // the same name apart. The name has to be passed already shortened.
    static std::string EntryOf(const std::string& name, pagewin::Handle graph) {
        return name + "\t" + std::to_string(graph);
    }
    // Selects the entries of a list and presses the button (or double-clicks the list).
    static void Move(HWND layout, int list, std::initializer_list<int> entries, int button) {
        // LB_SETSEL adds to the selection of a multiple-selection list, so entries selected
        // earlier stay selected.
        for (const int entry : entries)
            SendDlgItemMessage(layout, list, LB_SETSEL, TRUE, entry);
        // A button of 0 stands for a double click on the list, which is sent as the list's own
        // notice.
        if (button)
            SendMessage(layout, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(layout, button)));
        else
            SendMessage(layout, WM_COMMAND, MAKEWPARAM(list, LBN_DBLCLK),
                        reinterpret_cast<LPARAM>(GetDlgItem(layout, list)));
    }
    static bool Enabled(HWND layout, int id) { return IsWindowEnabled(GetDlgItem(layout, id)) != FALSE; }
    // Runs the sheet with the script on its Graph Layout page.
    void RunLayout(std::function<void(CGraphLayout& page, HWND sheet, HWND layout)> script) {
        RunSheet([&](CPageSetup& sheet, HWND margins) {
            const HWND hSheet = GetParent(margins);
            // The Graph Layout page counts as opened only after its tab was shown, and its window
            // is needed for the script.
            ShowTab(hSheet, 2);
            CGraphLayout* layout = sheet.GetGraphLayoutPage();
            ASSERT_TRUE(layout->IsOpened());
            script(*layout, hSheet, layout->m_hWnd);
        });
    }

    // Every object of the page.
    std::vector<pagewin::Handle> Objects() {
        std::vector<pagewin::Handle> objects;
        const pagewin::Handle enumerator = pagewin::Entry<Ordinal::NewEnumerator>()(Page());
        auto* run = pagewin::Entry<Ordinal::SetEnumerator>();
        // The callback captures nothing, as it has to be a plain function pointer, so the vector
        // reaches it through the context value. The context is set first because setting the
        // callback runs through the objects at once; the vector is full when that call returns.
        run(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&objects));
        run(enumerator, pagewin::kEnumCallback,
            pagewin::CallbackValue([](pagewin::Handle object, LPARAM, LPARAM context) {
                reinterpret_cast<std::vector<pagewin::Handle>*>(context)->push_back(object);
                // FALSE lets the enumeration go on to the next object.
                return FALSE;
            }));
        return objects;
    }

    // The graphs NewGraph has handed out so far. Groups never get in, as the kind is tested before
    // the insert.
    std::set<pagewin::Handle> known_;
};

// Takes graphs back and forth between the two lists, picks a colour, and then compares what OK
// wrote with what a second sheet lists. The name of 50 characters shows that lists hold the
// shortened form.
TEST_F(GraphLayoutSheet, ListsTheGraphsAndWritesTheChoicesOnOk) {
    const pagewin::Handle first = NewGraph("Pressure");
    const pagewin::Handle second = NewGraph(std::string(50, 'T'));
    const pagewin::Handle third = NewGraph("Volume");
    // Hidden directly in the engine, so that both lists have something in them when the page
    // opens.
    SetShown(third, 0);
    SetAttribute(pagewin::kColour, 0x0000FF);
    RunLayout([&](CGraphLayout& page, HWND hSheet, HWND layout) {
        EXPECT_EQ(Entries(layout, IDC_LAYOUT_SHOWN),
                  (std::vector<std::string>{EntryOf("Pressure", first),
                                            EntryOf(std::string(36, 'T') + "....", second)}));
        EXPECT_EQ(Entries(layout, IDC_LAYOUT_HIDDEN), (std::vector<std::string>{EntryOf("Volume", third)}));
        EXPECT_TRUE(Enabled(layout, IDC_LAYOUT_SHOW));
        EXPECT_TRUE(Enabled(layout, IDC_LAYOUT_HIDE));
        EXPECT_EQ(page.GetColorPicker().GetCurSel(), 3) << "Red, the page's colour";
        // Filling the lists and the colour picker must not count as a change by the user.
        EXPECT_FALSE(page.IsModified());

        // Both shown graphs hidden at once keep their order; Hide is then disabled.
        Move(layout, IDC_LAYOUT_SHOWN, {0, 1}, IDC_LAYOUT_HIDE);
        EXPECT_TRUE(Entries(layout, IDC_LAYOUT_SHOWN).empty());
        // Moved graphs are added at the end of the other list in their old order, so Volume,
        // hidden from the start, stays first.
        EXPECT_EQ(Entries(layout, IDC_LAYOUT_HIDDEN),
                  (std::vector<std::string>{EntryOf("Volume", third), EntryOf("Pressure", first),
                                            EntryOf(std::string(36, 'T') + "....", second)}));
        EXPECT_FALSE(Enabled(layout, IDC_LAYOUT_HIDE));
        EXPECT_TRUE(page.IsModified());
        // A double click on Hidden shows what is selected there.
        Move(layout, IDC_LAYOUT_HIDDEN, {0, 1}, 0);
        // Entries 0 and 1 of Hidden are Volume and Pressure by now; the long name stays behind and
        // is the one left in the list below.
        EXPECT_EQ(Entries(layout, IDC_LAYOUT_SHOWN),
                  (std::vector<std::string>{EntryOf("Volume", third), EntryOf("Pressure", first)}));
        // Show with nothing selected moves nothing.
        Move(layout, IDC_LAYOUT_HIDDEN, {}, IDC_LAYOUT_SHOW);
        EXPECT_EQ(Entries(layout, IDC_LAYOUT_HIDDEN).size(), 1u);

        // A custom colour from the picker.
        SendDlgItemMessage(layout, IDC_LAYOUT_COLOR, CB_SETCURSEL, 17, 0);
        // Registered before the notice is sent, because the colour dialog opens and closes within
        // that SendMessage.
        ui.expectColor(0x336699);
        SendMessage(layout, WM_COMMAND, MAKEWPARAM(IDC_LAYOUT_COLOR, CBN_CLOSEUP),
                    reinterpret_cast<LPARAM>(GetDlgItem(layout, IDC_LAYOUT_COLOR)));
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Attribute(pagewin::kColour), 0x336699);
    EXPECT_EQ(Get(first, pagewin::kGraphShown), 1);
    EXPECT_EQ(Get(second, pagewin::kGraphShown), 0);
    // Volume began hidden and was shown by the double click, so this value was really written.
    EXPECT_EQ(Get(third, pagewin::kGraphShown), 1);
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 1000) << "the margins as they were";

    // Opened again: what was written is what is listed; Cancel writes nothing.
    RunLayout([&](CGraphLayout& page, HWND hSheet, HWND layout) {
        EXPECT_EQ(Entries(layout, IDC_LAYOUT_HIDDEN),
                  (std::vector<std::string>{EntryOf(std::string(36, 'T') + "....", second)}));
        // 0x336699 is the colour chosen in the first run; opened again, the picker selects its
        // custom entry 17 and holds the colour there.
        EXPECT_EQ(page.GetColorPicker().GetCurSel(), 17);
        EXPECT_EQ(page.GetColorPicker().GetColor(), 0x336699u);
        // Both a graph and the colour are changed before Cancel, so the two checks after it would
        // notice either being written.
        Move(layout, IDC_LAYOUT_SHOWN, {0}, IDC_LAYOUT_HIDE);
        SendDlgItemMessage(layout, IDC_LAYOUT_COLOR, CB_SETCURSEL, 0, 0);
        SendMessage(hSheet, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Attribute(pagewin::kColour), 0x336699);
    EXPECT_EQ(Get(first, pagewin::kGraphShown), 1);
}

TEST_F(GraphLayoutSheet, AllShownOpensWithNothingHiddenAndAPageNeverOpenedWritesNothing) {
    const pagewin::Handle graph = NewGraph("Only");
    RunLayout([&](CGraphLayout&, HWND hSheet, HWND layout) {
        EXPECT_TRUE(Entries(layout, IDC_LAYOUT_HIDDEN).empty());
        // Each button follows its own list: with nothing hidden there is nothing to show.
        EXPECT_FALSE(Enabled(layout, IDC_LAYOUT_SHOW));
        EXPECT_TRUE(Enabled(layout, IDC_LAYOUT_HIDE));
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Get(graph, pagewin::kGraphShown), 1);
    // The Graph Layout page not shown: its colour is not written, even when the margins are.
    SetAttribute(pagewin::kColour, 0x00FF00);
    // The changed margin makes OK write to the page, which tests that the unopened page stays out
    // of that write.
    RunSheet([&](CPageSetup& sheet, HWND margins) {
        Type(margins, IDC_MARGIN_TOP, "2");
        EXPECT_FALSE(sheet.GetGraphLayoutPage()->IsOpened());
        SendMessage(GetParent(margins), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Attribute(pagewin::kColour), 0x00FF00);
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 2000);
}

// Hides all graphs of a group and answers the question both ways, then shows one of them again.
// Whether the group is hidden depends on the answer, but the graphs themselves are hidden either
// way.
TEST_F(GraphLayoutSheet, AGroupLeftWithoutVisibleGraphsIsHiddenWhenTheUserAgrees) {
    struct Case {
        const char* what;
        int answer;
        std::size_t questions; // one per hidden graph of a still visible group
        bool hidden;
    };
    // After No the group is still visible when the second graph is handled, so the question comes
    // again, two in all. After Yes the group is already hidden, and one question is enough.
    for (const Case& c : {Case{"answered no", IDNO, 2, false}, Case{"answered yes", IDYES, 1, true}}) {
        SCOPED_TRACE(c.what);
        const pagewin::Handle left = NewGraph(c.what + std::string(" left"));
        const pagewin::Handle right = NewGraph("Right");
        const pagewin::Handle group = GroupAll();
        // Made after GroupAll, so it stays out of the group, and its place in the list is 2, after
        // the two that are moved.
        const pagewin::Handle outside = NewGraph("Outside");
        // Clears what was recorded before, so that the count further down covers this run only.
        ui.reset();
        RunLayout([&](CGraphLayout&, HWND hSheet, HWND layout) {
            ui.expectMessageBox(
                HasSubstr("the group containing " + std::string(c.what) + " left.  Do you want"), c.answer);
            if (c.questions == 2)
                ui.expectMessageBox(HasSubstr("the group containing Right."), c.answer);
            // Left and Right are hidden together, which leaves the group with no visible graph.
            Move(layout, IDC_LAYOUT_SHOWN, {0, 1}, IDC_LAYOUT_HIDE);
            SendMessage(hSheet, WM_COMMAND, IDOK, 0);
        });
        std::size_t asked = 0;
        for (const testing::Question& question : ui.questions())
            if (question.kind == QuestionKind::MessageBox) {
                ++asked;
                EXPECT_EQ(question.caption, "Hide group containing graph.");
            }
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(GroupHidden(group), c.hidden);
        EXPECT_EQ(Get(left, pagewin::kGraphShown), 0);
        EXPECT_EQ(Get(outside, pagewin::kGraphShown), 1);

        // One graph of the group shown again: the group shows without a question.
        ui.reset();
        RunLayout([&](CGraphLayout&, HWND hSheet, HWND layout) {
            // Entry 1 of Hidden is Right, after Left at 0.
            Move(layout, IDC_LAYOUT_HIDDEN, {1}, IDC_LAYOUT_SHOW);
            SendMessage(hSheet, WM_COMMAND, IDOK, 0);
        });
        EXPECT_FALSE(GroupHidden(group));
        EXPECT_EQ(Get(right, pagewin::kGraphShown), 1);
        for (const testing::Question& question : ui.questions())
            EXPECT_NE(question.kind, QuestionKind::MessageBox);
        // Both go before the next case, which selects entries 0 and 1 and counts on them being its
        // own two graphs.
        pagewin::Entry<Ordinal::DeleteObject>()(group);
        pagewin::Entry<Ordinal::DeleteObject>()(outside);
    }
}

} // namespace

// A refused size must leave no trace: the page keeps its size, the sheet stays open with the focus
// in the edit at fault, and there is nothing to undo.
TEST_F(PageSetupSheet, APageOfNoWidthOrHeightIsRefusedWithoutAnUndoStep) {
    // Only the answer matters, not the label: anything but 0 means that there is a step to undo.
    const auto undoLabel = [&] {
        char label[64] = {};
        return SendMessage(page_, message::kUndoLabel, sizeof label, reinterpret_cast<LPARAM>(label)) != 0;
    };
    // A new page has to start without an undo step, or the check after each case would prove
    // nothing.
    ASSERT_FALSE(undoLabel());
    struct Case {
        int edit;
        const char* typed;
        const char* message;
    };
    // 0.0001 in is more than 0 as typed, but less than one of the thousandths the page is measured
    // in, so it is refused like 0.
    for (const Case& c : {Case{IDC_PAGE_WIDTH, "0", "The page width must be more than 0."},
                          Case{IDC_PAGE_HEIGHT, "0.0001", "The page height must be more than 0."}}) {
        RunSheet([&](CPageSetup& sheet, HWND margins) {
            const HWND hSheet = GetParent(margins);
            ShowTab(hSheet, 1);
            const HWND size = sheet.GetPageSizePage()->m_hWnd;
            ASSERT_NE(size, nullptr);
            // Leaving the edit brings up no message yet; the size is refused only when the user
            // tries to leave the page or write it.
            Type(size, c.edit, c.typed);
            // OK, Apply and another page are each refused with the message; the sheet stays.
            ui.expectMessageBox(HasSubstr(c.message), IDOK);
            SendMessage(hSheet, WM_COMMAND, IDOK, 0);
            // Each attempt gets an expected box of its own, as the message has to come every time
            // and not just once.
            ui.expectMessageBox(HasSubstr(c.message), IDOK);
            SendMessage(hSheet, WM_COMMAND, ID_APPLY_NOW, 0);
            ui.expectMessageBox(HasSubstr(c.message), IDOK);
            ShowTab(hSheet, 0);
            EXPECT_TRUE(IsWindow(hSheet));
            // After the refused change of tab the focus is back in the edit that holds the wrong
            // size.
            EXPECT_EQ(GetFocus(), GetDlgItem(size, c.edit));
            EXPECT_EQ(Attribute(pagewin::kPageWidth), 8500) << c.typed;
            EXPECT_EQ(Attribute(pagewin::kPageHeight), 11000) << c.typed;
            // Cancel closes the sheet without checking the size, which is still wrong at this
            // point.
            SendMessage(hSheet, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(undoLabel()) << "no undo step for a refused size";
    }
}
