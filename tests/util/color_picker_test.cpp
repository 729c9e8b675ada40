// The colour picker over a real owner-drawn combo box: its entries and their names, selection
// by colour and the custom entry, the colour dialog asked from the list, the context menu and
// from the menu, emptying and refilling, and how an entry is drawn.
#include "util/color_picker.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/gdi.h"
#include "platform/win/menus.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using testing::QuestionKind;

constexpr int kPickerId = 1257;

// The dialog the picker sits in; it keeps the notifications its controls send it.
class OwnerWnd : public CWnd {
public:
    std::vector<std::pair<int, WORD>> notices; // control id, notification

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (lParam)
            notices.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A picker whose menu builder leaves a separator at the end.
class TrailingSeparatorPicker : public CColorPicker {
public:
    BOOL BuildContextMenu(HMENU menu) override {
        CColorPicker::BuildContextMenu(menu);
        return ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    }
};

class ColorPickerTest : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        ASSERT_TRUE(
            owner_.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        Attach(picker_);
    }
    void TearDown() override {
        owner_.DestroyWindow();
        Session::TearDown();
    }
    // A new combo box of the owner, taken over by the picker.
    void Attach(CColorPicker& picker, int id = kPickerId) {
        const HWND combo = ::CreateWindowEx(
            0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | WS_VSCROLL,
            10, 10, 150, 200, owner_.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPickerId)),
            nullptr, nullptr);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(picker.SubclassWindow(combo));
    }
    // The user closing the drop-down list.
    void CloseUp() {
        ::SendMessage(owner_.m_hWnd, WM_COMMAND, MAKEWPARAM(kPickerId, CBN_CLOSEUP),
                      reinterpret_cast<LPARAM>(picker_.m_hWnd));
    }
    std::size_t SelChanges() const {
        std::size_t count = 0;
        for (const auto& [id, code] : owner_.notices)
            count += id == kPickerId && code == CBN_SELCHANGE;
        return count;
    }

    OwnerWnd owner_;
    CColorPicker picker_;
};

TEST_F(ColorPickerTest, FillsTheColoursOnceInTheirOrderWithTheirNames) {
    EXPECT_EQ(picker_.GetColor(), kNoColor) << "nothing to select yet";
    picker_.FillColors();
    picker_.FillColors();
    ASSERT_EQ(picker_.GetCount(), 18) << "a second fill adds nothing";
    EXPECT_TRUE(picker_.IsFilled());
    EXPECT_EQ(picker_.GetCustomIndex(), 17);
    EXPECT_EQ(picker_.GetCurSel(), CB_ERR);
    EXPECT_EQ(picker_.GetColor(), kNoColor) << "no selection reads as no colour";
    struct Entry {
        const char* name;
        COLORREF color;
    };
    const Entry expected[] = {
        {"(None)", kNoColor},     {"Black", 0x000000},    {"White", 0xFFFFFF},    {"Red", 0x0000FF},
        {"Green", 0x00FF00},      {"Yellow", 0x00FFFF},   {"Blue", 0xFF0000},     {"Pink", 0xFF00FF},
        {"Cyan", 0xFFFF00},       {"Gray", 0xC0C0C0},     {"Dk. Red", 0x000080},  {"Dk. Green", 0x008000},
        {"Dk. Yellow", 0x008080}, {"Dk. Blue", 0x800000}, {"Dk. Pink", 0x800080}, {"Dk. Cyan", 0x808000},
        {"Dk. Gray", 0x808080},   {"(Custom)", kNoColor},
    };
    for (int index = 0; index < 18; ++index) {
        const ColorPickerEntry* entry = picker_.EntryAt(index);
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_STREQ(entry->name, expected[index].name) << index;
        EXPECT_EQ(entry->color, expected[index].color) << index;
        EXPECT_EQ(entry->kind, 0) << index;
    }
    EXPECT_EQ(picker_.EntryAt(18), nullptr);
    EXPECT_GT(picker_.GetSwatchWidth(), 0) << "the swatch is as wide as an item is high";
}

