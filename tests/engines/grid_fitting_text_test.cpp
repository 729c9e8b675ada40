// A number, date or time wider than its cell never shows as another value: it shows a shorter
// form of the same value or the fill mark, never its text cut on the left.
#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/entry_text.h"
#include "engines/sheetgrid/grid_layout.h"
#include "engines/sheetgrid/grid_paint.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using sheetgrid::SheetSettings;

CellValue Marked(double value, unsigned char show) {
    CellValue cell(value);
    cell.SetDateMarks(CellValue::kDateTime, show);
    return cell;
}

CellValue Long(int value) {
    CellValue cell;
    cell.SetLong(value);
    return cell;
}

// Every character 7 pixels wide.
int Monospaced(const std::string& text) {
    return static_cast<int>(text.size()) * 7;
}

TEST(GridFittingText, AValueTooWideShowsAShorterFormOfItselfOrTheFillMark) {
    SheetSettings settings;
    SheetSettings fixed;
    fixed.numberFormat = (3u << 16) | 2; // fixed, two places
    SheetSettings general;
    general.numberFormat = 1u << 16; // every significant digit
    const double day = static_cast<double>(sheetgrid::DayNumberOf(2024, 3, 15));
    const double zero = settings.zeroDate;
    struct Case {
        const char* what;
        CellValue cell;
        const SheetSettings& settings;
        int room;
        const char* shown;
    };
    const Case cases[] = {
        {"a number that fits", CellValue(12.5), settings, 70, "12.5"},
        {"a large number", CellValue(123456789012.0), settings, 70, "1.2346e+11"},
        {"a long fraction", CellValue(0.000123456789), settings, 56, "0.000123"},
        {"a fixed number", CellValue(123456789.125), fixed, 70, "###"},
        // General keeps as many of its digits as fit: the integer part, not 2e+07.
        {"a general number", CellValue(20000003.999571), general, 56, "20000004"},
        {"a general fraction", CellValue(0.000428571428571), general, 70, "0.00042857"},
        {"an integer", Long(2147483647), settings, 35, "###"},
        {"a typed time", Marked(zero + 14.5 / 24, 2), settings, 70, "14:30:00"},
        {"a time with seconds", Marked(zero + (14 * 3600 + 30 * 60 + 15) / 86400.0, 2), settings, 70,
         "14:30:15"},
        {"a time with milliseconds", Marked(zero + (14 * 3600 + 30 * 60 + 15.5) / 86400.0, 2), settings, 70,
         "###"},
        {"a date and time", Marked(day + 0.25, 3), settings, 120, "3/15/24 06:00:00"},
        {"a date and time too wide", Marked(day + 0.25, 3), settings, 70, "###"},
        {"a date", Marked(day, 1), settings, 35, "###"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sheetgrid::FittingText(c.cell, c.settings, c.room, &Monospaced), c.shown) << c.what;
    }
}

TEST(GridFittingText, AShorterNumberIsTheSameValueRounded) {
    const SheetSettings settings;
    const double value = 123456789012.0;
    for (const std::string& form : sheetgrid::ShorterForms(CellValue(value), settings)) {
        const double back = std::strtod(form.c_str(), nullptr);
        EXPECT_NEAR(back / value, 1.0, 0.5) << form;
        EXPECT_NE(form.find("e+11"), std::string::npos) << form << " keeps its magnitude";
    }
}

// With the grid's own font and the default column width, a typed time shows whole.
TEST(GridFittingText, ATypedTimeShowsWholeAtTheDefaultWidth) {
    const SheetSettings settings;
    QFont font("Sans Serif");
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const auto widthOf = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    const int room = settings.columnWidth * sheetgrid::kCharacterWidth + sheetgrid::kCellPadding - 2 * 3;
    const CellValue typed = Marked(settings.zeroDate + (23 * 3600 + 59 * 60 + 58) / 86400.0, 2);
    EXPECT_EQ(sheetgrid::FittingText(typed, settings, room, widthOf), "23:59:58");
}

TEST(GridShownText, ALongTextIsReadOnlyAsFarAsACellCanShowIt) {
    SheetSettings settings;
    CellValue huge;
    huge.SetText(std::string(30 << 20, 'x').c_str());
    const std::string shown = sheetgrid::ShownText(huge, settings, 100);
    // Enough for a hundred pixels of the narrowest characters, and never the whole text.
    EXPECT_GE(shown.size(), 100u);
    EXPECT_LE(shown.size(), 1024u);
    EXPECT_EQ(shown, std::string(shown.size(), 'x'));
    // Short texts and other values show whole.
    CellValue word;
    word.SetText("note");
    EXPECT_EQ(sheetgrid::ShownText(word, settings, 100), "note");
    EXPECT_EQ(sheetgrid::ShownText(word, settings, 0), "note");
    EXPECT_EQ(sheetgrid::ShownText(CellValue(2.5), settings, 100),
              sheetgrid::DisplayText(CellValue(2.5), settings));
}

} // namespace
