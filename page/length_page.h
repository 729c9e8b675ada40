#pragma once
// What the Margins and Page Size pages of the page set-up sheet share: edits that hold page
// lengths in the page's unit, each with an up-down beside it. Typing a negative whole number
// beeps; leaving an edit limits its value and writes it back in the unit's form; an arrow
// click steps the value by the unit's step (a message the page posts to itself, numbered as
// the up-down, does the step once the up-down has moved).

#include "platform/classlib/property_sheet.h"

#include <string>

class OPageClientItemView;

// A length edit and its up-down.
struct LengthField {
    int edit;
    int upDown;
};

class CLengthPage : public CPropertyPage {
    DECLARE_DYNAMIC(CLengthPage)
public:
    CLengthPage(UINT nIDTemplate, OPageClientItemView* pView);

    int GetUnit() const { return m_nUnit; }
    // The number in an edit, in the page's unit.
    double ReadField(int nEditId) const;
    void WriteField(int nEditId, double value);
    BOOL IsOpened() const { return m_hWnd != nullptr; }

protected:
    // The value an edit may hold (the edit's own rules).
    virtual double LimitField(int nEditId, double value) = 0;
    // After an edit's value was limited and written back.
    virtual void FieldChanged(int nEditId) {}

    // The edits filled from page attributes through the page window, in its unit; the up-downs
    // readied.
    void FillFields(const LengthField* fields, int count, const UINT* attributes);
    // Sends a page-window message.
    LRESULT SendPage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // A length converted to thousandths of an inch.
    long ToMils(double value) const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    OPageClientItemView* m_pView;
    int m_nUnit = 1;
    const LengthField* m_pFields = nullptr;
    int m_nFields = 0;
    // Set while the page fills its edits, whose changes are then not the user's.
    BOOL m_bFilling = FALSE;

private:
    const LengthField* FieldOfEdit(int id) const;
    const LengthField* FieldOfUpDown(int id) const;
    void LimitAndWrite(int nEditId);
    std::string TextOf(int nEditId) const;

    DECLARE_MESSAGE_MAP()
};
