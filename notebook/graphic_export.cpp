// Graph pages as picture files: the format table, the module error texts, the placeable
// metafile and the "Graphic File Format" dialog.

#include "notebook/graphic_export.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "filters/graphic_export_api.h"
#include "notebook/graphic_module_export.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/ole/data_object.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/file_text.h"
#include "platform/win/help.h"
#include "platform/win/metafile_bits.h"
#include "platform/win/winapi.h"
#include "util/profile_file.h"
#include "util/wait_cursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

// OK and Cancel are missing from the map because they arrive through CDialog's virtual OnOK and
// OnCancel. The resolution is checked when its field loses the focus, not on each keystroke, so a
// half-typed number is not refused.
IMPLEMENT_DYNAMIC(CGraphicFormatDialog, CDialog)

BEGIN_MESSAGE_MAP(CGraphicFormatDialog, CDialog)
    ON_BN_CLICKED(IDC_GRAPHIC_SELECTED_ONLY, OnSelectedOnlyClicked)
    ON_CBN_SELENDOK(IDC_GRAPHIC_COLOURS, OnColourChosen)
    ON_CBN_KILLFOCUS(IDC_GRAPHIC_RESOLUTION, OnResolutionKillFocus)
    ON_COMMAND(IDC_GRAPHIC_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

using namespace graphicexport;

// The entry with null text and value 0 ends the list and fills the sixth slot. These are only
// suggestions: the dialog reads the number from the field's text, so a typed 200 is accepted as
// well.
#define GRAPHIC_RESOLUTIONS                                                                                  \
    {                                                                                                        \
        {"72", 72}, {"100", 100}, {"150", 150}, {"300", 300}, {"600", 600}, {                                \
            nullptr, 0                                                                                       \
        }                                                                                                    \
    }
// Values are bits per pixel, which ColourCodeOfBits must translate before a graphics module sees
// them.
#define WIDE_LEAD_COLOURS                                                                                    \
    {                                                                                                        \
        {"Monochrome", 1}, {"16 Color", 4}, {"256 Color", 8}, {"HiColor (16-bit)", 16}, {"24-bit", 24}, {    \
            nullptr, 0                                                                                       \
        }                                                                                                    \
    }
// Values here are already module colour codes. There is no 16-bit choice, so position 3 is
// "24-bit" here but "HiColor (16-bit)" in the list above. The profile stores the position, so
// reordering either list changes what saved settings mean.
#define MODE_COLOURS                                                                                         \
    {                                                                                                        \
        {"Monochrome", 140}, {"16 Color", 144}, {"256 Color", 145}, {"24-bit", 146}, {nullptr, 0}, {         \
            nullptr, 0                                                                                       \
        }                                                                                                    \
    }

struct ErrorText {
    DWORD code;
    const char* text;
};
// The search is linear and takes the first match, so the codes need not be sorted, but a repeated
// code would hide its later text.
constexpr ErrorText kErrorTexts[] = {
    {0x14B5, "invalid file access"},
    {0x14B6, "bitmap or pict too big"},
    {0x14B7, "bitmap all white"},
    {0x14B8, "bad vchar in ExportString"},
    {0x14B9, "illegal wp token"},
    {0x14BA, "failed to verify exported story"},
    {0x14BB, "unknown file type "},
    {0x14BC, "not a WP file"},
    {0x14BD, "current file data is bad"},
    {0x14BE, "export aborted"},
    {0x14BF, "out of memory"},
    {0x14C0, "one or more fonts not in the system"},
    {0x14C1, "metafile too big"},
    {0x14C2, "invalid Lotus .pic"},
    {0x14C3, "couldn't lock memory during export"},
    {0x14C4, "WS2000 file - not WordStar 3.3"},
    {0x14C5, "no pictures in this file"},
    {0x14C6, "expected filter not found"},
    {0x14EB, "user cancelled export"},
    {0x14DD, "unsupported compression style"},
    {0x14DE, "unsupported file version"},
    {0x14DF, "unable to handle this color style"},
    {0x14E0, "can't handle unpacked Mouse Systems data"},
    {0x14E6, "Bad format string in WIN.INI"},
    {0x14E7, "too many filters in win.ini"},
    {0x14E8, "VID filter can't find CGM"},
    {0x14E9, "dynamic filter not found"},
    {0x1505, "internal error"},
    {0x1506, "data overrun"},
    {0x1507, "inconsistant metafile data"},
    // Failed writes, as the system told them to the module.
    {kErrorDiskFull, "the disk is full"},
    {kErrorAccessDenied, "no permission to write the file or its folder"},
};

// The page gives its size in hundredths of a millimetre, and 25.4 mm times 100 makes 2540 units to
// the inch.
constexpr DWORD kHundredthsOfMillimetrePerInch = 2540;
constexpr DWORD kThousandthsPerInch = 1000;
// Both limits are themselves accepted. Loading the settings, leaving the field and pressing OK all
// test against this same range.
constexpr DWORD kMinResolution = 1;
constexpr DWORD kMaxResolution = 2000;
// The resolution a kind starts at before the user chose one: the page's own metafile resolution.
constexpr DWORD kDefaultResolution = 300;
constexpr char kOstrelProfile[] = "OSTREL.INI";
constexpr char kPageSection[] = "PageW";
constexpr char kSettingsSection[] = "ExportPage Settings";
constexpr char kIllegalResolution[] = "Illegal DPI Resolution";
constexpr DWORD kHelpContextBase = 0x20000;
constexpr UINT kApplicationSection = 413;
// "no pictures in this file": the page gave no picture (nothing selected, or an empty page).
constexpr DWORD kNoPicture = 0x14C5;

} // namespace

