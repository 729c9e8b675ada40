#pragma once
// The caption-less pop-ups that show a picture over the main frame (the logo, the credits).

#include "platform/classlib/wnd.h"

// Creates the window as a small pop-up owned by the parent (its OnCreate sizes it to its
// picture), centres it on the parent, shows and paints it. FALSE when the window could not
// be made.
BOOL CreatePicturePopup(CWnd& wnd, CWnd* pParentWnd);
