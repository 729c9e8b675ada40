#pragma once
// The graph-style palette that is open, if any: at most one is open at a time. The palette
// registers its window here while it is open; the application's message pre-filter closes
// it when the user clicks anywhere else.

class CWnd;

// The open palette's window; null when none is open, and once its window is gone.
CWnd* GetOpenGraphStylePalette();
// Registers the palette that is open from now on; null when none is.
void SetOpenGraphStylePalette(CWnd* pPalette);
