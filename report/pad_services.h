#pragma once
// CPadServices: what the report editor keeps for the whole program: the screen facts, the
// editor's options and their place in the profile ("Pad Options", "Pad Word6"), the
// measurement units with their texts, and the windows told when the printer changes. A report
// item makes one when it opens its report and deletes it when it closes; the editor's views,
// bars and dialogs reach the live one through GetPadServices().
//
// The unit table and the two registered window messages exist from program start.

#include "report/doc_types.h"

#include "platform/classlib/bars.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/string.h"
#include "platform/win/gdi.h"
#include "platform/win/winapi.h"

#include <array>
#include <vector>

class CWinApp;

// One measurement unit: twips per unit, the ruler's tick spacings (fine, medium, coarse and
// a fourth one for the numbers' spacing) and its abbreviation.
struct CPadUnit {
    int m_nTPU;
    int m_nSmallDiv;
    int m_nMediumDiv;
    int m_nLargeDiv;
    int m_nMinMove;
    UINT m_nAbbrevID;
    BOOL m_bSpaceAbbrev;
    CString m_strAbbrev;
};

inline constexpr int kPadUnitCount = 7;
inline constexpr int kUnitInches = 0;
inline constexpr int kUnitCentimeters = 1;
inline constexpr int kUnitPoints = 2;
inline constexpr int kUnitPicas = 3;
// The units a user may choose; rows beyond them only read typed measurements as inches.
inline constexpr int kPadChoosableUnits = 4;

// The unit table (abbreviations loaded when a services object initialises).
std::array<CPadUnit, kPadUnitCount>& PadUnits();

// The window messages "ReportPadOpenMessage" and "ReportPadPrinterChanged", registered at
// program start.
extern const UINT g_nReportPadOpenMsg;
extern const UINT g_nReportPadPrinterChangedMsg;

// Twips in an inch.
inline constexpr int kTwipsPerInch = 1440;

// The editor's option record: the bar layouts and the word wrap, one for every document type.
struct CPadDocOptions {
    // Word wrap to the page width (the printer's paper less the margins).
    static constexpr int kWrapToRuler = 2;
    CDockState m_dockStatePrimary;
    CDockState m_dockStateAux;
    int m_nWordWrap = kWrapToRuler;
    int m_nDefWrap = kWrapToRuler;
};

// Strings of the editor.
inline constexpr UINT IDS_RICHED_LOAD_FAIL = 5108;

class CPadServices {
public:
    CPadServices();
    ~CPadServices();
    CPadServices(const CPadServices&) = delete;
    CPadServices& operator=(const CPadServices&) = delete;

    // Becomes the current services and loads the options and the unit texts; FALSE (after
    // message 5108) when the rich edit library cannot be loaded.
    BOOL Initialize(CWinApp* pApp);
    // Becomes the services GetPadServices answers, as the services of a report whose window
    // closes now: its frame records its bars into them.
    void MakeCurrent();
    void ResetNewDocType() { m_nNewDocType = kDefaultNewDocType; }
    void LoadOptions();
    void SaveOptions();

    CPadDocOptions& GetDocOptions(int /*nDocType*/) { return m_optionsDoc; }
    CDockState& GetDockState(int nDocType, BOOL bPrimary);

    int GetUnits() const { return m_nUnits; }
    // An index outside the choosable units is ignored.
    void SetUnits(int nUnits);
    int GetTPU() const { return GetTPU(m_nUnits); }
    static int GetTPU(int nUnits);

    // A number with an optional unit word after it; FALSE for an empty text, no number or an
    // unknown word.
    BOOL ParseMeasurement(LPCSTR lpszText, int& nTwips) const;
    // The twips in the current unit with at most nDecimals decimals, its zeros dropped.
    CString FormatMeasurement(int nTwips, int nDecimals) const;

    // The file prompt of the editor, with the filters of the document types it opens or
    // saves: the name in and out, the title's string id (0: the dialog's own), flags added to
    // OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT. With a type given, saving starts at that type's
    // filter (else the word-processor type's, else rich text's) and the type of the filter
    // chosen comes back; opening starts at the filter chosen last. TRUE for OK.
    BOOL PromptForFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                           int* pType = nullptr);

    // The windows told by NotifyPrinterChanged (report views and format bars).
    void AddPrinterChangedWindow(HWND hWnd);
    void RemovePrinterChangedWindow(HWND hWnd);
    void NotifyPrinterChanged();

    const CRect& GetPageMargins() const { return m_rectPageMargin; }
    void SetPageMargins(const CRect& margins) { m_rectPageMargin = margins; }
    const CRect& GetFrameRect() const { return m_rectInitialFrame; }
    void SetFrameRect(const CRect& rect) { m_rectInitialFrame = rect; }
    BOOL IsMaximized() const { return m_bMaximized; }
    void SetMaximized(BOOL bMaximized) { m_bMaximized = bMaximized; }
    BOOL GetWordSel() const { return m_bWordSel; }
    void SetWordSel(BOOL bWordSel) { m_bWordSel = bWordSel; }
    BOOL IsForceOEM() const { return m_bForceOEM; }
    int GetNewDocType() const { return m_nNewDocType; }
    int GetLogPixelsX() const { return m_nLogPixelsX; }

    // The editor's word-processor document type, given to new reports.
    static constexpr int kDefaultNewDocType = kDocTypeWord6;

private:
    void LoadAbbrevStrings();

    CWinApp* m_pApp = nullptr;
    HDC m_hdcScreen = nullptr;
    CRect m_rectPageMargin;
    CRect m_rectInitialFrame;
    BOOL m_bMaximized = FALSE;
    BOOL m_bWordSel = TRUE;
    BOOL m_bForceOEM = FALSE;
    int m_nFilterIndex = 1;
    int m_nNewDocType = kDefaultNewDocType;
    int m_nLogPixelsX = 96;
    CPadDocOptions m_optionsDoc;
    std::vector<HWND> m_printerChangedWindows;
    int m_nUnits = kUnitInches;
};

// The live services object initialised last; null when no report is open.
CPadServices* GetPadServices();