// The current profile name has to be fetched before the switch, since the destructor has nothing
// else to return to. The assertion keeps the buffer big enough for the longest name and its
// terminator.
OstrelProfile::OstrelProfile() {
    static_assert(sizeof previous_ > kMaxProfilePath);
    ProfileGetFileName(previous_, sizeof previous_);
    SetProfileFile(kOstrelProfile);
}

OstrelProfile::~OstrelProfile() {
    // When no name was recorded, null is passed instead of an empty string.
    SetProfileFile(previous_[0] ? previous_ : nullptr);
}

namespace {

// Counts the entries before the first null text, so BMP's "LEAD" list gives 4. The limit of 6 is
// the array size and stops the walk in a list without an end entry; a null list counts 0.
int ChoiceCount(const GraphicFormatChoice* list) {
    int count = 0;
    while (list && count < 6 && list[count].text)
        ++count;
    return count;
}

} // namespace

// A row's position is the format index that the dialog keeps in m_nFormat. In each row the
// bits-per-pixel list comes before the colour code list; swapping them would still compile but
// send wrong colours.
const GraphicFormatRow kGraphicFormats[kGraphicFormatCount] = {
    {"BMP",
     "Export Bitmap File",
     {{"Monochrome", 1}, {"16 Color", 4}, {"256 Color", 8}, {"24-bit", 24}, {nullptr, 0}, {nullptr, 0}},
     MODE_COLOURS,
     "Resolution",
     GRAPHIC_RESOLUTIONS},
    {"JPG",
     "Export JPEG File",
     {{"Gray Scale", 8}, {"24-bit", 24}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}},
     {{"Gray Scale", 142}, {"24-bit", 146}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}},
     "Resolution",
     GRAPHIC_RESOLUTIONS},
    {"WMF", "Export Windows Metafile", WIDE_LEAD_COLOURS, MODE_COLOURS, "Resolution", GRAPHIC_RESOLUTIONS},
    {"TIF", "Export Tagged Info File", WIDE_LEAD_COLOURS, MODE_COLOURS, "Resolution", GRAPHIC_RESOLUTIONS},
    {"EPS", "Export Encapsulated PS File", WIDE_LEAD_COLOURS, MODE_COLOURS, "Resolution",
     GRAPHIC_RESOLUTIONS},
    {"GIF", "Export GIF File", WIDE_LEAD_COLOURS, MODE_COLOURS, "Resolution", GRAPHIC_RESOLUTIONS},
};

std::string GraphicExportSupport() {
    CString section;
    section.LoadString(kApplicationSection);
    // The pointer leads into a temporary CString; the returned std::string copies the text before
    // that temporary is destroyed.
    return static_cast<const char*>(
        AfxGetApp()->GetProfileString(section, "GraphicExportSupport", kModuleDialogsSupport));
}

