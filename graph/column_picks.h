#pragma once
// What the analysis pickers share: the columns picked on their column page with the pick
// list's texts, and their step pictures.

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CBitmap;
class CWnd;

class ColumnPicks {
public:
    // Pick n (1-based); 0 when fewer were picked.
    DWORD Column(int n) const;
    int Count() const { return static_cast<int>(m_columns.size()); }
    // The pick list's entries, each the pick's text with its column as item data, up to count.
    void FillList(CWnd* list, int count) const;
    // The list's entries but the waiting one, in the list's order, replace the picks.
    void ApplyList(CWnd* list);

private:
    std::vector<DWORD> m_columns;
    std::vector<std::string> m_texts;
};

// The index of the list's current entry; -1 when none is chosen.
int CurrentListIndex(CWnd* list);

// Loads the picture with the button colours of the system: magenta becomes the button face,
// white the button highlight and dark green the button shadow. A picture that cannot be loaded
// is reported and leaves the bitmap empty.
void LoadButtonPicture(CBitmap& picture, UINT id);
