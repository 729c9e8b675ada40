#pragma once
// An in-process container for in-place editing: a frame with a document window, into which an
// in-place frame is activated and from which it is deactivated, as a container program would.

#include "platform/win/winapi.h"

class CFrameWnd;
class COleIPFrameWnd;
struct CRuntimeClass;

namespace testing {

class ContainerFrame {
public:
    // A visible top-level frame whose client area is a document window.
    ContainerFrame();
    // Deactivates and destroys everything.
    ~ContainerFrame();
    ContainerFrame(const ContainerFrame&) = delete;
    ContainerFrame& operator=(const ContainerFrame&) = delete;

    CFrameWnd* frame() const { return frame_; }
    CFrameWnd* documentWindow() const { return document_; }
    COleIPFrameWnd* inPlaceFrame() const { return inPlace_; }

    // Makes an in-place frame of that class as a child over the document window's client
    // area, has it make its bars (OnCreateControlBars with this frame and the document
    // window) and shows it. Null when the frame cannot be made or its bars fail.
    COleIPFrameWnd* activate(CRuntimeClass* frameClass);
    // The in-place frame keeps its bar state (SaveBarState) and is destroyed.
    void deactivate();

private:
    CFrameWnd* frame_ = nullptr;
    CFrameWnd* document_ = nullptr;
    COleIPFrameWnd* inPlace_ = nullptr;
    HWND frameHandle_ = nullptr;
    HWND inPlaceHandle_ = nullptr;
};

} // namespace testing
