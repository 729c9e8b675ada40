// The graph bars in the running program: a 2D graph type's button opens its palette of style
// pictures under the button, two a row in the order of adding; at the right edge of the screen
// the palette opens to the left of the button; a click elsewhere closes it and asks for
// nothing; a picked style, two picked columns and Finish draw the graph in that style; the
// types without a palette open the wizard for their type at once.
#include "graph_wizard_scenario.h"

#include "app/bar_ids.h"
#include "app/graph_style_palette.h"
#include "app/main_frame.h"
#include "app/old_tool_bar.h"
#include "app/open_palette.h"
#include "engines/graphobj/graph_pictures.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_style_gallery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

constexpr UINT kScatterCommand = 32836;
constexpr UINT kBoxPlotCommand = 32835;
constexpr int kGap = 2;
constexpr int kMargin = 4;

class GraphStylePalettes : public GraphWizardScenario {
protected:
    OStylePaletteDialog* OpenPalette(UINT command) {
        EXPECT_TRUE(testing::runCommand(main_, command));
        testing::pump();
        return dynamic_cast<OStylePaletteDialog*>(GetOpenGraphStylePalette());
    }
    COldToolBar& GraphBar() { return dynamic_cast<OMainFrame*>(main_)->m_wnd2DGraphBar; }
    // The tool-bar button of the command, in screen coordinates.
    CRect ButtonOnScreen(UINT command) {
        CRect rect;
        GraphBar().GetItemRect(GraphBar().CommandToIndex(command), &rect);
        GraphBar().ClientToScreen(&rect);
        return rect;
    }
    static CRect WindowRect(HWND hWnd) {
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        return rect;
    }
    // Clicks the palette's picture of the style.
    static void PickStyle(OStylePaletteDialog* palette, int style) {
        for (const GraphStyleButton& button : palette->GetGallery().buttons) {
            if (button.style == style) {
                testing::click(::GetDlgItem(palette->GetSafeHwnd(), static_cast<int>(button.nID)),
                               POINT{5, 5});
                testing::pump();
                return;
            }
        }
        ADD_FAILURE() << "no button of style " << style;
    }
};

TEST_F(GraphStylePalettes, APaletteLaysItsPicturesOutTwoARowUnderItsButtonAndAClickElsewhereClosesIt) {
    Start();
    OStylePaletteDialog* palette = OpenPalette(kScatterCommand);
    ASSERT_NE(palette, nullptr);
    const HWND window = palette->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(window));

    // Fourteen pictures in seven rows of two, in the order of adding.
    const auto& buttons = palette->GetGallery().buttons;
    ASSERT_EQ(buttons.size(), 14u);
    EXPECT_EQ(palette->GetButtonCount(), 14);
    const CRect first = WindowRect(::GetDlgItem(window, static_cast<int>(buttons[0].nID)));
    // Each button the size of its picture.
    const int width = graphobj::kPictureWidth;
    const int height = graphobj::kPictureHeight;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const CRect rect = WindowRect(::GetDlgItem(window, static_cast<int>(buttons[k].nID)));
        const int column = static_cast<int>(k % 2);
        const int row = static_cast<int>(k / 2);
        EXPECT_EQ(rect.TopLeft(),
                  CPoint(first.left + column * (width + kGap), first.top + row * (height + kGap)))
            << "button " << buttons[k].nID;
        EXPECT_EQ(rect.Size(), CSize(width, height));
    }
    // The palette's inside is the pictures with a margin of 4 on every side.
    CRect client;
    palette->GetClientRect(&client);
    palette->ClientToScreen(&client);
    EXPECT_EQ(client,
              CRect(first.left - kMargin, first.top - kMargin, first.left + 2 * width + kGap + kMargin,
                    first.top + 7 * height + 6 * kGap + kMargin));
    // Its top-left corner at the centre of the Scatter Plot button.
    EXPECT_EQ(WindowRect(window).TopLeft(), ButtonOnScreen(kScatterCommand).CenterPoint());

    // A click on the frame closes the palette, asks for no graph and is kept from the frame.
    testing::click(main_->GetSafeHwnd(), POINT{400, 300});
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);
    EXPECT_EQ(Wizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
}