int FindGraphicFormat(const char* kind) {
    for (int i = 0; kind && i < kGraphicFormatCount; ++i)
        if (std::strcmp(kGraphicFormats[i].kind, kind) == 0)
            return i;
    // Callers recognise this value by comparing it with kGraphicFormatCount, so it must stay at or
    // above the count. With eight rows, index 7 would be taken for a real format.
    return kNoGraphicFormat;
}

// Never returns null, so callers can append the result to a message directly.
const char* FindFilterErrorText(DWORD code) {
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code)
            return e.text;
    return "";
}

// For JPEG, 8 bits become the gray scale code, while for other kinds they become the 256 colour
// code. A depth missing from the map, such as 32, is treated as 24-bit colour.
DWORD ColourCodeOfBits(DWORD bits, bool jpeg) {
    struct Map {
        DWORD bits, code;
    };
    static constexpr Map kMap[] = {
        {1, kColourMonochrome}, {4, kColour16}, {8, kColour256}, {16, kColourHiColor}, {24, kColourTrue}};
    if (jpeg && bits == 8)
        return kColourGrayScale;
    for (const Map& m : kMap)
        if (m.bits == bits)
            return m.code;
    return kColourTrue;
}

// The window answers with a global memory block holding a METAFILEPICT. The metafile handle and
// extents are copied out before the block is freed; freeing it does not delete the metafile, which
// passes to the caller. If the block is missing or cannot be locked, width and height keep the
// caller's values.
bool TakePagePicture(HWND hPageWindow, bool selectionOnly, HMETAFILE& metafile, LONG& width, LONG& height) {
    metafile = nullptr;
    auto memory = reinterpret_cast<HGLOBAL>(
        ::SendMessage(hPageWindow, pagewin::message::kPicture, selectionOnly ? 1 : 0, 0));
    const auto* picture = memory ? static_cast<const METAFILEPICT*>(GlobalLock(memory)) : nullptr;
    if (picture) {
        metafile = picture->hMF;
        width = picture->xExt;
        height = picture->yExt;
        GlobalUnlock(memory);
    }
    if (memory)
        GlobalFree(memory);
    return metafile != nullptr;
}

// The whole file is built in memory before the destination is touched, so a picture that cannot be
// converted costs the user no existing file. The bad data code set at the start remains when the
// path is empty or the conversion fails; otherwise the outcome of the write replaces it.
BOOL WritePlaceableMetafile(LPCSTR path, HMETAFILE metafile, DWORD width, DWORD height, DWORD unitsPerInch,
                            DWORD* pError) {
    DWORD error = kErrorBadData;
    std::string file;
    if (path && *path && win::MakePlaceableMetafile(metafile, width, height, unitsPerInch, file))
        error = ErrorOfWrite(win::ReplaceUserFile(path, file));
    if (pError)
        *pError = error;
    return error == 0 ? TRUE : FALSE;
}

// Members are initialised in the order of their declaration, so m_nFormat must stay declared ahead
// of m_strResolutionLabel, whose initialiser reads it. An unknown kind leaves the label empty but
// is kept in m_strKind for the export and the settings key.
CGraphicFormatDialog::CGraphicFormatDialog(CWnd* pParent, LPCSTR lpszKind, LPCSTR lpszPath, LPCSTR lpszModule,
                                           BOOL bLead, CWnd* pView, HWND hPageWindow)
    : CDialog(IDD_GRAPHIC_FORMAT, pParent), m_nFormat(FindGraphicFormat(lpszKind)),
      m_hPageWindow(hPageWindow), m_strPath(lpszPath ? lpszPath : ""),
      m_strModule(lpszModule ? lpszModule : ""), m_pView(pView), m_strColourLabel("Color Depth"),
      m_strResolutionLabel(m_nFormat < kGraphicFormatCount ? kGraphicFormats[m_nFormat].resolutionLabel : ""),
      m_strKind(lpszKind ? lpszKind : ""), m_bLead(bLead) {}

CGraphicFormatDialog::~CGraphicFormatDialog() {
    DeletePicture();
}

// The null given for a kind without a row is accepted by ChoiceCount as an empty list.
const GraphicFormatChoice* CGraphicFormatDialog::Colours() const {
    if (m_nFormat >= kGraphicFormatCount)
        return nullptr;
    return m_bLead ? kGraphicFormats[m_nFormat].leadColours : kGraphicFormats[m_nFormat].colours;
}