TEST_F(ColorPickerTest, SelectsByColourAndKeepsAnUnlistedColourInTheCustomEntry) {
    picker_.FillColors();
    struct Step {
        COLORREF color;
        int selected;
        COLORREF custom; // what "(Custom)" holds afterwards
    };
    const Step steps[] = {
        {0x808080, 16, kNoColor}, // Dk. Gray
        {kNoColor, 0, kNoColor},  // "(None)", not the empty custom entry
        {0x123456, 17, 0x123456}, // unlisted: kept in "(Custom)"
        {0x000000, 1, 0x123456},  // Black; the custom colour stays
        {0x123456, 17, 0x123456}, // found again by its colour
        {0x654321, 17, 0x654321}, // another unlisted colour replaces it
        {0xFFFFFF, 2, 0x654321},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(picker_.SelectColor(step.color));
        EXPECT_EQ(picker_.GetCurSel(), step.selected) << std::hex << step.color;
        EXPECT_EQ(picker_.GetColor(), step.color) << std::hex << step.color;
        EXPECT_EQ(picker_.EntryAt(17)->color, step.custom) << std::hex << step.color;
    }
    EXPECT_EQ(SelChanges(), 0u) << "a selection by the owner is not announced to it";
}

TEST_F(ColorPickerTest, TheCustomEntryAsksForAColourWhenChosenEmpty) {
    picker_.FillColors();
    picker_.SelectColor(0x0000FF);
    // A cancelled dialog changes nothing.
    ui.expectCancel(QuestionKind::Color);
    EXPECT_FALSE(picker_.ChooseCustomColor());
    EXPECT_EQ(picker_.GetColor(), 0x0000FFu);
    EXPECT_EQ(SelChanges(), 0u);

    // "(Custom)" chosen from the list while empty: the dialog as the list closes.
    ::SendMessage(picker_.m_hWnd, CB_SETCURSEL, 17, 0);
    ui.expectColor(0x204060);
    CloseUp();
    ui.verifyAllUsed();
    EXPECT_EQ(picker_.GetCurSel(), 17);
    EXPECT_EQ(picker_.GetColor(), 0x204060u);
    EXPECT_EQ(SelChanges(), 1u) << "the owner hears of the new colour";

    // Chosen again with a colour stored: no question.
    const std::size_t asked = ui.questions().size();
    CloseUp();
    EXPECT_EQ(ui.questions().size(), asked);
    // A listed entry closing the list asks nothing either.
    ::SendMessage(picker_.m_hWnd, CB_SETCURSEL, 3, 0);
    CloseUp();
    EXPECT_EQ(ui.questions().size(), asked);

    // A colour chosen in the dialog that is listed selects the listed entry.
    ui.expectColor(0x00FF00);
    EXPECT_TRUE(picker_.ChooseCustomColor());
    EXPECT_EQ(picker_.GetCurSel(), 4);
    EXPECT_EQ(picker_.EntryAt(17)->color, 0x204060u);
    EXPECT_EQ(SelChanges(), 2u);
}

