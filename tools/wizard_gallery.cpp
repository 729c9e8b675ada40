// The Graph Wizard's gallery: every style the wizard offers, made by the graph job from a
// worksheet as the worksheet view makes it when the wizard finishes (the same job, the same
// creation routines, the graph defaults of a fresh configuration), and the histogram as its
// picker makes it. Each graph is written as a PNG of the part of its page around it.
//
//     wizard_gallery [folder]      (default: the current folder)

#include "engines/graphobj/graphobj_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "graph/graph_option.h"
#include "graph/histogram_picker.h"
#include "page/graph_object.h"
#include "page/graph_page_object.h"
#include "platform/win/application.h"
#include "platform/win/modules.h"
#include "platform/win/proc_target.h"
#include "types/cell_value.h"
#include "worksheet/worksheet_block.h"

#include <QDate>
#include <QDir>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using pagewin::Handle;

// ---------------------------------------------------------------------------------------
// The worksheets

// A cell: a number, a text, or a date (a day number).
struct Day {
    // The day number as QDate::toJulianDay gives it. MakeBlock stores it as a double and then
    // marks the cell as a date, so it must not be put in a plain double cell, where it would show
    // as a number.
    double number;
};
using Cell = std::variant<double, const char*, Day>;
// A column's place in its Sheet is also its column number in the worksheet, and a cell's place in
// the vector is its row. Columns of one sheet may differ in length, and one may be empty.
struct Column {
    const char* title;
    std::vector<Cell> cells;
};
using Sheet = std::vector<Column>;

Column Numbers(const char* title, std::initializer_list<double> values) {
    return {title, std::vector<Cell>(values.begin(), values.end())};
}

// Only the pointers are kept, so the texts must outlive the sheet; string literals do.
Column Texts(const char* title, std::initializer_list<const char*> values) {
    return {title, std::vector<Cell>(values.begin(), values.end())};
}

// A dose-response experiment: doses, two responses with their standard deviations, the dose
// errors.
Sheet Doses() {
    // The cases pick these columns by position: 0 dose, 1 treated, 2 control, 3 treated SD, 4 dose
    // error, 5 placebo. A new column belongs at the end, since one put in between would silently
    // shift what the existing cases draw.
    return {Numbers("Dose (mg)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
            Numbers("Treated", {2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1, 18.3, 19.9}),
            Numbers("Control", {1.0, 1.8, 2.5, 3.9, 4.4, 5.1, 6.3, 6.8, 7.7, 8.1}),
            Numbers("Treated SD", {0.4, 0.5, 0.6, 0.5, 0.8, 0.7, 0.9, 1.0, 0.8, 1.1}),
            Numbers("Dose error", {0.1, 0.1, 0.15, 0.2, 0.2, 0.25, 0.3, 0.3, 0.35, 0.4}),
            Numbers("Placebo", {0.5, 0.7, 0.6, 0.9, 1.1, 1.0, 1.2, 1.4, 1.3, 1.5})};
}

// Replicate measurements of three strains, one column each.
Sheet Replicates() {
    // The cases on this sheet have twoWay 0 and use all four columns, so each column's six values
    // yield one mean-like point or bar and its error.
    return {Numbers("Wild type", {4.1, 5.2, 4.8, 5.9, 5.1, 4.4}),
            Numbers("Mutant A", {6.3, 7.1, 6.8, 7.9, 7.4, 6.6}),
            Numbers("Mutant B", {3.2, 2.9, 3.8, 3.5, 2.7, 3.1}),
            Numbers("Mutant C", {5.0, 5.6, 4.9, 6.1, 5.8, 5.3})};
}

// Quarterly results of three regions, one losing money in two quarters, with their spreads.
Sheet Quarters() {
    // South holds the negative values, which bar_simple_crossing_zero needs to draw bars on both
    // sides of the axis. The stacked case takes North and West instead, which stay positive.
    return {Texts("Quarter", {"Q1", "Q2", "Q3", "Q4"}), Numbers("North", {12, 15, 11, 18}),
            Numbers("South", {9, -4, 14, -2}),          Numbers("North SD", {1.5, 2.0, 1.2, 2.5}),
            Numbers("South SD", {1.0, 1.5, 2.0, 1.0}),  Numbers("West", {5, 7, 6, 9})};
}

// Horizontal bars: rank first (the bars' places), then the scores (their lengths).
Sheet Scores() {
    // There is one error column for two value columns, so hbar_grouped_error_bars names column 2
    // twice, once after Score and once after Retest.
    return {Numbers("Rank", {1, 2, 3, 4, 5}), Numbers("Score", {88, 74, 69, 52, 31}),
            Numbers("Score error", {4, 6, 3, 5, 7}), Numbers("Retest", {84, 79, 61, 55, 40})};
}

// A surface on a regular grid, as XYZ triplets.
Sheet Surface() {
    Column x{"X", {}}, y{"Y", {}}, z{"Z", {}};
    // X runs fastest: 17 rows of 17 points, 289 triplets in all.
    for (int j = 0; j <= 16; ++j)
        for (int i = 0; i <= 16; ++i) {
            // Quarter steps from -2 to 2 on both axes: index 0 gives -2, 8 gives 0 and 16 gives 2.
            const double u = i / 4.0 - 2, v = j / 4.0 - 2;
            x.cells.push_back(u);
            y.cells.push_back(v);
            // A hill of height 1 at the origin less a narrower pit of depth 0.6 at (1, -1). At i =
            // 12, j = 4 this gives about 0.37 - 0.6 = -0.23, so the surface also has values below
            // zero for the mesh and the contour lines.
            z.cells.push_back(std::exp(-(u * u + v * v) / 2) -
                              0.6 * std::exp(-((u - 1) * (u - 1) + (v + 1) * (v + 1))));
        }
    return {x, y, z};
}

// A small grid for the bars in three dimensions.
Sheet Blocks() {
    Column x{"X", {}}, y{"Y", {}}, z{"Z", {}};
    for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 5; ++i) {
            // The cast is needed because a Cell takes no int: turning an int into a double counts
            // as narrowing, which the variant refuses.
            x.cells.push_back(static_cast<double>(i));
            y.cells.push_back(static_cast<double>(j));
            // Odd i gets 3 more, so neighbouring bars differ in height instead of rising evenly: i
            // = 1, j = 1 gives 4, i = 2, j = 1 gives 2, and i = 5, j = 4 gives 23.
            z.cells.push_back(i * j + 3.0 * (i % 2));
        }
    return {x, y, z};
}