TEST_F(GraphStylePalettes, AtTheRightEdgeOfTheScreenThePaletteOpensToTheLeftOfTheButton) {
    Start();
    // The frame moved so that the Box Plot button's centre is 10 pixels from the right edge.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const CRect frame = WindowRect(main_->GetSafeHwnd());
    const int shift = screenWidth - 10 - ButtonOnScreen(kBoxPlotCommand).CenterPoint().x;
    ::MoveWindow(main_->GetSafeHwnd(), frame.left + shift, frame.top, frame.Width(), frame.Height(), TRUE);
    testing::pump();
    const CPoint centre = ButtonOnScreen(kBoxPlotCommand).CenterPoint();
    ASSERT_EQ(centre.x, screenWidth - 10);

    OStylePaletteDialog* palette = OpenPalette(kBoxPlotCommand);
    ASSERT_NE(palette, nullptr);
    const CRect placed = WindowRect(palette->GetSafeHwnd());
    EXPECT_EQ(placed.TopLeft(), CPoint(centre.x - placed.Width(), centre.y));
    EXPECT_LE(placed.right, screenWidth);
    palette->Close();
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);
}

// Palettes stack: the newest is the open one, and when it goes the one before it is open again,
// unless that one went first. Escape closes a palette as a picked style does.
TEST_F(GraphStylePalettes, TheNewestPaletteIsTheOpenOneAndGivesThePlaceBackWhenItGoes) {
    Start();
    OStylePaletteDialog* polar = OStylePaletteDialog::Open(32846, &GraphBar(), main_);
    ASSERT_NE(polar, nullptr);
    OStylePaletteDialog* ternary = OStylePaletteDialog::Open(32848, &GraphBar(), main_);
    ASSERT_NE(ternary, nullptr);
    EXPECT_EQ(GetOpenGraphStylePalette(), ternary);
    ternary->Close();
    EXPECT_EQ(GetOpenGraphStylePalette(), polar);
    const HWND polarWindow = polar->GetSafeHwnd();
    ::SendMessage(polarWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(::IsWindow(polarWindow));
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);

    // The older one going first leaves the newer one open, and nothing after it.
    OStylePaletteDialog* bar = OStylePaletteDialog::Open(32839, &GraphBar(), main_);
    OStylePaletteDialog* box = OStylePaletteDialog::Open(32835, &GraphBar(), main_);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(box, nullptr);
    bar->Close();
    EXPECT_EQ(GetOpenGraphStylePalette(), box);
    box->Close();
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);
    // Commands without a gallery open none.
    EXPECT_EQ(OStylePaletteDialog::Open(32845, &GraphBar(), main_), nullptr);
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);
    EXPECT_EQ(Wizard(), nullptr);
}

// A palette whose second picture cannot be loaded.
class PaletteMissingAPicture : public OStylePaletteDialog {
public:
    using OStylePaletteDialog::OStylePaletteDialog;
    int loads = 0;

protected:
    BOOL LoadButtonBitmaps(int normalPicture, int focusedPicture, ButtonPictures& pictures) override {
        if (++loads == 2)
            return FALSE;
        return OStylePaletteDialog::LoadButtonBitmaps(normalPicture, focusedPicture, pictures);
    }
};

// A picture that cannot be loaded leaves its button out: the palette opens with the others,
// laid out as if that button were not there.
TEST_F(GraphStylePalettes, AButtonWhosePictureCannotBeLoadedIsLeftOut) {
    Start();
    const GraphStyleGallery* gallery = FindGraphStyleGallery(32846);
    ASSERT_NE(gallery, nullptr);
    auto* palette = new PaletteMissingAPicture(*gallery, &GraphBar(), main_);
    ASSERT_TRUE(palette->Create(gallery->nIDTemplate, main_));
    testing::pump();
    ASSERT_EQ(GetOpenGraphStylePalette(), palette);
    EXPECT_EQ(palette->loads, 3);
    EXPECT_EQ(palette->GetButtonCount(), 2);
    const HWND window = palette->GetSafeHwnd();
    const HWND left = ::GetDlgItem(window, static_cast<int>(gallery->buttons[0].nID));
    const HWND missing = ::GetDlgItem(window, static_cast<int>(gallery->buttons[1].nID));
    const HWND right = ::GetDlgItem(window, static_cast<int>(gallery->buttons[2].nID));
    EXPECT_TRUE(::IsWindowVisible(left));
    EXPECT_FALSE(::IsWindowVisible(missing));
    EXPECT_TRUE(::IsWindowVisible(right));
    EXPECT_EQ(WindowRect(right).TopLeft(), CPoint(WindowRect(left).right + kGap, WindowRect(left).top));
    CRect client;
    palette->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(2 * graphobj::kPictureWidth + kGap + 2 * kMargin,
                                   graphobj::kPictureHeight + 2 * kMargin));
    palette->Close();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);
}

