// The pickers of six columns: the mesh and ternary pickers' texts and column page, the ternary
// picker's scale page, and its normalisation of a worksheet's rows.
#include "wizard_fixture.h"

#include "graph/graph_wizard.h"
#include "graph/mesh_pickers.h"
#include "notebook/picking_wizard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using wizard_testing::ListTexts;
using wizard_testing::TestDataView;

namespace {

// Exercises the two pickers that take six columns, first on their own for texts and steps, then
// inside a graph wizard opened on a test worksheet. There the tests select columns one by one,
// press the wizard's buttons and read back the picks, the scale or the cells. The order of picking
// gives the roles, in the order of these labels: three sources, then three destinations. The
// ternary picker takes its scale from the combo when the scale page is left, so that must happen
// before the rows are normalised.
const std::vector<std::string> kLabels = {
    "Source X: ", "Source Y: ", "Source Z: ", "Destination X: ", "Destination Y: ", "Destination Z: "};

TEST(MeshPickers, TextsAndStepsOfTheTwoPickers) {
    struct Case {
        const char* name;
        std::unique_ptr<OMeshPickerBase> picker;
        int kind;
        const char* caption;
        const char* instruction;
        DWORD help;
    };
    Case cases[] = {
        {"mesh", std::make_unique<OMeshPicker>(), kMeshPicker, "Interpolate Mesh Column Picker",
         "Select the columns to interpolate by clicking the columns in the worksheet.", 1424},
        {"ternary", std::make_unique<OTernaryPicker>(nullptr), kTernaryPicker,
         "Normalize Ternary Data Column Picker",
         "Select the columns to normalize into ternary data by clicking the columns in the worksheet.",
         kNoHelpContext},
    };
    // Both pickers pass through the same checks by way of their common base; they differ here in
    // kind, caption, instruction and help context. The ternary one needs no view for this.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        OMeshPickerBase& picker = *c.picker;
        EXPECT_EQ(picker.GetKind(), c.kind);
        EXPECT_EQ(picker.GetStep(), kColumnStep);
        EXPECT_EQ(picker.GetPageKind(kColumnStep), kPickPage);
        CString text;
        picker.GetCaption(text);
        EXPECT_STREQ(text, c.caption);
        picker.GetStepInstruction(text, 0);
        EXPECT_STREQ(text, c.instruction);
        picker.GetStepHeading(text, 0);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(picker.GetHelpContext(), c.help);
        // Entries are numbered from 1, the labels array from 0.
        for (int n = 1; n <= 6; ++n) {
            picker.GetPickEntryText(text, n);
            EXPECT_EQ(std::string(text), kLabels[static_cast<std::size_t>(n - 1)]);
        }
        CString first, second, third;
        // The choice is counted from 0, unlike the entry number above: 4 gives the fifth label,
        // the one entry 5 has.
        picker.GetChoiceTexts(first, second, third, 4);
        EXPECT_STREQ(first, "Destination Y: ");
        EXPECT_TRUE(second.IsEmpty() && third.IsEmpty());
        EXPECT_EQ(picker.GetMinPickCount(), 6);
        EXPECT_EQ(picker.GetPickCount(), 6);
        EXPECT_EQ(picker.IsStyleComboEnabled(0), 0);
        EXPECT_EQ(picker.OnCancel(), 1);
        EXPECT_EQ(picker.GetNextStep(), 0u);
        EXPECT_EQ(picker.GetPreviousStep(), 0u);
        EXPECT_EQ(picker.CanFinish(), 0);
        // With nothing picked the getters answer 0, which is also the number of the first column,
        // so a 0 alone does not show that a pick was made.
        EXPECT_EQ(picker.GetSourceXColumn(), 0u);
        EXPECT_EQ(picker.GetDestZColumn(), 0u);
    }
}

class SixColumnWizard : public wizard_testing::WizardTest {
protected:
    // Picks the columns one click each, in order.
    static void PickColumns(TestDataView* view, OGraphWizard* wizard, const std::vector<long>& columns) {
        // Each column is selected and reported separately, so the order of the vector becomes the
        // order of the roles. Picks add up over calls: five columns and then one more make six.
        for (const long column : columns) {
            view->Select(column, 0, column, 3);
            wizard->OnWorksheetSelection();
        }
    }
    CellValue At(int column, int row) {
        CellValue cell;
        // ReadCells takes the row first, while this helper takes the column first.
        block->ReadCells(row, column, &cell, 1);
        return cell;
    }
};

