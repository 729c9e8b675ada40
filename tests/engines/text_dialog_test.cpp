// The Text Properties dialog, run by the scripted provider on a page engine that keeps
// attributes: it shows the selected text object, writes the text and its attributes, and
// changes nothing when cancelled or refused.
#include "attribute_page_engine.h"
#include "dialog_controls.h"

#include "engines/textdlg/textdlg_api.h"
#include "engines/textdlg/textdlg_dialog_ids.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engines_test::AttributePageEngine;
using engines_test::Checked;
using engines_test::Press;
using engines_test::SetCheck;
using engines_test::SetText;
using engines_test::TextOf;

// Runs the text dialog through two entries, one for a selected text object and one for a selected
// axis, against an engine that stores attributes in maps. Each test first queues a script for the
// dialog, then calls an entry, which runs that script before it returns. The stored attributes are
// checked afterwards. The handles are arbitrary but distinct, so a write to the wrong object
// shows.
constexpr pagewin::Handle kPage = 7;
constexpr pagewin::Handle kText = 80;
constexpr pagewin::Handle kAxis = 60;
constexpr pagewin::Handle kAxisText = 62;

// Fixture with a page holding a free text and an axis that owns a second text. Both texts start
// out alike, with the free one selected, so a test can tell which of them an entry changed.
class TextDialog : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        engine = std::make_unique<AttributePageEngine>(kPage);
        for (pagewin::Handle text : {kText, kAxisText}) {
            engine->kinds[text] = static_cast<int>(pagewin::Kind::Text);
            engine->texts[{text, pagewin::kTextFace}] = "Liberation Sans";
            engine->texts[{text, pagewin::kTextString}] = "Growth";
            engine->numbers[{text, pagewin::kTextSize}] = pagewin::kTextSize12;
            engine->numbers[{text, pagewin::kTextWeight}] = pagewin::kWeightNormal;
        }
        engine->kinds[kAxis] = static_cast<int>(pagewin::Kind::Axis);
        // The axis leads to its text only through this attribute, which the axis entry has to
        // follow.
        engine->numbers[{kAxis, pagewin::kAxisTextObject}] = kAxisText;
        engine->numbers[{kPage, pagewin::kPageSelection}] = kText;
        edit = textdlg::Entry<textdlg::Ordinal::EditTextProperties>();
        editAxis = textdlg::Entry<textdlg::Ordinal::EditAxisTextProperties>();
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(editAxis, nullptr);
    }
    void TearDown() override {
        // Taken down before the session, the reverse of the order in SetUp.
        engine.reset();
        testing::Session::TearDown();
    }

    std::unique_ptr<AttributePageEngine> engine;
    textdlg::EditTextPropertiesFn* edit = nullptr;
    textdlg::EditAxisTextPropertiesFn* editAxis = nullptr;
};

