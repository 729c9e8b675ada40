// The bitmap-button bars: geometry and hit testing, the mouse, command states at idle time,
// drawing of the button states, the image strips, and the main tool bar's lists and zoom box.
#include "app/bar_ids.h"
#include "app/cvd_tool_bar.h"
#include "app/old_tool_bar.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/controls/messages.h"
#include "platform/win/gdi.h"
#include "platform/win/host.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace {

// Commands of the test frame: one handled, one disabled, one checked, one indeterminate, one
// nobody handles.
constexpr UINT kHandled = 30001;
constexpr UINT kDisabled = 30002;
constexpr UINT kChecked = 30003;
constexpr UINT kIndeterminate = 30004;
constexpr UINT kUnhandled = 30005;

class BarFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    std::vector<UINT> prompts;
    int checkState = 1;

protected:
    void OnHandled() { commands.push_back(kHandled); }
    void OnChecked() { commands.push_back(kChecked); }
    void OnIndeterminate() { commands.push_back(kIndeterminate); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(checkState); }
    void OnUpdateIndeterminate(CCmdUI* pCmdUI) { pCmdUI->SetCheck(2); }
    LRESULT OnPrompt(WPARAM wParam, LPARAM lParam) {
        prompts.push_back(static_cast<UINT>(wParam));
        return CFrameWnd::OnSetMessageString(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_COMMAND(kHandled, OnHandled)
    ON_COMMAND(kChecked, OnChecked)
    ON_COMMAND(kIndeterminate, OnIndeterminate)
    ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(kIndeterminate, OnUpdateIndeterminate)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnPrompt)
END_MESSAGE_MAP()

// Button centre in the bar's client coordinates.
POINT Centre(const COldToolBar& bar, int index) {
    CRect rect;
    bar.GetItemRect(index, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

LPARAM At(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

class ToolBars : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        frame = new BarFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
    }
    void TearDown() override {
        if (IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        testing::pump();
        testing::Session::TearDown();
    }
    // A bar of the frame laid out as a row, not docked, at its own size.
    void MakeBar(COldToolBar& bar, const std::vector<UINT>& ids, DWORD extraStyle = 0) {
        ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | extraStyle, 40000));
        ASSERT_TRUE(bar.SetButtons(ids.data(), static_cast<int>(ids.size())));
        bar.SetSizes(kSmallButton, kSmallImage);
        const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
        bar.MoveWindow(0, 0, size.cx, size.cy);
    }

    BarFrame* frame = nullptr;
};

// --- Geometry.

TEST_F(ToolBars, ConstructionGivesTheNewLooksSizesAndBorders) {
    COldToolBar bar;
    // The system is of the new shell's generation: buttons overlap by nothing.
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 22));
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 15));
    EXPECT_EQ(bar.m_cxSharedBorder, 0);
    EXPECT_EQ(bar.m_cySharedBorder, 0);
    EXPECT_EQ(bar.m_cyTopBorder, 3);
    EXPECT_EQ(bar.m_cyBottomBorder, 3);
    EXPECT_EQ(bar.m_cxDefaultGap, 8);
    EXPECT_EQ(bar.m_iButtonCapture, -1);
}

TEST_F(ToolBars, ItemRectanglesFollowTheEntriesInARowAndInAColumn) {
    COldToolBar bar;
    MakeBar(bar, {kHandled, kDisabled, 0, kChecked});
    // A row: the inside offset is the left border 6 and the top border 3 (the bottom border
    // line of CBRS_TOP lies below); a separator is the default gap 8 wide.
    struct Case {
        int index;
        RECT row;
        RECT column;
    };
    // A column swaps the borders: left 3, top 6; its buttons are 22 high.
    const Case cases[] = {
        {0, {6, 3, 30, 25}, {3, 6, 27, 28}},
        {1, {30, 3, 54, 25}, {3, 28, 27, 50}},
        {2, {54, 3, 62, 25}, {3, 50, 27, 58}},
        {3, {62, 3, 86, 25}, {3, 58, 27, 80}},
    };
    for (const Case& c : cases) {
        CRect rect;
        bar.GetItemRect(c.index, &rect);
        EXPECT_EQ(rect, CRect(c.row)) << "row, entry " << c.index;
    }
    bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_LEFT);
    for (const Case& c : cases) {
        CRect rect;
        bar.GetItemRect(c.index, &rect);
        EXPECT_EQ(rect, CRect(c.column)) << "column, entry " << c.index;
    }
    // Sizes: 3 buttons and a separator between the borders; across, a button and its borders
    // (the row's bottom border line counts too).
    bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(6 + 80 + 6, 3 + 22 + 3 + 2));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, 30));
    // As a column the bottom border line lies at the end of the column.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, FALSE), CSize(3 + 24 + 3, 6 + 3 * 22 + 8 + 6 + 2));
}

