// The worksheet settings in the application profile: the grid window's column width, number
// format, date and time pictures and zero date, read when a grid window is made and written
// when the user's preferences are kept.
#include "worksheet/dw_item_view.h"

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/notebook_item.h"
#include "util/date_time_text.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kColumnWidthKey[] = "ColumnWidth";
constexpr char kDecimalPlacesKey[] = "DecimalPlaces";
constexpr char kNotationKey[] = "Notation";
constexpr char kEngineerNotationKey[] = "EngineerNotation";
constexpr char kDateFormatKey[] = "DateFormat";
constexpr char kTimeFormatKey[] = "TimeFormat";
constexpr char kZeroDateKey[] = "ZeroDate";
constexpr char kDefaultDateFormat[] = "M/d/yy";
constexpr char kDefaultTimeFormat[] = "hh:mm:ss:ms";
constexpr char kDefaultZeroDate[] = "1/1/1900";

// The number format's high word: the notation in bits 0-2, engineering notation in bit 3.
constexpr DWORD kNotationMask = 0x7;
constexpr DWORD kEngineeringBit = 0x8;

// An item shown for the first time (made new, not read from a notebook) has these flags.
constexpr DWORD kNewItemFlags = 1;

LRESULT Request(HWND window, WPARAM subCode, LPARAM lParam) {
    return ::SendMessage(window, grid::kRequestMessage, subCode, lParam);
}

constexpr char kStatisticsSection[] = "ColumnStats";
constexpr char kStatisticKeyFormat[] = "Stat%u";
// A statistic key that holds this ends the statistics restored.
constexpr int kNoStatisticKey = 32760;
// The statistics the engine offers at most.
constexpr int kMaxStatisticKeys = 32;
constexpr int kStatisticNameBuffer = 128;

bool IsStatisticsWindow(HWND window) {
    auto* isStatistics = colmetrics::Entry<colmetrics::Ordinal::IsStatisticsWindow>();
    return isStatistics && isStatistics(window);
}

// The section of the window's settings: the statistics windows have their own.
CString Section(HWND window) {
    return IsStatisticsWindow(window) ? CString(kStatisticsSection) : CString::Loaded(IDS_WORKSHEET_SECTION);
}

std::string StatisticKey(int id) {
    char key[16];
    std::snprintf(key, sizeof key, kStatisticKeyFormat, static_cast<unsigned>(id));
    return key;
}

int ReadInt(const CString& section, const char* key, int defaultValue) {
    CWinApp* app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(section, key, defaultValue)) : defaultValue;
}

CString ReadText(const CString& section, const char* key, const char* defaultValue) {
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(section, key, defaultValue) : CString(defaultValue);
}

void WriteInt(const CString& section, const char* key, int value) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(section, key, value);
}

void WriteText(const CString& section, const char* key, const char* value) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, key, value);
}

// A picture of the grid window (the date or time request) when it fits the profile's buffer.
bool ReadPicture(HWND window, WPARAM subCode, std::string& picture) {
    const LRESULT length = Request(window, subCode, 0);
    if (length < 0 || length >= grid::kPictureBuffer)
        return false;
    char buffer[grid::kPictureBuffer] = {};
    Request(window, subCode, reinterpret_cast<LPARAM>(buffer));
    picture = buffer;
    return true;
}

} // namespace

