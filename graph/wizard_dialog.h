#pragma once
// The modeless step dialog of every column-picking job (template 10042).
//  - CGraphWizardPanel: the modeless-dialog base. It remembers the view it reports to, places
//    itself when it starts (centred across its parent, its bottom on the parent's bottom, then
//    wholly on the screen), and deletes itself once its window is gone.
//  - OPickListBox: the pick list, a list box that keeps two further values (the first and the
//    last row a column was picked from) beside every entry's item data.
//  - OWizardDialog: the controls and the page mechanics. The column picker it is given
//    (graph/column_picker.h) owns the data and decides every step. While it is open the user
//    may select in the worksheet view it picks from; each selection there becomes picks.
//    Finish and Cancel are posted to that view (OVM_WIZARDFINISHED, OVM_WIZARDCANCELLED), which
//    then carries out or ends the job.

#include "notebook/picking_wizard.h"

#include "platform/classlib/dialog.h"
#include "platform/classlib/gdi.h"

#include <vector>

class CView;
class DataBlock;
class ODataView;
class OColumnPicker;

// The dialog template of the wizard and its controls.
inline constexpr UINT IDD_GRAPH_WIZARD = 10042;
inline constexpr int IDC_WIZARD_NEXT = 2108;
inline constexpr int IDC_WIZARD_BACK = 3;
inline constexpr int IDC_WIZARD_HELP = 57670;
inline constexpr int IDC_WIZARD_HEADING = 2104;
inline constexpr int IDC_WIZARD_INSTRUCTION = 2114;
inline constexpr int IDC_WIZARD_CHOICE1 = 2111;
inline constexpr int IDC_WIZARD_CHOICE2 = 2112;
inline constexpr int IDC_WIZARD_CHOICE3 = 2113;
inline constexpr int IDC_WIZARD_TYPE = 2109;
inline constexpr int IDC_WIZARD_STYLE = 2110;
inline constexpr int IDC_WIZARD_LIST = 2115;
inline constexpr int IDC_WIZARD_CHECKLIST = 2134;
inline constexpr int IDC_WIZARD_EDIT1 = 2105;
inline constexpr int IDC_WIZARD_EDIT2 = 2106;
inline constexpr int IDC_WIZARD_NOTE = 2107;
inline constexpr int IDC_WIZARD_GROUP = 20003;
inline constexpr int IDC_WIZARD_OPTION1 = 2131;
inline constexpr int IDC_WIZARD_OPTION2 = 2132;
inline constexpr int IDC_WIZARD_PAGEBUTTON1 = 2135;
inline constexpr int IDC_WIZARD_PAGEBUTTON4 = 2138;
// "Last: ", the label that stands for an empty pick list while it is rebuilt.
inline constexpr UINT IDS_PICK_LIST_LAST = 551;

// The item data of the pick entry that waits for the next column.
inline constexpr DWORD_PTR kWaitingPickEntry = 0xFFFE;
// A selection wider than this many columns is questioned before it is taken.
inline constexpr long kMaxPickColumns = 16000;

// Where a top-level window of this size goes over the owner's rectangle: centred across it,
// its bottom on the owner's bottom, then moved back wholly onto the screen (left and top not
// below 0, right and bottom not beyond the screen).
CRect PlaceOverOwner(const CRect& window, const CRect& owner, const CSize& screen);

// The columns a selection from first to last (in the order dragged) gives, in the order they
// are taken: mode 0 every column in the dragged direction; 1 the leftmost and then the
// rightmost (one column alone as in mode 0); 2 four columns, dragged right leftmost,
// leftmost + 1, leftmost + 2, rightmost, dragged left rightmost, rightmost - 1, leftmost,
// rightmost - 2 (fewer than four as in mode 0).
std::vector<long> PickedColumns(long first, long last, int mode);

class CGraphWizardPanel : public CDialog {
    DECLARE_DYNAMIC(CGraphWizardPanel)
public:
    CGraphWizardPanel(UINT nIDTemplate, CView* pView);

    CView* GetView() const { return m_pView; }

protected:
    // Places the window (PlaceOverOwner over its parent's, else its owner's, else the
    // screen's rectangle).
    BOOL OnInitDialog() override;
    // Cancel and close destroy the window; the object goes with it.
    void OnCancel() override;
    void PostNcDestroy() override;

    // The view that receives the wizard's messages; null for a wizard without one.
    CView* m_pView = nullptr;
    CString m_strText1;
    CString m_strText2;
};

class OPickListBox : public CWnd {
    DECLARE_DYNAMIC(OPickListBox)
public:
    OPickListBox() = default;

    // The values beside the entry at index: setting one at or beyond the list's count fails
    // with -1 (else 0); reading one out of range gives 0.
    int SetFirstValue(int index, DWORD value);
    int SetSecondValue(int index, DWORD value);
    DWORD GetFirstValue(int index) const;
    DWORD GetSecondValue(int index) const;

protected:
    // The values follow the entries as they are inserted, deleted and reset.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int Count() const;