TEST_F(ToolBars, HitTestFindsButtonsOnlyInsideTheirBand) {
    COldToolBar bar;
    MakeBar(bar, {kHandled, kDisabled, 0, kChecked});
    struct Case {
        POINT point;
        int expected;
    } const cases[] = {
        {{6, 3}, 0},                                   // the first button's corner
        {{29, 24}, 0},                                 // its last pixel
        {{30, 10}, 1},                                 // the next button starts right there
        {{55, 10}, -1},                                // on the separator
        {{70, 10}, 3},  {{85, 24}, 3}, {{86, 10}, -1}, // past the last button
        {{20, 2}, -1},                                 // above the band
        {{20, 25}, -1},                                // below it
        {{2, 10}, -1},                                 // on the left border
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar.HitTest(CPoint(c.point)), c.expected) << c.point.x << "," << c.point.y;

    COldToolBar empty;
    MakeBar(empty, {});
    EXPECT_EQ(empty.HitTest(CPoint(10, 10)), -1);
}

TEST_F(ToolBars, SetHeightSharesTheSpareHeightBetweenTheBorders) {
    COldToolBar bar;
    MakeBar(bar, {kHandled});
    bar.SetSizes(kGraphButton, kGraphImage);
    // 41 less the bottom border line 2 leaves 39, two more than the button.
    bar.SetHeight(kGraphBarHeight);
    EXPECT_EQ(bar.m_cyTopBorder, 1);
    EXPECT_EQ(bar.m_cyBottomBorder, 1);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, kGraphBarHeight);
    // Too low: the top border cannot go below 0, the bottom one takes the rest.
    bar.SetHeight(30);
    EXPECT_EQ(bar.m_cyTopBorder, 0);
    EXPECT_EQ(bar.m_cyBottomBorder, -9);
}

// --- Command states and the mouse.

TEST_F(ToolBars, ButtonsFollowTheirCommandsAtIdleTime) {
    COldToolBar bar;
    MakeBar(bar, {kHandled, kDisabled, 0, kChecked, kIndeterminate, kUnhandled});
    testing::idle();
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    EXPECT_EQ(bar.GetButtonStyle(1), TBBS_DISABLED);
    EXPECT_EQ(bar.GetButtonStyle(2), TBBS_SEPARATOR);
    EXPECT_EQ(bar.GetButtonStyle(3), TBBS_CHECKBOX | TBBS_CHECKED);
    EXPECT_EQ(bar.GetButtonStyle(4), TBBS_CHECKBOX | TBBS_INDETERMINATE);
    EXPECT_EQ(bar.GetButtonStyle(5), TBBS_DISABLED);
    frame->checkState = 0;
    testing::idle();
    EXPECT_EQ(bar.GetButtonStyle(3), TBBS_CHECKBOX);
}

TEST_F(ToolBars, AClickOnAnEnabledButtonSendsItsCommandWithItsPrompt) {
    COldToolBar bar;
    MakeBar(bar, {kHandled, kDisabled});
    testing::idle();
    frame->prompts.clear();
    testing::click(bar.m_hWnd, Centre(bar, 0));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kHandled});
    EXPECT_EQ(frame->prompts, (std::vector<UINT>{kHandled, AFX_IDS_IDLEMESSAGE}));
    EXPECT_EQ(bar.m_iButtonCapture, -1);
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // A disabled button does nothing and shows no prompt.
    frame->commands.clear();
    frame->prompts.clear();
    testing::click(bar.m_hWnd, Centre(bar, 1));
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_TRUE(frame->prompts.empty());
    EXPECT_EQ(bar.m_iButtonCapture, -1);
}

