#pragma once
// The wizard that picks data ranges from the notebook's views. At most one is open at a time;
// while it is open its window is registered here, and the views hand it the user's picks.
//
// Beside it lives the active picker: the object that holds the picking job's data and steps
// (graph/column_picker.h). A command makes the picker and then the wizard over it; the picker
// outlives the wizard, since the view that the wizard reports to carries out the job when the
// wizard has finished and then ends it (EndPicking).

#include "platform/win/wintypes.h"

class CView;
class CWnd;
class OColumnPicker;
class ONotebookDoc;
class ONotebookItem;

// What the open wizard hears from the notebooks and views it may pick from: a notebook the
// user closes (File/Close) or that goes away, a view that closes, and the user's selection
// in a view. The wizard's window class implements it beside its window.
class OPickingWizardNotices {
public:
    virtual int OnNotebookClosing(ONotebookDoc* pDoc) = 0;
    virtual int OnNotebookDestroyed(ONotebookDoc* pDoc) = 0;
    // A view is closing: nonzero when it is the view the wizard picks from (the wizard has
    // then closed itself), 0 when the wizard only forgot it or never knew it.
    virtual int OnViewClosing(CView* /*pView*/) { return 0; }
    // The user released the mouse in the view the wizard picks from: the wizard takes the
    // view's current selection into its picks.
    virtual void OnWorksheetSelection() {}
    // The view the wizard picks from; null when it picks from none.
    virtual CView* GetPickeeView() const { return nullptr; }
    // Whether a release in any view, not only the pickee view, reaches OnWorksheetSelection:
    // a wizard that follows the view the user works in.
    virtual BOOL FollowsActiveView() const { return FALSE; }

    // --- What the notebook's items tell the open wizard (entry kind, item); 0 when the
    // wizard has no use for it.
    // The user opens the entry of the item (a regression equation) while the wizard runs.
    virtual int OnFitEntryOpening(int /*kind*/, ONotebookItem* /*pItem*/) { return 0; }
    // The item's contents changed.
    virtual int OnFitItemChanged(int /*kind*/, ONotebookItem* /*pItem*/) { return 0; }
    // The item is being destroyed: its entry was deleted, or it or its notebook closed.
    virtual int OnFitItemDestroyed(int /*kind*/, ONotebookItem* /*pItem*/) { return 0; }

protected:
    ~OPickingWizardNotices() = default;
};

// The open wizard's window; null when no wizard picks, and once its window is gone.
CWnd* GetPickingWizard();
// Registers the wizard that picks from now on; null when none does.
void SetPickingWizard(CWnd* pWizard);
// The open wizard's notices; null when no wizard picks.
OPickingWizardNotices* GetPickingWizardNotices();

// The active picker; null when no picking job runs.
OColumnPicker* GetActivePicker();
// The view the active picker's job was started from; null when none (or it is gone).
CWnd* GetActivePickerView();
// Makes the picker the active one, started from the view (which may be null).
void SetActivePicker(OColumnPicker* pPicker, CWnd* pView);
// Both globals at once: the open wizard and the active picker, started from no view.
void SetPickingGlobals(CWnd* pWizard, OColumnPicker* pPicker);
// Ends the picking job: deletes the active picker and clears the open wizard and the active
// picker.
void EndPicking();
// A view is going away. The open wizard hears of it; when it picked from that view it has
// closed, and the job ends. A job started from that view whose wizard has already finished
// or been cancelled, and whose end the view can no longer carry out, ends as well.
void OnPickeeViewClosing(CView* pView);