TEST_F(TextDialog, ShowsAndWritesTheSelectedText) {
    // Only queued here. The script runs inside the call to edit further down, so the expectations
    // after that call see the finished writes.
    ui.expectDialog(textdlg::kTextDialog, [this](HWND dialog) {
        EXPECT_EQ(TextOf(dialog, textdlg::kTextEdit), "Growth");
        EXPECT_EQ(TextOf(dialog, textdlg::kFaceEdit), "Liberation Sans");
        EXPECT_EQ(TextOf(dialog, textdlg::kSizeEdit), "11.952"); // 166 thousandths of an inch
        EXPECT_FALSE(Checked(dialog, textdlg::kBoldCheck));
        EXPECT_TRUE(Checked(dialog, textdlg::kAlignLeftRadio));
        SetText(dialog, textdlg::kTextEdit, "Growth rate");
        SetText(dialog, textdlg::kFaceEdit, "DejaVu Serif");
        SetText(dialog, textdlg::kSizeEdit, "14");
        SetCheck(dialog, textdlg::kBoldCheck, true);
        // The old radio button is cleared by hand so that just one alignment is checked when OK is
        // pressed.
        SetCheck(dialog, textdlg::kAlignLeftRadio, false);
        SetCheck(dialog, textdlg::kAlignRightRadio, true);
        SetText(dialog, textdlg::kRotationEdit, "90");
        // Has to be queued before the button is pressed, since the press is what opens the colour
        // choice.
        ui.expectColor(RGB(0, 128, 0));
        Press(dialog, textdlg::kColourButton);
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(edit(engine->PageWindow()));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((engine->texts[{kText, pagewin::kTextString}]), "Growth rate");
    EXPECT_EQ((engine->texts[{kText, pagewin::kTextFace}]), "DejaVu Serif");
    // The 14 points typed come to 14 * 1000 / 72 = 194.4, stored as 194.
    EXPECT_EQ((engine->numbers[{kText, pagewin::kTextSize}]), 194);
    EXPECT_EQ((engine->numbers[{kText, pagewin::kTextWeight}]), pagewin::kWeightBold);
    EXPECT_EQ((engine->numbers[{kText, pagewin::kTextAlignment}]), pagewin::kAlignRight);
    // Typed in degrees, stored in tenths: 90 becomes 900.
    EXPECT_EQ((engine->numbers[{kText, pagewin::kTextRotation}]), 900);
    EXPECT_EQ((engine->numbers[{kText, pagewin::kTextColour}]), static_cast<LPARAM>(RGB(0, 128, 0)));
}

TEST_F(TextDialog, BadValuesAreRefusedWithAMessage) {
    const struct {
        int control;
        const char* value;
        const char* message;
    } cases[] = {
        {textdlg::kSizeEdit, "0", "size"},
        {textdlg::kSizeEdit, "2000", "size"},
        {textdlg::kRotationEdit, "360", "rotation"},
        {textdlg::kFaceEdit, "", "font name"},
        {textdlg::kFaceEdit, "A face name far longer than thirty-one bytes", "font name"},
    };
    for (const auto& c : cases) {
        ui.expectDialog(textdlg::kTextDialog, [this, &c](HWND dialog) {
            SetText(dialog, c.control, c.value);
            // The message must be expected before OK is pressed. OK then leaves the dialog open
            // for correction, so the script has to cancel it to let edit return.
            ui.expectMessageBox(testing::HasSubstr(c.message), IDOK);
            Press(dialog, IDOK);
            EXPECT_TRUE(IsWindow(dialog)) << c.value;
            Press(dialog, IDCANCEL);
        });
        EXPECT_FALSE(edit(engine->PageWindow())) << c.value;
    }
    // One engine serves all the cases, so a single write in any of them would show here.
    EXPECT_EQ(engine->writes, 0);
}

TEST_F(TextDialog, ARefusedAttributePutsTheTextBack) {
    // The script changes only the string, yet the refused rotation still makes edit fail, so OK
    // writes the attributes that were left alone too. The string must then end as "Growth" again.
    engine->refused.insert({kText, pagewin::kTextRotation});
    ui.expectDialog(textdlg::kTextDialog, [](HWND dialog) {
        SetText(dialog, textdlg::kTextEdit, "Changed");
        Press(dialog, IDOK);
    });
    EXPECT_FALSE(edit(engine->PageWindow()));
    EXPECT_EQ((engine->texts[{kText, pagewin::kTextString}]), "Growth");
    EXPECT_EQ((engine->texts[{kText, pagewin::kTextFace}]), "Liberation Sans");
}

TEST_F(TextDialog, TheAxisEntryEditsTheSelectedAxissText) {
    engine->numbers[{kPage, pagewin::kPageSelection}] = kAxis;
    // No dialog is queued for this call: the entry must turn the axis down before opening one.
    EXPECT_FALSE(edit(engine->PageWindow())); // an axis is no text
    ui.expectDialog(textdlg::kTextDialog, [](HWND dialog) {
        SetText(dialog, textdlg::kTextEdit, "Days");
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(editAxis(engine->PageWindow()));
    EXPECT_EQ((engine->texts[{kAxisText, pagewin::kTextString}]), "Days");
    // The free text, no longer selected, keeps its string.
    EXPECT_EQ((engine->texts[{kText, pagewin::kTextString}]), "Growth");

    // With no selection on the page, or no page window at all, the entries return false without a
    // dialog.
    engine->numbers.erase({kPage, pagewin::kPageSelection});
    EXPECT_FALSE(editAxis(engine->PageWindow()));
    EXPECT_FALSE(edit(nullptr));
}

} // namespace
