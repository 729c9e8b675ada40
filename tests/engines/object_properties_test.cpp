// The object property dialogs, run by the scripted provider on a page engine that keeps
// attributes: line, fill, and size and position of the page's selected object.
#include "attribute_page_engine.h"
#include "dialog_controls.h"

#include "engines/objprops/objprops_api.h"
#include "engines/objprops/objprops_dialog_ids.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engines_test::AttributePageEngine;
using engines_test::Press;
using engines_test::SetText;
using engines_test::TextOf;

// Opens property pages through the module's exported entry, works their controls from a handler,
// and checks what reached the engine's maps. Those maps are keyed by object and attribute code: a
// test seeds them before Run, the dialog shows the seeded values, and OK writes the edited ones
// back. Run blocks until the dialog closes, so handlers, and the answers to any question a button
// raises, are queued beforehand.
constexpr pagewin::Handle kPage = 7;
constexpr pagewin::Handle kBox = 70;

class ObjectProperties : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        engine = std::make_unique<AttributePageEngine>(kPage);
        // The kind decides which page kDefaultPage opens; the arrow test changes it to Line.
        engine->kinds[kBox] = static_cast<int>(pagewin::Kind::Fill);
        // The record names only the page; the object to edit is found through the page's
        // selection, so without this entry there is nothing to edit.
        engine->numbers[{kPage, pagewin::kPageSelection}] = kBox;
        run = objprops::Entry<objprops::Ordinal::RunObjectProperties>();
        ASSERT_NE(run, nullptr);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the engine was made inside the session and goes
        // before it.
        engine.reset();
        testing::Session::TearDown();
    }
    BOOL Run(int page) { return run(&record, nullptr, engine->PageWindow(), page); }

    std::unique_ptr<AttributePageEngine> engine;
    objprops::RunObjectPropertiesFn* run = nullptr;
    // The first field is the structure's size, which the entry checks; a record with another size
    // is refused.
    objprops::PageObjectRecord record{sizeof(objprops::PageObjectRecord), kPage, kPage};
};

TEST_F(ObjectProperties, PagesAvailable) {
    auto available = objprops::Entry<objprops::Ordinal::IsPageAvailable>();
    ASSERT_NE(available, nullptr);
    for (int page : {0, 1, 2, 8})
        EXPECT_TRUE(available(page)) << page;
    for (int page : {3, 4, 9, -1})
        EXPECT_FALSE(available(page)) << page;
}

TEST_F(ObjectProperties, TheLinePageEditsTypeWidthAndColour) {
    engine->numbers[{kBox, pagewin::kLineType}] = static_cast<LPARAM>(pagewin::LineType::Solid);
    engine->numbers[{kBox, pagewin::kLineWidth}] = 10;
    ui.expectDialog(objprops::kLineDialog, [this](HWND dialog) {
        // Index 1 in the combo is Solid, and index 3, chosen below, is stored as Dot.
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, objprops::kLineTypeCombo), CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(TextOf(dialog, objprops::kLineWidthEdit), "10");
        SendMessage(GetDlgItem(dialog, objprops::kLineTypeCombo), CB_SETCURSEL, 3, 0);
        SetText(dialog, objprops::kLineWidthEdit, "25");
        // Queued before the press, because the colour question is asked and answered while Press
        // is still running.
        ui.expectColor(RGB(0, 0, 255));
        Press(dialog, objprops::kLineColourButton);
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(Run(objprops::kLinePage));
    // The extra parentheses are needed: the comma inside the braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ((engine->numbers[{kBox, pagewin::kLineType}]), static_cast<LPARAM>(pagewin::LineType::Dot));
    EXPECT_EQ((engine->numbers[{kBox, pagewin::kLineWidth}]), 25);
    EXPECT_EQ((engine->numbers[{kBox, pagewin::kLineColour}]), static_cast<LPARAM>(RGB(0, 0, 255)));
}

TEST_F(ObjectProperties, TheLinePageShowsAndSetsArrowHeadsAtEitherEnd) {
    constexpr auto kPlain = static_cast<LPARAM>(pagewin::LineEnd::Plain);
    constexpr auto kArrow = static_cast<LPARAM>(pagewin::LineEnd::Arrow);
    // One run of the dialog: the ends stored beforehand, which check boxes are flipped, and the
    // ends expected afterwards.
    struct Case {
        LPARAM start, end; // stored before
        bool toggleStart, toggleEnd;
        LPARAM newStart, newEnd;
    };
    const Case cases[] = {
        {kPlain, kPlain, false, true, kPlain, kArrow}, // Draw Line, then an arrow at the end
        {kPlain, kArrow, true, true, kArrow, kPlain},  // the arrow moves to the start
        {kArrow, kArrow, false, false, kArrow, kArrow},
    };
    for (const Case& c : cases) {
        // The engine is kept between cases, so each one stores its own starting state over what
        // the last one left.
        engine->kinds[kBox] = static_cast<int>(pagewin::Kind::Line);
        engine->numbers[{kBox, pagewin::kLineType}] = static_cast<LPARAM>(pagewin::LineType::Solid);
        engine->numbers[{kBox, pagewin::kLineStart}] = c.start;
        engine->numbers[{kBox, pagewin::kLineEnd}] = c.end;
        ui.expectDialog(objprops::kLineDialog, [&c](HWND dialog) {
            const auto toggle = [dialog](int id, LPARAM was, bool flip) {
                const HWND box = GetDlgItem(dialog, id);
                // The box must first show the stored end, checked for an arrow. In the second case
                // start is plain and end an arrow; flipping both leaves an arrow at the start and
                // a plain end.
                EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), was == kArrow ? BST_CHECKED : BST_UNCHECKED);
                if (flip)
                    SendMessage(box, BM_SETCHECK, was == kArrow ? BST_UNCHECKED : BST_CHECKED, 0);
            };
            toggle(objprops::kLineStartArrowCheck, c.start, c.toggleStart);
            toggle(objprops::kLineEndArrowCheck, c.end, c.toggleEnd);
            Press(dialog, IDOK);
        });
        EXPECT_TRUE(Run(objprops::kLinePage));
        EXPECT_EQ((engine->numbers[{kBox, pagewin::kLineStart}]), c.newStart);
        EXPECT_EQ((engine->numbers[{kBox, pagewin::kLineEnd}]), c.newEnd);
    }
}

