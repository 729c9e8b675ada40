/*
 * Finds the map row that answers a command or window message, and keeps menu items and controls in
 * step with their commands. Lookups walk a target's own rows, then each base map, until a row
 * matches or the chain ends. Updating runs through the same command lookup: the CCmdUI is passed
 * along as the extra argument, the handler calls back into it, and a flag it leaves behind decides
 * whether a second, look-only pass sets the enabled state.
 */
#include "platform/classlib/cmdtarget.h"

#include "platform/classlib/menu.h"
#include "platform/classlib/wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The lone empty row is the terminator and the null base link ends the chain, so every walk
    // that reaches this map stops here.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {AFX_MSGMAP_ENTRY{}};
    static constexpr AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // A WM_NOTIFY code (or a reflected message) travels as MAKELONG(code, message).
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // CN_UPDATE_COMMAND_UI is -1, whose high word is 0xFFFF; without the exception it would be
    // split into message 0xFFFF and match no update row.
    if (nCode != CN_UPDATE_COMMAND_UI && HIWORD(static_cast<UINT>(nCode)) != 0) {
        message = HIWORD(static_cast<UINT>(nCode));
        code = LOWORD(static_cast<UINT>(nCode));
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            if (entry->nMessage != message || entry->nCode != code || nID < entry->nID ||
                nID > entry->nLastID)
                continue;
            // A look-only call stops before the handler runs and answers TRUE on the match alone,
            // even if the handler would have declined the command.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = entry;
                return TRUE;
            }
            AFX_MSGCALL call;
            call.message = message;
            call.nID = nID;
            call.pExtra = pExtra;
            // The first matching row decides for this target; FALSE lets the route go on.
            return entry->pfn(this, call) != 0 ? TRUE : FALSE;
        }
    }
    return FALSE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
    // A registered-message variable that has not been filled in may still hold 0, and message 0
    // would then match its row.
    if (message == 0)
        return nullptr;
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            // Registered rows have nMessage 0, so they are compared through their variable at
            // lookup time. For the others, zero code and ids are required, which keeps a
            // WM_COMMAND row for id 32806 from being taken for a window-message row.
            if (entry->pnRegisteredMessage) {
                if (*entry->pnRegisteredMessage == message)
                    return entry;
            } else if (entry->nMessage == message && entry->nCode == 0 && entry->nID == 0 &&
                       entry->nLastID == 0) {
                return entry;
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// CCmdUI

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) {
        // A pop-up item is not enabled through the commands it holds.
        if (m_pSubMenu)
            return;
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        m_pOther->EnableWindow(bOn);
    }
    // Set for enabling and disabling alike: it records that a handler decided, not what it
    // decided. The pop-up return above leaves it unset.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // The range holds just this item, so neighbours keep their marks until their own updates
        // clear them.
        if (bOn)
            m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        else
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // The item keeps its state and command; only the text changes.
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        // GetMenuState answers all ones when there is no such item.
        if (state == 0xFFFFFFFFu)
            return;
        const UINT keep = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK |
                                   MF_HELP | MFT_RADIOCHECK);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | keep, m_nID, lpszText);
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    // Separators and pop-up items have no command.
    if (!pTarget || m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    // One CCmdUI may serve several items, so a flag left by an earlier one must not count here.
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // This also runs after a handler that only set a check or text, since neither touches the
    // flag.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes this a lookup only, so the command itself is not run while its item
        // is being updated.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