    std::vector<DWORD> m_first;
    std::vector<DWORD> m_second;
};

class OWizardDialog : public CGraphWizardPanel, public OPickingWizardNotices {
    DECLARE_DYNAMIC(OWizardDialog)
public:
    // Over the view (which may be null) and the picker: the picker learns its wizard. A view
    // whose data block has neither rows nor columns is reported ("There is no data in your
    // worksheet."); the wizard still opens. The window is made by the derived class.
    OWizardDialog(CView* pView, OColumnPicker* pPicker, CView* pSecondView);
    // Clears the open wizard; the picker forgets it. A wizard made without a view owns its
    // picker: it deletes it and clears the active picker.
    ~OWizardDialog() override;

    OColumnPicker* GetPicker() const { return m_pPicker; }
    CView* GetPickeeView() const override { return m_pPickeeView; }
    // The data block of the view the wizard picks from; null without one.
    DataBlock* GetDataBlock() const;

    // Empties the type combo and adds every column of the data block.
    virtual void FillColumnCombo();
    // Takes the view's current selection into picks (on pick pages only).
    void OnWorksheetSelection() override;
    int OnViewClosing(CView* pView) override;
    int OnNotebookClosing(ONotebookDoc* /*pDoc*/) override { return 0; }
    int OnNotebookDestroyed(ONotebookDoc* /*pDoc*/) override { return 0; }
    // Fills the page's controls from the picker by page kind, then takes the help id.
    virtual void FillPage();
    // Hands the page's controls to the picker by page kind.
    virtual void ApplyPage();
    // The column's title in the data block, else "Column %d" with the column number plus 1.
    virtual void GetColumnTitle(CString& title, int column);
    // Adds the column's title to the combo with the column as item data; FALSE when it could
    // not be added.
    virtual BOOL AddColumnToCombo(CWnd* pCombo, int column);
    // Texts, picture and buttons from the picker.
    virtual void UpdateButtons();
    // Applies the page being left (direction not 0), moves the picker and shows its step.
    virtual void MoveStep(int direction);
    // Hides the optional controls; derived wizards show what their step needs.
    virtual void LayoutStep();

    // The number of the pick entry being filled (1-based) and of the filled entries.
    int GetPickEntry() const { return m_nPickEntry; }
    int GetFilledCount() const;
    OPickListBox& GetPickList() { return m_pickList; }

protected:
    // Made modeless over the main window (without a parent of its own the wizard belongs to
    // it, as the class library's modeless dialogs do: it stays above it and is placed over
    // it), the picker begun and the first step shown.
    void Open();
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnNext() { MoveStep(1); }
    void OnBack() { MoveStep(-1); }
    void OnHelp();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    void OnListSelChange();
    void OnListDblClk();
    void OnTypeSelEndOk();
    void OnStyleSelEndOk() { UpdateButtons(); }
    void OnPageButton1();
    void OnPageButton2();
    void OnPageButton3();
    void OnPageButton4();
    LRESULT OnRangePick(WPARAM wParam, LPARAM lParam);
    void OnPaint();

    // The page kind of the picker's current step.
    int CurrentPageKind() const;
    CWnd* Item(int id) const { return GetDlgItem(id); }

    // The pick list's algorithms.
    void ResetPickList();
    void AddNextPickEntry();
    void RelabelEntriesAfter(int index);
    // Puts the text, item data and values in place of the entry at index (or appends).
    void SetPickEntry(int index, const CString& text, DWORD_PTR data, DWORD first, DWORD last);
    // The combo's current column chosen for the current entry; 0 when none is chosen or the
    // picker has nothing to pick.
    int ChooseColumn(DWORD firstRow, DWORD lastRow);
    // One column of a worksheet selection into the picks.
    void TakeColumn(long column, DWORD firstRow, DWORD lastRow);
    void RemovePick();
    // Selects the combo's entry whose item data is the value; FALSE when there is none.
    BOOL SelectComboData(CWnd* pCombo, DWORD_PTR value);

    // Columns may be added to the type combo when a selection takes a column it lacks.
    BOOL m_bAddColumns = TRUE;
    // Set until the column step has been entered once.
    BOOL m_bFirstEntry = TRUE;
    // The list's place under the combo and its large place on list-only pages.
    CRect m_rectList;
    CRect m_rectLargeList;
    OColumnPicker* m_pPicker = nullptr;
    CView* m_pPickeeView = nullptr;
    CView* m_pSecondView = nullptr;
    OPickListBox m_pickList;
    CString m_strHeading;
    CString m_strInstruction;
    CString m_strChoice1;
    CString m_strChoice2;
    CString m_strChoice3;
    int m_nPickEntry = 0;
    CBitmap m_bitmap;
    DWORD m_nHelpContext = 0;

    DECLARE_MESSAGE_MAP()
};