// A helix in three dimensions.
Sheet Helix() {
    Column x{"X", {}}, y{"Y", {}}, z{"Z", {}};
    for (int i = 0; i <= 40; ++i) {
        // t is both the angle in radians and the height. It runs from 0 to 10 in 41 points, a
        // little over one and a half turns of radius 1.
        const double t = i / 4.0;
        x.cells.push_back(std::cos(t));
        y.cells.push_back(std::sin(t));
        z.cells.push_back(t);
    }
    return {x, y, z};
}

Sheet Seats() {
    // The pie takes a single column, one slice for each value; the four add up to 100.
    return {Numbers("Seats", {45, 30, 15, 10})};
}

// Three groups of observations.
Sheet Groups() {
    // Twelve values in each group, deliberately usable unsorted: the point plots and the box plots
    // both read the columns as they stand.
    return {Numbers("Group A", {3, 4, 4.5, 5, 5.2, 5.5, 6, 6.1, 7, 9.5, 2.1, 5.4}),
            Numbers("Group B", {5, 5.5, 6, 6.5, 7, 7.2, 8, 8.5, 9, 10, 6.2, 7.7}),
            Numbers("Group C", {1, 2, 2.5, 3, 3.1, 3.3, 4, 4.2, 5, 5.5, 0.2, 3.6})};
}

// A three-leaved rose, angles in degrees.
Sheet Rose() {
    Column angle{"Angle", {}}, radius{"Radius", {}};
    // Both 0 and 360 are included, 37 points in all, so that the line styles close the curve.
    for (int a = 0; a <= 360; a += 10) {
        angle.cells.push_back(static_cast<double>(a));
        // The factor 3 makes the three leaves: the radius peaks at 2.2 for 0, 120 and 240 degrees
        // and falls to 0.2 at 60, 180 and 300. The offset 1.2 keeps it above zero throughout.
        radius.cells.push_back(1.2 + std::cos(a * M_PI / 180.0 * 3));
    }
    return {angle, radius};
}

// Soil samples: percentages of sand, silt and clay (each row adds up to 100).
Sheet Soils() {
    // The fifth row is 33, 33 and 34, not three equal parts, to keep the sum at exactly 100.
    return {Numbers("Sand", {70, 20, 10, 40, 33, 55, 15}), Numbers("Silt", {20, 70, 10, 40, 33, 30, 45}),
            Numbers("Clay", {10, 10, 80, 20, 34, 15, 40})};
}

