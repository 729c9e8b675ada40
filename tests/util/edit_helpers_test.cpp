// Helpers for log edit controls.
#include "util/edit_helpers.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/winapi.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing::RecordingWnd;
using Options = RecordingWnd::Options;

// Runs the edit helpers against two kinds of window: a real multiline EDIT control, whose text,
// selection and clipboard result are read back, and a RecordingWnd, which shows the exact messages
// and arguments the helpers send. The fixture owns the parent window and the control of the
// running test. A test that reads edit_ or calls Text must call MakeEdit first, while tests that
// work on a receiver leave edit_ null.
class EditHelpers : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        parent_ = std::make_unique<RecordingWnd>(Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    }
    void TearDown() override {
        // The child goes before its parent: destroying the parent first would take the control
        // with it and leave edit_ a dead handle.
        if (edit_) {
            DestroyWindow(edit_);
        }
        parent_.reset();
        testing::Session::TearDown();
    }

    // Keeps the handle in edit_ for Text and TearDown. A second call in one test would overwrite
    // it, and TearDown would then destroy only the later control itself.
    HWND MakeEdit(const char* text) {
        edit_ = CreateWindowEx(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 300, 100,
                               parent_->hwnd(), HandleFromNumber<HMENU>(1001), nullptr, nullptr);
        return edit_;
    }

    // GetWindowTextLength leaves out the terminator, so the buffer gets one byte more, and the
    // final resize to the copied count drops it again. An empty control gives a buffer of one byte
    // and the result "".
    std::string Text() const {
        const int length = GetWindowTextLength(edit_);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowText(edit_, text.data(), length + 1)));
        return text;
    }

    // A window that keeps the texts EM_REPLACESEL hands it, with the undo flag.
    struct Replacements {
        std::vector<std::string> texts;
        std::vector<WPARAM> undoFlags;
    };
    // The handler holds a reference to seen, so the Replacements must outlive the window; the
    // tests declare it first for that reason. Each text is copied while the message is handled,
    // because the pointer in lParam belongs to the sender.
    std::unique_ptr<RecordingWnd> Receiver(Replacements& seen) {
        return std::make_unique<RecordingWnd>(Options().OnMessage(
            [&seen](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                if (message != EM_REPLACESEL) {
                    return std::nullopt;
                }
                seen.texts.emplace_back(reinterpret_cast<const char*>(lParam));
                seen.undoFlags.push_back(wParam);
                return 0;
            }));
    }

    std::unique_ptr<RecordingWnd> parent_;
    HWND edit_ = nullptr;
};

TEST_F(EditHelpers, AppendFormatPutsCarriageReturnsBeforeLineFeeds) {
    Replacements seen;
    auto receiver = Receiver(seen);
    EXPECT_EQ(EditAppendFormat(receiver->hwnd(), "\n%s:\nService\tLibrary\tVersion\n", "Engines"), 0);
    EXPECT_EQ(EditAppendFormat(receiver->hwnd(), "%d%%\r\n%c", 42, 'z'), 0);
    ASSERT_EQ(seen.texts.size(), 2u);
    EXPECT_EQ(seen.texts[0], "\r\nEngines:\r\nService\tLibrary\tVersion\r\n");
    EXPECT_EQ(seen.texts[1], "42%\r\r\nz") << "every line feed gets one, as the format gave it";
    // FALSE in wParam tells an edit control that the replacement cannot be undone.
    EXPECT_EQ(seen.undoFlags, (std::vector<WPARAM>{FALSE, FALSE}));
}