TEST_F(ToolBars, TheButtonIsPressedOnlyWhileThePointerIsOverIt) {
    COldToolBar bar;
    MakeBar(bar, {kHandled, kChecked});
    testing::idle();
    const POINT on = Centre(bar, 0);
    const POINT off{on.x, 200};
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(on));
    EXPECT_EQ(bar.m_iButtonCapture, 0);
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_PRESSED);
    EXPECT_EQ(CWnd::GetCapture(), &bar);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(off));
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(Centre(bar, 1)));
    EXPECT_EQ(bar.GetButtonStyle(0), 0u) << "another button is not the captured one";
    EXPECT_EQ(bar.GetButtonStyle(1), TBBS_CHECKBOX | TBBS_CHECKED);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(on));
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_PRESSED);
    // Released away from the button: no command.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(off));
    bar.SendMessage(WM_LBUTTONUP, 0, At(off));
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(bar.m_iButtonCapture, -1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
}

TEST_F(ToolBars, LosingTheMouseOrCancellingEndsTheTracking) {
    COldToolBar bar;
    MakeBar(bar, {kHandled});
    testing::idle();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(bar, 0)));
    frame->prompts.clear();
    ReleaseCapture();
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(Centre(bar, 0)));
    EXPECT_EQ(bar.m_iButtonCapture, -1);
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    EXPECT_EQ(frame->prompts, std::vector<UINT>{AFX_IDS_IDLEMESSAGE});

    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(bar, 0)));
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(bar.m_iButtonCapture, -1);
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    bar.SendMessage(WM_LBUTTONUP, 0, At(Centre(bar, 0)));
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(ToolBars, AnIndeterminateButtonBecomesCheckedWhenClicked) {
    COldToolBar bar;
    MakeBar(bar, {kHandled});
    testing::idle();
    bar.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_INDETERMINATE);
    testing::click(bar.m_hWnd, Centre(bar, 0));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kHandled});
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_CHECKBOX | TBBS_CHECKED);
    testing::click(bar.m_hWnd, Centre(bar, 0));
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_CHECKBOX);
}

TEST_F(ToolBars, ToolTipsAndPromptsNameTheButtonUnderThePointer) {
    COldToolBar bar;
    MakeBar(bar, {kHandled, 0, kChecked}, CBRS_TOOLTIPS | CBRS_FLYBY);
    TOOLINFO info;
    EXPECT_EQ(bar.OnToolHitTest(CPoint(Centre(bar, 2)), &info), static_cast<int>(kChecked));
    EXPECT_EQ(info.uId, kChecked);
    EXPECT_EQ(info.hwnd, bar.m_hWnd);
    EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACK);
    CRect rect;
    bar.GetItemRect(2, &rect);
    EXPECT_EQ(CRect(info.rect), rect);
    EXPECT_EQ(bar.OnToolHitTest(CPoint(Centre(bar, 1)), nullptr), -1);
}

// --- Drawing.

// The colours of a button's pixels as drawn in the bar's window.
std::set<QRgb> ButtonColours(COldToolBar& bar, int index) {
    QWidget* widget = win::WindowWidget(bar.m_hWnd);
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    CRect rect;
    bar.GetItemRect(index, &rect);
    std::set<QRgb> colours;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

QRgb Qt(COLORREF colour) {
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)) & 0xFFFFFF;
}

