#pragma once
// The child frame of the notebook's windows (graph pages, column statistics, the frames
// derived from it): its title comes from the string table, its menu falls back to the
// application's shared menu, closing it is File Close, and help follows a message box that
// is up.

#include "platform/classlib/frame.h"

class OMDIFrameBrat : public CMDIChildWnd {
    DECLARE_DYNCREATE(OMDIFrameBrat)
public:
    OMDIFrameBrat() = default;

    // The title is the first part of the resource's string (empty when there is none); the
    // template's shared menu, or the application's when the template has none, and the
    // template's accelerators.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // The title does not name the document.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnClose();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