TEST_F(SixColumnWizard, TheMeshPickerFinishesOnceSixColumnsArePicked) {
    TestDataView* view = MakeView(4, 8);
    ASSERT_NE(view, nullptr);
    auto* picker = new OMeshPicker;
    OGraphWizard* wizard = OpenWizard(view, picker);
    ASSERT_NE(wizard, nullptr);
    // Starting at column 2 keeps the picks distinct from the 0 the getters give before a pick.
    PickColumns(view, wizard, {2, 3, 4, 5, 6});
    EXPECT_FALSE(IsEnabled(wizard, IDOK));
    PickColumns(view, wizard, {7});
    EXPECT_TRUE(IsEnabled(wizard, IDOK));
    EXPECT_FALSE(IsEnabled(wizard, IDC_WIZARD_NEXT));
    const DWORD picked[] = {picker->GetSourceXColumn(), picker->GetSourceYColumn(),
                            picker->GetSourceZColumn(), picker->GetDestXColumn(),
                            picker->GetDestYColumn(),   picker->GetDestZColumn()};
    EXPECT_EQ(std::vector<DWORD>(std::begin(picked), std::end(picked)),
              (std::vector<DWORD>{2, 3, 4, 5, 6, 7}));
    // Columns are counted from 0 in the code but shown from 1, so column 2 reads as Column 3.
    EXPECT_EQ(ListTexts(ControlOf(wizard, IDC_WIZARD_LIST)).front(), "Source X: Column 3");
}