TEST_F(ToolBars, ButtonsAreDrawnInTheLookOfTheirStates) {
    COldToolBar bar;
    // Glyph 2 of the main strip is the floppy disk, mostly dark blue.
    MakeBar(bar, {kHandled, kHandled, kHandled, kDisabled, kChecked});
    ASSERT_TRUE(bar.LoadBitmap(IDB_STANDARD_COLOR));
    const QRgb navy = qRgb(0x16, 0x3C, 0x80) & 0xFFFFFF;
    for (int i = 2; i < 5; ++i)
        bar.SetButtonInfo(i, bar.GetItemID(i), 0, 2);
    testing::idle();
    const QRgb face = Qt(GetSysColor(COLOR_BTNFACE));
    const QRgb shadow = Qt(GetSysColor(COLOR_BTNSHADOW));
    const QRgb highlight = Qt(GetSysColor(COLOR_BTNHIGHLIGHT));

    const std::set<QRgb> normal = ButtonColours(bar, 2);
    EXPECT_TRUE(normal.count(navy));
    EXPECT_TRUE(normal.count(face));

    // Greyed: the glyph's outline in shadow and highlight, none of its colours.
    const std::set<QRgb> disabled = ButtonColours(bar, 3);
    EXPECT_FALSE(disabled.count(navy));
    EXPECT_TRUE(disabled.count(shadow));

    // Checked: sunk, the glyph on a dither of face and highlight pixels.
    const std::set<QRgb> checked = ButtonColours(bar, 4);
    EXPECT_TRUE(checked.count(navy));
    QWidget* widget = win::WindowWidget(bar.m_hWnd);
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    CRect rect;
    bar.GetItemRect(4, &rect);
    // Inside the doubled sunken edge, left of the glyph: neighbours alternate.
    const QRgb a = image.pixel(rect.left + 3, rect.top + 4) & 0xFFFFFF;
    const QRgb b = image.pixel(rect.left + 4, rect.top + 4) & 0xFFFFFF;
    const QRgb c = image.pixel(rect.left + 4, rect.top + 5) & 0xFFFFFF;
    EXPECT_EQ((std::set<QRgb>{a, b}), (std::set<QRgb>{face, highlight}));
    EXPECT_EQ(a, c);
}

// --- Image strips.

TEST_F(ToolBars, StripsMapTheirFourGreysToTheSystemColours) {
    HBITMAP strip = LoadSysColorBitmap(MAKEINTRESOURCE(IDB_STANDARD_COLOR));
    ASSERT_NE(strip, nullptr);
    const QImage image = win::BitmapImage(strip);
    // The corner of the first glyph is drawn in the light grey of the face.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, Qt(GetSysColor(COLOR_BTNFACE)));
    DeleteObject(strip);
    EXPECT_EQ(LoadSysColorBitmap(MAKEINTRESOURCE(1)), nullptr);
    COldToolBar bar;
    EXPECT_FALSE(bar.LoadBitmap(1u));
    EXPECT_EQ(bar.m_hbmImageWell, nullptr);
}

TEST_F(ToolBars, EveryStripHoldsAGlyphForEachButtonOfItsBar) {
    struct Strip {
        UINT id;
        int glyphs;
        SIZE image;
    } const strips[] = {
        {IDB_STANDARD_COLOR, 19, kSmallImage},      {IDB_STANDARD_COLOR_LARGE, 19, kLargeImage},
        {IDB_STANDARD_MONO, 19, kSmallImage},       {IDB_STANDARD_MONO_LARGE, 19, kLargeImage},
        {IDB_DRAWING_STRIPS[0], 6, kSmallImage},    {IDB_DRAWING_STRIPS[1], 6, kLargeImage},
        {IDB_DRAWING_STRIPS[2], 6, kSmallImage},    {IDB_DRAWING_STRIPS[3], 6, kLargeImage},
        {IDB_PROPERTIES_STRIPS[0], 5, kSmallImage}, {IDB_PROPERTIES_STRIPS[1], 5, kLargeImage},
        {IDB_PROPERTIES_STRIPS[2], 5, kSmallImage}, {IDB_PROPERTIES_STRIPS[3], 5, kLargeImage},
        {IDB_ARRANGING_STRIPS[0], 5, kSmallImage},  {IDB_ARRANGING_STRIPS[1], 5, kLargeImage},
        {IDB_ARRANGING_STRIPS[2], 5, kSmallImage},  {IDB_ARRANGING_STRIPS[3], 5, kLargeImage},
        {IDB_2DGRAPH_COLOR, 9, kGraphImage},        {IDB_2DGRAPH_MONO, 9, kGraphImage},
        {IDB_3DGRAPH_COLOR, 5, kGraphImage},        {IDB_3DGRAPH_MONO, 5, kGraphImage},
    };
    for (const Strip& strip : strips) {
        HBITMAP bitmap = LoadSysColorBitmap(MAKEINTRESOURCE(strip.id));
        ASSERT_NE(bitmap, nullptr) << strip.id;
        BITMAP info;
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, strip.glyphs * strip.image.cx) << strip.id;
        EXPECT_EQ(info.bmHeight, strip.image.cy) << strip.id;
        DeleteObject(bitmap);
    }
}