// Lengths of 200 fish, roughly normal around 32 cm.
Sheet Lengths() {
    Column lengths{"Length (cm)", {}};
    for (int i = 0; i < 200; ++i) {
        // The half step keeps u strictly between 0 and 1, from 0.0025 to 0.9975; at either end the
        // logarithm below would be infinite.
        const double u = (i + 0.5) / 200.0;
        // The normal quantile by a short rational approximation, scattered by i.
        const double t = std::sqrt(-2 * std::log(u < 0.5 ? u : 1 - u));
        // The approximation gives the size of the quantile for the nearer tail, and the sign is
        // put on afterwards.
        const double q = t - (2.30753 + 0.27061 * t) / (1 + 0.99229 * t + 0.04481 * t * t);
        // Mean 32, standard deviation 4. For i = 0, t is about 3.46 and q about 2.81, so the first
        // length is near 20.8; the last mirrors it near 43.2.
        lengths.cells.push_back(32 + 4 * (u < 0.5 ? -q : q));
    }
    // The second column has a name but no cells. MakeHistogram hands it to the picker as column 1,
    // so it has to exist in the sheet.
    return {lengths, Column{"Frequency", {}}};
}

// Monthly prices over two years, dates as day numbers.
Sheet Prices() {
    Column days{"Month", {}}, price{"Price", {}};
    for (int month = 0; month < 24; ++month) {
        // The 15th exists in every month, so addMonths never has to move the day back to a month's
        // end.
        const QDate date = QDate(2023, 1, 15).addMonths(month);
        days.cells.push_back(Day{static_cast<double>(date.toJulianDay())});
        // A rise of 1 a month with a wave of 12 either way on top: month 0 gives 100, month 5
        // about 116.9.
        price.cells.push_back(100 + 12 * std::sin(month / 3.0) + month);
    }
    return {days, price};
}

// ---------------------------------------------------------------------------------------
// The page window the graph job builds on

// Answers the page message with the page the gallery is building, as a page window does.
class PageWindow final : public win::ProcTarget {
public:
    PageWindow() {
        // A class name can be registered only once in a process, so the static makes this run for
        // the first window only.
        static const bool registered = [] {
            WNDCLASS cls{};
            cls.lpfnWndProc = DefWindowProc;
            cls.lpszClassName = "WizardGalleryPage";
            return RegisterClass(&cls) != 0;
        }();
        (void)registered;
        // Passing this as the target brings the window's messages to ReceiveMessage. The style
        // lacks WS_VISIBLE and nothing here shows the window; it exists to answer messages.
        hwnd_ = win::CreateWindowFor(this, 0, "WizardGalleryPage", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
    }
    ~PageWindow() {
        if (hwnd_) {
            DestroyWindow(hwnd_);
            win::DetachProcTarget(hwnd_);
        }
    }
    // The window handle has one owner; a copy would destroy the same window a second time.
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    // Set by MakeGraph and MakeHistogram before they build on the window, and read again by main
    // to know which page to draw. It is 0 until the first page is made.
    Handle page = 0;

private:
    LRESULT ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == pagewin::message::kPage)
            return static_cast<LRESULT>(page);
        return win::CallSuperProc(hWnd, message, wParam, lParam);
    }
    // Forgets the handle once the window has gone, so that the destructor leaves it alone.
    void WindowGone(HWND) override { hwnd_ = nullptr; }

    HWND hwnd_ = nullptr;
};

// A worksheet of its own holding the sheet's columns.
std::unique_ptr<WorksheetBlock> MakeBlock(const Sheet& sheet) {
    auto block = std::make_unique<WorksheetBlock>(0, nullptr, true);
    for (std::size_t c = 0; c < sheet.size(); ++c) {
        // The column is first converted into one contiguous run, because WriteCells takes a
        // pointer and a count. The cells start out empty.
        std::vector<CellValue> cells(sheet[c].cells.size());
        for (std::size_t r = 0; r < cells.size(); ++r) {
            const Cell& cell = sheet[c].cells[r];
            if (const auto* number = std::get_if<double>(&cell)) {
                cells[r].SetDouble(*number);
            } else if (const auto* day = std::get_if<Day>(&cell)) {
                cells[r].SetDouble(day->number);
                // The mark has to come after SetDouble, which resets the bytes that hold a
                // number's mark and display format.
                cells[r].MarkAsDate();
            } else {
                // SetText keeps a short text inside the cell, and would turn the text \"--\" into
                // a missing value.
                cells[r].SetText(std::get<const char*>(cell));
            }
        }
        // An empty column, such as Frequency in Lengths, has nothing to write but still gets its
        // name below.
        if (!cells.empty())
            block->WriteCells(0, static_cast<int>(c), cells.data(), static_cast<int>(cells.size()));
        block->SetColumnName(static_cast<int>(c), sheet[c].title);
    }
    return block;
}

