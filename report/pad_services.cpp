/*
 * Holds what the editor shares: a list of live services objects, a table of measurement units and
 * two window message ids for the whole program, plus the options each object keeps in the
 * application's profile. Initialize has to run before an object is of full use: it stores the
 * application, puts the object last in the list, where GetPadServices finds it, and then loads
 * options and unit texts. Conversions between text and twips go through the unit table, with
 * m_nUnits as the index into it. Options reach the profile only through SaveOptions; the
 * destructor does not write them.
 */
#include "report/pad_services.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/locale.h"
#include "platform/win/modules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Saved settings are found by these section names and the key names below; after a rename
// LoadOptions falls back to the defaults.
constexpr const char* kOptionsSection = "Pad Options";
constexpr const char* kWord6Section = "Pad Word6";
constexpr const char* kRichEditLibrary = "RICHED32.DLL";

// In twips, as left, top, right, bottom: 1800 / 1440 = 1.25 inches at the sides, 1 inch above and
// below.
const CRect kDefaultMargins{1800, 1440, 1800, 1440};
// A saved frame rectangle that shows less than this much of itself on the screen is dropped.
constexpr int kLeastVisibleFrame = 10;

// Every services object alive, oldest first; the last one is the current one.
std::vector<CPadServices*>& LiveServices() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation. The list does not own the objects; each takes itself out in its destructor.
    static std::vector<CPadServices*> live;
    return live;
}

// A rectangle as four 32-bit little-endian integers (left, top, right, bottom), and back;
// false for a value of another size.
std::vector<BYTE> RectBytes(const CRect& rect) {
    std::vector<BYTE> bytes(16);
    const LONG values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    // Shifting the value as a DWORD gives plain bit patterns for negative coordinates too: 1440
    // (0x5A0) is stored as A0 05 00 00, and -1 as four FF bytes.
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[static_cast<std::size_t>(i * 4 + b)] =
                static_cast<BYTE>(static_cast<DWORD>(values[i]) >> (8 * b));
    return bytes;
}

bool BytesRect(const std::vector<BYTE>& bytes, CRect& rect) {
    if (bytes.size() != 16)
        return false;
    LONG values[4] = {};
    for (int i = 0; i < 4; ++i) {
        DWORD value = 0;
        // Each byte is widened to DWORD before the shift; as a promoted int, a top byte of 0x80 or
        // more would be shifted into the sign bit.
        for (int b = 0; b < 4; ++b)
            value |= static_cast<DWORD>(bytes[static_cast<std::size_t>(i * 4 + b)]) << (8 * b);
        values[i] = static_cast<LONG>(value);
    }
    rect = CRect(values[0], values[1], values[2], values[3]);
    return true;
}

} // namespace

std::array<CPadUnit, kPadUnitCount>& PadUnits() {
    // The row order must match the kUnit constants, because m_nUnits indexes this table and is
    // stored in the profile as a number. The last three rows repeat the inch row's figures under
    // other abbreviation ids, so ParseMeasurement converts those texts at 1440 as well.
    static std::array<CPadUnit, kPadUnitCount> units = {{
        {1440, 180, 720, 1440, 90, 5169, FALSE, {}},
        {568, 142, 284, 568, 142, 5173, TRUE, {}},
        {20, 120, 720, 720, 100, 5174, TRUE, {}},
        {240, 240, 1440, 1440, 120, 5175, TRUE, {}},
        {1440, 180, 720, 1440, 90, 5170, FALSE, {}},
        {1440, 180, 720, 1440, 90, 5171, FALSE, {}},
        {1440, 180, 720, 1440, 90, 5172, FALSE, {}},
    }};
    return units;
}

// Windows gives the same id for the same string to every caller in the session. The id is known
// only at run time, so it cannot be a case label.
const UINT g_nReportPadOpenMsg = ::RegisterWindowMessage("ReportPadOpenMessage");
const UINT g_nReportPadPrinterChangedMsg = ::RegisterWindowMessage("ReportPadPrinterChanged");

CPadServices* GetPadServices() {
    const auto& live = LiveServices();
    // When the current object is destroyed, the one before it in the list takes over again.
    return live.empty() ? nullptr : live.back();
}

