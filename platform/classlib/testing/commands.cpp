#include "platform/classlib/testing/commands.h"

#include "platform/classlib/wnd.h"

namespace testing {
namespace {

class RecordingCmdUI final : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        state.enabled = bOn != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { state.check = nCheck; }
    void SetText(LPCSTR lpszText) override { state.text = lpszText ? lpszText : ""; }
    // SetRadio is the base's: SetCheck(1 or 0).

    CommandState state;
};

} // namespace

CommandState commandState(CCmdTarget* target, UINT id) {
    RecordingCmdUI ui;
    ui.m_nID = id;
    AFX_CMDHANDLERINFO info;
    ui.state.updateRowFound = target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, &info) != FALSE;
    info = AFX_CMDHANDLERINFO{};
    ui.state.commandRowFound = target->OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    ui.DoUpdate(target, TRUE);
    return ui.state;
}

bool runCommand(CCmdTarget* target, UINT id) {
    const CommandState state = commandState(target, id);
    if (!state.enabled || !state.commandRowFound)
        return false;
    if (auto* wnd = dynamic_cast<CWnd*>(target); wnd && IsWindow(wnd->m_hWnd)) {
        SendMessage(wnd->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return true;
    }
    return target->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE;
}

} // namespace testing