// A new page of the wizard's size drawing from the worksheet.
Handle NewPage(const WorksheetBlock& block) {
    pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    // The page has no parent; the link record is created under the page. The page then points at
    // the record, and the record at the worksheet's handle, so the block must stay alive for as
    // long as the page is drawn.
    const Handle page = store.Create(pagewin::Kind::Page, 0);
    const Handle record = store.Create(pagewin::Kind::LinkedData, page);
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    set(page, pagewin::kPageDataLink, record);
    set(record, pagewin::kLinkSheet, block.GetHandle());
    set(record, pagewin::kLinkDataSheet, block.GetHandle());
    return page;
}

// ---------------------------------------------------------------------------------------
// The styles

enum Statistic { kSD = 0, kSE = 1, kCI95 = 3 };

// One picture of the gallery. MakeGraph passes the numbers on to the job unchanged, so style,
// format, twoWay and columns have to fit one another; nothing here checks them.
struct Case {
    // Both the printed label and the file name without its suffix, so it must be unique, or a
    // later picture replaces an earlier one.
    const char* name;
    int style;
    // How the job reads the column list. It depends on twoWay as well: format 3 goes with two
    // columns where twoWay is 1, but with four in scatter_xy_error_bars_95, where it is 0.
    int format;
    int twoWay; // 1 error values from columns (or no choice), 0 computed per column
    // Chooses the computed error where twoWay is 0. The other rows hold 0 here, which is passed on
    // all the same.
    int statistic;
    // Called once for each case, so every case gets fresh data and a worksheet of its own.
    Sheet (*sheet)();
    // Worksheet columns counted from 0, in the order the format expects. A column may appear
    // twice.
    std::vector<DWORD> columns;
};

