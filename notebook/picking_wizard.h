#pragma once
// The wizard that picks data ranges from the notebook's views. At most one is open at a time;
// while it is open its window is registered here, and the views hand it the user's picks.

class CWnd;
class ONotebookDoc;

// What the open wizard hears from the notebooks it may pick from, so that it drops what it
// holds of one: a notebook the user closes (File/Close), and a notebook going away. The
// wizard's window class implements it beside its window.
class OPickingWizardNotices {
public:
    virtual int OnNotebookClosing(ONotebookDoc* pDoc) = 0;
    virtual int OnNotebookDestroyed(ONotebookDoc* pDoc) = 0;

protected:
    ~OPickingWizardNotices() = default;
};

// The open wizard's window; null when no wizard picks, and once its window is gone.
CWnd* GetPickingWizard();
// Registers the wizard that picks from now on; null when none does.
void SetPickingWizard(CWnd* pWizard);
// The open wizard's notices; null when no wizard picks.
OPickingWizardNotices* GetPickingWizardNotices();
