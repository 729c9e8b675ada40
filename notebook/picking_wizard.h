#pragma once
// The wizard that picks data ranges from the notebook's views. At most one is open at a time;
// while it is open its window is registered here, and the views hand it the user's picks.

class CWnd;

// The open wizard's window; null when no wizard picks, and once its window is gone.
CWnd* GetPickingWizard();
// Registers the wizard that picks from now on; null when none does.
void SetPickingWizard(CWnd* pWizard);