// The lists have to be filled before LoadFormatSettings runs, because it selects a colour by its
// position in the combo box.
BOOL CGraphicFormatDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_nFormat < kGraphicFormatCount) {
        const GraphicFormatRow& row = kGraphicFormats[m_nFormat];
        ::SetWindowText(m_hWnd, (std::string(row.caption) + " - " + m_strPath).c_str());
        for (const GraphicFormatChoice& c : row.resolutions) {
            if (!c.value)
                continue;
            // The value is attached at the position the combo box reports back, not at the loop's
            // own count.
            const LRESULT at = SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_RESOLUTION, CB_ADDSTRING, 0,
                                                  reinterpret_cast<LPARAM>(c.text));
            SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_RESOLUTION, CB_SETITEMDATA, static_cast<WPARAM>(at),
                               c.value);
        }
        const GraphicFormatChoice* colours = Colours();
        for (int i = 0; i < ChoiceCount(colours); ++i) {
            const LRESULT at = SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_COLOURS, CB_ADDSTRING, 0,
                                                  reinterpret_cast<LPARAM>(colours[i].text));
            SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_COLOURS, CB_SETITEMDATA, static_cast<WPARAM>(at),
                               colours[i].value);
        }
    }
    LoadFormatSettings();
    return TRUE;
}

// The profile entry is named by the kind and holds "resolution,colour position,selected". With
// "150,9,0" for BMP in "LEAD" mode, the resolution is 150 and position 9 is clamped to 3, the last
// of four choices, giving 24 bits.
void CGraphicFormatDialog::LoadFormatSettings() {
    int resolution = 0, colour = 0, selected = 0;
    const CString stored = AfxGetApp()->GetProfileString(kSettingsSection, m_strKind.c_str(), "");
    // A shorter entry such as "600" still counts: its resolution is used and the colour stays at
    // position 0.
    if (!stored.IsEmpty() && std::sscanf(stored, "%d,%d,%d", &resolution, &colour, &selected) < 1)
        resolution = colour = 0;
    // No setting yet, or one no export can use: the dialog starts at a resolution it accepts.
    m_nResolution =
        resolution >= static_cast<int>(kMinResolution) && resolution <= static_cast<int>(kMaxResolution)
            ? static_cast<DWORD>(resolution)
            : kDefaultResolution;
    SetDlgItemInt(m_hWnd, IDC_GRAPHIC_RESOLUTION, m_nResolution, FALSE);
    // A stored index past the list (a damaged or older profile) takes the list's last choice.
    const GraphicFormatChoice* colours = Colours();
    const int count = ChoiceCount(colours);
    if (count > 0) {
        // The same index addresses the table and the combo box, so the box must show the choices
        // in table order. A negative position, saved when nothing was selected, becomes 0.
        const int index = std::clamp(colour, 0, count - 1);
        m_dwColour = colours[index].value;
        SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_COLOURS, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    // The check box shows whether something is selected on the page now, not what was stored.
    m_bSelectedOnly =
        ::SendMessage(m_hPageWindow, pagewin::message::kGetPageAttribute, pagewin::kPageCanCopy, 0) ? 1 : 0;
    CheckDlgButton(m_hWnd, IDC_GRAPHIC_SELECTED_ONLY, m_bSelectedOnly ? BST_CHECKED : BST_UNCHECKED);
    PopWaitCursor();
}

// Stores the colour's position, not its value, to match what LoadFormatSettings reads. With no
// colour selected the position is CB_ERR, so -1 is written. Three ints of at most 11 characters,
// two commas and the terminator need 36 bytes, which fit the buffer.
void CGraphicFormatDialog::SaveFormatSettings() {
    const UINT resolution = GetDlgItemInt(m_hWnd, IDC_GRAPHIC_RESOLUTION, nullptr, FALSE);
    const LRESULT colour = SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_COLOURS, CB_GETCURSEL, 0, 0);
    char value[48];
    std::snprintf(value, sizeof value, "%d,%d,%d", static_cast<int>(resolution), static_cast<int>(colour),
                  static_cast<int>(m_bSelectedOnly));
    AfxGetApp()->WriteProfileString(kSettingsSection, m_strKind.c_str(), value);
}

