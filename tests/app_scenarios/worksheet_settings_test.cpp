// The worksheet settings in the running program's profile: a new grid window takes them, the
// user's preferences write them back, and printing keeps its two option flags there.
#include "app_started.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/worksheet_view_host.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "util/date_time_text.h"
#include "util/day_number.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kSection[] = "DataWorksheet";

// The tests talk to an open grid window through Ask and compare its answers with the application's
// profile, so requests belong between OpenView and CloseView.
class WorksheetSettings : public testing::AppStarted<testing::Session>, protected WorksheetViewHost {
protected:
    std::string Picture(WPARAM subCode) {
        // The zero fill makes the result an empty string if the request writes nothing.
        char text[grid::kPictureBuffer] = {};
        Ask(subCode, reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::string Profile(const char* key) {
        // The fallback text tells a missing key from one stored with an empty value.
        return AfxGetApp()->GetProfileString(kSection, key, "(none)").GetString();
    }
};

} // namespace

TEST_F(WorksheetSettings, ANewGridWindowTakesTheProfilesSettings) {
    CWinApp* application = AfxGetApp();
    // The profile is filled before OpenView because the new window picks its settings up from
    // there.
    application->WriteProfileInt(kSection, "ColumnWidth", 14);
    application->WriteProfileInt(kSection, "DecimalPlaces", 3);
    application->WriteProfileInt(kSection, "Notation", 2);
    application->WriteProfileInt(kSection, "EngineerNotation", 1);
    application->WriteProfileString(kSection, "DateFormat", "yyyy-MM-dd");
    application->WriteProfileString(kSection, "TimeFormat", "HH:mm");
    OpenView();

    EXPECT_EQ(LOWORD(Ask(grid::kColumnWidth)), 14);
    // Notation 2 with the engineering bit, three decimal places.
    EXPECT_EQ(static_cast<DWORD>(Ask(grid::kNumberFormat)), (0xAu << 16) | 3u);
    EXPECT_EQ(Picture(grid::kDateFormat), "yyyy-MM-dd");
    EXPECT_EQ(Picture(grid::kTimeFormat), "HH:mm");
    CloseView();
}

TEST_F(WorksheetSettings, WithoutAProfileTheDefaultPicturesApplyAndTheNotationIsWrittenDown) {
    // The program's first worksheet has written its notation already.
    AfxGetApp()->WriteProfileString(kSection, "Notation", nullptr);
    // Writing a null string deletes the key. The check is fatal because a leftover value would
    // make the later comparison prove nothing.
    ASSERT_EQ(Profile("Notation"), "(none)");
    OpenView();
    EXPECT_EQ(Picture(grid::kDateFormat), "M/d/yy");
    EXPECT_EQ(Picture(grid::kTimeFormat), "hh:mm:ss:ms");
    // Every load writes the notation it used.
    EXPECT_EQ(Profile("Notation"), std::to_string(HIWORD(Ask(grid::kNumberFormat)) & 0x7));
    // Unlike the notation, the default date picture is used without being stored.
    EXPECT_EQ(Profile("DateFormat"), "(none)");
    CloseView();
}

TEST_F(WorksheetSettings, ThePreferencesWriteTheGridWindowsSettings) {
    OpenView();
    Ask(grid::kSetColumnWidth, 20);
    // The high word 0xB is binary 1011: the low three bits give notation 3 and the bit worth 8 is
    // the engineering flag. The low word holds 5 decimal places. The preferences split this one
    // value into three profile keys, checked below as "5", "3" and "1".
    Ask(grid::kSetNumberFormat, static_cast<LPARAM>((0xBu << 16) | 5u));
    Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>("d.M.yyyy"));
    Ask(grid::kSetTimeFormat, reinterpret_cast<LPARAM>("HH:mm:ss"));
    // The day is kept as a number so that the stored zero date can be compared with it at the end.
    double day = 0;
    ASSERT_EQ(DateToDayNumber(1, 1, 1904, &day), 1);
    CellValue zero;
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::MakeDateValue>()(&zero, day));
    Ask(grid::kSetZeroDate, reinterpret_cast<LPARAM>(&zero));

    // The save is given only the grid window, so it has to run before CloseView.
    SaveWorksheetPreferences(grid);
    EXPECT_EQ(Profile("ColumnWidth"), "20");
    EXPECT_EQ(Profile("DecimalPlaces"), "5");
    EXPECT_EQ(Profile("Notation"), "3");
    EXPECT_EQ(Profile("EngineerNotation"), "1");
    EXPECT_EQ(Profile("DateFormat"), "d.M.yyyy");
    EXPECT_EQ(Profile("TimeFormat"), "HH:mm:ss");
    // The zero date is written as a date of the user's locale, which reads back as the day.
    double read = 0;
    // Parsing the stored text keeps the check independent of the locale's date layout.
    ASSERT_EQ(ParseDateTime(Profile("ZeroDate").c_str(), &read), 1);
    EXPECT_DOUBLE_EQ(read, day);
    CloseView();
}

TEST_F(WorksheetSettings, PrintOptionsComeFromTheProfileAndGoBackToIt) {
    OpenView();
    grid::CommandRecord options;
    view->GetPrintOptions(options);
    // This runs before anything is saved, so it expects the profile to hold no differing print
    // flags yet.
    EXPECT_EQ(options.options, static_cast<DWORD>(kDefaultPrintFlag1));
    EXPECT_EQ(options.window, grid);
    EXPECT_EQ(options.request, grid::kPlainRequest);
    EXPECT_EQ(options.size, sizeof(grid::CommandRecord));

    // The two flags share one DWORD, the first in the low word and the second in the high word.
    // The value here is 0x00090007, so 7 goes to PrintWSInfoFlag1 and 9 to PrintWSInfoFlag2.
    options.options = (9u << 16) | 7u;
    view->SavePrintOptions(options);
    EXPECT_EQ(Profile("PrintWSInfoFlag1"), "7");
    EXPECT_EQ(Profile("PrintWSInfoFlag2"), "9");
    // A fresh record is used so that the flags must come back from the profile and not from the
    // record just saved.
    grid::CommandRecord again;
    view->GetPrintOptions(again);
    EXPECT_EQ(again.options, (9u << 16) | 7u);
    CloseView();
}