TEST_F(SixColumnWizard, TheTernaryScalePageFollowsTheColumnsAndAloneFinishes) {
    TestDataView* view = MakeView(4, 6);
    ASSERT_NE(view, nullptr);
    auto* picker = new OTernaryPicker(view);
    OGraphWizard* wizard = OpenWizard(view, picker);
    ASSERT_NE(wizard, nullptr);
    PickColumns(view, wizard, {0, 1, 2, 3, 4});
    EXPECT_FALSE(IsEnabled(wizard, IDC_WIZARD_NEXT));
    PickColumns(view, wizard, {5});
    EXPECT_TRUE(IsEnabled(wizard, IDC_WIZARD_NEXT));
    // Unlike the mesh picker, six columns open Next here but not Finish, which waits for the scale
    // page.
    EXPECT_FALSE(IsEnabled(wizard, IDOK));
    ClickOn(wizard, IDC_WIZARD_NEXT);
    ASSERT_EQ(picker->GetStep(), kScaleStep);
    EXPECT_EQ(picker->GetPageKind(kScaleStep), kComboPage);
    EXPECT_TRUE(IsEnabled(wizard, IDOK));
    EXPECT_TRUE(IsEnabled(wizard, IDC_WIZARD_BACK));
    EXPECT_FALSE(IsEnabled(wizard, IDC_WIZARD_NEXT));
    CString first, second, third;
    picker->GetChoiceTexts(first, second, third, 0);
    EXPECT_STREQ(third, "Scale Type");
    // The scales in their order, the percentage chosen while the scale is 100.
    HWND combo = ControlOf(wizard, IDC_WIZARD_TYPE);
    ASSERT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
    char text[64] = {};
    ::SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Unitary Scale (0.0 - 1.0)");
    ::SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Percentage Scale (0 - 100)");
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    // The unitary scale chosen and taken on Back; coming back shows it chosen.
    ::SendMessage(combo, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL sends no selection notification, so the new choice reaches the picker when the
    // page is left.
    ClickOn(wizard, IDC_WIZARD_BACK);
    EXPECT_EQ(picker->GetStep(), kColumnStep);
    EXPECT_EQ(picker->GetScale(), 1.0);
    ClickOn(wizard, IDC_WIZARD_NEXT);
    // The combo handle was fetched before Back, so this relies on the wizard keeping the control
    // while its pages change.
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
}

// A result is the source value times the scale divided by the sum of its row: 1, 1, 2 sum to 4 and
// give 0.25, 0.25, 0.5, or 25, 25, 50 in percent. Negative values are not clipped: -1, 3, 0 sum to
// 2 and give -50, 150, 0. A row summing to 0 has no shares, and its three results are missing.
TEST_F(SixColumnWizard, NormalisingScalesEachRowToTheScale) {
    constexpr double kNone = NAN; // a missing value
    using Row = std::array<double, 3>;
    struct Case {
        const char* name;
        bool unitary;
        std::vector<long> picks;
        std::vector<Row> sources; // X, Y and Z of each row
        std::vector<Row> results; // the destinations' X, Y and Z of each row
        // The columns that receive X, Y and Z, repeating the last three picks. They are held as
        // doubles to reuse Row and cast back to int when read.
        Row destinations;
    } const cases[] = {
        {"unitary",
         true,
         {0, 1, 2, 3, 4, 5},
         {{1, 1, 2}, {2, 3, 5}, {0, 0, 0}},
         {{0.25, 0.25, 0.5}, {0.2, 0.3, 0.5}, {kNone, kNone, kNone}},
         {3, 4, 5}},
        {"percentage",
         false,
         {0, 1, 2, 3, 4, 5},
         {{1, 1, 2}, {-1, 3, 0}, {2, 2, 4}},
         {{25, 25, 50}, {-50, 150, 0}, {25, 25, 50}},
         {3, 4, 5}},
        // The destinations are the sources turned round: every row is computed from the
        // sources before any is written.
        {"in place",
         true,
         {0, 1, 2, 2, 1, 0},
         {{1, 1, 2}, {2, 3, 5}, {0, 0, 0}},
         {{0.25, 0.25, 0.5}, {0.2, 0.3, 0.5}, {kNone, kNone, kNone}},
         {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDataView* view = MakeView(3, 6);
        ASSERT_NE(view, nullptr);
        // MakeView fills every cell; the sources are the case's.
        for (std::size_t row = 0; row < c.sources.size(); ++row)
            for (int k = 0; k < 3; ++k) {
                // Sources go to columns 0 to 2, matching the first three picks of the cases.
                CellValue cell(c.sources[row][static_cast<std::size_t>(k)]);
                block->WriteCells(static_cast<int>(row), k, &cell, 1);
            }
        auto* picker = new OTernaryPicker(view);
        OGraphWizard* wizard = OpenWizard(view, picker);
        ASSERT_NE(wizard, nullptr);
        PickColumns(view, wizard, c.picks);
        ClickOn(wizard, IDC_WIZARD_NEXT);
        ASSERT_EQ(picker->GetStep(), kScaleStep);
        ::SendMessage(ControlOf(wizard, IDC_WIZARD_TYPE), CB_SETCURSEL, c.unitary ? 0 : 1, 0);
        // The round trip makes the picker take the combo's choice. Without it the unitary cases
        // would be computed with the initial scale of 100.
        ClickOn(wizard, IDC_WIZARD_BACK);
        ClickOn(wizard, IDC_WIZARD_NEXT);
        picker->NormalizeColumns();
        for (int k = 0; k < 3; ++k)
            for (int row = 0; row < 3; ++row) {
                SCOPED_TRACE(testing::Message() << "destination " << k << " row " << row);
                const double want = c.results[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)];
                const CellValue cell = At(static_cast<int>(c.destinations[static_cast<std::size_t>(k)]), row);
                // NaN compares unequal even to itself, so it serves only as a marker in the table;
                // the missing cell is recognised by its type tag.
                if (std::isnan(want)) {
                    EXPECT_EQ(cell.GetType(), CellValue::kTagMissing);
                } else {
                    ASSERT_EQ(cell.GetType(), CellValue::kTagDouble);
                    EXPECT_NEAR(cell.GetDouble(), want, 1e-12);
                }
            }
        // Each case opens a view and wizard of its own, so this wizard is closed and picking ended
        // before the next begins.
        wizard->DestroyWindow();
        testing::pump();
        EndPicking();
    }
}

TEST_F(SixColumnWizard, ARowWithTextIsMissingAndAViewWithoutDataIsLeftAlone) {
    TestDataView* view = MakeView(2, 6);
    ASSERT_NE(view, nullptr);
    CellValue text;
    text.SetText("n/a");
    // Row 1, column 1: the Y source of the second row.
    block->WriteCells(1, 1, &text, 1);
    auto* picker = new OTernaryPicker(view);
    OGraphWizard* wizard = OpenWizard(view, picker);
    ASSERT_NE(wizard, nullptr);
    PickColumns(view, wizard, {0, 1, 2, 3, 4, 5});
    // The scale page is not visited, so the scale is still the initial 100.
    picker->NormalizeColumns();
    // Row 0 of MakeView holds 0, 1, 2: a third and two thirds of 100.
    EXPECT_NEAR(At(4, 0).GetDouble(), 100.0 / 3, 1e-12);
    // One text among the sources makes the row's results missing, even for X and Z, whose own
    // sources are numbers.
    EXPECT_EQ(At(3, 1).GetType(), CellValue::kTagMissing);
    EXPECT_EQ(At(5, 1).GetType(), CellValue::kTagMissing);

    OTernaryPicker without(nullptr);
    without.NormalizeColumns(); // nothing to read or write: no effect, no failure
}

} // namespace