void CPadServices::MakeCurrent() {
    auto& live = LiveServices();
    // Taking the object out first keeps it in the list once: with A, B in the list,
    // A.MakeCurrent() gives B, A.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    live.push_back(this);
}

CPadServices::CPadServices() : m_rectPageMargin(kDefaultMargins) {
    // The screen DC is held until the destructor releases it. Without one, m_nLogPixelsX stays at
    // 96.
    m_hdcScreen = ::GetDC(nullptr);
    if (m_hdcScreen)
        m_nLogPixelsX = ::GetDeviceCaps(m_hdcScreen, LOGPIXELSX);
}

CPadServices::~CPadServices() {
    // Leaving the list keeps GetPadServices from answering a dead object. For an object that never
    // joined it, the erase does nothing.
    auto& live = LiveServices();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (m_hdcScreen)
        ::ReleaseDC(nullptr, m_hdcScreen);
}

BOOL CPadServices::Initialize(CWinApp* pApp) {
    // Must come before LoadOptions, which returns at once without an application.
    m_pApp = pApp;
    MakeCurrent();
    LoadOptions();
    LoadAbbrevStrings();
    m_nNewDocType = kDefaultNewDocType;
    ::RegisterClipboardFormat("Embedded Object");
    ::RegisterClipboardFormat("Rich Text Format");
    ::RegisterClipboardFormat("RichEdit Text and Objects");
    // The library stays loaded for the rest of the run.
    if (!::LoadLibrary(kRichEditLibrary)) {
        // By now the object is current and its options are loaded; FALSE undoes neither, and the
        // object stays in the list until it is destroyed.
        AfxMessageBox(IDS_RICHED_LOAD_FAIL, MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CPadServices::LoadAbbrevStrings() {
    // The texts go into the shared table, so each Initialize reloads them for all services
    // objects.
    for (CPadUnit& unit : PadUnits())
        unit.m_strAbbrev.LoadString(unit.m_nAbbrevID);
}

CDockState& CPadServices::GetDockState(int nDocType, BOOL bPrimary) {
    CPadDocOptions& options = GetDocOptions(nDocType);
    return bPrimary ? options.m_dockStatePrimary : options.m_dockStateAux;
}

void CPadServices::SetUnits(int nUnits) {
    // Together with the check in LoadOptions this keeps m_nUnits between 0 and 3, which the table
    // lookups rely on.
    if (nUnits >= 0 && nUnits < kPadChoosableUnits)
        m_nUnits = nUnits;
}

int CPadServices::GetTPU(int nUnits) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
    // caught the same way.
    return PadUnits().at(static_cast<std::size_t>(nUnits)).m_nTPU;
}

// ---------------------------------------------------------------------------------------------
// Options.

void CPadServices::LoadOptions() {
    CWinApp* app = m_pApp;
    if (!app)
        return;
    m_bWordSel = app->GetProfileInt(kOptionsSection, "WordSel", TRUE) != 0;

    // Room for one digit and its NUL. "1" stands for the U.S. system; if the call fails the buffer
    // stays empty and centimeters are chosen.
    char measure[2] = {};
    ::GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure);
    const int defaultUnits = measure[0] == '1' ? kUnitInches : kUnitCentimeters;
    const int units = static_cast<int>(app->GetProfileInt(kOptionsSection, "Units", defaultUnits));
    // A value outside the table keeps the locale's unit.
    m_nUnits = units >= 0 && units < kPadChoosableUnits ? units : defaultUnits;

    m_bMaximized = app->GetProfileInt(kOptionsSection, "Maximized", FALSE) != 0;

    std::vector<BYTE> bytes;
    CRect frame;
    if (!app->GetProfileBinary(kOptionsSection, "FrameRect", bytes) || !BytesRect(bytes, frame))
        frame = CRect(0, 0, 0, 0);
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CRect visible;
    // The part on the primary screen is what gets kept, not the saved rectangle. On a 1024 x 768
    // screen, a frame from x = 1000 to 1400 is cut to 24 pixels wide and stays; one starting at
    // 1020 shows only 4 and is replaced by an empty rectangle.
    visible.IntersectRect(&frame, &screen);
    if (visible.Width() < kLeastVisibleFrame || visible.Height() < kLeastVisibleFrame)
        visible = CRect(0, 0, 0, 0);
    m_rectInitialFrame = visible;

    CRect margins;
    if (app->GetProfileBinary(kOptionsSection, "PageMargin", bytes) && BytesRect(bytes, margins))
        m_rectPageMargin = margins;
    else
        m_rectPageMargin = kDefaultMargins;

    CPadDocOptions& options = m_optionsDoc;
    app->GetProfileBinary(kWord6Section, "Layout2", options.m_dockStatePrimary.m_state);
    app->GetProfileBinary(kWord6Section, "LayoutAux2", options.m_dockStateAux.m_state);
    // A profile without this key gives m_nDefWrap, not the wrap the record holds at the moment.
    options.m_nWordWrap = static_cast<int>(app->GetProfileInt(kWord6Section, "Wrap", options.m_nDefWrap));
}

void CPadServices::SaveOptions() {
    CWinApp* app = m_pApp;
    if (!app)
        return;
    // Sections, keys and value formats have to match those in LoadOptions; change both together.
    app->WriteProfileInt(kOptionsSection, "WordSel", m_bWordSel);
    app->WriteProfileInt(kOptionsSection, "Units", m_nUnits);
    app->WriteProfileInt(kOptionsSection, "Maximized", m_bMaximized);
    app->WriteProfileBinary(kOptionsSection, "FrameRect", RectBytes(m_rectInitialFrame));
    app->WriteProfileBinary(kOptionsSection, "PageMargin", RectBytes(m_rectPageMargin));
    const CPadDocOptions& options = m_optionsDoc;
    app->WriteProfileBinary(kWord6Section, "Layout2", options.m_dockStatePrimary.m_state);
    app->WriteProfileBinary(kWord6Section, "LayoutAux2", options.m_dockStateAux.m_state);
    app->WriteProfileInt(kWord6Section, "Wrap", options.m_nWordWrap);
}

// ---------------------------------------------------------------------------------------------
// Measurements.

namespace {

int RoundTwips(double value) {
    // The cast cuts towards zero, so half a twip is added away from zero first: 2.5 gives 3 and
    // -2.5 gives -3.
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

} // namespace

BOOL CPadServices::ParseMeasurement(LPCSTR lpszText, int& nTwips) const {
    if (!lpszText || !*lpszText)
        return FALSE;
    char* end = nullptr;
    // strtof skips leading blanks and leaves end at the first character after the number, where
    // the unit word is looked for.
    const float number = std::strtof(lpszText, &end);
    // A text that starts with no number is no measurement.
    if (end == lpszText)
        return FALSE;
    while (*end == ' ' || *end == '\t')
        ++end;
    // A bare number is in the current unit: "2" gives 2880 twips with inches and 1136 with
    // centimeters.
    if (!*end) {
        nTwips = RoundTwips(static_cast<double>(GetTPU()) * number);
        return TRUE;
    }
    // The whole rest of the text must equal an abbreviation, apart from case, and the first
    // matching row wins. 1.5 with the centimeter text gives 1.5 * 568 = 852. nTwips is left alone
    // when nothing matches.
    for (const CPadUnit& unit : PadUnits()) {
        if (!unit.m_strAbbrev.IsEmpty() && unit.m_strAbbrev.CompareNoCase(end) == 0) {
            nTwips = RoundTwips(static_cast<double>(unit.m_nTPU) * number);
            return TRUE;
        }
    }
    return FALSE;
}

CString CPadServices::FormatMeasurement(int nTwips, int nDecimals) const {
    const int tpu = GetTPU();
    // The digits worked out here only decide how many decimals to show; the number and its sign
    // are printed from nTwips further down. nDecimals must not be negative, as the list needs at
    // least one digit.
    long long value = std::llabs(static_cast<long long>(nTwips));
    std::vector<int> digits;
    for (int i = 0; i <= nDecimals; ++i) {
        const long long digit = value / tpu;
        digits.push_back(static_cast<int>(digit));
        value = (value - digit * tpu) * 10;
    }
    if (value >= tpu / 2)
        ++digits.back();
    // Tens carry leftwards, but the first position keeps what it gets.
    for (std::size_t i = digits.size() - 1; i > 0 && digits[i] >= 10; --i) {
        digits[i] -= 10;
        ++digits[i - 1];
    }
    int decimals = nDecimals;
    // Drops trailing zeros but stops before the whole part. In inches with two decimals, 2160
    // twips has the digits 1, 5, 0 and prints as 1.5; 1440 has 1, 0, 0 and prints as 1.
    for (std::size_t i = digits.size() - 1; i > 0 && digits[i] == 0 && decimals > 0; --i)
        --decimals;
    CString text;
    text.Format("%.*f", decimals, static_cast<double>(nTwips) / tpu);
    const CPadUnit& unit = PadUnits().at(static_cast<std::size_t>(m_nUnits));
    if (unit.m_bSpaceAbbrev)
        text += " ";
    text += unit.m_strAbbrev;
    return text;
}

// ---------------------------------------------------------------------------------------------
// The file prompt.

BOOL CPadServices::PromptForFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                     int* pType) {
    ScanForConverters();
    ui::FileRequest request;
    if (CWinApp* app = m_pApp)
        if (CWnd* main = app->GetMainWnd())
            request.owner = main->GetSafeHwnd();
    request.open = bOpenFileDialog != FALSE;
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags;
    if (nIDSTitle)
        request.title = CString::Loaded(nIDSTitle).str();
    // The type list's NULs become the dialog's "|".
    const CString types = GetFileTypes(bOpenFileDialog);
    // The length is passed because the list has NULs inside; from the pointer alone the string
    // would end at the first one.
    std::string filter(types.GetString(), static_cast<std::size_t>(types.GetLength()));
    std::replace(filter.begin(), filter.end(), '\0', '|');
    request.filter = filter;
    int index = 0;
    if (bOpenFileDialog) {
        index = m_nFilterIndex - 1;
    } else {
        index = GetIndexFromType(pType ? *pType : kDocTypeWord6, FALSE);
        if (index < 0)
            index = GetIndexFromType(kDocTypeWord6, FALSE);
        if (index < 0)
            index = GetIndexFromType(kDocTypeRichText, FALSE);
    }
    // Table indexes start at 0 and the dialog's at 1. A type that was not found (-1) becomes the
    // first filter.
    request.filterIndex = static_cast<DWORD>(std::max(index, 0) + 1);
    const CString extension =
        GetExtFromType(GetTypeFromIndex(static_cast<int>(request.filterIndex) - 1, bOpenFileDialog));
    request.defaultExtension = extension.str();
    // Turns a pattern such as "*.abc" into "abc". If nothing else is in it, the search returns
    // npos and erase empties the string.
    request.defaultExtension.erase(0, request.defaultExtension.find_first_not_of("*."));
    request.fileName = fileName.str();
    const ui::FileAnswer answer = ui::AskFile(request);
    // On this path the caller's name and type and the remembered filter stay as they were.
    if (!answer.ok)
        return FALSE;
    fileName = answer.path().c_str();
    // The remembered index counts in the list for opening, so saving leaves it alone.
    if (bOpenFileDialog)
        m_nFilterIndex = static_cast<int>(answer.filterIndex);
    if (pType)
        *pType = GetTypeFromIndex(static_cast<int>(answer.filterIndex) - 1, bOpenFileDialog);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Printer changes.

void CPadServices::AddPrinterChangedWindow(HWND hWnd) {
    // A window is listed once however often it registers, so it gets one message per change and
    // one removal is enough.
    if (hWnd && std::find(m_printerChangedWindows.begin(), m_printerChangedWindows.end(), hWnd) ==
                    m_printerChangedWindows.end())
        m_printerChangedWindows.push_back(hWnd);
}

void CPadServices::RemovePrinterChangedWindow(HWND hWnd) {
    m_printerChangedWindows.erase(
        std::remove(m_printerChangedWindows.begin(), m_printerChangedWindows.end(), hWnd),
        m_printerChangedWindows.end());
}

void CPadServices::NotifyPrinterChanged() {
    // SendMessage runs the window's handler before it returns, and that handler may add or remove
    // windows. Looping over a copy keeps the iteration valid.
    const std::vector<HWND> windows = m_printerChangedWindows;
    for (HWND window : windows)
        ::SendMessage(window, g_nReportPadPrinterChangedMsg, 0, 0);
}