// The flag is flipped, not read back from the check box. The two agree because LoadFormatSettings
// sets both to the same state first.
void CGraphicFormatDialog::OnSelectedOnlyClicked() {
    m_bSelectedOnly = !m_bSelectedOnly;
}

void CGraphicFormatDialog::OnColourChosen() {
    const LRESULT at = SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_COLOURS, CB_GETCURSEL, 0, 0);
    // CB_ERR is negative; without a selection the earlier colour stays in force.
    if (at >= 0)
        m_dwColour = static_cast<DWORD>(
            SendDlgItemMessage(m_hWnd, IDC_GRAPHIC_COLOURS, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

void CGraphicFormatDialog::OnResolutionKillFocus() {
    // The message box itself takes the focus from the field while it is up.
    if (m_bWarningShown)
        return;
    // An empty field or text that is not a number reads as 0, which falls below the minimum and is
    // reported like any other illegal value.
    m_nResolution = GetDlgItemInt(m_hWnd, IDC_GRAPHIC_RESOLUTION, nullptr, FALSE);
    m_bResolutionWarned = m_nResolution < kMinResolution || m_nResolution > kMaxResolution;
    if (m_bResolutionWarned)
        WarnIllegalResolution();
}

// The flag must be up before the message box opens, because the box makes the field lose the
// focus, and OnResolutionKillFocus would then warn a second time.
void CGraphicFormatDialog::WarnIllegalResolution() {
    m_bWarningShown = TRUE;
    AfxMessageBox(kIllegalResolution);
    m_bWarningShown = FALSE;
}

void CGraphicFormatDialog::OnHelp() {
    // The help topic is the base plus the dialog's id: 0x20000 + 116 gives 0x20074.
    AfxGetApp()->WinHelp(kHelpContextBase + IDD_GRAPHIC_FORMAT, HELP_CONTEXT);
}

// Writes to whichever profile is current, so it needs an OstrelProfile alive around the call. For
// resolution 0 the stored "hmetares" is left alone and nBitmap is ignored.
void CGraphicFormatDialog::SetPageMetafileResolution(int nResolution, int nBitmap) {
    if (nResolution != 0)
        ProfileSetInt(kPageSection, "hmetares", nResolution, 1);
    ProfileSetInt(kPageSection, "MetaBitmap", nResolution != 0 ? nBitmap : 0, 1);
}

// Clearing the handle makes repeated calls harmless; OnOK, OnCancel and the destructor may all
// come here for the same dialog.
void CGraphicFormatDialog::DeletePicture() {
    if (m_hMetafile)
        DeleteMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
}

BOOL CGraphicFormatDialog::GetPageMetafile() {
    // The old picture must go first, since TakePagePicture overwrites the handle and the earlier
    // metafile would leak.
    DeletePicture();
    LONG width = 0, height = 0;
    if (!TakePagePicture(m_hPageWindow, m_bSelectedOnly != FALSE, m_hMetafile, width, height))
        return FALSE;
    // A METAFILEPICT may carry negative extents, which would turn into huge numbers in a DWORD;
    // they become 0 instead.
    m_nWidth = static_cast<DWORD>(std::max<LONG>(width, 0));
    m_nHeight = static_cast<DWORD>(std::max<LONG>(height, 0));
    if (m_bLead) {
        // Hundredths of a millimetre become thousandths of an inch.
        m_nWidth = m_nWidth * 100 / 254;
        // Multiplying first keeps the precision: 21000 hundredths of a millimetre (210 mm) become
        // 2100000 / 254 = 8267 thousandths of an inch.
        m_nHeight = m_nHeight * 100 / 254;
    }
    return TRUE;
}

BOOL CGraphicFormatDialog::WritePlaceableMetafile() {
    // In "LEAD" mode the size is in thousandths of an inch, and the header says so.
    DWORD error = 0;
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments.
    if (::WritePlaceableMetafile(m_strPath.c_str(), m_hMetafile, m_nWidth, m_nHeight,
                                 m_bLead ? kThousandthsPerInch : kHundredthsOfMillimetrePerInch, &error))
        return TRUE;
    ReportGraphicExportError(m_strPath.c_str(), error);
    return FALSE;
}

// The colour is converted only in "LEAD" mode, where m_dwColour holds bits per pixel; otherwise it
// is already a module code. The units per inch must match the conversion made in GetPageMetafile,
// or the picture comes out at the wrong size. The job only borrows the metafile, which OnOK
// deletes afterwards.
BOOL CGraphicFormatDialog::ExportThroughEscapeSetup() {
    GraphicModuleExport job;
    job.module = m_strModule;
    job.path = m_strPath;
    job.kind = m_strKind;
    job.resolution = m_nResolution;
    job.colour = m_bLead ? ColourCodeOfBits(m_dwColour, m_strKind == "JPG") : m_dwColour;
    job.metafile = m_hMetafile;
    job.width = m_nWidth;
    job.height = m_nHeight;
    job.unitsPerInch = m_bLead ? kThousandthsPerInch : kHundredthsOfMillimetrePerInch;
    return RunGraphicModuleExport(job);
}

// Checks the resolution, sets the page's rendering values in the profile, takes the picture,
// writes it and puts the values back. The order matters: the values are in place before the page
// is asked for its picture. An illegal resolution returns early and leaves the dialog open.
void CGraphicFormatDialog::OnOK() {
    m_nResolution = GetDlgItemInt(m_hWnd, IDC_GRAPHIC_RESOLUTION, nullptr, FALSE);
    if (m_nResolution < kMinResolution || m_nResolution > kMaxResolution) {
        // The picture is not made at a resolution the page cannot render; the user is told
        // once, when leaving the field or here.
        if (!m_bResolutionWarned)
            WarnIllegalResolution();
        // Clearing the flag lets a later attempt warn again. With 5000 typed, leaving the field
        // warns and sets the flag; OK then stays silent and returns to the field; pressing Enter
        // there warns once more.
        m_bResolutionWarned = FALSE;
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_GRAPHIC_RESOLUTION));
        return;
    }
    PushWaitCursor();
    {
        // Lives to the end of this block, so the values below are read, changed and restored in
        // the same profile. It switches back before SaveFormatSettings runs.
        OstrelProfile profile;
        m_nSavedMetaResolution = static_cast<int>(ProfileGetInt(kPageSection, "hmetares", 300));
        m_nSavedMetaBitmap = static_cast<int>(ProfileGetInt(kPageSection, "MetaBitmap", 1));
        const int bitmap3d = static_cast<int>(ProfileGetInt(kPageSection, "Export3DBitmap", 1));
        const int resolution3d = static_cast<int>(ProfileGetInt(kPageSection, "Export3DRes", 300));
        // The picture is rendered at no less than "Export3DRes": with 300 there, a chosen 150 is
        // raised to 300 and a chosen 600 stays. A 0 there lifts that floor, and "Export3DBitmap" =
        // 0 turns "MetaBitmap" off without touching "hmetares".
        if (bitmap3d == 0)
            SetPageMetafileResolution(0, 0);
        else if (resolution3d == 0)
            SetPageMetafileResolution(static_cast<int>(m_nResolution), 1);
        else
            SetPageMetafileResolution(std::max(static_cast<int>(m_nResolution), resolution3d), 1);

        // A kind without a row of the table goes to the module too, which writes the format
        // the destination's extension names.
        if (!GetPageMetafile())
            ReportGraphicExportError(m_strPath.c_str(), kNoPicture);
        else if (m_strKind != "WMF")
            ExportThroughEscapeSetup();
        else
            WritePlaceableMetafile();
        // These writes are reached after a failed export too, so the page's own settings do not
        // keep the export's values.
        ProfileSetInt(kPageSection, "hmetares", m_nSavedMetaResolution, 1);
        ProfileSetInt(kPageSection, "MetaBitmap", m_nSavedMetaBitmap, 1);
        DeletePicture();
    }
    // The settings are saved and the dialog ends with IDOK even when the export failed. IDOK
    // therefore means that the user confirmed, not that a file exists.
    SaveFormatSettings();
    PopWaitCursor();
    EndDialog(IDOK);
}

// Neither the resolution nor the colour is saved here, so the next dialog starts from the earlier
// settings.
void CGraphicFormatDialog::OnCancel() {
    DeletePicture();
    CDialog::OnCancel();
}
