#pragma once
// OColumnPicker: the abstract base of every object that leads the user step by step through
// choosing worksheet columns and options in the wizard dialog (graph/wizard_dialog.h). The
// picker holds the data and the logic of the steps; the wizard holds the controls and asks the
// picker, through the operations below, which page each step shows, fills the controls from
// it, hands the user's choices back and asks whether it may go on or finish.
//
// The protocol, as the wizard drives it:
//  1. the command that opens a wizard makes the picker (its constructor sets the first step)
//     and the wizard; the wizard calls SetWizard, then Begin, then shows the first step;
//  2. showing a step: the page being left is applied (when moving), Advance(direction), the
//     page is laid out for GetPageKind(GetStep()), its controls are filled, the help id is
//     taken from GetHelpContext and the buttons are refreshed;
//  3. refreshing the buttons: GetPageTexts and GetChoiceTexts; Next when GetNextStep is not 0,
//     Back when GetPreviousStep is not 0, Finish when CanFinish, the style combo when
//     IsStyleComboEnabled for the type combo's current item data;
//  4. Finish: the page is applied, then CanFinish, then OnFinish; both nonzero end the wizard
//     and the view that started it carries out the job by the picker's kind;
//  5. Cancel: OnCancel; nonzero ends the wizard.
//
// Controls are handed over as the wizard's child windows; a picker talks to them through their
// messages (or the graph-object engine's list helpers, which take the window handle).

#include "platform/win/wintypes.h"

class CBitmap;
class CString;
class CWnd;
class OWizardDialog;

// The kinds of picker (GetKind): what the view does when the wizard finishes.
enum : int {
    kGraphDefinitionPicker = 0, // a graph job: the graph option, histogram, graph-style picker
    kMeshPicker = 1,
    kTTestPicker = 2,
    kAddAxisPicker = 3,
    kRegressionPicker = 4,
    kTernaryPicker = 5,
};

// The page kinds of a step (GetPageKind) and the controls each shows:
enum : int {
    kListPage = 0,       // the choice list 2115 alone, in its large place
    kComboPage = 1,      // the type combo 2109
    kPickPage = 2,       // the column combo 2109 with label 2112 and the pick list 2115
    kTwoCombosPage = 3,  // label 2112, the type combo 2109 and the style combo 2110
    kEditPage = 4,       // label 2112 and edit 2105
    kComboEditsPage = 5, // labels 2112 and 2113, the type combo 2109 and edits 2105 and 2106
};

// The column step: pickers use this number for the page that picks worksheet columns.
inline constexpr UINT kColumnStep = 4;

// The help context of a step without its own topic.
inline constexpr DWORD kNoHelpContext = 0xFFFFFFFE;

// The value handed to GetPageTexts on a pick page: the number of the entry being filled (1-based)
// in the low word and the number of entries in the high word.
constexpr LPARAM PickPageValue(int entry, int count) {
    return static_cast<LPARAM>((static_cast<DWORD>(count & 0xFFFF) << 16) |
                               static_cast<DWORD>(entry & 0xFFFF));
}

class OColumnPicker {
public:
    OColumnPicker() = default;
    OColumnPicker(const OColumnPicker&) = delete;
    OColumnPicker& operator=(const OColumnPicker&) = delete;
    virtual ~OColumnPicker() = default;