// --- The main tool bar.

class MainToolBar : public ToolBars {
protected:
    void SetUp() override {
        ToolBars::SetUp();
        ASSERT_TRUE(bar.Create(frame, TRUE, TRUE, FALSE));
    }
    CCVDToolBar bar;
};

TEST_F(MainToolBar, StartsWithTheRowListAndADisabledZoomBoxAt50) {
    EXPECT_TRUE(bar.IsRowList());
    EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_TOOLBAR));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_HIDE_INPLACE);
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_TOP);
    EXPECT_EQ(bar.GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), CBRS_TOOLTIPS | CBRS_FLYBY);
    EXPECT_EQ(bar.m_sizeButton, CSize(24, 22));
    EXPECT_EQ(bar.m_strRsrcImageWell, "128");
    // Custom Zoom and Help show glyphs 17 and 18; entry 23 is the zoom box's place.
    UINT id, style;
    int image;
    bar.GetButtonInfo(25, id, style, image);
    EXPECT_EQ(id, 32788u);
    EXPECT_EQ(image, 17);
    bar.GetButtonInfo(27, id, style, image);
    EXPECT_EQ(id, 57669u);
    EXPECT_EQ(image, 18);
    bar.GetButtonInfo(kZoomBoxEntry, id, style, image);
    EXPECT_EQ(style, TBBS_SEPARATOR);
    EXPECT_EQ(image, kZoomBoxWidth);

    ASSERT_TRUE(IsWindow(bar.m_wndZoom.m_hWnd));
    EXPECT_EQ(bar.m_wndZoom.GetDlgCtrlID(), static_cast<int>(ID_ZOOM_CONTROL));
    EXPECT_FALSE(bar.m_wndZoom.IsWindowEnabled());
    EXPECT_EQ(bar.m_wndZoom.GetCount(), 5);
    EXPECT_EQ(bar.m_wndZoom.GetCurSel(), kZoomEntry50);
    const char* texts[] = {"Fit", "50%", "100%", "200%", "400%"};
    for (int i = 0; i < 5; ++i) {
        char text[16] = {};
        bar.m_wndZoom.SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, texts[i]);
    }
    // The box sits on its entry.
    CRect entry;
    bar.GetItemRect(kZoomBoxEntry, &entry);
    CRect box;
    bar.m_wndZoom.GetWindowRect(&box);
    bar.ScreenToClient(&box);
    EXPECT_EQ(box.left, entry.left);
    EXPECT_EQ(box.Width(), kZoomBoxWidth);

    // An idle update leaves the box as the page views set it.
    bar.EnableZoomControl(TRUE);
    testing::idle();
    EXPECT_TRUE(bar.m_wndZoom.IsWindowEnabled());
}

TEST_F(MainToolBar, AColumnTakesTheZoomButtonInsteadOfTheZoomBox) {
    const CSize column = bar.CalcFixedLayout(FALSE, FALSE);
    EXPECT_EQ(column, bar.m_sizeVert);
    bar.MoveWindow(0, 0, column.cx, column.cy);
    EXPECT_FALSE(bar.IsRowList());
    EXPECT_EQ(bar.GetCount(), CCVDToolBar::kColumnListCount);
    EXPECT_EQ(bar.CommandToIndex(32787), 23);
    EXPECT_EQ(bar.CommandToIndex(32788), -1);
    EXPECT_FALSE(bar.m_wndZoom.IsWindowVisible());
    UINT id, style;
    int image;
    bar.GetButtonInfo(23, id, style, image);
    EXPECT_EQ(image, 17);

    const CSize row = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(row, bar.m_sizeHorz);
    bar.MoveWindow(0, 0, row.cx, row.cy);
    EXPECT_TRUE(bar.IsRowList());
    EXPECT_EQ(bar.CommandToIndex(32787), -1);
    EXPECT_TRUE(bar.m_wndZoom.IsWindowVisible());
    // Without border lines: 19 buttons, 8 separators and the zoom box between the side
    // borders 6 and 6 of a row; 19 buttons and 7 separators in a column.
    EXPECT_EQ(row, CSize(6 + 19 * 24 + 8 * 8 + 60 + 6, 3 + 22 + 3));
    EXPECT_EQ(column, CSize(3 + 24 + 3, 6 + 19 * 22 + 7 * 8 + 6));
}

