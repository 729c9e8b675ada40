/*
 * Lets the user edit a copy of the program's locale settings and stores it on OK. The fields start
 * from the current locale; choosing a region overwrites them with that region's settings, which
 * the user can still change by hand. Edits to the text fields and clicks on the leading zero box
 * come through OnCommand, which rewrites the sample. Nothing is stored until OnOK has read the
 * fields back and each check has passed, so a region that was merely tried out leaves the locale
 * as it was.
 */
#include "app/regional_settings_dlg.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/intl_settings.h"
#include "platform/win/winapi.h"

#include <cctype>
#include <string>

namespace {

// Regions whose settings the list offers, by the locale names the locale service knows.
struct Region {
    const char* locale;
    const char* name;
};
// The position in this table is also the position in the combo box: OnRegionChosen uses the list's
// selection as an index here, so the list must keep the entries in this order.
constexpr Region kRegions[] = {
    {"en_US", "English (United States)"}, {"en_GB", "English (United Kingdom)"},
    {"de_DE", "German (Germany)"},        {"fr_FR", "French (France)"},
    {"it_IT", "Italian (Italy)"},         {"es_ES", "Spanish (Spain)"},
    {"nl_NL", "Dutch (Netherlands)"},     {"sv_SE", "Swedish (Sweden)"},
    {"ja_JP", "Japanese (Japan)"},
};

// A separator is at most three characters and holds no digit or blank only.
constexpr std::size_t kLongestSeparator = 3;

// Text beyond 255 characters is cut, since the buffer size passed includes the terminator.
std::string Text(HWND dialog, int id) {
    char text[256] = {};
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Accepts "," and also ". ", where the point is visible; refuses "", a lone blank, "1," for its
// digit, and four characters or more. The cast to unsigned char in the loop keeps characters above
// 127 valid for isdigit and isspace.
bool UsableSeparator(const std::string& text) {
    if (text.empty() || text.size() > kLongestSeparator)
        return false;
    bool visible = false;
    for (const unsigned char c : text) {
        if (std::isdigit(c))
            return false;
        visible = visible || !std::isspace(c);
    }
    return visible;
}

void Show(HWND dialog, const win::LocaleSettings& settings) {
    ::SetDlgItemText(dialog, IDC_REGION_DECIMAL, settings.decimal.c_str());
    ::SetDlgItemText(dialog, IDC_REGION_LIST, settings.list.c_str());
    ::CheckDlgButton(dialog, IDC_REGION_LEADING_ZERO, settings.leadingZero ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemText(dialog, IDC_REGION_SHORT_DATE, settings.shortDate.c_str());
    ::SetDlgItemText(dialog, IDC_REGION_TIME, settings.timeFormat.c_str());
}

} // namespace

ORegionalSettingsDlg::ORegionalSettingsDlg(CWnd* pParentWnd) : CDialog(IDD_REGIONAL_SETTINGS, pParentWnd) {}

BOOL ORegionalSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const Region& region : kRegions)
        ::SendDlgItemMessage(m_hWnd, IDC_REGION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(region.name));
    // The limit stops over-long typing only; text set by the program is not held to it, so OnOK
    // still checks the length.
    for (const int id : {IDC_REGION_DECIMAL, IDC_REGION_LIST})
        ::SendDlgItemMessage(m_hWnd, id, EM_LIMITTEXT, kLongestSeparator, 0);
    // No region is selected at first, because the fields show the settings in force, which need
    // not match a region of the list.
    Show(m_hWnd, win::CurrentLocale());
    UpdateSample();
    return TRUE;
}

BOOL ORegionalSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == IDC_REGION && HIWORD(wParam) == CBN_SELCHANGE) {
        OnRegionChosen();
        return TRUE;
    }
    // EN_CHANGE is taken from whichever field sends it. The message still goes on to the base
    // class, which handles the dialog's standard commands.
    if (HIWORD(wParam) == EN_CHANGE || (id == IDC_REGION_LEADING_ZERO && HIWORD(wParam) == BN_CLICKED))
        UpdateSample();
    return CDialog::OnCommand(wParam, lParam);
}

void ORegionalSettingsDlg::OnRegionChosen() {
    const LRESULT index = ::SendDlgItemMessage(m_hWnd, IDC_REGION, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is selected; the fields then stay as they
    // are.
    if (index < 0 || index >= static_cast<LRESULT>(std::size(kRegions)))
        return;
    Show(m_hWnd, win::LocaleSettingsFor(kRegions[index].locale));
    // Setting a check box from code sends no BN_CLICKED, so the sample is written again once all
    // the fields are filled.
    UpdateSample();
}

// Builds the sample from the fields as they stand, before any check: with "," and ";" and the
// leading zero it reads "1234,5; 0,25", with "." and "," and no leading zero "1234.5, .25".
void ORegionalSettingsDlg::UpdateSample() {
    const std::string decimal = Text(m_hWnd, IDC_REGION_DECIMAL);
    const bool leadingZero = ::IsDlgButtonChecked(m_hWnd, IDC_REGION_LEADING_ZERO) == BST_CHECKED;
    const std::string sample = "1234" + decimal + "5" + Text(m_hWnd, IDC_REGION_LIST) + " " +
                               (leadingZero ? "0" : "") + decimal + "25";
    ::SetDlgItemText(m_hWnd, IDC_REGION_SAMPLE, sample.c_str());
}

void ORegionalSettingsDlg::OnOK() {
    // Starting from the current locale keeps the values that this dialog has no field for.
    win::LocaleSettings settings = win::CurrentLocale();
    settings.decimal = Text(m_hWnd, IDC_REGION_DECIMAL);
    settings.list = Text(m_hWnd, IDC_REGION_LIST);
    settings.leadingZero = ::IsDlgButtonChecked(m_hWnd, IDC_REGION_LEADING_ZERO) == BST_CHECKED ? 1 : 0;
    settings.shortDate = Text(m_hWnd, IDC_REGION_SHORT_DATE);
    settings.timeFormat = Text(m_hWnd, IDC_REGION_TIME);
    struct Check {
        bool fits;
        int id;
        const char* message;
    };
    // The order decides which message appears when several fields fail, since the loop stops at
    // the first. The letters are matched by case: "MM" passes as a month, "mm" does not.
    const Check checks[] = {
        {UsableSeparator(settings.decimal), IDC_REGION_DECIMAL,
         "The decimal symbol must be one to three characters, none of them a digit."},
        {UsableSeparator(settings.list) && settings.list != settings.decimal, IDC_REGION_LIST,
         "The list separator must be one to three characters, none of them a digit, and differ from "
         "the decimal symbol."},
        {settings.shortDate.find_first_of("dMy") != std::string::npos, IDC_REGION_SHORT_DATE,
         "The short date must show the day, the month or the year (d, M, y)."},
        {settings.timeFormat.find_first_of("hH") != std::string::npos, IDC_REGION_TIME,
         "The time must show the hour (h or H)."},
    };
    for (const Check& check : checks)
        if (!check.fits) {
            AfxMessageBox(check.message, MB_OK | MB_ICONEXCLAMATION);
            ::SetFocus(::GetDlgItem(m_hWnd, check.id));
            // Leaving without the base OnOK keeps the dialog open, with the focus in the field to
            // correct.
            return;
        }
    if (!win::SetIntlSettings(settings)) {
        AfxMessageBox("The regional settings could not be saved.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Every window shows its numbers and dates again in the new settings.
    if (CWnd* main = AfxGetMainWnd())
        ::InvalidateRect(main->GetSafeHwnd(), nullptr, TRUE);
    CDialog::OnOK();
}