TEST_F(ColorPickerTest, AContextMenuEndingInASeparatorShowsWithoutIt) {
    TrailingSeparatorPicker trailing;
    Attach(trailing, kPickerId + 1);
    struct Case {
        const char* what;
        CColorPicker* picker;
        COLORREF chosen;
    };
    for (const Case& c : {Case{"the picker's own menu", &picker_, 0xABCDEF},
                          Case{"a menu ending in a separator", &trailing, 0x13579B}}) {
        SCOPED_TRACE(c.what);
        c.picker->FillColors();
        c.picker->SelectColor(0x000000);
        ui.reset();
        ui.expectMenuChoice(ID_COLOR_CUSTOM);
        ui.expectColor(c.chosen);
        ::SendMessage(c.picker->m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        testing::pump();
        ui.verifyAllUsed();
        ASSERT_FALSE(ui.questions().empty());
        const auto& menu = std::get<ui::MenuRequest>(ui.questions().front().request);
        ASSERT_EQ(menu.items.size(), 3u);
        EXPECT_EQ(menu.items[0].id, ID_COLOR_WHATS_THIS);
        EXPECT_EQ(menu.items[0].text, "What's This?");
        EXPECT_EQ(menu.items[2].id, ID_COLOR_CUSTOM);
        EXPECT_EQ(menu.items[2].text, "Custom Color...");
        EXPECT_EQ(c.picker->GetColor(), c.chosen) << "Custom Color... runs the colour dialog";
    }
}

TEST_F(ColorPickerTest, EmptiedOrGivenANewWindowItFillsAgain) {
    picker_.FillColors();
    picker_.SelectColor(0x123456);
    picker_.ResetContent();
    EXPECT_EQ(picker_.GetCount(), 0);
    EXPECT_FALSE(picker_.IsFilled());
    EXPECT_EQ(picker_.GetColor(), kNoColor);
    picker_.FillColors();
    EXPECT_EQ(picker_.GetCount(), 18);
    EXPECT_EQ(picker_.EntryAt(17)->color, kNoColor) << "the custom colour went with the old entries";

    ::DestroyWindow(picker_.m_hWnd);
    EXPECT_EQ(picker_.m_hWnd, nullptr);
    EXPECT_FALSE(picker_.IsFilled());
    Attach(picker_);
    picker_.FillColors();
    EXPECT_EQ(picker_.GetCount(), 18);
}

TEST_F(ColorPickerTest, DrawsASwatchOfTheEntrysColourBesideItsName) {
    picker_.FillColors();
    const int height = picker_.GetSwatchWidth();
    ASSERT_GE(height, 8);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF;
    struct Case {
        int index;
        UINT state;
        COLORREF inside; // the swatch's middle
        COLORREF back;   // beyond the name
        COLORREF outline;
    };
    constexpr COLORREF kSurface = RGB(1, 2, 3);
    // Index -1: the empty selection field, whose item data is -1; nothing of an entry is drawn.
    for (const Case& c : {Case{3, 0, 0x0000FF, window, 0}, Case{13, ODS_SELECTED, 0x800000, highlight, 0},
                          Case{0, 0, window, window, 0}, Case{0, ODS_SELECTED, highlight, highlight, 0},
                          Case{-1, 0, kSurface, kSurface, kSurface}}) {
        // A surface of another colour shows what the item left undrawn.
        QImage image(200, height, QImage::Format_RGB32);
        image.fill(QColor(GetRValue(kSurface), GetGValue(kSurface), GetBValue(kSurface)));
        QPainter painter(&image);
        const HDC dc = win::CreatePainterDC(&painter);
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = kPickerId;
        draw.itemID = static_cast<UINT>(c.index);
        draw.itemState = c.state;
        draw.hwndItem = picker_.m_hWnd;
        draw.hDC = dc;
        draw.rcItem = RECT{0, 0, 200, height};
        draw.itemData =
            c.index < 0 ? static_cast<ULONG_PTR>(-1) : reinterpret_cast<ULONG_PTR>(picker_.EntryAt(c.index));
        picker_.DrawItem(&draw);
        win::ReleasePainterDC(dc);
        painter.end();
        const auto colorAt = [&image](int x, int y) {
            const QRgb pixel = image.pixel(x, y);
            return static_cast<COLORREF>(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        };
        EXPECT_EQ(colorAt((2 + height) / 2, height / 2), c.inside) << c.index;
        EXPECT_EQ(colorAt(198, height / 2), c.back) << c.index;
        EXPECT_EQ(colorAt(2, height / 2), c.outline) << c.index << ": the swatch's outline";
    }
}

} // namespace
