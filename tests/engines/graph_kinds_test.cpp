// The graph object engine: the style tests, the data formats, the wizard's steps and texts, and
// the lists and combo boxes it fills, all called by ordinal through the module table.
#include "engine_entry_call.h"
#include "engines/graphobj/graphobj_api.h"
#include "popup_controls.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/gdi.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>
#include <vector>

namespace {

using graphobj::Ordinal;

using engines_test::Call;

// Every style test, by ordinal.
std::set<int> TestsHolding(int code) {
    std::set<int> holding;
    // Call records a failure for a missing entry but still returns null, so the entry is checked
    // before it is called; the remaining tests then still run.
    const auto check = [&](auto entry, Ordinal o) {
        if (entry && entry(code))
            holding.insert(static_cast<int>(o));
    };
// The ordinal is needed twice, as a template argument to find the entry and as a value to store in
// the set, so the macro takes its name once and keeps the two in step.
#define CHECK_TEST(o) check(Call<Ordinal::o>(), Ordinal::o)
    CHECK_TEST(IsGraphType);
    CHECK_TEST(IsSingleSymbol);
    CHECK_TEST(IsVerticalBar);
    CHECK_TEST(IsHorizontalBar);
    CHECK_TEST(IsBarChart);
    CHECK_TEST(IsScatter);
    CHECK_TEST(IsLine);
    CHECK_TEST(IsLineScatter);
    CHECK_TEST(IsThreeD);
    CHECK_TEST(IsPolar);
    CHECK_TEST(IsContour);
    CHECK_TEST(IsPie);
    CHECK_TEST(IsBox);
    CHECK_TEST(IsRangeFamily);
    CHECK_TEST(IsTernary);
    CHECK_TEST(HasErrorSourceStep);
    CHECK_TEST(OffersComputedErrors);
    CHECK_TEST(IsOwnType);
    CHECK_TEST(HasStyleStep);
#undef CHECK_TEST
    return holding;
}

TEST(GraphKinds, StyleTestsAnswerByClass) {
    // Whole sets are compared, so a test that holds when it should not fails the case just as one
    // that does not hold when it should. A type's code and its styles' codes differ: 600 satisfies
    // 54 and 76, which 603 does not, while 603 satisfies 70 and 73. The codes 15, -1 and 3000
    // satisfy none.
    const struct {
        int code;
        std::set<int> holding;
    } cases[] = {
        {0, {54, 60, 76}},
        {2, {60}},
        {7, {60, 70, 73}},
        {205, {61}},
        {400, {54, 62, 76}},
        {416, {62, 70, 73}},
        {600, {54, 57, 59, 76}},
        {603, {57, 59, 70, 73}},
        {805, {58, 59}},
        {1000, {63, 75}},
        {1001, {56, 63, 75}},
        {1200, {56, 65, 75}},
        {1400, {56, 66, 75}},
        {1602, {67}},
        {1802, {64}},
        {2000, {54}},
        {2203, {75}},
        {2400, {54, 68}},
        {2401, {68}},
        {2603, {69}},
        {15, {}},
        {-1, {}},
        {3000, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestsHolding(c.code), c.holding) << "code " << c.code;
}

// The wizard finds a style's type from the first test that holds, in this order.
int TypeOfStyle(int style) {
    // An own type is its own answer and must be settled before the table, which has no row for it.
    if (Call<Ordinal::IsOwnType>()(style))
        return style;
    const struct {
        graphobj::StyleTestFn* test;
        int type;
    } order[] = {
        {Call<Ordinal::IsScatter>(), 0},         {Call<Ordinal::IsLine>(), 200},
        {Call<Ordinal::IsLineScatter>(), 400},   {Call<Ordinal::IsVerticalBar>(), 600},
        {Call<Ordinal::IsHorizontalBar>(), 800}, {Call<Ordinal::IsBox>(), 1600},
        {Call<Ordinal::IsRangeFamily>(), 2400},  {Call<Ordinal::IsPolar>(), 1800},
        {Call<Ordinal::IsTernary>(), 2600},
    };
    for (const auto& row : order)
        if (row.test(style))
            return row.type;
    // A style that no row accepts comes back unchanged, so a caller that expects its type sees a
    // mismatch rather than a wrong type.
    return style;
}

TEST(GraphKinds, FormatsNeedTheColumnsOfTheirFirstCurve) {
    // Shared columns and one curve's own, by the column roles of each format.
    const struct {
        // The -1 in the last row stands among the formats that need no columns, so an invalid
        // format gives 0 rather than an error.
        std::vector<int> formats;
        int minimum;
    } cases[] = {
        {{0, 1, 9, 13, 14, 29, 30}, 1},
        {{2, 3, 4, 5, 6, 10, 11, 12, 15, 16, 19, 20, 24, 25, 26, 39, 40, 43, 44, 48, 49, 51}, 2},
        {{7, 17, 18, 21, 22, 27, 45, 47, 50}, 3},
        {{8, 23, 28, 38, 46}, 4},
        {{31, 33, 37, 41, 42, 52, -1}, 0},
    };
    auto minimum = Call<Ordinal::MinimumColumns>();
    for (const auto& c : cases)
        for (int format : c.formats)
            EXPECT_EQ(minimum(format), c.minimum) << "format " << format;

    // The number of picks is not the minimum of columns: format 51 needs two columns but has three
    // picks, and format 5 needs two but takes an open number, reported as kManyColumns. Format 33
    // has 0 for both.
    auto picks = Call<Ordinal::PickCount>();
    EXPECT_EQ(picks(7), 3);
    EXPECT_EQ(picks(8), 4);
    EXPECT_EQ(picks(40), 2);
    EXPECT_EQ(picks(51), 3);
    EXPECT_EQ(picks(5), graphobj::kManyColumns);
    EXPECT_EQ(picks(33), 0);

    // The formats of error values taken from columns are those the styles offer for that source.
    auto errorColumns = Call<Ordinal::HasErrorColumns>();
    for (int format : {15, 16, 17, 18, 19, 20, 21, 22, 23})
        EXPECT_TRUE(errorColumns(format)) << format;
    for (int format : {0, 1, 3, 5, 6, 13, 14, 33, -1})
        EXPECT_FALSE(errorColumns(format)) << format;

    // The answer depends on both arguments, style first and format second: style 2 gives plots
    // with format 5 but not with 33, which needs no columns, and style 602 does not even with
    // format 5.
    auto plots = Call<Ordinal::SetsBecomePlots>();
    EXPECT_TRUE(plots(2, 5));
    EXPECT_TRUE(plots(402, 3));
    EXPECT_FALSE(plots(602, 5));
    EXPECT_FALSE(plots(1000, 7));
    EXPECT_FALSE(plots(2, 33));
}

std::string Copied(int id, int size = 256) {
    // The buffer starts full of '#', so a terminator found at the returned length was written by
    // the entry. The length does not count the terminator.
    std::string text(static_cast<std::size_t>(size), '#');
    const int length = Call<Ordinal::CopyText>()(text.data(), size, id);
    EXPECT_EQ(text[static_cast<std::size_t>(length)], '\0');
    return text.substr(0, static_cast<std::size_t>(length));
}

TEST(GraphKinds, StepsHavePageKindsAndTexts) {
    // Only steps 5 and 6 have a second label; the others answer 0 for it, the id that stands for
    // no text. Steps 7 and 13 share page kind 4.
    const struct {
        int step, pageKind;
        bool secondLabel;
    } steps[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {4, 2, false},
                 {5, 5, true},  {6, 3, true},  {7, 4, false}, {13, 4, false}};
    for (const auto& s : steps) {
        EXPECT_EQ(Call<Ordinal::StepPageKind>()(s.step), s.pageKind) << s.step;
        EXPECT_FALSE(Copied(Call<Ordinal::StepHeading>()(s.step)).empty()) << s.step;
        EXPECT_FALSE(Copied(Call<Ordinal::StepInstruction>()(s.step)).empty()) << s.step;
        EXPECT_FALSE(Copied(Call<Ordinal::StepFirstLabel>()(s.step)).empty()) << s.step;
        EXPECT_EQ(Call<Ordinal::StepSecondLabel>()(s.step) != 0, s.secondLabel) << s.step;
    }
    EXPECT_EQ(Call<Ordinal::StepHeading>()(99), 0);
    // An unknown step gives id 0, and copying id 0 gives an empty text, so the two calls can be
    // chained without a check between them.
    EXPECT_EQ(Copied(0), "");
    EXPECT_EQ(Copied(99999), "");
    // Style instructions differ where the style's steps do.
    auto columns = Call<Ordinal::ColumnStepInstruction>();
    EXPECT_NE(columns(1400), columns(1));
    EXPECT_NE(Call<Ordinal::FormatStepInstruction>()(5), Call<Ordinal::FormatStepInstruction>()(1));
    EXPECT_EQ(columns(3000), 0);
    // A cut copy keeps within the buffer.
    const int heading = Call<Ordinal::StepHeading>()(1);
    // Four bytes hold three characters and the terminator.
    EXPECT_EQ(Copied(heading, 4).size(), 3u);
}

std::string Label(int type, int format, int entry, int step = 4) {
    char text[32];
    const int length = Call<Ordinal::PickEntryText>()(type, step, entry, text, sizeof text, format);
    return length < 0 ? "<none>" : text;
}

TEST(GraphKinds, PickEntriesAreLabelledByTheirColumnsRoles) {
    // The lists run past the first curve to show which roles repeat. Format 5 shares one X and
    // repeats Y; format 3 repeats the pair, so its fifth entry is X again; format 8 shares X and Y
    // and repeats Z and W. The type can rename roles: under 1800 the X and Y of format 3 become
    // Theta and R.
    const struct {
        int type, format;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 5, {"X: ", "Y: ", "Y: ", "Y: "}},
        {0, 3, {"X: ", "Y: ", "X: ", "Y: ", "X: "}},
        {1000, 8, {"X: ", "Y: ", "Z: ", "W: ", "Z: ", "W: "}},
        {2201, 40, {"Source: ", "Output: "}},
        {0, 18, {"X: ", "Y: ", "Y Error: ", "Y: "}},
        {1800, 3, {"Theta: ", "R: "}},
        {2600, 51, {"X: ", "Y: ", "Z: "}},
    };
    for (const auto& c : cases)
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(Label(c.type, c.format, static_cast<int>(i)), c.labels[i])
                << "format " << c.format << " entry " << i;
    // The wizard keeps what follows a label's first ": ", so every label of every format that
    // makes a curve ends in exactly one.
    for (int format = 0; format <= 54; ++format) {
        const int needed = Call<Ordinal::MinimumColumns>()(format);
        // Four entries beyond the minimum reach into the repeated roles of later curves. The first
        // ": " must be the label's last two characters, which rules out both a second one and a
        // missing one.
        for (int entry = 0; entry < needed + 4 && needed > 0; ++entry) {
            const std::string label = Label(0, format, entry);
            EXPECT_EQ(label.find(": "), label.size() - 2) << format << " " << entry;
        }
        // A format that needs no columns must refuse even its first entry.
        if (needed == 0) {
            EXPECT_EQ(Label(0, format, 0), "<none>") << format;
        }
    }
    EXPECT_EQ(Label(0, 3, 0, 3), "<none>"); // only the column step has pick entries
    EXPECT_EQ(Label(0, 3, -1), "<none>");
}

TEST(GraphKinds, FixedListsAndAngleRanges) {
    char text[64];
    auto units = Call<Ordinal::AngleUnitText>();
    for (int unit = 0; unit <= 8; ++unit)
        EXPECT_GT(units(unit, text, sizeof text), 0) << unit;
    EXPECT_EQ(units(9, text, sizeof text), -1);
    // The buffer still held the text of unit 8 before the refused call, so an empty string shows
    // that the refusal clears it.
    EXPECT_STREQ(text, "");
    for (int entry = 0; entry <= 4; ++entry)
        EXPECT_GT(Call<Ordinal::StatisticText>()(entry, text, sizeof text), 0) << entry;
    EXPECT_EQ(Call<Ordinal::StatisticText>()(5, text, sizeof text), -1);
    EXPECT_GT(Call<Ordinal::ErrorSourceText>()(1, text, sizeof text), 0);
    EXPECT_EQ(Call<Ordinal::ErrorSourceText>()(2, text, sizeof text), -1);

    auto start = Call<Ordinal::AngleStart>();
    auto end = Call<Ordinal::AngleEnd>();
    // The argument is the unit's index and the results are unsigned whole numbers: a full circle
    // ends at 360 for unit 0 and at 400 for unit 2.
    EXPECT_EQ(start(0), 0u);
    EXPECT_EQ(end(0), 360u);
    EXPECT_EQ(end(1), 2u);
    EXPECT_EQ(end(2), 400u);
    EXPECT_EQ(end(3), 0u); // typed by the user
}

QImage Picture(int id) {
    HBITMAP bitmap = nullptr;
    // A failed load gives a null image, whose size is not 64 by 48, so ExpectDrawn reports it.
    if (!Call<Ordinal::LoadPicture>()(&bitmap, id))
        return {};
    QImage image = win::BitmapImage(bitmap);
    // The bitmap loaded here belongs to the caller and would leak if it were not deleted. The
    // image is taken first, while the handle is still valid.
    DeleteObject(bitmap);
    return image;
}

// Drawn on magenta, with something drawn.
void ExpectDrawn(const QImage& image, int id) {
    // A fatal check, because the pixel reads below rely on this size; it leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(image.size(), QSize(64, 48)) << id;
    // The lower left corner must be left as background. The mask drops the alpha byte, so only the
    // colour counts.
    EXPECT_EQ(image.pixel(0, 47) & 0xFFFFFF, 0xFF00FFu) << id;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += (image.pixel(x, y) & 0xFFFFFF) != 0xFF00FFu;
    // More than 50 of the 3072 pixels must differ from the background, so a stray dot does not
    // pass as a picture.
    EXPECT_GT(drawn, 50) << id;
}

TEST(GraphKinds, StepsAndStylesHavePictures) {
    for (int step : {1, 2, 3, 4, 5, 6, 7, 13}) {
        const int id = Call<Ordinal::StepPicture>()(step);
        ASSERT_NE(id, 0) << step;
        ExpectDrawn(Picture(id), id);
    }
    EXPECT_EQ(Call<Ordinal::StepPicture>()(8), 0);
    auto style = Call<Ordinal::StylePicture>();
    for (int code :
         {0, 1, 5, 203, 211, 405, 601, 803, 1000, 1001, 1200, 1400, 1601, 1802, 2201, 2401, 2602}) {
        ASSERT_NE(style(code), 0) << code;
        ExpectDrawn(Picture(style(code)), code);
        // The focused picture of a style must differ visibly from its plain one.
        EXPECT_NE(Picture(style(code)), Picture(Call<Ordinal::FocusedStylePicture>()(code))) << code;
    }
    EXPECT_NE(Picture(style(1)), Picture(style(601)));
    EXPECT_NE(Picture(style(601)), Picture(style(801)));
    EXPECT_NE(Picture(style(1400)), Picture(style(1800)));
    // The two step entries answer with the style's own picture id. In StyleStepPicture the style
    // comes first and the type second, and -1 for the style falls back to the type's picture.
    EXPECT_EQ(Call<Ordinal::FormatStepPicture>()(2), style(2));
    EXPECT_EQ(Call<Ordinal::StyleStepPicture>()(203, 200), style(203));
    EXPECT_EQ(Call<Ordinal::StyleStepPicture>()(-1, 200), style(200));
    EXPECT_EQ(style(15), 0);

    // The handle starts null, so it also shows that neither refused load stored anything.
    HBITMAP untouched = nullptr;
    EXPECT_FALSE(Call<Ordinal::LoadPicture>()(&untouched, 0));
    EXPECT_FALSE(Call<Ordinal::LoadPicture>()(&untouched, 99999));
    EXPECT_EQ(untouched, nullptr);
    EXPECT_FALSE(Call<Ordinal::LoadPicture>()(nullptr, style(1)));
}

// The colours the pictures draw each part in.
bool Has(const QImage& image, QRgb colour) {
    // One pixel of exactly this colour is enough, and a blended shade does not count, so the
    // constants below must equal the engine's drawing colours to the bit.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}
constexpr QRgb kSymbolColour = qRgb(0x20, 0x40, 0xC0);
constexpr QRgb kSecondCurveColour = qRgb(0x30, 0xA0, 0x40);
constexpr QRgb kLineColour = qRgb(0x00, 0x80, 0x80);
constexpr QRgb kErrorColour = qRgb(0xC0, 0x30, 0x30);
constexpr QRgb kFitColour = qRgb(0xE0, 0x80, 0x00);

// The styles the graph-style palettes offer.
std::vector<int> PaletteStyles() {
    std::vector<int> styles;
    // Both ends of a run are included, which makes 50 styles in all. The gaps matter: 205 to 208,
    // for instance, are not offered, and own types such as 1000 have no run here.
    const std::pair<int, int> runs[] = {{1, 14},    {201, 204}, {209, 212},   {401, 406},   {411, 414},
                                        {601, 605}, {801, 805}, {1601, 1602}, {1801, 1803}, {2601, 2603}};
    for (const auto& [first, last] : runs)
        for (int style = first; style <= last; ++style)
            styles.push_back(style);
    return styles;
}

TEST(GraphKinds, EveryPaletteStyleHasAPictureOfItsOwn) {
    auto style = Call<Ordinal::StylePicture>();
    const std::vector<int> styles = PaletteStyles();
    std::vector<QImage> pictures;
    for (const int code : styles) {
        pictures.push_back(Picture(style(code)));
        ExpectDrawn(pictures.back(), code);
    }
    // The two vectors share their index. Starting j after i compares each pair once and never a
    // picture with itself.
    for (std::size_t i = 0; i < styles.size(); ++i)
        for (std::size_t j = i + 1; j < styles.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << styles[i] << " and " << styles[j];
}

TEST(GraphKinds, AScatterOrLinePictureShowsThePartsItsStyleDraws) {
    auto style = Call<Ordinal::StylePicture>();
    for (const int code : PaletteStyles()) {
        // What remains is 1 to 10, 13 and 14, then the 200s and 400s of the palette.
        if (code > 414 || code == 11 || code == 12)
            continue; // bars, boxes, polar and ternary graphs, and values by column
        SCOPED_TRACE(code);
        const QImage picture = Picture(style(code));
        // The place within the type's block of 200, so that 406 gives 6 and counts as "many" by
        // being even.
        const int variant = code % 200;
        // Scatters and line-and-scatter styles mark their points, line styles do not; lines are
        // drawn by the line styles and as the dot plots' drop lines; the error styles and the
        // fitted line of the regression styles as their names say.
        EXPECT_EQ(Has(picture, kSymbolColour), code < 200 || code > 400);
        // Code 8 shows how the checks combine: it must have symbols, error bars, a fitted line and
        // a second curve, but no plain line. Code 406 must have symbols, a line, error bars and a
        // second curve, but no fitted line.
        EXPECT_EQ(Has(picture, kLineColour), code > 200 || code == 13 || code == 14);
        EXPECT_EQ(Has(picture, kErrorColour), (code >= 5 && code <= 10) || code == 405 || code == 406);
        EXPECT_EQ(Has(picture, kFitColour), code >= 3 && code <= 8 && code != 5 && code != 6);
        // The "many" styles show a second curve: odd and even codes pair single and many.
        const bool many = code < 200 ? (code <= 8 && code % 2 == 0) : variant % 2 == 0;
        // The line styles, 201 to 212, are left out of the check for a second curve.
        if (code < 200 || code > 400) {
            EXPECT_EQ(Has(picture, kSecondCurveColour), many);
        }
    }
    // Bars with error bars show them; the others do not.
    for (const int code : {601, 602, 603, 604, 605, 801, 802, 803, 804, 805}) {
        SCOPED_TRACE(code);
        // The remainder gives bars of both directions the same rule: 603 and 803 show errors on
        // one series, 604 and 804 errors and a second series, 602 and 605 a second series only.
        EXPECT_EQ(Has(Picture(style(code)), kErrorColour), code % 200 == 3 || code % 200 == 4);
        EXPECT_EQ(Has(Picture(style(code)), kSecondCurveColour), code % 200 != 1 && code % 200 != 3);
    }
}

class GraphKindLists : public testing::Session {
protected:
    void SetUp() override {
        // The base session is set up before the controls are created and taken down after they are
        // destroyed, so the windows live wholly within it.
        testing::Session::SetUp();
        list_ = testing::PopupListBox();
        combo_ = testing::PopupComboBox();
    }
    void TearDown() override {
        DestroyWindow(list_);
        DestroyWindow(combo_);
        testing::Session::TearDown();
    }
    // Entries are compared by the number stored with each one, not by their text, so the tests do
    // not depend on wording.
    std::vector<int> ListData() const { return testing::ItemData(list_, LB_GETCOUNT, LB_GETITEMDATA); }
    int SelectedData() const { return testing::ChosenItemData(list_, LB_GETCURSEL, LB_GETITEMDATA); }
    HWND list_ = nullptr;
    HWND combo_ = nullptr;
};

TEST_F(GraphKindLists, TypesStylesAndFormatsFillTheList) {
    // The last argument is the type to select. The list holds 14 entries, and 2400 is not among
    // them until it is added below, which makes 15; the unknown 3000 is refused and adds nothing.
    ASSERT_TRUE(Call<Ordinal::FillTypeList>()(list_, 600));
    EXPECT_EQ(ListData(), (std::vector<int>{0, 200, 400, 600, 800, 1000, 1001, 1003, 1004, 1200, 1400, 1600,
                                            1800, 2600}));
    EXPECT_EQ(SelectedData(), 600);
    ASSERT_TRUE(Call<Ordinal::AddListEntry>()(list_, 2400));
    EXPECT_EQ(ListData().back(), 2400);
    EXPECT_FALSE(Call<Ordinal::AddListEntry>()(list_, 3000));
    EXPECT_EQ(ListData().size(), 15u);

    // Filling replaces what the list held: 12 entries remain, not 12 on top of the earlier 15.
    ASSERT_TRUE(Call<Ordinal::FillStyleList>()(list_, 200, 203));
    EXPECT_EQ(ListData().size(), 12u);
    EXPECT_EQ(SelectedData(), 203);

    // The last argument chooses the source of the error values for style 5. With 1 the formats
    // offered are ones HasErrorColumns accepts, with 0 ones it rejects.
    ASSERT_TRUE(Call<Ordinal::FillFormatList>()(list_, 5, 1));
    EXPECT_EQ(ListData(), (std::vector<int>{16, 18, 20, 21}));
    ASSERT_TRUE(Call<Ordinal::FillFormatList>()(list_, 5, 0));
    EXPECT_EQ(ListData(), (std::vector<int>{1, 14, 5, 3}));
    // Selection goes by the stored value, not the position: 5 is the third entry. A value that is
    // not listed returns false and leaves the selection where it was.
    EXPECT_TRUE(Call<Ordinal::SelectListEntry>()(list_, 5));
    EXPECT_EQ(SelectedData(), 5);
    EXPECT_FALSE(Call<Ordinal::SelectListEntry>()(list_, 99));
    EXPECT_EQ(SelectedData(), 5);
    // A style the engine does not know leaves the list as it was.
    EXPECT_FALSE(Call<Ordinal::FillFormatList>()(list_, 3000, 0));
    EXPECT_EQ(ListData().size(), 4u);
}

TEST_F(GraphKindLists, ComboEntriesCarryTheirValues) {
    auto add = Call<Ordinal::AddComboEntry>();
    ASSERT_TRUE(add(combo_, "Degrees", 0));
    ASSERT_TRUE(add(combo_, "Grads", 2));
    EXPECT_TRUE(Call<Ordinal::SelectComboEntry>()(combo_, 2));
    // The value 2 belongs to the second entry, so the selected index is 1.
    EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(Call<Ordinal::SelectComboEntry>()(combo_, 7));
    EXPECT_FALSE(add(nullptr, "Degrees", 0));
    EXPECT_FALSE(add(combo_, nullptr, 0));
}

TEST_F(GraphKindLists, EveryStyleListedUnderItsTypeFindsThatType) {
    auto fill = Call<Ordinal::FillStyleList>();
    for (int type : {0, 200, 400, 600, 800, 1600, 1800, 2400, 2600}) {
        // The style to select is 0, which is not a style of most of these types; the list must be
        // filled all the same.
        ASSERT_TRUE(fill(list_, type, 0)) << type;
        const LRESULT count = SendMessage(list_, LB_GETCOUNT, 0, 0);
        EXPECT_GT(count, 1) << type;
        for (LRESULT i = 0; i < count; ++i) {
            const int style = static_cast<int>(SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
            // This ties the two directions together: a style offered under a type must lead back
            // to it through the style tests, or the wizard would reopen that style under another
            // type.
            EXPECT_EQ(TypeOfStyle(style), type) << "style " << style;
        }
    }
    // Own types have no styles.
    EXPECT_FALSE(fill(list_, 1400, 1400));
}

TEST(GraphKinds, ButtonPicturesAndPlotInferenceAreAbsent) {
    HMODULE module = GetModuleHandle(graphobj::kModuleName);
    ASSERT_NE(module, nullptr);
    // These ordinals are looked up by bare number through GetProcAddress, since Call would record
    // a failure for an entry that is absent.
    for (WORD ordinal : {1, 39, 41, 42, 44, 48, 81}) {
        // Clearing the error first makes sure that the code read below comes from this lookup and
        // not from the previous round.
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(ordinal)), nullptr) << ordinal;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
}

} // namespace
