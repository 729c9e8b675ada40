#pragma once
// The progress indicator of a long operation: a progress bar in the main frame's status bar
// beside a message, or, without a visible status bar, a small captioned window over the
// middle of the main frame. A local of the operation, which drives it with the progress-bar
// operations; leaving the operation clears the message.

#include "platform/classlib/controls.h"

class WaitPopup : public CProgressCtrl {
public:
    WaitPopup() = default;
    // Empties the status bar's message pane at once, then the control goes.
    ~WaitPopup() override;

    using CProgressCtrl::Create;
    // Shows the message and makes the control; FALSE when it cannot be made.
    BOOL Create(LPCSTR lpszMessage);
};