const std::vector<Case>& Cases() {
    // The order of the columns carries their roles. In the rows with formats 17 and 18 an error
    // column directly follows its values: {0, 1, 3, 2, 4} on Doses is Dose, then Treated with
    // Treated SD, then Control with Dose error, and {1, 0, 4} is Treated, then Dose with its
    // error. Format 23 puts both errors last: {0, 1, 4, 3} is Dose, Treated, Dose error, Treated
    // SD.
    static const std::vector<Case> cases = {
        {"scatter_simple", 1, 3, 1, 0, &Doses, {0, 1}},
        {"scatter_multiple", 2, 5, 1, 0, &Doses, {0, 1, 2, 5}},
        {"scatter_regression", 3, 3, 1, 0, &Doses, {0, 1}},
        {"scatter_multiple_regression", 4, 5, 1, 0, &Doses, {0, 1, 2}},
        {"scatter_error_bars", 5, 18, 1, 0, &Doses, {0, 1, 3}},
        {"scatter_error_bars_sd", 5, 1, 0, kSD, &Replicates, {0, 1, 2, 3}},
        {"scatter_multiple_error_bars", 6, 18, 1, 0, &Doses, {0, 1, 3, 2, 4}},
        {"scatter_error_bars_regression", 7, 18, 1, 0, &Doses, {0, 1, 3}},
        {"scatter_multiple_error_bars_regression", 8, 18, 1, 0, &Doses, {0, 1, 3, 2, 4}},
        {"scatter_x_error_bars", 9, 17, 1, 0, &Doses, {1, 0, 4}},
        {"scatter_x_error_bars_se", 9, 0, 0, kSE, &Replicates, {0, 1, 2, 3}},
        {"scatter_xy_error_bars", 10, 23, 1, 0, &Doses, {0, 1, 4, 3}},
        {"scatter_xy_error_bars_95", 10, 3, 0, kCI95, &Replicates, {0, 1, 2, 3}},
        {"scatter_vertical_points", 11, 1, 1, 0, &Groups, {0, 1, 2}},
        {"scatter_horizontal_points", 12, 0, 1, 0, &Groups, {0, 1, 2}},
        {"scatter_vertical_dots", 13, 3, 1, 0, &Doses, {0, 1}},
        {"scatter_horizontal_dots", 14, 3, 1, 0, &Doses, {0, 1}},
        {"line_straight", 201, 3, 1, 0, &Doses, {0, 1}},
        {"line_multiple_straight", 202, 5, 1, 0, &Doses, {0, 1, 2, 5}},
        {"line_spline", 203, 3, 1, 0, &Doses, {0, 1}},
        {"line_multiple_spline", 204, 5, 1, 0, &Doses, {0, 1, 2, 5}},
        {"line_segmented", 205, 3, 1, 0, &Doses, {0, 1}},
        {"line_multiple_segmented", 206, 5, 1, 0, &Doses, {0, 1, 2}},
        {"line_connected", 207, 3, 1, 0, &Doses, {0, 1}},
        {"line_multiple_connected", 208, 5, 1, 0, &Doses, {0, 1, 2}},
        {"line_vertical_step", 209, 3, 1, 0, &Doses, {0, 2}},
        {"line_multiple_vertical_step", 210, 5, 1, 0, &Doses, {0, 2, 5}},
        {"line_horizontal_step", 211, 3, 1, 0, &Doses, {0, 2}},
        {"line_multiple_horizontal_step", 212, 5, 1, 0, &Doses, {0, 2, 5}},
        {"line_dates", 201, 3, 1, 0, &Prices, {0, 1}},
        {"linescatter_straight", 401, 3, 1, 0, &Doses, {0, 1}},
        {"linescatter_multiple_straight", 402, 5, 1, 0, &Doses, {0, 1, 2, 5}},
        {"linescatter_spline", 403, 3, 1, 0, &Doses, {0, 1}},
        {"linescatter_multiple_spline", 404, 5, 1, 0, &Doses, {0, 1, 2}},
        {"linescatter_error_bars", 405, 18, 1, 0, &Doses, {0, 1, 3}},
        {"linescatter_multiple_error_bars", 406, 18, 1, 0, &Doses, {0, 1, 3, 2, 4}},
        {"linescatter_segmented", 407, 3, 1, 0, &Doses, {0, 1}},
        {"linescatter_multiple_segmented", 408, 5, 1, 0, &Doses, {0, 1, 2}},
        {"linescatter_connected", 409, 3, 1, 0, &Doses, {0, 1}},
        {"linescatter_multiple_connected", 410, 5, 1, 0, &Doses, {0, 1, 2}},
        {"linescatter_vertical_step", 411, 3, 1, 0, &Doses, {0, 2}},
        {"linescatter_multiple_vertical_step", 412, 5, 1, 0, &Doses, {0, 2, 5}},
        {"linescatter_horizontal_step", 413, 3, 1, 0, &Doses, {0, 2}},
        {"linescatter_multiple_horizontal_step", 414, 5, 1, 0, &Doses, {0, 2, 5}},
        {"linescatter_x_error_bars", 415, 17, 1, 0, &Doses, {1, 0, 4}},
        {"linescatter_xy_error_bars", 416, 23, 1, 0, &Doses, {0, 1, 4, 3}},
        {"bar_simple", 601, 3, 1, 0, &Quarters, {0, 1}},
        {"bar_simple_crossing_zero", 601, 3, 1, 0, &Quarters, {0, 2}},
        {"bar_grouped", 602, 5, 1, 0, &Quarters, {0, 1, 2, 5}},
        {"bar_error_bars", 603, 18, 1, 0, &Quarters, {0, 1, 3}},
        {"bar_error_bars_sd", 603, 1, 0, kSD, &Replicates, {0, 1, 2, 3}},
        {"bar_grouped_error_bars", 604, 18, 1, 0, &Quarters, {0, 1, 3, 2, 4}},
        {"bar_grouped_error_bars_sd", 604, 1, 0, kSD, &Replicates, {0, 1, 2, 3}},
        {"bar_stacked", 605, 5, 1, 0, &Quarters, {0, 1, 5}},
        {"hbar_simple", 801, 10, 1, 0, &Scores, {0, 1}},
        {"hbar_grouped", 802, 6, 1, 0, &Scores, {0, 1, 3}},
        {"hbar_error_bars", 803, 17, 1, 0, &Scores, {0, 1, 2}},
        {"hbar_error_bars_se", 803, 0, 0, kSE, &Replicates, {0, 1, 2, 3}},
        {"hbar_grouped_error_bars", 804, 17, 1, 0, &Scores, {0, 1, 2, 3, 2}},
        {"hbar_stacked", 805, 6, 1, 0, &Scores, {0, 1, 3}},
        {"threed_scatter", 1000, 7, 1, 0, &Helix, {0, 1, 2}},
        {"threed_mesh", 1001, 27, 1, 0, &Surface, {0, 1, 2}},
        {"threed_line_scatter", 1003, 7, 1, 0, &Helix, {0, 1, 2}},
        {"threed_bars", 1004, 27, 1, 0, &Blocks, {0, 1, 2}},
        {"contour", 1200, 27, 1, 0, &Surface, {0, 1, 2}},
        {"pie", 1400, 9, 1, 0, &Seats, {0}},
        {"box_vertical", 1601, 1, 1, 0, &Groups, {0, 1, 2}},
        {"box_horizontal", 1602, 0, 1, 0, &Groups, {0, 1, 2}},
        {"polar_scatter", 1801, 3, 1, 0, &Rose, {0, 1}},
        {"polar_lines", 1802, 3, 1, 0, &Rose, {0, 1}},
        {"polar_lines_scatter", 1803, 3, 1, 0, &Rose, {0, 1}},
        {"ternary_scatter", 2601, 51, 1, 0, &Soils, {0, 1, 2}},
        {"ternary_lines", 2602, 51, 1, 0, &Soils, {0, 1, 2}},
        {"ternary_lines_scatter", 2603, 51, 1, 0, &Soils, {0, 1, 2}},
    };
    return cases;
}