TEST_F(MainToolBar, ImageStylesChooseTheStripAndTheSizes) {
    struct Case {
        BOOL color;
        BOOL big;
        const char* strip;
        CSize button;
        CSize image;
    } const cases[] = {
        {TRUE, FALSE, "128", CSize(24, 22), CSize(16, 15)},
        {TRUE, TRUE, "270", CSize(32, 31), CSize(24, 23)},
        {FALSE, FALSE, "273", CSize(24, 22), CSize(16, 15)},
        {FALSE, TRUE, "274", CSize(32, 31), CSize(24, 23)},
    };
    for (const Case& c : cases) {
        bar.SetImageStyle(c.color, c.big);
        EXPECT_EQ(bar.m_strRsrcImageWell, c.strip);
        EXPECT_NE(bar.m_hbmImageWell, nullptr);
        EXPECT_EQ(bar.m_sizeButton, c.button);
        EXPECT_EQ(bar.m_sizeImage, c.image);
    }
    bar.SetToolTips(FALSE);
    EXPECT_EQ(bar.GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), 0u);
}

TEST_F(MainToolBar, TheZoomBoxShowsThePagesZoom) {
    ZoomComboBox& zoom = bar.m_wndZoom;
    bar.SetZoomControl(kZoomIndexCustom, 75);
    EXPECT_EQ(zoom.GetCount(), 6);
    EXPECT_EQ(zoom.GetCurSel(), kZoomEntryCustom);
    char text[16] = {};
    zoom.SendMessage(CB_GETLBTEXT, kZoomEntryCustom, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "75");
    bar.SetZoomControl(kZoomIndex100, 0);
    EXPECT_EQ(zoom.GetCount(), 5);
    EXPECT_EQ(zoom.GetCurSel(), kZoomEntry100);

    struct Case {
        int index;
        int entry;
    } const cases[] = {
        {kZoomIndex50, kZoomEntry50},   {kZoomIndex200, kZoomEntry200},       {kZoomIndex400, kZoomEntry400},
        {kZoomIndexFit, kZoomEntryFit}, {kZoomIndexUnchanged, kZoomEntryFit}, {42, kZoomEntryFit},
    };
    for (const Case& c : cases) {
        bar.SetZoomControl(c.index, 0);
        EXPECT_EQ(zoom.GetCurSel(), c.entry) << c.index;
        EXPECT_EQ(zoom.GetCount(), 5);
    }
    // A custom entry goes even when the new index changes nothing else.
    bar.SetZoomControl(kZoomIndexCustom, 120);
    bar.SetZoomControl(kZoomIndexUnchanged, 0);
    EXPECT_EQ(zoom.GetCount(), 5);
}

TEST_F(MainToolBar, ATypedLevelCountsOnlyWithoutASelectedEntry) {
    ZoomComboBox& zoom = bar.m_wndZoom;
    bar.EnableZoomControl(TRUE);
    EXPECT_EQ(zoom.GetTypedZoom(), -1);
    zoom.SetFocus();
    // The user selects the shown level and types over it.
    zoom.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    for (int vk : {'1', '5', '0'}) {
        testing::key(zoom.m_hWnd, vk, true);
        testing::key(zoom.m_hWnd, vk, false);
    }
    EXPECT_EQ(zoom.GetCurSel(), CB_ERR);
    EXPECT_EQ(zoom.GetTypedZoom(), 150);
    // Enter stays in the box: the frame's accelerators and dialogs never see it.
    MSG msg{};
    msg.hwnd = zoom.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(zoom.PreTranslateMessage(&msg));
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(zoom.PreTranslateMessage(&msg));
    zoom.SendMessage(CB_SETCURSEL, kZoomEntry200, 0);
    EXPECT_EQ(zoom.GetTypedZoom(), -1);
}

} // namespace