TEST_F(EditHelpers, AppendFormatCutsAtTheBlock) {
    Replacements seen;
    auto receiver = Receiver(seen);
    const std::string x1100(1100, 'x');
    const std::string x1018(1018, 'x');
    const std::string x1022(1022, 'x');
    EditAppendFormat(receiver->hwnd(), "%s", x1100.c_str());
    // Three line feeds at the end: carriage returns while the 1023 bytes have room.
    EditAppendFormat(receiver->hwnd(), "%s\n\n\n", x1018.c_str());
    // A character that would pass the block's end is left out whole.
    EditAppendFormat(receiver->hwnd(), "%s\xC3\xA9", x1022.c_str());
    ASSERT_EQ(seen.texts.size(), 3u);
    EXPECT_EQ(seen.texts[0], std::string(1023, 'x'));
    // 1018 letters and three line feeds make 1021 bytes, which leaves two for carriage returns.
    // The first two line feeds get them and the last one stays bare.
    EXPECT_EQ(seen.texts[1], x1018 + "\r\n\r\n\n");
    // The accented letter takes two bytes, and 1022 + 2 is one more than 1023. Both bytes are
    // dropped, so the text does not end in half a character.
    EXPECT_EQ(seen.texts[2], x1022);
}

TEST_F(EditHelpers, AppendFormatAddsLinesToAnEditControl) {
    MakeEdit("");
    EditAppendFormat(edit_, "Version %d.%02d\n", 4, 2);
    EditAppendFormat(edit_, "%s\n", "r\xC3\xA9sum\xC3\xA9");
    EXPECT_EQ(Text(), "Version 4.02\r\nr\xC3\xA9sum\xC3\xA9\r\n");
}

TEST_F(EditHelpers, SetTabStopsHandsTheArrayOn) {
    auto receiver = std::make_unique<RecordingWnd>();
    const int stops[3] = {40, 90, 150};
    EXPECT_EQ(EditSetTabStops(receiver->hwnd(), stops, 3), 0);
    ASSERT_EQ(receiver->count(EM_SETTABSTOPS), 1u);
    for (const auto& entry : receiver->log()) {
        if (entry.message == EM_SETTABSTOPS) {
            EXPECT_EQ(entry.wParam, 3u);
            // The address is compared, not the contents: the caller's own array must arrive, not a
            // copy.
            EXPECT_EQ(reinterpret_cast<const int*>(entry.lParam), stops);
        }
    }
    MakeEdit("a\tb");
    EXPECT_EQ(EditSetTabStops(edit_, stops, 3), 0);
    EXPECT_EQ(EditSetTabStops(edit_, stops, -1), 0) << "a negative count passes no stops";
}

TEST_F(EditHelpers, CopyTextCopiesTheSelectionOrEverything) {
    MakeEdit("alpha\r\nbeta");
    // The end of a selection is exclusive, so 2 to 4 covers the letters at 2 and 3, "ph".
    SendMessage(edit_, EM_SETSEL, 2, 4);
    EditCopyText(edit_);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ph"));
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 4u);

    // Equal ends mean a caret without a selection, the case in which everything is copied.
    SendMessage(edit_, EM_SETSEL, 3, 3);
    EditCopyText(edit_);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha\nbeta"));
    SendMessage(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // The control counts both bytes of its line break, 5 + 2 + 4 = 11, although the clipboard text
    // above has a single line feed there.
    EXPECT_EQ(end, 11u) << "the whole text is selected";
}

TEST_F(EditHelpers, CopyTextSendsWhatTheControlNeeds) {
    auto receiver = std::make_unique<RecordingWnd>(
        Options().OnMessage([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            return message == WM_COPY ? std::optional<LRESULT>(7) : std::nullopt;
        }));
    // Drops what was recorded during creation, so that the list below holds the helper's messages
    // alone.
    receiver->clear();
    EXPECT_EQ(EditCopyText(receiver->hwnd()), 7) << "WM_COPY's answer";
    // The order matters: WM_COPY takes only what is selected, so the selection has to be set
    // before it.
    EXPECT_EQ(receiver->messages(), (std::vector<UINT>{EM_GETSEL, EM_SETSEL, EM_SCROLLCARET, WM_COPY}));
}

} // namespace