// The graph's rectangle on the page's picture, with room around it for what stands outside
// the frame (tick labels, titles, a legend beside it), inside the page.
QRect AroundGraph(Handle graph, const QImage& image, double dotsPerInch) {
    pagewin::Rectangle frame;
    pagewin::Entry<pagewin::Ordinal::GetAttribute>()(graph, pagewin::kRectangle,
                                                     reinterpret_cast<LPARAM>(&frame));
    // The frame is in thousandths of an inch. At 120 dots per inch one unit is 0.12 pixel, so 1000
    // units are 120 pixels.
    const double scale = dotsPerInch / 1000.0;
    // Page coordinates count from the middle of the page with y upwards, while the image counts
    // from its top left corner with y downwards; hence the centre and the minus signs below. A top
    // of 1500 lands 180 pixels above the centre.
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    const QRectF drawn(centre + QPointF(frame.left * scale, -frame.top * scale),
                       centre + QPointF(frame.right * scale, -frame.bottom * scale));
    // At 120 dots per inch the margins are 144 pixels left, 60 above, 192 right and 120 below. The
    // rectangle is then widened to whole pixels and cut to the image, because QImage::copy would
    // fill any part outside it with blank pixels.
    return drawn.adjusted(-1.2 * dotsPerInch, -0.5 * dotsPerInch, 1.6 * dotsPerInch, 1.0 * dotsPerInch)
        .toAlignedRect()
        .intersected(image.rect());
}

bool WriteGraph(Handle page, Handle graph, const QString& path) {
    // One value for both calls: drawing and cropping at different resolutions would cut out the
    // wrong part of the page.
    constexpr double kDotsPerInch = 120;
    const QImage image = pagewin::PageImage(pagewin::PageEngine::Instance().Store(), page, kDotsPerInch);
    // A null image ends the test before any cropping. The image format follows from the suffix of
    // the path, and a failed save also answers false.
    return !image.isNull() && image.copy(AroundGraph(graph, image, kDotsPerInch)).save(path);
}

// Runs the case's job on a page of its own; the new graph, or 0.
Handle MakeGraph(PageWindow& window, const Case& c, WorksheetBlock& block) {
    // This comes before the page object, which is given only the window: the window answers the
    // page message from this field.
    window.page = NewPage(block);
    OGraphPageObject page(window.hwnd());
    OGraphOption job(FALSE, c.style);
    job.SetDataFormat(c.format);
    job.SetTwoWayChoice(c.twoWay);
    job.SetSecondChoice(c.statistic);
    for (const DWORD column : c.columns) {
        // Zeroed, so a column without a name gives an empty title.
        char title[64] = {};
        block.GetColumnName(static_cast<int>(column), title, sizeof title);
        // Added in the case's order, since the position in the set tells the job what each column
        // is for.
        job.GetJobColumnSet(0).Add(column, 0, 63999, title);
    }
    job.SelectColumnSet(0);
    job.SetDataBlock(&block);
    std::unique_ptr<OGraphObject> graph(job.CreateGraph(page));
    // The graph has to be accepted by the page as well as created. On either failure the wrapper
    // still owns whatever was made, and the 0 makes main report the case as failed.
    if (!graph || page.SetDword(pagewin::kPageAcceptGraph, graph->GetHandle()) != pagewin::kResultOk)
        return 0;
    // The wrapper ends with this function, but the graph now belongs to the page and its handle is
    // still needed for drawing, so ownership is given up first.
    graph->SetOwns(FALSE);
    return graph->GetHandle();
}

