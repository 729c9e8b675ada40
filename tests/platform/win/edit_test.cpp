// The "EDIT" class: its messages and notifications.
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;

// A child window passes its id in the menu parameter of CreateWindowEx and sends it back in the
// low word of WM_COMMAND's wParam.
constexpr int kEditId = 1025;

// Each test runs with one edit at a time inside a parent that records its messages. The tests
// create the edit through Make() and then read its state through the helpers, which all work on
// edit_.
class Edit : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        parent_ = std::make_unique<RecordingWnd>(Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    }
    void TearDown() override {
        // The edit goes before its parent, and both before the session they live in. A test that
        // destroys the edit itself has to call Make() again, so that edit_ names a live window
        // here.
        if (edit_)
            DestroyWindow(edit_);
        parent_.reset();
        testing::Session::TearDown();
    }
    HWND Make(DWORD style, const char* text = "") {
        edit_ = CreateWindowEx(0, "Edit", text, WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 100,
                               parent_->hwnd(), HandleFromNumber<HMENU>(kEditId), nullptr, nullptr);
        // Messages that arrive while the window is made are dropped, so the log a test reads
        // starts with its own actions.
        parent_->clear();
        return edit_;
    }
    // The notification codes the parent got from the edit.
    std::vector<WORD> Notifications() const {
        // The sender is matched by id and by handle, which WM_COMMAND carries in lParam. The high
        // word of wParam is the notification code, and the codes keep the order of arrival.
        std::vector<WORD> codes;
        for (const LoggedMessage& entry : parent_->log())
            if (entry.message == WM_COMMAND && LOWORD(entry.wParam) == kEditId &&
                entry.lParam == reinterpret_cast<LPARAM>(edit_))
                codes.push_back(HIWORD(entry.wParam));
        return codes;
    }
    std::string Text() const {
        const int length = GetWindowTextLength(edit_);
        // GetWindowText counts the terminating null in the size it is given, so the buffer is one
        // byte longer than the text. The final resize cuts it to the number of bytes actually
        // copied.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowText(edit_, text.data(), length + 1)));
        return text;
    }
    std::pair<DWORD, DWORD> Selection() const {
        // EM_GETSEL answers twice: through the two pointers and packed into the result's low and
        // high words. Starting from 99 shows whether the pointers were written, and the checks
        // hold both answers together. The words have 16 bits, so this suits short texts only.
        DWORD start = 99, end = 99;
        const LRESULT packed =
            SendMessage(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(LOWORD(packed), start);
        EXPECT_EQ(HIWORD(packed), end);
        return {start, end};
    }
    HWND edit_ = nullptr;
    std::unique_ptr<RecordingWnd> parent_;
};

TEST_F(Edit, ClassIsFoundCaseBlindAndMadeOverTheRightWidget) {
    Make(0, "one");
    // A single-line edit is made over a QLineEdit and ES_MULTILINE over a QPlainTextEdit. Later
    // tests rely on this when they cast the widget without a check.
    EXPECT_NE(dynamic_cast<QLineEdit*>(win::WindowWidget(edit_)), nullptr);
    EXPECT_EQ(Text(), "one");
    DestroyWindow(edit_);
    Make(ES_MULTILINE, "two");
    EXPECT_NE(dynamic_cast<QPlainTextEdit*>(win::WindowWidget(edit_)), nullptr);
    EXPECT_EQ(Text(), "two");
    EXPECT_TRUE(Notifications().empty()) << "creation notifies nobody";
}

TEST_F(Edit, SetTextNotifiesChangeAndReplacingTheSelectionDoesNot) {
    Make(0);
    SetWindowText(edit_, "abcdef");
    EXPECT_EQ(Notifications(), std::vector<WORD>{EN_CHANGE});
    // Positions lie between characters, so 2 to 4 selects "cd". Replacing it by three characters
    // puts the caret at 2 + 3 = 5.
    SendMessage(edit_, EM_SETSEL, 2, 4);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{2, 4}));
    SendMessage(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XYZ"));
    EXPECT_EQ(Text(), "abXYZef");
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{5, 5})) << "the caret follows the inserted text";
    // The log was not cleared, so the one EN_CHANGE is still that of SetWindowText; the
    // replacement added none.
    EXPECT_EQ(Notifications(), std::vector<WORD>{EN_CHANGE});

    // An end of -1 means the end of the text, here all 7 characters of "abXYZef".
    SendMessage(edit_, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 7}));
    SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Selection().first, Selection().second) << "start -1 removes the selection";
}

// Appending to a log: select the end, replace the selection; lines end in "\r\n" as the
// window text has them, and positions count the bytes of that text.
TEST_F(Edit, MultiLineTextKeepsWindowsLineEndsAndBytePositions) {
    Make(ES_MULTILINE | ES_READONLY | WS_VSCROLL);
    const char* lines[] = {"first line\r\n", "größer\r\n"};
    for (const char* line : lines) {
        // The length is asked for again each time because the text has grown: 0 for the first
        // line, 12 for the second. An equal start and end select nothing, so the replacement is a
        // plain insertion.
        const int end = GetWindowTextLength(edit_);
        SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(end), end);
        SendMessage(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
    }
    EXPECT_EQ(Text(), "first line\r\ngrößer\r\n");
    // The first line has 10 + 2 bytes; the second has 8, as ö and ß take two bytes each in UTF-8,
    // plus its line end: 12 + 8 + 2 = 22.
    EXPECT_EQ(GetWindowTextLength(edit_), 22);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(win::WindowWidget(edit_))->toPlainText(),
              QStringLiteral("first line\ngrößer\n"));
    // "gr" starts at byte 12; the selection "öß" is four bytes.
    SendMessage(edit_, EM_SETSEL, 14, 18);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{14, 18}));
    // The widget counts characters and has one for a line end, so bytes 14 to 18 are its positions
    // 13 to 15. The edit has to translate between the two both ways.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(win::WindowWidget(edit_))->textCursor().selectedText(),
              QStringLiteral("öß"));
    EXPECT_TRUE(Notifications().empty()) << "a read-only log changed by code notifies nobody";
}

