// The page set-up sheet over a real page window: lengths in the page's unit and the user's
// decimal separator, margins limited as they are typed, stepped and applied, the page size
// turned with the orientation and taken from a paper, the warning beyond the paper, and the
// papers of the profile section.
#include "page/page_setup_sheet.h"
#include "page/page_units.h"
#include "page/paper_list.h"

#include "page/page_client_item_view.h"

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
#include <memory>
#include <string>

namespace {

using pagewin::Ordinal;
namespace message = pagewin::message;

TEST(PageUnits, LengthsAreWrittenAndReadInTheirUnit) {
    struct Case {
        double value;
        int unit;
        const char* text;
    };
    for (const Case& c : {Case{0.5, kUnitInches, "0.500in"}, Case{12.0, kUnitMillimetres, "12.0mm"},
                          Case{36.0, kUnitPoints, "36.0pt"}, Case{8.5, kUnitInches, "8.500in"}}) {
        EXPECT_EQ(FormatLength(c.value, c.unit), c.text);
        EXPECT_DOUBLE_EQ(ReadLength(c.text), c.value) << c.text;
        EXPECT_EQ(ParseUnit(c.text, 0), c.unit) << c.text;
    }
    EXPECT_EQ(ParseUnit("12", kUnitPoints), kUnitPoints) << "no unit keeps the current one";
    EXPECT_EQ(ParseUnit("12 mm", kUnitInches), kUnitMillimetres);
    EXPECT_DOUBLE_EQ(ReadLength("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ReadLength("1e5in"), 1.0) << "no exponent";
    EXPECT_DOUBLE_EQ(ReadLength("-2.5in"), -2.5);

    struct Conversion {
        double value;
        int from;
        int to;
        double expected;
    };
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
    for (const Limit& c :
         {Limit{0.46, kUnitInches, 0.5}, Limit{0.44, kUnitInches, 0.4}, Limit{12.7, kUnitMillimetres, 12.0},
          Limit{-3.0, kUnitPoints, 0.0}, Limit{36.9, kUnitPoints, 36.0}})
        EXPECT_DOUBLE_EQ(LimitLength(c.value, c.unit), c.expected) << c.value;
}

TEST(PaperList, ProfileLinesAndTheNearestPaper) {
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
    for (const Case& c : {Case{2100, 2970, 1}, Case{2970, 2100, 1}, Case{2159, 2794, 0}, Case{2159, 3556, 2},
                          Case{2160, 2790, 0}})
        EXPECT_EQ(NearestPaper(papers, c.side1, c.side2), c.expected) << c.side1 << " x " << c.side2;
    EXPECT_EQ(NearestPaper({}, 100, 100), 0);
}

// The view with a page window of the real page engine.
class StandInView : public OPageClientItemView {
public:
    explicit StandInView(HWND pageWindow) { m_hPageWindow = pageWindow; }
    ~StandInView() override { m_hPageWindow = nullptr; }
};

class PageSetupSheet : public testing::Session {
protected:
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
        ASSERT_TRUE(WritePrivateProfileString("Paper Names and Sizes", "A4", "2100,2970", "OSTREL.INI"));
    }
    void TearDown() override {
        view_.reset();
        if (page_ && IsWindow(page_))
            pagewin::Entry<Ordinal::DestroyPageWindow>()(page_);
        parent_.reset();
        pagewin::Entry<Ordinal::Terminate>()(win::ProgramModule());
        testing::Session::TearDown();
    }
    LRESULT Attribute(UINT code) { return SendMessage(page_, message::kGetPageAttribute, code, 0); }
    void SetAttribute(UINT code, LPARAM value) {
        SendMessage(page_, message::kSetPageAttribute, code, value);
    }

    // Runs the sheet with the script on its Margins page (the sheet is its parent).
    void RunSheet(std::function<void(CPageSetup& sheet, HWND margins)> script) {
        CPageSetup sheet("Page Setup", view_.get(), nullptr);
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
        SetDlgItemText(dialog, id, text);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    // One arrow click on an up-down: the notice, the move, then the page's own step.
    static void Arrow(HWND dialog, int upDown, int delta) {
        const HWND control = GetDlgItem(dialog, upDown);
        const int before = LOWORD(SendMessage(control, UDM_GETPOS, 0, 0));
        NMUPDOWN change;
        change.hdr = NMHDR{control, static_cast<UINT_PTR>(upDown), UDN_DELTAPOS};
        change.iPos = before;
        change.iDelta = delta;
        if (SendMessage(dialog, WM_NOTIFY, static_cast<WPARAM>(upDown), reinterpret_cast<LPARAM>(&change)) !=
            0)
            return;
        SendMessage(control, UDM_SETPOS, 0, MAKELPARAM(before + delta, 0));
        testing::pump();
    }
    static void ShowTab(HWND sheet, int index) {
        const HWND tabs = GetDlgItem(sheet, 12320);
        NMHDR header{tabs, 12320, TCN_SELCHANGING};
        SendMessage(sheet, WM_NOTIFY, 12320, reinterpret_cast<LPARAM>(&header));
        SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        header.code = TCN_SELCHANGE;
        SendMessage(sheet, WM_NOTIFY, 12320, reinterpret_cast<LPARAM>(&header));
    }

    std::unique_ptr<testing::RecordingWnd> parent_;
    HWND page_ = nullptr;
    std::unique_ptr<StandInView> view_;
};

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
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 600);
    EXPECT_EQ(Attribute(pagewin::kPageMarginBottom), 0);
    EXPECT_EQ(Attribute(pagewin::kPageMarginLeft), 8000);
    EXPECT_EQ(Attribute(pagewin::kPageMarginRight), 400);
    EXPECT_TRUE(Attribute(pagewin::kPageDisplay) & pagewin::kDisplayMargins);
    EXPECT_EQ(Attribute(pagewin::kPageWidth), 8500) << "the Page Size page was never opened";
}

TEST_F(PageSetupSheet, MillimetresAndADecimalCommaAreThePagesOwn) {
    win::ClearLocaleOverride();
    ASSERT_TRUE(WriteProfileString("Intl", "sDecimal", ","));
    SetAttribute(pagewin::kPageMarginTop, 500);
    SendMessage(page_, message::kUnit, 1, kUnitMillimetres);
    RunSheet([&](CPageSetup&, HWND margins) {
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "12,7mm");
        Type(margins, IDC_MARGIN_TOP, "12,7");
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "12,0mm") << "whole millimetres";
        Arrow(margins, IDC_MARGIN_TOP_SPIN, 1);
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "13,0mm");
        SendMessage(GetParent(margins), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 511) << "13 mm in thousandths of an inch";
    SendMessage(page_, message::kUnit, 1, kUnitInches);
    RunSheet([&](CPageSetup&, HWND margins) {
        EXPECT_EQ(Text(margins, IDC_MARGIN_TOP), "0,511in");
        SendMessage(GetParent(margins), WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(PageSetupSheet, LandscapeAndPapersSetThePageSize) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "the papers come from this machine's default printer";
    RunSheet([&](CPageSetup& sheet, HWND margins) {
        const HWND hSheet = GetParent(margins);
        ShowTab(hSheet, 1);
        const HWND size = sheet.GetPageSizePage()->m_hWnd;
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "8.500in");
        EXPECT_EQ(Text(size, IDC_PAGE_HEIGHT), "11.000in");
        EXPECT_EQ(IsDlgButtonChecked(size, IDC_PORTRAIT), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(SendDlgItemMessage(size, IDC_PAPER_SIZE, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessage(size, IDC_PAPER_SIZE, CB_GETCURSEL, 0, 0), 0) << "Letter";

        // Landscape turns the page; a second click changes nothing.
        for (int click = 0; click < 2; ++click) {
            SendMessage(GetDlgItem(size, IDC_LANDSCAPE), BM_CLICK, 0, 0);
            EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "11.000in");
            EXPECT_EQ(Text(size, IDC_PAGE_HEIGHT), "8.500in");
        }
        // A4 chosen while landscape: 297 x 210 mm.
        SendDlgItemMessage(size, IDC_PAPER_SIZE, CB_SETCURSEL, 1, 0);
        SendMessage(size, WM_COMMAND, MAKEWPARAM(IDC_PAPER_SIZE, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(size, IDC_PAPER_SIZE)));
        EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "11.693in");
        EXPECT_EQ(Text(size, IDC_PAGE_HEIGHT), "8.268in");

        // A width beyond the paper warns once, until a fitting width was typed.
        ui.expectMessageBox("Warning : The width you specified exceeds the height of the paper.", IDOK);
        Type(size, IDC_PAGE_WIDTH, "12");
        Type(size, IDC_PAGE_WIDTH, "13");
        Type(size, IDC_PAGE_WIDTH, "11.5");
        ui.expectMessageBox("Warning : The width you specified exceeds the height of the paper.", IDOK);
        Type(size, IDC_PAGE_WIDTH, "12");
        Type(size, IDC_PAGE_WIDTH, "11.7");
        EXPECT_EQ(Text(size, IDC_PAGE_WIDTH), "11.700in");
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Attribute(pagewin::kPageWidth), 11700);
    EXPECT_EQ(Attribute(pagewin::kPageHeight), 8268);
}

TEST_F(PageSetupSheet, ApplyWritesWithoutClosingAndCancelWritesNothing) {
    RunSheet([&](CPageSetup&, HWND margins) {
        Type(margins, IDC_MARGIN_TOP, "2");
        SendMessage(GetParent(margins), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 1000);
    RunSheet([&](CPageSetup&, HWND margins) {
        const HWND hSheet = GetParent(margins);
        Type(margins, IDC_MARGIN_TOP, "2");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hSheet, ID_APPLY_NOW)));
        SendMessage(hSheet, WM_COMMAND, ID_APPLY_NOW, 0);
        EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 2000);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hSheet, IDCANCEL))) << "Cancel has become Close";
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    // One step undoes the set-up.
    SendMessage(page_, message::kUndoRedo, 0, 0);
    EXPECT_EQ(Attribute(pagewin::kPageMarginTop), 1000);
}

} // namespace