TEST_F(ObjectProperties, TheDefaultPageOfAFillObjectIsTheFillPage) {
    ui.expectDialog(objprops::kFillDialog, [](HWND dialog) {
        // Index 2 in the pattern combo is stored as Solid.
        SendMessage(GetDlgItem(dialog, objprops::kFillPatternCombo), CB_SETCURSEL, 2, 0);
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(Run(objprops::kDefaultPage));
    EXPECT_EQ((engine->numbers[{kBox, pagewin::kFillPattern}]),
              static_cast<LPARAM>(pagewin::FillPattern::Solid));
}

TEST_F(ObjectProperties, SizeAndPositionChecksTheEdges) {
    // Given as left, top, right, bottom, with y growing upwards, so the top is the larger number.
    engine->rectangles[{kBox, pagewin::kRectangle}] = {-1000, 500, 1000, -500};
    ui.expectDialog(objprops::kSizeDialog, [this](HWND dialog) {
        EXPECT_EQ(TextOf(dialog, objprops::kLeftEdit), "-1000");
        EXPECT_EQ(TextOf(dialog, objprops::kTopEdit), "500");
        // -2000 lies to the left of the left edge at -1000, so OK is answered with a message.
        SetText(dialog, objprops::kRightEdit, "-2000");
        ui.expectMessageBox(testing::HasSubstr("right edge"), IDOK);
        Press(dialog, IDOK);
        // A refused OK leaves the dialog open, so the value can be corrected and OK pressed again.
        ASSERT_TRUE(IsWindow(dialog));
        SetText(dialog, objprops::kRightEdit, "2000");
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(Run(objprops::kSizePage));
    const pagewin::Rectangle place = engine->rectangles[{kBox, pagewin::kRectangle}];
    EXPECT_EQ(place.left, -1000);
    EXPECT_EQ(place.top, 500);
    EXPECT_EQ(place.right, 2000);
    EXPECT_EQ(place.bottom, -500);
    // One write for the whole rectangle, and none from the refused attempt.
    EXPECT_EQ(engine->writes, 1);
}

TEST_F(ObjectProperties, NothingToEditOrABadRecordShowsNothing) {
    // No dialog is expected until the cancel at the end, so each call before it must fail without
    // opening one.
    engine->numbers.erase({kPage, pagewin::kPageSelection});
    EXPECT_FALSE(Run(objprops::kLinePage));
    engine->numbers[{kPage, pagewin::kPageSelection}] = kBox;
    record.size = 4;
    EXPECT_FALSE(Run(objprops::kLinePage));
    record.size = sizeof record;
    // A page number that has no dialog.
    EXPECT_FALSE(Run(5));
    EXPECT_FALSE(run(nullptr, nullptr, engine->PageWindow(), objprops::kLinePage));
    ui.expectCancel(testing::QuestionKind::Dialog);
    EXPECT_FALSE(Run(objprops::kFillPage));
    // Neither the refusals nor the cancelled fill dialog may have written anything.
    EXPECT_EQ(engine->writes, 0);
}

} // namespace
