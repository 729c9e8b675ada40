#pragma once
// The program's one top-level window: the multiple-document frame that holds the status bar,
// keeps the window placement in the application profile ("Settings"/"WindowPos"), runs the
// page engine's idle work while dialogs are up, gives help, and answers the requests of the
// sibling statistics program sent through the registered external message.

#include "platform/classlib/bars.h"
#include "platform/classlib/frame.h"
#include "platform/win/placement.h"

#include <optional>
#include <string>

// Control and string ids of the main frame.
inline constexpr UINT kStatusLetterString = 32010;  // "I": prefix of a prompt whose string is missing
inline constexpr UINT kDataDensityCommand = 32929;  // View/Data Density
inline constexpr UINT kHelpContextMessage = 0x80A2; // lParam: a help context to open
inline constexpr UINT kPageIdleTimer = 60875; // the page engine's idle work after a dialog's idle report
inline constexpr UINT kPageIdleDelay = 1000;  // milliseconds after the last report
inline constexpr DWORD kNoCommandHelpContext = 1000; // help when no command is being tracked

// wParam of the external message.
inline constexpr WPARAM kExternalGraphRequest = 1;  // lParam: an atom naming a notebook page
inline constexpr WPARAM kExternalWindowRequest = 2; // lParam: the sender's window
inline constexpr WPARAM kExternalWindowAnswer = 3;  // lParam: this frame's window

// The window placement as the profile keeps it: "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", the fields of
// the placement record after its length. A text that does not give ten numbers, each in its
// field's range, separated by commas, is no placement; so is one whose show command is not one
// the frame writes (normal, minimised, maximised, minimise, restore).
std::optional<WINDOWPLACEMENT> ParseWindowPlacement(const char* text);
std::string FormatWindowPlacement(const WINDOWPLACEMENT& placement);

class OMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(OMainFrame)
public:
    OMainFrame() = default;

    // The status bar (and the saved bar state); 0 on success or when the bars exist, -1 when
    // one cannot be made.
    int CreateControlBars();
    // Whether the main tool bar's window exists. The tool bars are not made yet, so the
    // answer is always FALSE for now.
    BOOL HasControlBars() const { return FALSE; }

    // Shows the frame at its saved placement, or with the application's show command.
    void RestoreWindowPlacement();
    // The saved placement: TRUE and the record filled, or FALSE when none is saved.
    BOOL ReadWindowPlacement(WINDOWPLACEMENT* pPlacement);
    void WriteWindowPlacement(const WINDOWPLACEMENT* pPlacement);

    // Shows a text in the status bar's message pane. A value whose upper bits are zero
    // (MAKEINTRESOURCE) is a string id.
    void SetStatusText(LPCSTR lpszText);

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CStatusBar m_wndStatusBar;
    BOOL m_bColorButtons = FALSE;
    BOOL m_bBigButtons = FALSE;
    BOOL m_bToolTips = FALSE;

protected:
    void OnClose();
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    LRESULT OnHelpContextMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The page engine's deferred work.
    static void RunPageIdle();
    // The placement written when the frame closes.
    void SaveWindowPlacement();
};

// Shows a text (or a string id) in the status bar of the main frame above the window; nothing
// when the window has none.
void SetFrameStatusText(CWnd* pWnd, LPCSTR lpszText);
