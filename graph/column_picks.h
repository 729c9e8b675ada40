#pragma once
// What the analysis pickers of worksheet columns share: the columns picked on their column
// page with the pick list's texts (ColumnPicks), the column page itself (OColumnPagePicker, the
// base of the t-test and six-column pickers), and their step pictures.

#include "graph/column_picker.h"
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

// A picker whose first step is a column page (kColumnStep) of worksheet columns: the page's
// list and column combo, its picture, and Finish once the picks are complete. It has no style
// combo and no edits, and always lets the user cancel.
class OColumnPagePicker : public OColumnPicker {
public:
    int IsStyleComboEnabled(DWORD_PTR /*typeData*/) override { return 0; }
    // Label 2111 names the list's current entry on the column page; labels 2112 and 2113 are
    // empty.
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    // On the column page, with at least GetMinPickCount picks.
    int CanFinish() override;
    int OnCancel() override { return 1; }
    // The column page: the combo lists the worksheet's columns, the list the picks.
    void FillTypeCombo(CWnd* combo) override;
    void FillStyleCombo(CWnd* /*combo*/) override {}
    void FillChoiceList(CWnd* list) override;
    void FillFirstEdit(CWnd* /*edit*/) override {}
    void FillSecondEdit(CWnd* /*edit*/) override {}
    void ApplyTypeCombo(CWnd* /*combo*/) override {}
    void ApplyStyleCombo(CWnd* /*combo*/) override {}
    void ApplyChoiceList(CWnd* list) override;
    void ApplyFirstEdit(CWnd* /*edit*/) override {}
    void ApplySecondEdit(CWnd* /*edit*/) override {}
    // The worksheet picture on the column page; none elsewhere.
    void LoadStepPicture(CBitmap& picture, LPARAM value) override;

protected:
    OColumnPagePicker();

    const ColumnPicks& Picks() const { return m_picks; }

private:
    ColumnPicks m_picks;
};

// The index of the list's current entry; -1 when none is chosen.
int CurrentListIndex(CWnd* list);

// Loads the picture with the button colours of the system: magenta becomes the button face,
// white the button highlight and dark green the button shadow. A picture that cannot be loaded
// is reported and leaves the bitmap empty.
void LoadButtonPicture(CBitmap& picture, UINT id);