// The histogram picker's graph of the fish lengths, 12 bins.
Handle MakeHistogram(PageWindow& window, WorksheetBlock& block) {
    // The same sequence as in MakeGraph, with the picker in the job's place: page, settings,
    // columns, data, graph, and finally the handover to the page.
    window.page = NewPage(block);
    OGraphPageObject page(window.hwnd());
    OHistogramPicker picker;
    picker.SetStyle(kHistogramVerticalBar);
    picker.SetBinCount(12);
    picker.GetJobColumnSet(0).Add(0, 0, 63999, "Length (cm)");
    // The empty column of Lengths. The titles are written out here instead of being read from the
    // block, so they should be kept equal to those in the sheet.
    picker.GetJobColumnSet(0).Add(1, 0, 63999, "Frequency");
    picker.SelectColumnSet(0);
    picker.SetDataBlock(&block);
    std::unique_ptr<OGraphObject> graph(picker.CreateGraph(page));
    if (!graph || page.SetDword(pagewin::kPageAcceptGraph, graph->GetHandle()) != pagewin::kResultOk)
        return 0;
    graph->SetOwns(FALSE);
    return graph->GetHandle();
}

} // namespace

int main(int argc, char** argv) {
    // A fresh configuration: the graph defaults are the built-in ones.
    std::string config = (std::filesystem::temp_directory_path() / "wizard-gallery-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string's own buffer, so config holds the real
    // folder name afterwards.
    if (!mkdtemp(config.data()))
        return 1;
    // Replaces any inherited value, so the user's own settings cannot change the pictures. It has
    // to be set before the engines start.
    setenv("CORVIDA_CONFIG", config.c_str(), 1);
    // The final 0 keeps a platform the user has already chosen; otherwise no display is needed. Qt
    // reads this when the application is created, so it must come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    win::Application application(argc, argv);
    // The folder is not created here; if it does not exist, each save fails and is counted.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // The second engine is started only if the first one did.
    if (!sheetgrid::Entry<sheetgrid::Ordinal::Initialise>()(win::ProgramModule()) ||
        !pagewin::Entry<pagewin::Ordinal::Initialise>()(win::ProgramModule())) {
        std::fprintf(stderr, "wizard_gallery: the engines did not start\n");
        return 1;
    }
    int failures = 0;
    {
        // The window and the worksheets live in this inner block so that they are gone before the
        // engines are terminated.
        PageWindow window;
        const auto write = [&](const char* name, Handle page, Handle graph) {
            // A graph handle of 0 skips the drawing and counts as a failure.
            const bool written = graph && WriteGraph(page, graph, folder.filePath(QString(name) + ".png"));
            std::printf("%-42s %s\n", name, written ? "written" : "FAILED");
            // A failed case does not stop the run; the count only decides the exit status.
            failures += written ? 0 : 1;
        };
        for (const Case& c : Cases()) {
            // The block is kept until the picture is written, because the page is still linked to
            // it while being drawn.
            auto block = MakeBlock(c.sheet());
            const Handle graph = MakeGraph(window, c, *block);
            // window.page is still the page that MakeGraph has just created.
            write(c.name, window.page, graph);
        }
        auto block = MakeBlock(Lengths());
        const Handle graph = MakeHistogram(window, *block);
        write("histogram", window.page, graph);
    }
    // The engines are ended in the reverse of their starting order, and the configuration folder
    // is removed only after both have finished.
    pagewin::Entry<pagewin::Ordinal::Terminate>()(win::ProgramModule());
    sheetgrid::Entry<sheetgrid::Ordinal::Terminate>()(win::ProgramModule());
    std::filesystem::remove_all(config);
    return failures ? 1 : 0;
}
