/*
 * Replaces a menu item by position with a grayed text that carries no command.
 */
#include "notebook/graph_commands.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/string.h"

void ShowDeletePlotGrayed(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI ? pCmdUI->m_pMenu : nullptr;
    // An update for a tool bar button carries no menu.
    if (!menu)
        return;
    const CString text = CString::Loaded(IDS_DELETE_PLOT).Left(kDeletePlotTextLimit);
    menu->ModifyMenu(kDeletePlotMenuPosition, MF_BYPOSITION | MF_STRING | MF_GRAYED, 0, text);
}
