#pragma once
// The graphic export of a graph page: the six formats the program offers, the error texts of
// the graphics export modules, the placeable metafile the program writes itself, and the
// "Graphic File Format" dialog that asks resolution, colours and selection and then writes
// the picture (as a placeable metafile, or through the graphics module named by the profile).

#include "platform/classlib/dialog.h"
#include "platform/win/wintypes.h"

#include <string>

class CWnd;

struct GraphicFormatChoice {
    const char* text;
    DWORD value; // bits, a colour code or dots per inch; 0 ends a list
};

// One row of the format table, found by the kind of the profile entry.
struct GraphicFormatRow {
    const char* kind;
    const char* caption;
    GraphicFormatChoice leadColours[6]; // values are bits per pixel
    GraphicFormatChoice colours[6];     // values are the modules' colour codes
    const char* resolutionLabel;
    GraphicFormatChoice resolutions[6];
};

inline constexpr int kGraphicFormatCount = 6;
// The format index of a kind that no row names.
inline constexpr int kNoGraphicFormat = 7;
extern const GraphicFormatRow kGraphicFormats[kGraphicFormatCount];

// "Application"/"GraphicExportSupport" of the application's profile: "INSO_DLGS" when absent.
std::string GraphicExportSupport();
inline constexpr char kModuleDialogsSupport[] = "INSO_DLGS";
inline constexpr char kLeadSupport[] = "LEAD";

// The row of the kind (exact), or kNoGraphicFormat.
int FindGraphicFormat(const char* kind);
// The text of a graphics module's error code; empty for a code not in the table.
const char* FindFilterErrorText(DWORD code);
// The colour code a graphics module takes for bits per pixel of the "LEAD" lists; for JPEG 8
// bits are gray scale.
DWORD ColourCodeOfBits(DWORD bits, bool jpeg);

// The page window's picture of the page, or of its selection: the metafile (the caller's to
// delete) and its size in hundredths of a millimetre. False when the window gives none.
bool TakePagePicture(HWND hPageWindow, bool selectionOnly, HMETAFILE& metafile, LONG& width, LONG& height);

// Writes the picture as a placeable metafile: the 22-byte header (key, bounds 0, 0, width,
// height, units per inch, checksum) and the picture's records. Extents beyond the 16-bit range
// are scaled into it with the units per inch. FALSE, and the destination unchanged, when the
// picture has no records or the file cannot be written; pError then receives the module error
// code that says why.
BOOL WritePlaceableMetafile(LPCSTR path, HMETAFILE metafile, DWORD width, DWORD height, DWORD unitsPerInch,
                            DWORD* pError = nullptr);

// The utility library's profile switched to OSTREL.INI, whose [PageW] section steers how the
// page renders pictures, for as long as this lives.
class OstrelProfile {
public:
    OstrelProfile();
    ~OstrelProfile();
    OstrelProfile(const OstrelProfile&) = delete;
    OstrelProfile& operator=(const OstrelProfile&) = delete;

private:
    char previous_[144] = {};
};

// Control ids of the dialog's template.
inline constexpr UINT IDD_GRAPHIC_FORMAT = 116;
inline constexpr int IDC_GRAPHIC_RESOLUTION = 2031;
inline constexpr int IDC_GRAPHIC_COLOURS = 2032;
inline constexpr int IDC_GRAPHIC_SELECTED_ONLY = 2033;
inline constexpr int IDC_GRAPHIC_HELP = 9;

class CGraphicFormatDialog : public CDialog {
    DECLARE_DYNAMIC(CGraphicFormatDialog)
public:
    // The page window is the one of the page item's view.
    CGraphicFormatDialog(CWnd* pParent, LPCSTR lpszKind, LPCSTR lpszPath, LPCSTR lpszModule, BOOL bLead,
                         CWnd* pView, HWND hPageWindow);
    ~CGraphicFormatDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    virtual void OnHelp();

    // Both [PageW] values, or only "MetaBitmap" = 0 for resolution 0.
    void SetPageMetafileResolution(int nResolution, int nBitmap);
    // The page's picture (or the selection's): kept with its size. FALSE when none came.
    BOOL GetPageMetafile();
    BOOL WritePlaceableMetafile();
    BOOL ExportThroughEscapeSetup();
    void LoadFormatSettings();
    void SaveFormatSettings();
    static const char* FindFilterErrorText(DWORD code) { return ::FindFilterErrorText(code); }

    // What the dialog holds, in the order it keeps it.
    int m_nFormat = kNoGraphicFormat;
    HWND m_hPageWindow = nullptr;
    std::string m_strPath;
    std::string m_strModule;
    CWnd* m_pView = nullptr;
    std::string m_strColourLabel;
    std::string m_strResolutionLabel;
    std::string m_strKind;
    DWORD m_dwColour = 0;
    DWORD m_nResolution = 0;
    BOOL m_bSelectedOnly = FALSE;
    DWORD m_nWidth = 0;
    DWORD m_nHeight = 0;
    int m_nSavedMetaResolution = 300;
    int m_nSavedMetaBitmap = 1;
    HMETAFILE m_hMetafile = nullptr;
    BOOL m_bLead = FALSE;
    // The message about the typed resolution was shown when the field lost the focus.
    BOOL m_bResolutionWarned = FALSE;
    BOOL m_bWarningShown = FALSE;

protected:
    void OnSelectedOnlyClicked();
    void OnColourChosen();
    void OnResolutionKillFocus();
    // The colour list of the row for the mode; null without a row.
    const GraphicFormatChoice* Colours() const;
    void DeletePicture();
    void WarnIllegalResolution();

    DECLARE_MESSAGE_MAP()
};