void ODWItemView::LoadWorksheetSettings(HWND window) {
    const CString section = Section(window);

    const int width = ReadInt(section, kColumnWidthKey, LOWORD(Request(window, grid::kColumnWidth, 0)));
    Request(window, grid::kSetColumnWidth, width);

    const auto format = static_cast<DWORD>(Request(window, grid::kNumberFormat, 0));
    const int places = ReadInt(section, kDecimalPlacesKey, LOWORD(format));
    DWORD notation =
        static_cast<DWORD>(ReadInt(section, kNotationKey, static_cast<int>(HIWORD(format) & kNotationMask)));
    WriteInt(section, kNotationKey, static_cast<int>(notation));
    if (ReadInt(section, kEngineerNotationKey, static_cast<int>(HIWORD(format) & kEngineeringBit)) != 0)
        notation |= kEngineeringBit;
    Request(window, grid::kSetNumberFormat,
            static_cast<LPARAM>((notation << 16) | (static_cast<DWORD>(places) & 0xFFFF)));

    const CString date = ReadText(section, kDateFormatKey, kDefaultDateFormat);
    Request(window, grid::kSetDateFormat, reinterpret_cast<LPARAM>(date.GetString()));
    const CString time = ReadText(section, kTimeFormatKey, kDefaultTimeFormat);
    Request(window, grid::kSetTimeFormat, reinterpret_cast<LPARAM>(time.GetString()));

    // A worksheet read from a notebook keeps the zero date it was saved with.
    if (m_pItem && m_pItem->GetFlags() == kNewItemFlags) {
        const CString zero = ReadText(section, kZeroDateKey, kDefaultZeroDate);
        double day = 0;
        auto* makeDate = sheetgrid::Entry<sheetgrid::Ordinal::MakeDateValue>();
        CellValue value;
        if (makeDate && ParseDateTime(zero.GetString(), &day) && makeDate(&value, day))
            Request(window, grid::kSetZeroDate, reinterpret_cast<LPARAM>(&value));
    }

    // The statistics shown, and where, until a key is missing (or the engine's count is passed).
    auto* getStatistic = colmetrics::Entry<colmetrics::Ordinal::GetStatistic>();
    auto* setPosition = colmetrics::Entry<colmetrics::Ordinal::SetStatisticPosition>();
    if (!IsStatisticsWindow(window) || !getStatistic || !setPosition)
        return;
    for (int id = 0; id < kMaxStatisticKeys; ++id) {
        const int position = ReadInt(section, StatisticKey(id).c_str(), kNoStatisticKey);
        if (position == kNoStatisticKey)
            break;
        char name[kStatisticNameBuffer] = {};
        getStatistic(window, id, nullptr, name, sizeof name);
        setPosition(window, id, position, name);
    }
}

void SaveWorksheetPreferences(HWND window) {
    const CString section = Section(window);

    WriteInt(section, kColumnWidthKey, LOWORD(Request(window, grid::kColumnWidth, 0)));

    const auto format = static_cast<DWORD>(Request(window, grid::kNumberFormat, 0));
    WriteInt(section, kDecimalPlacesKey, LOWORD(format));
    WriteInt(section, kNotationKey, static_cast<int>(HIWORD(format) & kNotationMask));
    WriteInt(section, kEngineerNotationKey, (HIWORD(format) & kEngineeringBit) != 0 ? 1 : 0);

    std::string picture;
    if (ReadPicture(window, grid::kDateFormat, picture))
        WriteText(section, kDateFormatKey, picture.c_str());
    if (ReadPicture(window, grid::kTimeFormat, picture))
        WriteText(section, kTimeFormatKey, picture.c_str());

    CellValue value;
    double day = 0;
    auto* readDate = sheetgrid::Entry<sheetgrid::Ordinal::ReadDateValue>();
    Request(window, grid::kZeroDate, reinterpret_cast<LPARAM>(&value));
    if (readDate && readDate(&value, &day)) {
        char text[grid::kPictureBuffer] = {};
        FormatDateTime(day, BuildLocaleDateFormat(), nullptr, text, sizeof text);
        WriteText(section, kZeroDateKey, text);
    }

    auto* getStatistic = colmetrics::Entry<colmetrics::Ordinal::GetStatistic>();
    if (!IsStatisticsWindow(window) || !getStatistic)
        return;
    WORD position = 0;
    char name[32] = {};
    for (int id = 0; getStatistic(window, id, &position, name, sizeof name) == colmetrics::kStatisticDone;
         ++id)
        WriteInt(section, StatisticKey(id).c_str(), position);
}