struct StyleCase {
    const char* name;
    UINT command;
    int style;
    pagewin::LineVariant line;
};

const StyleCase kStyleCases[] = {
    {"LineSingleStraight", 32837, 201, pagewin::LineVariant::Straight},
    {"LineSingleSpline", 32837, 203, pagewin::LineVariant::Spline},
    {"LineSingleVertStep", 32837, 209, pagewin::LineVariant::StepHorizontal},
    {"LineScatterSingleSpline", 32838, 403, pagewin::LineVariant::Spline},
    {"ScatterSingle", 32836, 1, pagewin::LineVariant::None},
};

class PickedStyle : public GraphStylePalettes, public testing::WithParamInterface<StyleCase> {};

// The button, the style, two columns by their headers, Finish: the worksheet's new page shows
// one graph whose plot is drawn in the style picked.
TEST_P(PickedStyle, MakesTheGraphOfTwoPickedColumnsInThatStyle) {
    const StyleCase& c = GetParam();
    StartWithColumns({{"1", "2", "3", "4"}, {"2", "5", "3", "8"}});
    OStylePaletteDialog* palette = OpenPalette(c.command);
    ASSERT_NE(palette, nullptr);
    const HWND window = palette->GetSafeHwnd();
    PickStyle(palette, c.style);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);

    ASSERT_NE(Wizard(), nullptr);
    OColumnPicker* job = GetActivePicker();
    ASSERT_NE(job, nullptr);
    // A style needs no type or style step: XY pairs, the first format, are kept.
    EXPECT_EQ(job->GetStep(), kFormatStep);
    Press(IDC_WIZARD_NEXT);
    ASSERT_EQ(job->GetStep(), kColumnStep);
    ClickHeader(0);
    ClickHeader(1);
    Press(IDOK);
    EXPECT_EQ(Wizard(), nullptr);

    HWND pageWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(FedPageWindow(&pageWindow));
    ASSERT_EQ(CurvesOn(pageWindow), (std::vector<int>{1}));

    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto pageHandle =
        static_cast<pagewin::Handle>(::SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
    const auto graph = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageGraph, 0));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
    ASSERT_NE(plot, 0u);
    EXPECT_EQ(get(plot, pagewin::kPlotKind, 0), static_cast<LPARAM>(pagewin::PlotKind::XY));
    EXPECT_EQ(get(plot, pagewin::kPlotLineVariant, 0), static_cast<LPARAM>(c.line));
}

INSTANTIATE_TEST_SUITE_P(GraphStylePalettes, PickedStyle, testing::ValuesIn(kStyleCases),
                         [](const testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

// The 3D types and the pie have no palette: their button opens the wizard on the first step
// their type still needs, the format of three-dimensional data or, for the pie, its column.
TEST_F(GraphStylePalettes, TheTypesWithoutAPaletteOpenTheWizardForTheirType) {
    StartWithColumns({{"1", "2", "3"}});
    constexpr LPARAM kXYZTripletFormat = 27;
    const struct {
        UINT command;
        UINT firstStep;
    } cases[] = {{32841, kFormatStep}, {32842, kFormatStep}, {32849, kFormatStep},
                 {32843, kFormatStep}, {32844, kFormatStep}, {32845, kColumnStep}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(testing::runCommand(main_, c.command));
        testing::pump();
        EXPECT_EQ(GetOpenGraphStylePalette(), nullptr);
        ASSERT_NE(Wizard(), nullptr);
        ASSERT_NE(GetActivePicker(), nullptr);
        EXPECT_EQ(GetActivePicker()->GetStep(), c.firstStep);
        if (c.firstStep == kFormatStep) {
            EXPECT_TRUE(ChooseInList(kXYZTripletFormat));
        }
        Press(IDCANCEL);
        ExpectNothingLeft();
    }
}

} // namespace
