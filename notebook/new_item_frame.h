#pragma once
// The first steps of making a new notebook item, shared by the kinds that open a frame first.

#include "notebook/notebook_item.h"

// The item's frame and view, then the item named (the given name or the next default one,
// also left in `name`). Null, and nothing named, without a notebook or a frame.
inline CFrameWnd* CreateNamedFrame(ONotebookItem& item, LPCSTR lpszName, BOOL bMakeVisible, CString& name) {
    if (!item.GetDocument())
        return nullptr;
    CFrameWnd* frame = item.CreateFrame(bMakeVisible);
    if (!frame)
        return nullptr;
    item.MakeDefaultName(lpszName, name);
    item.SetName(name);
    return frame;
}