    // The kind of picker (kGraphDefinitionPicker...).
    virtual int GetKind() = 0;
    // How a worksheet selection becomes picks: 0 column by column, 1 the first and the last
    // column, 2 four columns.
    virtual int GetSelectionMode() { return 0; }
    // Called once by the wizard before the first step is shown; nonzero when ready.
    virtual int Begin() { return 1; }
    // The last check and action on Finish; zero keeps the wizard open.
    virtual int OnFinish() { return 1; }
    // Asked when the column step is entered again: nonzero empties the pick list before the
    // worksheet selection is taken again.
    virtual int ResetPicksOnEntry() { return 0; }
    // Whether the style combo is enabled while the type combo's current item has this data.
    virtual int IsStyleComboEnabled(DWORD_PTR typeData) = 0;
    virtual void GetCaption(CString& caption) = 0;
    // The step after (before) the current one; 0 when there is none.
    virtual UINT GetNextStep() = 0;
    virtual UINT GetPreviousStep() = 0;
    // The page kind of a step (kListPage...).
    virtual int GetPageKind(UINT step) = 0;
    // Above 0 moves to GetNextStep, below 0 to GetPreviousStep, 0 stays; a step of 0 (none)
    // leaves the current one. Answers the current step.
    virtual UINT Advance(int direction);
    // The texts of labels 2111, 2112 and 2113 for the current choice: the index of the chosen
    // entry of the page's list or combo.
    virtual void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) = 0;
    // The label of pick entry n (1-based); it ends in ": ", after which the wizard shows the
    // picked column's title.
    virtual void GetPickEntryText(CString& text, int entry) = 0;
    // The help context of the current step; kNoHelpContext here.
    virtual DWORD GetHelpContext() { return kNoHelpContext; }
    // Nonzero enables Finish; asked again before OnFinish.
    virtual int CanFinish() = 0;
    // Asked on Cancel; zero keeps the wizard open.
    virtual int OnCancel() = 0;
    // The number of picks needed before the picker can finish.
    virtual int GetMinPickCount() = 0;
    // The number of pick entries of the current page.
    virtual int GetPickCount() = 0;
    // The heading, the instruction and the step picture for the page value (the item data of
    // the chosen entry, or PickPageValue on a pick page): GetStepHeading, GetStepInstruction and
    // LoadStepPicture, in this order.
    virtual void GetPageTexts(CString& heading, CString& instruction, CBitmap& picture, LPARAM value);

    // Filling the page's controls.
    virtual void FillTypeCombo(CWnd* combo) = 0;
    virtual void FillStyleCombo(CWnd* combo) = 0;
    virtual void FillChoiceList(CWnd* list) = 0;
    virtual void FillFirstEdit(CWnd* edit) = 0;
    virtual void FillSecondEdit(CWnd* edit) = 0;
    virtual void FillExtra1(CWnd* /*note*/) {}
    virtual void FillExtra2(CWnd* /*control*/) {}
    // Taking the user's choices from them.
    virtual void ApplyTypeCombo(CWnd* combo) = 0;
    virtual void ApplyStyleCombo(CWnd* combo) = 0;
    virtual void ApplyChoiceList(CWnd* list) = 0;
    virtual void ApplyFirstEdit(CWnd* edit) = 0;
    virtual void ApplySecondEdit(CWnd* edit) = 0;
    virtual void ApplyExtra1(CWnd* /*control*/) {}
    virtual void ApplyExtra2(CWnd* /*control*/) {}
    // The check boxes 2131 and 2132 and the check list 2134.
    virtual void FillOption1(CWnd* /*check*/) {}
    virtual void FillOption2(CWnd* /*check*/) {}
    virtual void FillOption3(CWnd* /*checkList*/) {}
    virtual void ApplyOption1(CWnd* /*check*/) {}
    virtual void ApplyOption2(CWnd* /*check*/) {}
    virtual void ApplyOption3(CWnd* /*checkList*/) {}
    // The page buttons 2135-2138.
    virtual void OnPageButton1() {}
    virtual void OnPageButton2() {}
    virtual void OnPageButton3() {}
    virtual void OnPageButton4() {}
    virtual void LoadStepPicture(CBitmap& picture, LPARAM value) = 0;
    virtual void GetStepInstruction(CString& instruction, LPARAM value) = 0;
    virtual void GetStepHeading(CString& heading, LPARAM value) = 0;

    UINT GetStep() const { return m_nStep; }
    // Sets the current step and answers it.
    UINT SetStep(UINT step) { return m_nStep = step; }
    void SetWizard(OWizardDialog* pWizard) { m_pWizard = pWizard; }
    // The wizard built over the picker; null before one is and after it is gone.
    OWizardDialog* GetWizard() const { return m_pWizard; }

private:
    OWizardDialog* m_pWizard = nullptr;
    UINT m_nStep = 0;
};