TEST_F(Edit, TabStopsAreInDialogUnits) {
    Make(ES_MULTILINE);
    // Four horizontal dialog units are one average character width. The expected 36 pixels for 24
    // units mean a width of 6, or 1.5 pixels a unit.
    const int stops[] = {24};
    EXPECT_TRUE(SendMessage(edit_, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
    auto* widget = static_cast<QPlainTextEdit*>(win::WindowWidget(edit_));
    EXPECT_DOUBLE_EQ(widget->document()->defaultTextOption().tabStopDistance(), 36.0);
    // A single stop is a distance that repeats, whereas several are positions in a list of their
    // own: 50 units are 75 pixels.
    const int several[] = {10, 50};
    SendMessage(edit_, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(several));
    const QList<QTextOption::Tab> tabs = widget->document()->defaultTextOption().tabs();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[1].position, 75.0);
    // A count of zero brings back the default stops, 32 units apart: 32 * 1.5 = 48 pixels.
    SendMessage(edit_, EM_SETTABSTOPS, 0, 0);
    EXPECT_DOUBLE_EQ(widget->document()->defaultTextOption().tabStopDistance(), 48.0) << "32 dialog units";
    DestroyWindow(edit_);
    Make(0);
    EXPECT_FALSE(SendMessage(edit_, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)))
        << "a single-line edit has no tab stops";
}

// Copying a log: select all when nothing is selected, scroll to the caret, copy.
TEST_F(Edit, CopyCutAndPasteUseTheSystemClipboard) {
    Make(ES_MULTILINE, "alpha\r\nbeta");
    SendMessage(edit_, EM_SETSEL, 0, -1);
    EXPECT_TRUE(SendMessage(edit_, EM_SCROLLCARET, 0, 0));
    SendMessage(edit_, WM_COPY, 0, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha\nbeta"));
    ASSERT_TRUE(OpenClipboard(parent_->hwnd()));
    // The handle still belongs to the clipboard, so it is locked and unlocked but not freed, and
    // it is used only while the clipboard is open.
    auto memory = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
    ASSERT_NE(memory, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(memory)), "alpha\nbeta");
    GlobalUnlock(memory);
    CloseClipboard();

    DestroyWindow(edit_);
    Make(0, "12345");
    // Selects "23". After the cut the text is "145", so 3, 3 puts the caret at its end and the
    // paste appends there.
    SendMessage(edit_, EM_SETSEL, 1, 3);
    SendMessage(edit_, WM_CUT, 0, 0);
    EXPECT_EQ(Text(), "145");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("23"));
    SendMessage(edit_, EM_SETSEL, 3, 3);
    SendMessage(edit_, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "14523");
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_CHANGE, EN_CHANGE})) << "cut and paste are edits";
}

TEST_F(Edit, TypedTextNotifiesAndStopsAtTheLimit) {
    Make(0);
    SendMessage(edit_, EM_LIMITTEXT, 3, 0);
    SetFocus(edit_);
    // Taking the focus notifies the parent as well, so the log is cleared after SetFocus and only
    // the typing is counted.
    parent_->clear();
    // Virtual key codes of letters equal the upper-case characters; with no Shift held they type
    // lower case. Each key goes down and up again.
    for (int vk : {'A', 'B', 'C', 'D'}) {
        testing::key(edit_, vk, true);
        testing::key(edit_, vk, false);
    }
    EXPECT_EQ(Text(), "abc");
    // Three notifications for four keys: the one refused at the limit changes nothing and so
    // reports nothing.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));
    DestroyWindow(edit_);

    Make(ES_MULTILINE);
    // QPlainTextEdit has no maximum length of its own, unlike QLineEdit, so the limit is tested
    // again for the multi-line edit.
    SendMessage(edit_, EM_LIMITTEXT, 2, 0);
    SetFocus(edit_);
    for (int vk : {'X', 'Y', 'Z'}) {
        testing::key(edit_, vk, true);
        testing::key(edit_, vk, false);
    }
    EXPECT_EQ(Text(), "xy");
}

TEST_F(Edit, ReadOnlyEditTakesNoTypingButCodeStillWrites) {
    Make(0);
    EXPECT_TRUE(SendMessage(edit_, EM_SETREADONLY, TRUE, 0));
    // The message also changes the style bit, so code that asks the window for its style sees the
    // new state.
    EXPECT_TRUE(GetWindowLongPtr(edit_, GWL_STYLE) & ES_READONLY);
    SetFocus(edit_);
    testing::key(edit_, 'Q', true);
    testing::key(edit_, 'Q', false);
    EXPECT_EQ(Text(), "");
    SendMessage(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("log"));
    EXPECT_EQ(Text(), "log");
}

TEST_F(Edit, TextBufferIsNeverOverrun) {
    Make(ES_MULTILINE, "ab\r\ncd");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // A size of 4 leaves room for three characters and the null, and the result leaves the null
    // out. The cut falls inside the line end, between "\r" and "\n".
    EXPECT_EQ(GetWindowText(edit_, buffer, 4), 3);
    EXPECT_STREQ(buffer, "ab\r");
    // The first byte past the stated size keeps its filler, although the array itself is longer.
    EXPECT_EQ(buffer[4], '#');
}

} // namespace
