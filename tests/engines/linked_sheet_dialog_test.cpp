// The worksheet engine's linked-worksheet dialog: it lists the sheets the engine holds under
// their full titles, answers 1 with the chosen sheet's handle at byte 12 of the result area,
// and 0 for a cancel or a request that is not one.

#include "engines/sheetgrid/linked_sheet_dialog.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using sheetgrid::Ordinal;

namespace {

// Drives the linked-worksheet entry through the engine's ordinals, with a handler acting as the
// user. The fixture makes two sheets, titles only the second, and points a request at its own name
// buffer and result. A handler is registered with ui.expectDialog before Run, because it does its
// work while Run is still inside the dialog. What it sees is copied into locals and compared after
// Run returns.
std::vector<std::string> ListedTexts(HWND dialog) {
    std::vector<std::string> texts;
    const HWND list = GetDlgItem(dialog, sheetgrid::kLinkedSheetList);
    const auto count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the terminator but LB_GETTEXT writes it; that zero lands on the
        // string's own terminator, so no extra byte is needed.
        std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)), '\0');
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        texts.push_back(text);
    }
    return texts;
}

class LinkedSheetDialog : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        for (WORD& sheet : sheets) {
            sheet = sheetgrid::Entry<Ordinal::NewSheet>()(0, 0, 0, 0xC0);
            ASSERT_NE(sheet, 0);
        }
        // The first sheet stays untitled, so the list shows both forms: "Worksheet N" and the
        // title followed by the number in brackets.
        ASSERT_EQ(sheetgrid::Entry<Ordinal::SetSheetTitle>()(sheets[1], "/data/Run.ONB-Data 2"), 0);
        request.flags = sheetgrid::kLinkedSheetFlags;
        request.programName = name;
        request.result = &result;
    }
    void TearDown() override {
        for (WORD sheet : sheets)
            sheetgrid::Entry<Ordinal::ReleaseSheet>()(sheet, nullptr);
        Session::TearDown();
    }
    int Run() { return sheetgrid::Entry<Ordinal::LinkedSheetDialog>()(nullptr, nullptr, 0, 0, 0, &request); }
    // Read from raw bytes rather than through a field, so that moving the handle within the result
    // structure fails the test.
    WORD SheetAtOffset12() const {
        WORD sheet = 0;
        std::memcpy(&sheet, reinterpret_cast<const BYTE*>(&result) + 12, sizeof(sheet));
        return sheet;
    }

    WORD sheets[2] = {};
    char name[sheetgrid::kLinkedSheetNameBuffer] = "Ambrell";
    sheetgrid::LinkedSheetResult result{};
    sheetgrid::LinkedSheetRequest request;
};

TEST_F(LinkedSheetDialog, TheChosenSheetComesBackAtByteTwelve) {
    std::vector<std::string> listed;
    std::string caption;
    ui.expectDialog(sheetgrid::kLinkedSheetDialog, [&](HWND dialog) {
        listed = ListedTexts(dialog);
        char text[64] = {};
        GetWindowText(dialog, text, sizeof(text));
        caption = text;
        // Rows follow the order of creation, so row 1 is sheets[1].
        SendDlgItemMessage(dialog, sheetgrid::kLinkedSheetList, LB_SETCURSEL, 1, 0);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(SheetAtOffset12(), sheets[1]);
    EXPECT_EQ(caption, "Ambrell Worksheets");
    EXPECT_EQ(listed, (std::vector<std::string>{"Worksheet " + std::to_string(sheets[0]),
                                                "/data/Run.ONB-Data 2 (" + std::to_string(sheets[1]) + ")"}));
}

TEST_F(LinkedSheetDialog, ACancelOrABadRequestGivesNothing) {
    ui.expectDialog(sheetgrid::kLinkedSheetDialog,
                    [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(SheetAtOffset12(), 0);

    // Requests that are not the dialog's open no dialog at all.
    request.size = 52;
    // The one expected dialog was used up above, so the calls from here on must return before
    // opening any.
    EXPECT_EQ(Run(), 0);
    request.size = sizeof(request);
    request.result = nullptr;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(sheetgrid::Entry<Ordinal::LinkedSheetDialog>()(nullptr, nullptr, 0, 0, 0, nullptr), 0);
}

TEST_F(LinkedSheetDialog, ASheetReleasedWhileTheDialogWasOpenIsNotChosen) {
    ui.expectDialog(sheetgrid::kLinkedSheetDialog, [&](HWND dialog) {
        SendDlgItemMessage(dialog, sheetgrid::kLinkedSheetList, LB_SETCURSEL, 0, 0);
        // Released after its row is selected and before OK, so the row still stands for a handle
        // that is no longer valid.
        sheetgrid::Entry<Ordinal::ReleaseSheet>()(sheets[0], nullptr);
        // Keeps TearDown from releasing the same handle a second time.
        sheets[0] = 0;
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(SheetAtOffset12(), 0);
}

} // namespace
