/*
 * Builds a frame with a document child window and lets a test put one in-place frame at a time
 * into it. activate() first removes the current in-place frame, and deactivate() also cleans up
 * when the bars fail and when the container is destroyed. Handles are kept beside the object
 * pointers, so a window that has already gone can be detected without touching its object.
 */
#include "platform/classlib/testing/container_frame.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/ipframe.h"

#include <gtest/gtest.h>

namespace testing {

ContainerFrame::ContainerFrame() {
    frame_ = new CFrameWnd;
    if (!frame_->Create(nullptr, "Container", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) {
        frame_ = nullptr;
        ADD_FAILURE() << "the container frame cannot be made";
        return;
    }
    frameHandle_ = frame_->m_hWnd;
    document_ = new CFrameWnd;
    // The empty rectangle does not matter: RecalcLayout below gives the pane its size.
    if (!document_->CreateEx(0, FRAMEWINDOW_CLASS, "Document", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                             frame_, AFX_IDW_PANE_FIRST)) {
        document_ = nullptr;
        ADD_FAILURE() << "the document window cannot be made";
        return;
    }
    frame_->ShowWindow(SW_SHOW);
    frame_->RecalcLayout();
}

ContainerFrame::~ContainerFrame() {
    deactivate();
    if (frameHandle_ && ::IsWindow(frameHandle_))
        ::DestroyWindow(frameHandle_);
}

COleIPFrameWnd* ContainerFrame::activate(CRuntimeClass* frameClass) {
    deactivate();
    if (!document_ || !frameClass)
        return nullptr;
    CObject* object = frameClass->CreateObject();
    auto* inPlace = dynamic_cast<COleIPFrameWnd*>(object);
    if (!inPlace) {
        delete object;
        return nullptr;
    }
    inPlace->m_pMainFrame = frame_;
    inPlace->m_pDocFrame = document_;
    CRect client;
    document_->GetClientRect(&client);
    // A frame that fails goes with its window.
    if (!inPlace->CreateEx(0, FRAMEWINDOW_CLASS, nullptr, WS_CHILD | WS_CLIPSIBLINGS, client, document_,
                           AFX_IDW_PANE_FIRST))
        return nullptr;
    // Both are recorded before the bars are made, because deactivate() needs them to remove the
    // frame if that fails.
    inPlaceHandle_ = inPlace->m_hWnd;
    inPlace_ = inPlace;
    if (!inPlace->OnCreateControlBars(frame_, document_)) {
        deactivate();
        return nullptr;
    }
    inPlace->ShowWindow(SW_SHOW);
    inPlace->RecalcLayout();
    frame_->RecalcLayout();
    return inPlace;
}

void ContainerFrame::deactivate() {
    if (!inPlace_)
        return;
    if (::IsWindow(inPlaceHandle_)) {
        // The bar state is saved while the window and its bars still exist.
        inPlace_->SaveBarState();
        ::DestroyWindow(inPlaceHandle_);
    }
    inPlace_ = nullptr;
    inPlaceHandle_ = nullptr;
}

} // namespace testing
