// The New dialog: its category and type lists, the description of each choice, and the
// chosen indices on OK and Cancel.

#include "dialog_test_util.h"

#include "notebook/new_item_dialog.h"

#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace nbtest;
using ::testing::ElementsAre;

namespace {

// Runs the New dialog modally against a scripted handler. A test fills the name lists, queues the
// handler with ui.expectDialog and then calls DoModal, so the handler has to be queued first.
// Inside the handler the test picks lines, reads the controls back and ends the dialog with OK or
// Cancel. The choice is read from m_nCategory and m_nType once DoModal has returned. The blank
// descriptions are checked without a window, by asking DescriptionOf directly.
class NewItemDialog : public testing::Session {
protected:
    // The lists as a notebook fills them; the regression category has no type list.
    void Fill(CNewItemDialog& dialog) {
        dialog.m_categoryNames = {"Notebook",   "Section", "Worksheet",
                                  "Graph Page", "Report",  "Regression Equation"};
        // Type lists belong to categories by position. There are five lists for six categories, so
        // index 5 lies past the end and stands for a category with no list at all.
        dialog.m_typeNames = {{"Corvida Notebook"},
                              {"Notebook Section"},
                              {"Corvida", "Excel"},
                              {"Normal", "Scatter"},
                              {"Standard Report"}};
    }
};

} // namespace

TEST_F(NewItemDialog, OpensOnTheFirstCategoryWithItsTypesAndDescription) {
    CNewItemDialog dialog;
    Fill(dialog);
    ui.expectDialog(IDD_NEW_ITEM, [](HWND hDlg) {
        char caption[32] = {};
        GetWindowText(hDlg, caption, sizeof caption);
        EXPECT_STREQ(caption, "New");
        EXPECT_THAT(
            ComboLines(hDlg, IDC_NEW_ITEM_CATEGORY),
            ElementsAre("Notebook", "Section", "Worksheet", "Graph Page", "Report", "Regression Equation"));
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_NEW_ITEM_CATEGORY, CB_GETCURSEL, 0, 0), 0);
        EXPECT_THAT(ListLines(hDlg, IDC_NEW_ITEM_TYPE), ElementsAre("Corvida Notebook"));
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_NEW_ITEM_TYPE, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(ControlText(hDlg, IDC_NEW_ITEM_DESCRIPTION),
                  "Create a new Corvida notebook with one worksheet.");
        // The handler ends the dialog itself; this is what lets DoModal return IDCANCEL below.
        SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel leaves the choice unset.
    EXPECT_EQ(dialog.m_nCategory, -1);
    EXPECT_EQ(dialog.m_nType, -1);
}

// All cases run in one open dialog, so each starts from the state the case before it left. Case
// 2/1 chooses category 2 again while it is already shown, and the selection still has to start at
// type 0.
TEST_F(NewItemDialog, EachChoiceShowsItsDescription) {
    struct Case {
        int category, type;
        std::vector<std::string> types;
        const char* description;
    } cases[] = {
        {1, 0, {"Notebook Section"}, "Add an empty section to your notebook."},
        {2, 0, {"Corvida", "Excel"}, "Add a Corvida worksheet to your notebook."},
        {2, 1, {"Corvida", "Excel"}, "Add a Microsoft Excel worksheet to your notebook."},
        // Without a page-template notebook every page template has the common text.
        {3, 1, {"Normal", "Scatter"}, "Add a page to your current section."},
        {4, 0, {"Standard Report"}, "Add a fully editable text page to your current section."},
        // A category without a type list still has its description.
        {5, -1, {}, "Create a new regression equation and add it to your current section."},
        {0, 0, {"Corvida Notebook"}, "Create a new Corvida notebook with one worksheet."},
    };
    CNewItemDialog dialog;
    Fill(dialog);
    ui.expectDialog(IDD_NEW_ITEM, [&](HWND hDlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.category << "/" << c.type);
            ChooseComboLine(hDlg, IDC_NEW_ITEM_CATEGORY, c.category);
            EXPECT_EQ(ListLines(hDlg, IDC_NEW_ITEM_TYPE), c.types);
            // The first type is chosen with the category.
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_NEW_ITEM_TYPE, LB_GETCURSEL, 0, 0),
                      c.types.empty() ? -1 : 0);
            // Type 0 is already selected along with its category, and -1 means there is no line to
            // choose, so only higher indices need a step.
            if (c.type > 0)
                ChooseListLine(hDlg, IDC_NEW_ITEM_TYPE, c.type);
            EXPECT_EQ(ControlText(hDlg, IDC_NEW_ITEM_DESCRIPTION), c.description);
        }
        // Going back to a worksheet shows the first type's text, not the one shown before.
        ChooseComboLine(hDlg, IDC_NEW_ITEM_CATEGORY, 2);
        EXPECT_EQ(ControlText(hDlg, IDC_NEW_ITEM_DESCRIPTION), "Add a Corvida worksheet to your notebook.");
        SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The blank is a single space, not an empty string.
TEST_F(NewItemDialog, DescriptionsOfChoicesWithoutTextAreABlank) {
    CNewItemDialog dialog;
    Fill(dialog);
    // This name gets index 6, a category that can be listed but has no description.
    dialog.m_categoryNames.push_back("Something Else");
    // The worksheet category has types 0 and 1, so 2 is one past its end.
    EXPECT_EQ(dialog.DescriptionOf(2, 2), " ");
    EXPECT_EQ(dialog.DescriptionOf(2, -1), " ");
    EXPECT_EQ(dialog.DescriptionOf(6, 0), " ");
    EXPECT_EQ(dialog.DescriptionOf(-1, 0), " ");
}

TEST_F(NewItemDialog, OkKeepsTheChosenCategoryAndType) {
    struct Case {
        int category, type;
        int expectedType;
    } cases[] = {
        {2, 1, 1},   // Excel worksheet
        {1, 0, 0},   // section
        {3, 1, 1},   // the second page template
        {5, -1, -1}, // a category without types: no type
    };
    // Each case needs a dialog of its own, because OK ends it and the result is read from the
    // object afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.type);
        CNewItemDialog dialog;
        Fill(dialog);
        ui.expectDialog(IDD_NEW_ITEM, [&](HWND hDlg) {
            ChooseComboLine(hDlg, IDC_NEW_ITEM_CATEGORY, c.category);
            if (c.type > 0)
                ChooseListLine(hDlg, IDC_NEW_ITEM_TYPE, c.type);
            ClickButton(hDlg, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nCategory, c.category);
        EXPECT_EQ(dialog.m_nType, c.expectedType);
    }
}

// Here the list exists but has no lines, unlike category 5, which has no list. Both have to give
// type -1.
TEST_F(NewItemDialog, AnEmptyTypeListLeavesNoTypeChosen) {
    CNewItemDialog dialog;
    Fill(dialog);
    dialog.m_typeNames[1].clear();
    ui.expectDialog(IDD_NEW_ITEM, [&](HWND hDlg) {
        // The dialog opens on category 0, so the emptied list only comes into play once category 1
        // is chosen.
        ChooseComboLine(hDlg, IDC_NEW_ITEM_CATEGORY, 1);
        EXPECT_TRUE(ListLines(hDlg, IDC_NEW_ITEM_TYPE).empty());
        // The description still appears although no type can be selected.
        EXPECT_EQ(ControlText(hDlg, IDC_NEW_ITEM_DESCRIPTION), "Add an empty section to your notebook.");
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nCategory, 1);
    EXPECT_EQ(dialog.m_nType, -1);
}
