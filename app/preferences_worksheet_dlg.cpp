/*
 * Edits the settings of one worksheet window: column width and number format, the statistics
 * shown, and the date and time pictures with the day zero. OnInitDialog reads them from the window
 * by grid request messages and column-metrics entry points, and ShowGroup displays one of three
 * sets of controls at a time. Edits stay in the controls and in a few members until OnOK sends
 * them to the window and then calls SaveWorksheetPreferences. CheckNumbers stands before both
 * OnApply and OnOK, so bad numbers stop the whole page from being applied. UpdateSample has the
 * window itself format a fixed moment with the pictures currently chosen.
 */
#include "app/preferences_worksheet_dlg.h"

#include "app/regional_settings_dlg.h"

#include "app/preferences_help.h"

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/locale.h"
#include "types/cell_value.h"
#include "util/date_time_text.h"
#include "util/day_number.h"
#include "util/message_box.h"
#include "util/process_property.h"
#include "worksheet/date_time_format_dlg.h"
#include "worksheet/dw_item_view.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(OPreferenceWorksheetDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(OPreferenceWorksheetDlg, CPropertyPage)
    ON_EN_CHANGE(IDC_PREF_COLUMN_WIDTH, OnChanged)
    ON_EN_CHANGE(IDC_PREF_PLACES, OnChanged)
    ON_CBN_SELCHANGE(IDC_PREF_NOTATION, OnChanged)
    ON_BN_CLICKED(IDC_PREF_ENGINEERING, OnChanged)
    ON_CBN_SELCHANGE(IDC_PREF_SETTINGS_FOR, OnGroupChosen)
    ON_LBN_SELCHANGE(IDC_PREF_SHOWN, OnShownSelection)
    ON_LBN_SELCHANGE(IDC_PREF_NOT_SHOWN, OnNotShownSelection)
    ON_BN_CLICKED(IDC_PREF_SHOW, OnShow)
    ON_BN_CLICKED(IDC_PREF_HIDE, OnHide)
    ON_LBN_DBLCLK(IDC_PREF_SHOWN, OnShownDoubleClick)
    ON_LBN_DBLCLK(IDC_PREF_NOT_SHOWN, OnNotShownDoubleClick)
    ON_CBN_SELCHANGE(IDC_PREF_DATE_FORMAT, OnDateChosen)
    ON_CBN_EDITCHANGE(IDC_PREF_DATE_FORMAT, OnDateTyped)
    ON_CBN_SELCHANGE(IDC_PREF_TIME_FORMAT, OnTimeChosen)
    ON_CBN_EDITCHANGE(IDC_PREF_TIME_FORMAT, OnTimeTyped)
    ON_CBN_SELCHANGE(IDC_PREF_ZERO_DATE, OnZeroDateChosen)
    ON_CBN_EDITCHANGE(IDC_PREF_ZERO_DATE, OnChanged)
    ON_BN_CLICKED(IDC_PREF_REGIONAL, OnRegionalSettings)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace {

constexpr UINT IDS_OPTIONS = 177;
constexpr UINT IDS_BAD_COLUMN_WIDTH = 179;
constexpr UINT IDS_BAD_PLACES = 180;

constexpr UINT kLargestWidth = 32;
constexpr UINT kLargestPlaces = 19;
// Layout of the high word of the grid's number format: the low three bits hold the notation code
// and the next bit the engineering flag. A high word of 0xB is thus code 3, fixed decimal, with
// engineering on.
constexpr WORD kNotationBits = 0x7;
constexpr WORD kEngineeringFlag = 0x8;

// The notations offered, in the chooser's order, with the grid window's code of each.
struct Notation {
    const char* name;
    WORD code;
};
// The code is not the list index: entry 0 has code 4. FillNumbers searches by code to find the
// entry, and OnOK goes from entry to code, so the combo box must keep the entries in this order.
constexpr std::array<Notation, 4> kNotations{{
    {"E Notation When Needed", 4},
    {"E Notation Always", 2},
    {"Fixed Decimal", 3},
    {"General", 1},
}};

// The index chosen in this list is passed to ShowGroup as the group number, so the order must
// agree with kNumbersGroup, kStatisticsGroup and kDateTimeGroup.
constexpr std::array<const char*, 3> kGroupNames{"Numbers", "Statistics", "Date and Time"};
// ShowGroup shows and hides the controls named in these three arrays, labels included. A control
// added to a group must be listed here, or it stays on view with the other groups.
constexpr std::array<int, 6> kNumbersControls{IDC_PREF_ENGINEERING,  IDC_PREF_PLACES,
                                              IDC_PREF_COLUMN_WIDTH, IDC_PREF_NOTATION,
                                              IDC_PREF_WIDTH_LABEL,  IDC_PREF_PLACES_LABEL};
constexpr std::array<int, 6> kStatisticsControls{IDC_PREF_SHOWN,       IDC_PREF_SHOW,
                                                 IDC_PREF_NOT_SHOWN,   IDC_PREF_HIDE,
                                                 IDC_PREF_SHOWN_LABEL, IDC_PREF_NOT_SHOWN_LABEL};
constexpr std::array<int, 9> kDateTimeControls{
    IDC_PREF_TIME_FORMAT,  IDC_PREF_ZERO_DATE,  IDC_PREF_SAMPLE,
    IDC_PREF_DATE_FORMAT,  IDC_PREF_TIME_LABEL, IDC_PREF_ZERO_DATE_LABEL,
    IDC_PREF_SAMPLE_LABEL, IDC_PREF_DATE_LABEL, IDC_PREF_REGIONAL};

// The other day zeros offered: 1 January of 1900, 1904 and 4713 B.C.
constexpr std::array<int, 3> kZeroDateYears{1900, 1904, -4713};

// The sample: 1 April 1996 at 15:42:13.334.
constexpr int kSampleYear = 1996;
constexpr int kSampleMonth = 4;
// A fraction of a day: 0.654321 of 86400 seconds is 56533.334 seconds, which is 15 hours, 42
// minutes and 13.334 seconds.
constexpr double kSampleTimeOfDay = 0.654321;

// Marks a statistic as not shown, both when positions are read in FillStatistics and when they are
// set in ApplyStatistics.
constexpr WORD kNoPosition = 0xFFFF;
// Bounds the ids and the positions alike: both run from 0 to 31.
constexpr int kMostStatistics = 32;
constexpr int kStatisticName = 64;
constexpr int kTextBuffer = 80;

// Every exchange with the grid goes through one window message, with the sub-code in wParam.
// SendMessage returns only after the window has handled it, so pointers to local buffers may be
// passed.
LRESULT Request(HWND window, WPARAM subCode, LPARAM lParam) {
    return ::SendMessage(window, grid::kRequestMessage, subCode, lParam);
}

LRESULT Item(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

std::string TextOf(HWND dialog, int id) {
    char text[kTextBuffer] = {};
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// CB_GETLBTEXT takes no buffer size, so the length is asked for first. An entry of 80 characters
// or more gives an empty string instead of overrunning the buffer.
std::string ComboEntry(HWND dialog, int id, LRESULT index) {
    char text[kTextBuffer] = {};
    if (Item(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index)) < kTextBuffer)
        Item(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// The locale's pictures gathered by the enumeration calls.
std::vector<std::string>& Gathered() {
    // The enumeration callback receives no pointer from the caller, so the pictures have to be
    // collected in shared storage. Callers clear it before each enumeration.
    static std::vector<std::string> pictures;
    return pictures;
}

// Copies the text into a string of its own, because the pointer is lent only for the call.
// Returning TRUE asks for the next picture.
BOOL GatherPicture(LPSTR picture) {
    Gathered().emplace_back(picture ? picture : "");
    return TRUE;
}

// Fills the combo box with the pictures and selects the window's own, put first when the
// locale does not offer it.
void FillPictures(HWND dialog, int id, const std::vector<std::string>& pictures, const std::string& current) {
    Item(dialog, id, CB_RESETCONTENT);
    for (const std::string& picture : pictures)
        Item(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(picture.c_str()));
    // A start index of -1 makes the search cover the list from its first entry.
    LRESULT at = Item(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(current.c_str()));
    // The insertion returns the new entry's index, so the selection below works for a found and
    // for an added picture.
    if (at < 0)
        at = Item(dialog, id, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
    Item(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(at));
}

// The first request passes no buffer and its result is checked against the buffer size; only a
// picture that fits is fetched by the second. Otherwise the result is empty. The last byte is set
// to null so that the text ends within the buffer in either case.
std::string Picture(HWND window, WPARAM subCode) {
    char picture[grid::kPictureBuffer] = {};
    if (Request(window, subCode, 0) < grid::kPictureBuffer)
        Request(window, subCode, reinterpret_cast<LPARAM>(picture));
    picture[grid::kPictureBuffer - 1] = '\0';
    return picture;
}

std::string ShortDate(double day) {
    char text[kTextBuffer] = {};
    FormatDateTime(day, BuildLocaleDateFormat(), nullptr, text, sizeof text);
    return text;
}

// Compares calendar dates and not the numbers, so two values that differ only in the time of day
// count as the same day.
bool SameDay(double a, double b) {
    int monthA = 0, dayA = 0, yearA = 0, monthB = 0, dayB = 0, yearB = 0;
    DayNumberToDate(a, &monthA, &dayA, &yearA);
    DayNumberToDate(b, &monthB, &dayB, &yearB);
    return monthA == monthB && dayA == dayB && yearA == yearB;
}

} // namespace

// IMPLEMENT_DYNCREATE needs a constructor without arguments. The other constructor is the one that
// names the worksheet window the page reads and changes.
OPreferenceWorksheetDlg::OPreferenceWorksheetDlg() : CPropertyPage(IDD_PREFERENCES_WORKSHEET) {}

OPreferenceWorksheetDlg::OPreferenceWorksheetDlg(HWND hWorksheetWnd)
    : CPropertyPage(IDD_PREFERENCES_WORKSHEET), m_hWorksheetWnd(hWorksheetWnd) {}

BOOL OPreferenceWorksheetDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (const char* name : kGroupNames)
        Item(m_hWnd, IDC_PREF_SETTINGS_FOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (const Notation& notation : kNotations)
        Item(m_hWnd, IDC_PREF_NOTATION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(notation.name));
    // The entry point can be null, in which case the window is treated as one without statistics.
    // The flag must be set before FillStatistics and ShowGroup, which both depend on it.
    auto* isStatistics = colmetrics::Entry<colmetrics::Ordinal::IsStatisticsWindow>();
    m_bStatistics = isStatistics && isStatistics(m_hWorksheetWnd);
    FillNumbers();
    FillStatistics();
    FillDatesAndTimes();

    // A statistics window opens on its statistics. For other windows the profile value decides:
    // nonzero, or no value at all, opens the numbers, and 0 the dates and times.
    int group = kStatisticsGroup;
    if (!m_bStatistics)
        group = AfxGetApp()->GetProfileInt(kWorksheetPrefsSection, kShowNumericsKey, 1) ? kNumbersGroup
                                                                                        : kDateTimeGroup;
    Item(m_hWnd, IDC_PREF_SETTINGS_FOR, CB_SETCURSEL, static_cast<WPARAM>(group));
    ShowGroup(group);
    // Puts the value back to 1, so a 0 stored beforehand steers a single opening of the page.
    AfxGetApp()->WriteProfileInt(kWorksheetPrefsSection, kShowNumericsKey, 1);
    // Filling the edit controls has sent change notifications that marked the page modified, so
    // the mark is cleared last.
    SetModified(FALSE);
    return TRUE;
}

void OPreferenceWorksheetDlg::FillNumbers() {
    ::SetDlgItemInt(m_hWnd, IDC_PREF_COLUMN_WIDTH, LOWORD(Request(m_hWorksheetWnd, grid::kColumnWidth, 0)),
                    FALSE);
    // The low word holds the decimal places, the high word the notation and engineering bits. For
    // example, 0x000B0004 means 4 places, fixed decimal, engineering on.
    const auto format = static_cast<DWORD>(Request(m_hWorksheetWnd, grid::kNumberFormat, 0));
    ::SetDlgItemInt(m_hWnd, IDC_PREF_PLACES, LOWORD(format), FALSE);
    const WORD code = HIWORD(format) & kNotationBits;
    // Kept for OnOK: when the code matches no entry, the chooser stays without a selection and
    // this value is sent back instead.
    m_nNotationCode = code;
    for (std::size_t entry = 0; entry < kNotations.size(); ++entry)
        if (kNotations[entry].code == code)
            Item(m_hWnd, IDC_PREF_NOTATION, CB_SETCURSEL, entry);
    ::CheckDlgButton(m_hWnd, IDC_PREF_ENGINEERING,
                     (HIWORD(format) & kEngineeringFlag) ? BST_CHECKED : BST_UNCHECKED);
}

void OPreferenceWorksheetDlg::FillStatistics() {
    auto* getStatistic = colmetrics::Entry<colmetrics::Ordinal::GetStatistic>();
    if (!m_bStatistics || !getStatistic)
        return;
    // The shown statistics by position, then the hidden ones by id; each entry keeps its id.
    std::array<int, kMostStatistics> atPosition;
    atPosition.fill(-1);
    std::vector<std::pair<int, std::string>> hidden;
    std::array<std::string, kMostStatistics> names;
    // Ids are asked for in turn until the first one that is refused, so the ids in use must run on
    // from 0 without a gap.
    for (int id = 0; id < kMostStatistics; ++id) {
        WORD position = kNoPosition;
        char name[kStatisticName] = {};
        if (getStatistic(m_hWorksheetWnd, id, &position, name, sizeof name) != colmetrics::kStatisticDone)
            break;
        names[static_cast<std::size_t>(id)] = name;
        // Indexing by position sorts the shown statistics into display order, whatever the order
        // of their ids. A hidden statistic is listed only if it has a name.
        if (position < kMostStatistics)
            atPosition[position] = id;
        else if (name[0])
            hidden.emplace_back(id, name);
    }
    // The id goes into the item data at the index the list box returned, so name and id stay
    // together wherever the list places the entry. ApplyStatistics later relies on the id alone.
    auto add = [&](int list, int id, const std::string& name) {
        const LRESULT at = Item(m_hWnd, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        Item(m_hWnd, list, LB_SETITEMDATA, static_cast<WPARAM>(at), id);
    };
    // Unused positions are skipped, which closes gaps: statistics at positions 0 and 2 become list
    // entries 0 and 1, and are applied as such.
    for (const int id : atPosition)
        if (id >= 0)
            add(IDC_PREF_SHOWN, id, names[static_cast<std::size_t>(id)]);
    for (const auto& [id, name] : hidden)
        add(IDC_PREF_NOT_SHOWN, id, name);
    // Adding entries sends no selection message, so the Show and Hide buttons are given their
    // first state here.
    OnShownSelection();
    OnNotShownSelection();
}

void OPreferenceWorksheetDlg::FillDatesAndTimes() {
    m_strDateFormat = Picture(m_hWorksheetWnd, grid::kDateFormat);
    m_strTimeFormat = Picture(m_hWorksheetWnd, grid::kTimeFormat);
    FillPictureLists();

    CellValue value;
    Request(m_hWorksheetWnd, grid::kZeroDate, reinterpret_cast<LPARAM>(&value));
    auto* readDate = sheetgrid::Entry<sheetgrid::Ordinal::ReadDateValue>();
    // Without this entry point the day zero keeps the value it already had, and the list below is
    // built from that.
    if (readDate)
        readDate(&value, &m_dZeroDate);
    Item(m_hWnd, IDC_PREF_ZERO_DATE, CB_RESETCONTENT);
    // The window's own day goes in first, so that entry 0 can be selected below as the current
    // one. The offered days follow, leaving out one that falls on the same date.
    std::vector<double> days{m_dZeroDate};
    for (const int year : kZeroDateYears) {
        double day = 0.0;
        DateToDayNumber(1, 1, year, &day);
        if (!SameDay(day, m_dZeroDate))
            days.push_back(day);
    }
    for (const double day : days) {
        const LRESULT at = Item(m_hWnd, IDC_PREF_ZERO_DATE, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(ShortDate(day).c_str()));
        // Item data holds an integer, so only the whole day number is stored and a time of day is
        // dropped. OnZeroDateChosen reads this number back and does not parse the text.
        Item(m_hWnd, IDC_PREF_ZERO_DATE, CB_SETITEMDATA, static_cast<WPARAM>(at),
             static_cast<LPARAM>(std::trunc(day)));
    }
    Item(m_hWnd, IDC_PREF_ZERO_DATE, CB_SETCURSEL, 0);
    UpdateSample();
}

// Rebuilds both lists from the user's locale while keeping the pictures held in the members, which
// FillPictures selects again or adds. The members must therefore be set before the call.
void OPreferenceWorksheetDlg::FillPictureLists() {
    Gathered().clear();
    EnumDateFormatsA(&GatherPicture, LOCALE_USER_DEFAULT, DATE_SHORTDATE);
    FillPictures(m_hWnd, IDC_PREF_DATE_FORMAT, Gathered(), m_strDateFormat);
    Gathered().clear();
    EnumTimeFormatsA(&GatherPicture, LOCALE_USER_DEFAULT, 0);
    FillPictures(m_hWnd, IDC_PREF_TIME_FORMAT, Gathered(), m_strTimeFormat);
    Gathered().clear();
}

void OPreferenceWorksheetDlg::OnRegionalSettings() {
    ORegionalSettingsDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // The regional settings may have changed the locale's pictures, so the lists are gathered
    // again; the page's own chosen pictures survive.
    FillPictureLists();
    UpdateSample();
}

void OPreferenceWorksheetDlg::UpdateSample() {
    double day = 0.0;
    DateToDayNumber(kSampleMonth, 1, kSampleYear, &day);
    // The sample is what a cell of the window shows for that moment, by the pictures chosen here.
    CellValue value(day + kSampleTimeOfDay);
    value.SetDateMarks(CellValue::kDateTime, static_cast<std::uint8_t>(kShowDateAndTime));
    char text[kTextBuffer] = {};
    // The pictures come from the members and not from the combo boxes, so a handler has to update
    // its member before it asks for a new sample.
    grid::ShownText request{&value, text, kTextBuffer, m_strDateFormat.c_str(), m_strTimeFormat.c_str()};
    // A negative result means the window gave no text, and the sample is blanked.
    if (Request(m_hWorksheetWnd, grid::kShownText, reinterpret_cast<LPARAM>(&request)) < 0)
        text[0] = '\0';
    ::SetDlgItemText(m_hWnd, IDC_PREF_SAMPLE, text);
}

void OPreferenceWorksheetDlg::ShowGroup(int group) {
    auto show = [this](const auto& controls, bool visible) {
        for (const int id : controls)
            ::ShowWindow(::GetDlgItem(m_hWnd, id), visible ? SW_SHOW : SW_HIDE);
    };
    // Numbers is the fallback: a group other than the two tested here shows it, including the -1
    // that the combo box gives when nothing is selected.
    show(kNumbersControls, group != kStatisticsGroup && group != kDateTimeGroup);
    // Choosing Statistics for a window that has none hides the other two groups and shows no
    // controls in their place.
    show(kStatisticsControls, group == kStatisticsGroup && m_bStatistics);
    show(kDateTimeControls, group == kDateTimeGroup);
}

void OPreferenceWorksheetDlg::OnGroupChosen() {
    ShowGroup(static_cast<int>(Item(m_hWnd, IDC_PREF_SETTINGS_FOR, CB_GETCURSEL)));
}

void OPreferenceWorksheetDlg::OnChanged() {
    SetModified(TRUE);
}

// LB_GETSELCOUNT counts only in a list box with multiple selection; in a single-selection one it
// returns an error, which is below zero and would leave the button disabled.
void OPreferenceWorksheetDlg::OnShownSelection() {
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PREF_HIDE), Item(m_hWnd, IDC_PREF_SHOWN, LB_GETSELCOUNT) > 0);
}

void OPreferenceWorksheetDlg::OnNotShownSelection() {
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PREF_SHOW), Item(m_hWnd, IDC_PREF_NOT_SHOWN, LB_GETSELCOUNT) > 0);
}

// Inserts in front of the target's caret entry if something is selected there, and otherwise at
// the end. The selected source entries are moved with their item data, so each statistic keeps its
// id.
void OPreferenceWorksheetDlg::MoveSelectedItems(HWND source, HWND target) {
    const LRESULT selected = ::SendMessage(target, LB_GETSELCOUNT, 0, 0);
    LRESULT at = selected > 0 ? ::SendMessage(target, LB_GETCARETINDEX, 0, 0)
                              : ::SendMessage(target, LB_GETCOUNT, 0, 0);
    if (at < 0)
        at = ::SendMessage(target, LB_GETCOUNT, 0, 0);
    // Going from last to first keeps the indexes still to be visited valid after each deletion. It
    // also keeps the order, since each entry goes in at the same place and pushes the earlier ones
    // down: with entries 1 and 3 selected and a target place of 2, entry 3 lands at 2 and is moved
    // to 3 when entry 1 arrives.
    for (LRESULT index = ::SendMessage(source, LB_GETCOUNT, 0, 0) - 1; index >= 0; --index) {
        if (::SendMessage(source, LB_GETSEL, static_cast<WPARAM>(index), 0) <= 0)
            continue;
        char text[kStatisticName] = {};
        if (::SendMessage(source, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) < kStatisticName)
            ::SendMessage(source, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        // Must be read before the entry is deleted, because its item data goes with it.
        const LRESULT data = ::SendMessage(source, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
        const LRESULT put =
            ::SendMessage(target, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        ::SendMessage(target, LB_SETITEMDATA, static_cast<WPARAM>(put), data);
        ::SendMessage(source, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    }
    ::SendMessage(target, LB_SETCARETINDEX, static_cast<WPARAM>(selected + at), FALSE);
}

void OPreferenceWorksheetDlg::MoveBetweenLists(int from, int to) {
    MoveSelectedItems(::GetDlgItem(m_hWnd, from), ::GetDlgItem(m_hWnd, to));
    // Changes made by messages from the program send no LBN_SELCHANGE, so both buttons are brought
    // up to date by hand.
    OnShownSelection();
    OnNotShownSelection();
    SetModified(TRUE);
}

void OPreferenceWorksheetDlg::OnShow() {
    MoveBetweenLists(IDC_PREF_NOT_SHOWN, IDC_PREF_SHOWN);
}

void OPreferenceWorksheetDlg::OnHide() {
    MoveBetweenLists(IDC_PREF_SHOWN, IDC_PREF_NOT_SHOWN);
}

void OPreferenceWorksheetDlg::OnShownDoubleClick() {
    // Read before the move, since deleting entries can shift the caret; it is put back on the same
    // row number afterwards. Other selected entries move along with the one double-clicked.
    const LRESULT caret = Item(m_hWnd, IDC_PREF_SHOWN, LB_GETCARETINDEX);
    MoveBetweenLists(IDC_PREF_SHOWN, IDC_PREF_NOT_SHOWN);
    Item(m_hWnd, IDC_PREF_SHOWN, LB_SETCARETINDEX, static_cast<WPARAM>(caret));
}

void OPreferenceWorksheetDlg::OnNotShownDoubleClick() {
    const LRESULT caret = Item(m_hWnd, IDC_PREF_NOT_SHOWN, LB_GETCARETINDEX);
    MoveBetweenLists(IDC_PREF_NOT_SHOWN, IDC_PREF_SHOWN);
    Item(m_hWnd, IDC_PREF_NOT_SHOWN, LB_SETCARETINDEX, static_cast<WPARAM>(caret));
}

void OPreferenceWorksheetDlg::OnDateChosen() {
    const LRESULT at = Item(m_hWnd, IDC_PREF_DATE_FORMAT, CB_GETCURSEL);
    if (at < 0)
        return;
    // CBN_SELCHANGE arrives before the edit part shows the new choice, so the text is taken from
    // the list entry.
    m_strDateFormat = ComboEntry(m_hWnd, IDC_PREF_DATE_FORMAT, at);
    UpdateSample();
    SetModified(TRUE);
}

void OPreferenceWorksheetDlg::OnDateTyped() {
    // CBN_EDITCHANGE arrives after the edit part has changed, so here its text can be read
    // directly.
    m_strDateFormat = TextOf(m_hWnd, IDC_PREF_DATE_FORMAT);
    UpdateSample();
    SetModified(TRUE);
}

void OPreferenceWorksheetDlg::OnTimeChosen() {
    const LRESULT at = Item(m_hWnd, IDC_PREF_TIME_FORMAT, CB_GETCURSEL);
    if (at < 0)
        return;
    m_strTimeFormat = ComboEntry(m_hWnd, IDC_PREF_TIME_FORMAT, at);
    UpdateSample();
    SetModified(TRUE);
}

void OPreferenceWorksheetDlg::OnTimeTyped() {
    m_strTimeFormat = TextOf(m_hWnd, IDC_PREF_TIME_FORMAT);
    UpdateSample();
    SetModified(TRUE);
}

// Takes the day number from the item data. A date typed by hand only marks the page modified and
// is not parsed until ApplyDatesAndTimes. The sample does not depend on the day zero and is left
// alone.
void OPreferenceWorksheetDlg::OnZeroDateChosen() {
    const LRESULT at = Item(m_hWnd, IDC_PREF_ZERO_DATE, CB_GETCURSEL);
    if (at >= 0)
        m_dZeroDate =
            static_cast<double>(Item(m_hWnd, IDC_PREF_ZERO_DATE, CB_GETITEMDATA, static_cast<WPARAM>(at)));
    SetModified(TRUE);
}

// The width is read first because the places are judged against it: they must be fewer than the
// width and at most 19. A width of 8 allows 0 to 7 places, a width of 32 allows 0 to 19, and a
// width of 0 allows none and fails the second test. On failure the user gets a message and the
// focus goes to the control at fault.
BOOL OPreferenceWorksheetDlg::CheckNumbers(UINT& width, UINT& places) {
    BOOL read = FALSE;
    width = ::GetDlgItemInt(m_hWnd, IDC_PREF_COLUMN_WIDTH, &read, FALSE) & 0xFFFF;
    if (!read || width > kLargestWidth) {
        ResMessageBox(m_hWnd, MAKEINTRESOURCE(IDS_OPTIONS), kLevelAlways, MB_ICONINFORMATION,
                      kHelpContextUnchanged, MAKEINTRESOURCE(IDS_BAD_COLUMN_WIDTH), width);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_PREF_COLUMN_WIDTH));
        return FALSE;
    }
    places = ::GetDlgItemInt(m_hWnd, IDC_PREF_PLACES, &read, FALSE) & 0xFFFF;
    if (!read || places >= width || places > kLargestPlaces) {
        ResMessageBox(m_hWnd, MAKEINTRESOURCE(IDS_OPTIONS), kLevelAlways, 0, kHelpContextUnchanged,
                      MAKEINTRESOURCE(IDS_BAD_PLACES), places);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_PREF_PLACES));
        return FALSE;
    }
    return TRUE;
}

// Returning FALSE keeps the sheet open with the bad number still in view. OnOK returns nothing and
// cannot refuse in this way, which is why the check is made here too.
BOOL OPreferenceWorksheetDlg::OnApply() {
    UINT width = 0;
    UINT places = 0;
    if (!CheckNumbers(width, places))
        return FALSE;
    return CPropertyPage::OnApply();
}

void OPreferenceWorksheetDlg::OnOK() {
    UINT width = 0;
    UINT places = 0;
    // Comes before the first request, so a bad number leaves the window wholly unchanged.
    if (!CheckNumbers(width, places))
        return;
    const LRESULT entry = Item(m_hWnd, IDC_PREF_NOTATION, CB_GETCURSEL);
    // A window whose notation is none of those offered keeps it until the user chooses one.
    WORD notation = entry >= 0 && entry < static_cast<LRESULT>(kNotations.size())
                        ? kNotations[static_cast<std::size_t>(entry)].code
                        : m_nNotationCode;
    // The stored code was masked to its notation bits, so the check box alone decides whether
    // engineering is on.
    if (::IsDlgButtonChecked(m_hWnd, IDC_PREF_ENGINEERING) == BST_CHECKED)
        notation |= kEngineeringFlag;
    Request(m_hWorksheetWnd, grid::kSetColumnWidth, width);
    // Packs the words the way FillNumbers unpacks them: 4 places in general notation with
    // engineering on gives 0x00090004.
    Request(m_hWorksheetWnd, grid::kSetNumberFormat, static_cast<LPARAM>(MAKELONG(places, notation)));
    ApplyStatistics();
    ApplyDatesAndTimes();
    // Called after the requests above because it is handed only the window, which by then has the
    // new settings.
    SaveWorksheetPreferences(m_hWorksheetWnd);
    CPropertyPage::OnOK();
    SetModified(FALSE);
    if (CPropertySheet* sheet = GetSheet())
        sheet->CancelToClose();
}

void OPreferenceWorksheetDlg::ApplyStatistics() {
    auto* setPosition = colmetrics::Entry<colmetrics::Ordinal::SetStatisticPosition>();
    if (!m_bStatistics || !setPosition)
        return;
    // All 32 ids are first set to not shown, and the entries of the Shown list are then given
    // their index as position. Ids 5 and 2 in that order get positions 0 and 1. Without the first
    // loop, a statistic moved to the other list would keep its old place, as that list is not read
    // here.
    for (int id = 0; id < kMostStatistics; ++id)
        setPosition(m_hWorksheetWnd, id, kNoPosition, nullptr);
    const LRESULT count = Item(m_hWnd, IDC_PREF_SHOWN, LB_GETCOUNT);
    for (LRESULT index = 0; index < count; ++index)
        setPosition(
            m_hWorksheetWnd,
            static_cast<int>(Item(m_hWnd, IDC_PREF_SHOWN, LB_GETITEMDATA, static_cast<WPARAM>(index))),
            static_cast<int>(index), nullptr);
}

void OPreferenceWorksheetDlg::ApplyDatesAndTimes() {
    double typed = 0.0;
    // Text that parses replaces the day zero and is shown again in the locale's short form. Text
    // that does not parse is passed over, and the last day chosen or read from the window is sent.
    if (ParseDateTime(TextOf(m_hWnd, IDC_PREF_ZERO_DATE).c_str(), &typed)) {
        m_dZeroDate = typed;
        ::SetDlgItemText(m_hWnd, IDC_PREF_ZERO_DATE, ShortDate(m_dZeroDate).c_str());
    }
    CellValue value;
    // The day zero is sent only if the value could be made; the two pictures below are sent in any
    // case.
    if (auto* makeDate = sheetgrid::Entry<sheetgrid::Ordinal::MakeDateValue>();
        makeDate && makeDate(&value, m_dZeroDate))
        Request(m_hWorksheetWnd, grid::kSetZeroDate, reinterpret_cast<LPARAM>(&value));
    // The temporary string lives until the end of the full statement, and the request has been
    // handled by then, so the pointer stays valid as long as it is needed.
    Request(m_hWorksheetWnd, grid::kSetDateFormat,
            reinterpret_cast<LPARAM>(TextOf(m_hWnd, IDC_PREF_DATE_FORMAT).c_str()));
    Request(m_hWorksheetWnd, grid::kSetTimeFormat,
            reinterpret_cast<LPARAM>(TextOf(m_hWnd, IDC_PREF_TIME_FORMAT).c_str()));
}

LRESULT OPreferenceWorksheetDlg::OnCommandHelp(WPARAM, LPARAM) {
    return ShowPreferencesHelp(kWorksheetPreferencesHelp);
}
