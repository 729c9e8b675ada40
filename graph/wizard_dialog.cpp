/*
 * Runs a modeless wizard that leads an OColumnPicker through its steps. Open creates the window
 * and makes the first MoveStep; later moves apply the page to the picker, advance it, refill the
 * controls and refresh texts, buttons and picture. On a pick page the list keeps each picked
 * column in its item data and the rows in OPickListBox's side arrays, with a waiting entry for the
 * next pick. Worksheet selections and combo choices both go through ChooseColumn, removals through
 * RemovePick. Finishing or cancelling posts a message to the view and destroys the window, which
 * deletes the dialog.
 */
#include "graph/wizard_dialog.h"

#include "graph/column_picker.h"
#include "notebook/item_view.h"
#include "util/bitmap_drawing.h"
#include "worksheet/data_block.h"

#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/help.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CGraphWizardPanel, CDialog)
IMPLEMENT_DYNAMIC(OPickListBox, CWnd)
IMPLEMENT_DYNAMIC(OWizardDialog, CGraphWizardPanel)

namespace {

constexpr char kNoDataText[] = "There is no data in your worksheet.";
constexpr char kNoDataCaption[] = "No Data";
constexpr char kTooManyColumnsText[] =
    "You have selected more than 16,000 data columns. Would you rather make smaller selection?";
// The room around the step picture, in pixels across and down.
constexpr int kPictureMarginX = 35;
constexpr int kPictureMarginY = 60;
// A column title is read into a buffer of this many bytes.
constexpr int kColumnTitleSize = 64;

// The text after the first ": " of an entry, which is what follows its label.
CString TextAfterLabel(const CString& text) {
    // Only the first ": " counts, so a title that holds one itself stays whole: "Group 1: Dose:
    // low" gives "Dose: low". A text without a label gives an empty string.
    const int colon = text.Find(": ");
    return colon < 0 ? CString() : text.Mid(colon + 2);
}

CString ListText(CWnd* list, int index) {
    const auto length = list->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR)
        return {};
    // LB_GETTEXT also writes a terminating zero, which the reported length leaves out. The extra
    // byte makes room for it and the resize below drops it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return CString(std::move(text));
}

int ListCount(CWnd* list) {
    return static_cast<int>(list->SendMessage(LB_GETCOUNT));
}

int ListSelection(CWnd* list) {
    return static_cast<int>(list->SendMessage(LB_GETCURSEL));
}

DWORD_PTR ListData(CWnd* list, int index) {
    return static_cast<DWORD_PTR>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int ComboSelection(CWnd* combo) {
    return static_cast<int>(combo->SendMessage(CB_GETCURSEL));
}

DWORD_PTR ComboData(CWnd* combo, int index) {
    return static_cast<DWORD_PTR>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

} // namespace

// --- Placement and the columns of a selection.

CRect PlaceOverOwner(const CRect& window, const CRect& owner, const CSize& screen) {
    const int width = window.Width();
    const int height = window.Height();
    // Centred across the owner and level with its bottom edge. A 400 x 300 window over an owner
    // from (100, 100) to (900, 700) goes to left 100 + (800 - 400) / 2 = 300 and top 700 - 300 =
    // 400.
    int left = owner.left + (owner.Width() - width) / 2;
    int top = owner.bottom - height;
    // The limit at 0 is applied last, so a window larger than the screen keeps its top left corner
    // in view and runs off at the right or bottom.
    left = std::max(0, std::min(left, screen.cx - width));
    top = std::max(0, std::min(top, screen.cy - height));
    return CRect(left, top, left + width, top + height);
}

std::vector<long> PickedColumns(long first, long last, int mode) {
    const long step = last < first ? -1 : 1;
    const long count = std::labs(last - first) + 1;
    const long left = std::min(first, last);
    const long right = std::max(first, last);
    // Mode 1 takes just the two ends, the lower first: a selection from 7 to 3 gives 3 and 7.
    if (mode == 1 && count > 1)
        return {left, right};
    if (mode == 2 && count >= 4) {
        if (step > 0)
            return {left, left + 1, left + 2, right};
        return {right, right - 1, left, right - 2};
    }
    std::vector<long> columns;
    // The cap limits only the memory set aside at first; the vector still grows to hold a longer
    // selection.
    columns.reserve(static_cast<std::size_t>(std::min(count, kMaxPickColumns + 1)));
    // The end is tested after the column is added, so one loop serves a single column and both
    // directions: 5 to 3 gives 5, 4, 3.
    for (long column = first;; column += step) {
        columns.push_back(column);
        if (column == last)
            break;
    }
    return columns;
}

// --- CGraphWizardPanel

CGraphWizardPanel::CGraphWizardPanel(UINT nIDTemplate, CView* pView) : m_pView(pView) {
    m_nIDTemplate = nIDTemplate;
}

BOOL CGraphWizardPanel::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect owner;
    if (CWnd* parent = GetParent())
        parent->GetWindowRect(&owner);
    else if (CWnd* ownerWindow = GetOwner())
        ownerWindow->GetWindowRect(&owner);
    const CSize screen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // Without a parent or owner, or when its rectangle is empty, the screen takes the owner's
    // place.
    if (owner.IsRectEmpty())
        owner = CRect(0, 0, screen.cx, screen.cy);
    CRect window;
    GetWindowRect(&window);
    const CRect placed = PlaceOverOwner(window, owner, screen);
    SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// A modeless dialog has to be destroyed; the base class's OnCancel would only end a modal loop and
// leave the window behind.
void CGraphWizardPanel::OnCancel() {
    DestroyWindow();
}

// The object frees itself with its window, so it must be created with new, and no member may be
// touched after DestroyWindow returns.
void CGraphWizardPanel::PostNcDestroy() {
    delete this;
}

// --- OPickListBox

int OPickListBox::Count() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0)) : 0;
}

// Returns 0, or -1 for an index that is not in the list. The array grows only as far as the entry
// written, and the gap is filled with 0, the value a reader gets for an entry past its end.
int OPickListBox::SetFirstValue(int index, DWORD value) {
    if (index < 0 || index >= Count())
        return -1;
    if (m_first.size() <= static_cast<std::size_t>(index))
        m_first.resize(static_cast<std::size_t>(index) + 1, 0);
    m_first[static_cast<std::size_t>(index)] = value;
    return 0;
}

int OPickListBox::SetSecondValue(int index, DWORD value) {
    if (index < 0 || index >= Count())
        return -1;
    if (m_second.size() <= static_cast<std::size_t>(index))
        m_second.resize(static_cast<std::size_t>(index) + 1, 0);
    m_second[static_cast<std::size_t>(index)] = value;
    return 0;
}

DWORD OPickListBox::GetFirstValue(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_first.size()
               ? m_first[static_cast<std::size_t>(index)]
               : 0;
}

DWORD OPickListBox::GetSecondValue(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_second.size()
               ? m_second[static_cast<std::size_t>(index)]
               : 0;
}

// Keeps the two side arrays in step with the list's entries. The list handles the message first,
// because its result tells whether the entry was really added or removed and, for an insertion,
// where it went.
LRESULT OPickListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == LB_RESETCONTENT) {
        m_first.clear();
        m_second.clear();
    } else if (result >= 0 && (message == LB_INSERTSTRING || message == LB_DELETESTRING)) {
        const auto index =
            static_cast<std::size_t>(message == LB_INSERTSTRING ? result : static_cast<LRESULT>(wParam));
        for (std::vector<DWORD>* values : {&m_first, &m_second}) {
            // An array may be shorter than the list. An entry past its end has no stored value, so
            // there is nothing to shift.
            if (index >= values->size())
                continue;
            // Removing entry 1 from values 5, 9, 7 leaves 5, 7; inserting at 1 gives 5, 0, 9, 7.
            // Without this, later entries would take over their neighbours' rows.
            const auto at = values->begin() + static_cast<std::ptrdiff_t>(index);
            if (message == LB_INSERTSTRING)
                values->insert(at, 0);
            else
                values->erase(at);
        }
    }
    return result;
}

// --- OWizardDialog

BEGIN_MESSAGE_MAP(OWizardDialog, CGraphWizardPanel)
    ON_BN_CLICKED(IDC_WIZARD_NEXT, OnNext)
    ON_BN_CLICKED(IDC_WIZARD_BACK, OnBack)
    ON_BN_CLICKED(IDC_WIZARD_HELP, OnHelp)
    ON_BN_CLICKED(IDC_WIZARD_PAGEBUTTON1, OnPageButton1)
    ON_BN_CLICKED(IDC_WIZARD_PAGEBUTTON1 + 1, OnPageButton2)
    ON_BN_CLICKED(IDC_WIZARD_PAGEBUTTON1 + 2, OnPageButton3)
    ON_BN_CLICKED(IDC_WIZARD_PAGEBUTTON4, OnPageButton4)
    ON_LBN_SELCHANGE(IDC_WIZARD_LIST, OnListSelChange)
    ON_LBN_DBLCLK(IDC_WIZARD_LIST, OnListDblClk)
    ON_CBN_SELENDOK(IDC_WIZARD_TYPE, OnTypeSelEndOk)
    ON_CBN_SELENDOK(IDC_WIZARD_STYLE, OnStyleSelEndOk)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(OVM_RANGEPICK, OnRangePick)
    ON_WM_PAINT()
END_MESSAGE_MAP()

OWizardDialog::OWizardDialog(CView* pView, OColumnPicker* pPicker, CView* /*pSecondView*/)
    : CGraphWizardPanel(IDD_GRAPH_WIZARD, pView), m_pPicker(pPicker), m_pPickeeView(pView) {
    if (m_pPicker)
        m_pPicker->SetWizard(this);
    if (!pView)
        return;
    DataBlock* block = GetDataBlock();
    // The user is only told; the dialog is still built. The box has no owner because the dialog's
    // own window does not exist yet.
    if (!block || (block->GetRowCount() == 0 && block->GetColumnCount() == 0))
        ::MessageBox(nullptr, kNoDataText, kNoDataCaption, MB_OK | MB_ICONEXCLAMATION);
}

OWizardDialog::~OWizardDialog() {
    // The shared pointers to this dialog are cleared only when they still point here, so another
    // wizard that has since taken over keeps its place.
    if (GetPickingWizard() == this)
        SetPickingWizard(nullptr);
    if (m_pPicker && m_pPicker->GetWizard() == this)
        m_pPicker->SetWizard(nullptr);
    // Without a view to post the result to, the dialog owns the picker. It stops being the active
    // picker before it is deleted, so that no dangling pointer stays behind.
    if (!m_pView && m_pPicker) {
        if (GetActivePicker() == m_pPicker)
            SetActivePicker(nullptr, nullptr);
        delete m_pPicker;
    }
    m_bitmap.DeleteObject();
}

DataBlock* OWizardDialog::GetDataBlock() const {
    // A view of another class has no data block, so the cast gives null and callers see an empty
    // worksheet.
    auto* view = dynamic_cast<ODataView*>(m_pPickeeView);
    return view ? view->GetDataBlock() : nullptr;
}

BOOL OWizardDialog::OnInitDialog() {
    CGraphWizardPanel::OnInitDialog();
    // The controls exist only after the base class's OnInitDialog. The list must be subclassed
    // before it gets entries, or their insertions would bypass OPickListBox::WindowProc.
    m_pickList.SubclassDlgItem(IDC_WIZARD_LIST, this);
    if (m_pPicker) {
        CString caption;
        m_pPicker->GetCaption(caption);
        SetWindowText(caption);
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(ANSI_VAR_FONT)), FALSE);
    return TRUE;
}

int OWizardDialog::CurrentPageKind() const {
    return m_pPicker ? m_pPicker->GetPageKind(m_pPicker->GetStep()) : kListPage;
}

int OWizardDialog::GetFilledCount() const {
    int filled = 0;
    const int count = ListCount(Item(IDC_WIZARD_LIST));
    for (int index = 0; index < count; ++index) {
        // Waiting entries are told from picks by their item data alone, not by their text.
        if (ListData(Item(IDC_WIZARD_LIST), index) != kWaitingPickEntry)
            ++filled;
    }
    return filled;
}

// --- Columns.

void OWizardDialog::FillColumnCombo() {
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    combo->SendMessage(CB_RESETCONTENT);
    DataBlock* block = GetDataBlock();
    const int columns = block ? block->GetColumnCount() : 0;
    for (int column = 0; column < columns; ++column)
        AddColumnToCombo(combo, column);
}

void OWizardDialog::GetColumnTitle(CString& title, int column) {
    char buffer[kColumnTitleSize] = {};
    DataBlock* block = GetDataBlock();
    // An unnamed column falls back to its number counted from 1, so column 0 is shown as "Column
    // 1".
    if (block && block->GetColumnName(column, buffer, kColumnTitleSize) > 0 && buffer[0] != '\0') {
        title = buffer;
        return;
    }
    title.Format("Column %d", column + 1);
}

BOOL OWizardDialog::AddColumnToCombo(CWnd* pCombo, int column) {
    CString title;
    GetColumnTitle(title, column);
    const auto index = pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.GetString()));
    if (index < 0)
        return FALSE;
    // The item data holds the column's zero-based number. Code that needs the column reads it from
    // here and not from the entry's position.
    pCombo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), column);
    return TRUE;
}

// Returns FALSE and leaves the selection alone when no entry carries the value.
BOOL OWizardDialog::SelectComboData(CWnd* pCombo, DWORD_PTR value) {
    const auto count = static_cast<int>(pCombo->SendMessage(CB_GETCOUNT));
    for (int index = 0; index < count; ++index) {
        if (ComboData(pCombo, index) == value) {
            pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
            return TRUE;
        }
    }
    return FALSE;
}

// --- Pages.

void OWizardDialog::FillPage() {
    if (!m_pPicker)
        return;
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    switch (CurrentPageKind()) {
    case kListPage:
        m_pPicker->FillChoiceList(&m_pickList);
        break;
    case kComboPage:
        m_pPicker->FillTypeCombo(combo);
        break;
    case kPickPage:
        m_pPicker->FillTypeCombo(combo);
        m_pPicker->FillChoiceList(&m_pickList);
        // Has to follow both fills: it relabels the entries the picker put in and adds the waiting
        // one.
        AddNextPickEntry();
        break;
    case kTwoCombosPage:
        m_pPicker->FillTypeCombo(combo);
        m_pPicker->FillStyleCombo(Item(IDC_WIZARD_STYLE));
        break;
    case kEditPage:
        m_pPicker->FillFirstEdit(Item(IDC_WIZARD_EDIT1));
        break;
    case kComboEditsPage:
        m_pPicker->FillTypeCombo(combo);
        m_pPicker->FillFirstEdit(Item(IDC_WIZARD_EDIT1));
        m_pPicker->FillSecondEdit(Item(IDC_WIZARD_EDIT2));
        break;
    default:
        break;
    }
    m_nHelpContext = m_pPicker->GetHelpContext();
}

// The counterpart of FillPage. It goes by the picker's current step, so it must run before the
// picker advances; afterwards the controls would be read as those of another page.
void OWizardDialog::ApplyPage() {
    if (!m_pPicker)
        return;
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    switch (CurrentPageKind()) {
    case kListPage:
        m_pPicker->ApplyChoiceList(&m_pickList);
        break;
    case kComboPage:
        m_pPicker->ApplyTypeCombo(combo);
        break;
    case kPickPage:
        m_pPicker->ApplyTypeCombo(combo);
        m_pPicker->ApplyChoiceList(&m_pickList);
        break;
    case kTwoCombosPage:
        m_pPicker->ApplyTypeCombo(combo);
        m_pPicker->ApplyStyleCombo(Item(IDC_WIZARD_STYLE));
        break;
    case kEditPage:
        m_pPicker->ApplyFirstEdit(Item(IDC_WIZARD_EDIT1));
        break;
    case kComboEditsPage:
        m_pPicker->ApplyTypeCombo(combo);
        m_pPicker->ApplyFirstEdit(Item(IDC_WIZARD_EDIT1));
        m_pPicker->ApplySecondEdit(Item(IDC_WIZARD_EDIT2));
        break;
    default:
        break;
    }
}

void OWizardDialog::Open() {
    if (!Create(IDD_GRAPH_WIZARD, AfxGetMainWnd()))
        return;
    if (m_pPicker)
        m_pPicker->Begin();
    // Direction 0 shows the picker's first page without applying anything, since the controls have
    // not been filled yet. The window is shown only once this is done.
    MoveStep(0);
    UpdateButtons();
    ShowWindow(SW_SHOW);
}

void OWizardDialog::UpdateButtons() {
    if (!m_pPicker)
        return;
    CWnd* list = Item(IDC_WIZARD_LIST);
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    const int listIndex = ListSelection(list);
    const int comboIndex = ComboSelection(combo);
    LPARAM value = 0;
    int choice = 0;
    // What the picker's texts and picture depend on differs by page: the selected item's data on
    // list and combo pages, and the pick entry with the number of list entries on a pick page.
    switch (CurrentPageKind()) {
    case kListPage:
        value = listIndex >= 0 ? static_cast<LPARAM>(ListData(list, listIndex)) : 0;
        choice = listIndex;
        break;
    case kPickPage:
        value = PickPageValue(m_nPickEntry, ListCount(list));
        choice = listIndex;
        break;
    case kEditPage:
        value = PickPageValue(m_nPickEntry, 0);
        break;
    default:
        value = comboIndex >= 0 ? static_cast<LPARAM>(ComboData(combo, comboIndex)) : 0;
        choice = comboIndex;
        break;
    }
    // The old picture is released before m_bitmap is handed over for the new one.
    m_bitmap.DeleteObject();
    m_pPicker->GetPageTexts(m_strHeading, m_strInstruction, m_bitmap, value);
    m_pPicker->GetChoiceTexts(m_strChoice1, m_strChoice2, m_strChoice3, choice);
    Item(IDC_WIZARD_HEADING)->SetWindowText(m_strHeading);
    Item(IDC_WIZARD_INSTRUCTION)->SetWindowText(m_strInstruction);
    Item(IDC_WIZARD_CHOICE1)->SetWindowText(m_strChoice1);
    Item(IDC_WIZARD_CHOICE2)->SetWindowText(m_strChoice2);
    Item(IDC_WIZARD_CHOICE3)->SetWindowText(m_strChoice3);
    // The picker is asked afresh each time, so any change to its picks or step must be followed by
    // a call of UpdateButtons for the buttons to be right.
    Item(IDC_WIZARD_NEXT)->EnableWindow(m_pPicker->GetNextStep() != 0);
    Item(IDC_WIZARD_BACK)->EnableWindow(m_pPicker->GetPreviousStep() != 0);
    Item(IDOK)->EnableWindow(m_pPicker->CanFinish() != 0);
    const DWORD_PTR typeData = comboIndex >= 0 ? ComboData(combo, comboIndex) : 0;
    Item(IDC_WIZARD_STYLE)->EnableWindow(m_pPicker->IsStyleComboEnabled(typeData) != 0);
    Invalidate();
}

void OWizardDialog::MoveStep(int direction) {
    if (!m_pPicker)
        return;
    const UINT previous = m_pPicker->GetStep();
    if (direction != 0)
        ApplyPage();
    m_pPicker->Advance(direction);
    LayoutStep();
    FillPage();
    UpdateButtons();
    const UINT step = m_pPicker->GetStep();
    if (step != kColumnStep)
        return;
    const BOOL reset = m_pPicker->ResetPicksOnEntry();
    // The worksheet's selection is taken on the first visit to the column step, and on a later
    // arrival from another step if the picker starts its picks afresh. A move that leaves the
    // picker on the same step keeps the list.
    if (m_bFirstEntry || (reset && step != previous)) {
        if (reset)
            ResetPickList();
        OnWorksheetSelection();
        // Cleared only after the call above, which reads it to tell the opening of the step from a
        // later selection.
        m_bFirstEntry = FALSE;
    }
}

void OWizardDialog::LayoutStep() {
    static constexpr int kOptional[] = {
        IDC_WIZARD_CHOICE2,         IDC_WIZARD_CHOICE3,
        IDC_WIZARD_GROUP,           IDC_WIZARD_OPTION1,
        IDC_WIZARD_OPTION2,         IDC_WIZARD_PAGEBUTTON1,
        IDC_WIZARD_PAGEBUTTON1 + 1, IDC_WIZARD_PAGEBUTTON1 + 2,
        IDC_WIZARD_PAGEBUTTON4,     IDC_WIZARD_TYPE,
        IDC_WIZARD_STYLE,           IDC_WIZARD_LIST,
        IDC_WIZARD_CHECKLIST,       IDC_WIZARD_EDIT1,
        IDC_WIZARD_EDIT2,           IDC_WIZARD_NOTE,
    };
    for (int id : kOptional) {
        if (CWnd* control = Item(id))
            control->ShowWindow(SW_HIDE);
    }
}

// --- The pick list.

void OWizardDialog::SetPickEntry(int index, const CString& text, DWORD_PTR data, DWORD first, DWORD last) {
    const int count = ListCount(&m_pickList);
    // A list box has no message to change an entry's text, so the entry is deleted and inserted
    // again. That also drops its selection, item data and rows; the last two are set again below
    // and the selection is left to the caller.
    if (index < count)
        m_pickList.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
    else
        index = count;
    const auto at = static_cast<int>(m_pickList.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index),
                                                            reinterpret_cast<LPARAM>(text.GetString())));
    if (at < 0)
        return;
    m_pickList.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
    m_pickList.SetFirstValue(at, first);
    m_pickList.SetSecondValue(at, last);
}

void OWizardDialog::RelabelEntriesAfter(int index) {
    const int count = ListCount(&m_pickList);
    // Index -1 relabels the whole list. Labels count from 1, so the entry at index k gets label k
    // + 1.
    for (int k = std::max(index + 1, 0); k < count; ++k) {
        CString label;
        m_pPicker->GetPickEntryText(label, k + 1);
        label += TextAfterLabel(ListText(&m_pickList, k));
        // The data and rows are read as arguments, before SetPickEntry deletes the entry that
        // holds them.
        SetPickEntry(k, label, ListData(&m_pickList, k), m_pickList.GetFirstValue(k),
                     m_pickList.GetSecondValue(k));
    }
}

void OWizardDialog::AddNextPickEntry() {
    // The list holds only filled entries: a waiting entry left by the picker goes.
    for (int index = ListCount(&m_pickList) - 1; index >= 0; --index) {
        // The loop runs from the end so that a deletion does not move the entries still to be
        // looked at.
        if (ListData(&m_pickList, index) == kWaitingPickEntry)
            m_pickList.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
    }
    m_nPickEntry = ListCount(&m_pickList);
    RelabelEntriesAfter(-1);
    // m_nPickEntry counts from 1. With two of six picks filled it goes from 2 to 3 and the waiting
    // entry is placed at index 2; with all six filled it stays 6 and none is added.
    if (m_nPickEntry < m_pPicker->GetPickCount()) {
        ++m_nPickEntry;
        CString label;
        m_pPicker->GetPickEntryText(label, m_nPickEntry);
        SetPickEntry(ListCount(&m_pickList), label, kWaitingPickEntry, 0, 0);
    }
    const int last = ListCount(&m_pickList) - 1;
    m_pickList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(last));
    // A waiting entry has no column yet, so the combo shows none either.
    if (last >= 0 && ListData(&m_pickList, last) == kWaitingPickEntry)
        Item(IDC_WIZARD_TYPE)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
}

void OWizardDialog::ResetPickList() {
    m_pickList.SendMessage(LB_RESETCONTENT);
    const CString last = CString::Loaded(IDS_PICK_LIST_LAST);
    // A placeholder for the picker to apply; AddNextPickEntry then removes it, as it does every
    // waiting entry, and puts a labelled one in its place.
    SetPickEntry(0, last, kWaitingPickEntry, 0, 0);
    m_pPicker->ApplyChoiceList(&m_pickList);
    m_pPicker->FillChoiceList(&m_pickList);
    AddNextPickEntry();
}

// Puts the combo's column into the selected list entry and moves on to the next. Returns 0 when
// nothing was done, in which case the caller refreshes the buttons itself.
int OWizardDialog::ChooseColumn(DWORD firstRow, DWORD lastRow) {
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    const int comboIndex = ComboSelection(combo);
    // Nothing chosen, or nothing to pick: the list stays as it is.
    if (comboIndex < 0 || m_pPicker->GetPickCount() <= 0)
        return 0;
    const auto column = static_cast<int>(ComboData(combo, comboIndex));
    int current = ListSelection(&m_pickList);
    // Without a selection the last entry is filled, or the first one of an empty list.
    if (current < 0)
        current = std::max(ListCount(&m_pickList) - 1, 0);
    const bool waiting =
        current >= ListCount(&m_pickList) || ListData(&m_pickList, current) == kWaitingPickEntry;
    CString text;
    m_pPicker->GetPickEntryText(text, current + 1);
    CString title;
    GetColumnTitle(title, column);
    text += title;
    SetPickEntry(current, text, static_cast<DWORD_PTR>(column), firstRow, lastRow);
    if (waiting)
        RelabelEntriesAfter(current);
    // On to the next entry: the one after, else a new waiting entry while there is room, else
    // the last stays chosen.
    const int count = ListCount(&m_pickList);
    if (current + 1 < count) {
        // The next entry has index current + 1, which is number current + 2 counted from 1: after
        // filling index 0, entry 2 is due.
        m_nPickEntry = current + 2;
        m_pickList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(current + 1));
        const DWORD_PTR next = ListData(&m_pickList, current + 1);
        if (next == kWaitingPickEntry || !SelectComboData(combo, next))
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    } else if (count < m_pPicker->GetPickCount()) {
        AddNextPickEntry();
    } else {
        m_nPickEntry = current + 1;
        m_pickList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(current));
    }
    // Hands the changed list to the picker at once, so that its pick count is up to date when the
    // buttons are next refreshed.
    ApplyPage();
    return 1;
}

void OWizardDialog::TakeColumn(long column, DWORD firstRow, DWORD lastRow) {
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    const auto data = static_cast<DWORD_PTR>(column);
    // Selecting the column in the combo is more than a check: ChooseColumn takes its column from
    // there. A column missing from the combo is added first if m_bAddColumns allows it, and is
    // otherwise ignored.
    if (!SelectComboData(combo, data)) {
        if (!m_bAddColumns || !AddColumnToCombo(combo, static_cast<int>(column)) ||
            !SelectComboData(combo, data))
            return;
    }
    const int current = ListSelection(&m_pickList);
    // The selected entry already holds this column, so the list does not move on; a repeated click
    // cannot use up another entry.
    if (current >= 0 && ListData(&m_pickList, current) == data) {
        UpdateButtons();
        return;
    }
    if (ChooseColumn(firstRow, lastRow) == 0)
        UpdateButtons();
}

void OWizardDialog::OnWorksheetSelection() {
    if (!m_pPicker || CurrentPageKind() != kPickPage)
        return;
    auto* view = dynamic_cast<ODataView*>(m_pPickeeView);
    long rows = 0;
    long columns = 0;
    if (!view || view->GetPickSelection(rows, columns) == 0)
        return;
    // Both ends are packed in one value, the first in the low word: 0x00070003 means columns 3 to
    // 7. The last may be lower than the first when the selection was dragged backwards.
    const long firstColumn = LOWORD(columns);
    const long lastColumn = HIWORD(columns);
    const DWORD firstRow = LOWORD(rows);
    const DWORD lastRow = HIWORD(rows);
    // The question offers a smaller selection, so Yes drops this one and No carries on with it.
    if (std::labs(lastColumn - firstColumn) + 1 > kMaxPickColumns &&
        ::MessageBox(GetSafeHwnd(), kTooManyColumnsText, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return;
    // A click into one cell as the column step opens is where the user happened to be.
    if (m_bFirstEntry && firstColumn == lastColumn && firstRow == lastRow)
        return;
    const int mode = m_pPicker->GetSelectionMode();
    for (long column : PickedColumns(firstColumn, lastColumn, mode)) {
        TakeColumn(column, firstRow, lastRow);
        // Columns beyond the picker's count are left out: with two picks, an empty list and mode
        // 0, a selection of columns 3 to 8 fills the entries with 3 and 4.
        if (GetFilledCount() >= m_pPicker->GetPickCount()) {
            if (mode == 0)
                UpdateButtons();
            break;
        }
    }
    UpdateButtons();
    if (CWnd* finish = Item(IDOK))
        finish->SetFocus();
}

void OWizardDialog::RemovePick() {
    if (!m_pPicker || CurrentPageKind() != kPickPage)
        return;
    const int current = ListSelection(&m_pickList);
    if (current < 0 || ListData(&m_pickList, current) == kWaitingPickEntry)
        return;
    // Full means that no waiting entry is left. One is then added after the deletion, so that the
    // picker again gets a list with a waiting entry.
    const bool full = GetFilledCount() == ListCount(&m_pickList);
    m_pickList.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(current));
    if (full)
        SetPickEntry(ListCount(&m_pickList), CString::Loaded(IDS_PICK_LIST_LAST), kWaitingPickEntry, 0, 0);
    // The picker takes over the shortened list and fills it again; AddNextPickEntry then renumbers
    // the labels, so the entries after the removed one move up.
    m_pPicker->ApplyChoiceList(&m_pickList);
    m_pPicker->FillChoiceList(&m_pickList);
    AddNextPickEntry();
    UpdateButtons();
}

// --- Messages and commands.

void OWizardDialog::OnListSelChange() {
    const int current = ListSelection(&m_pickList);
    if (current < 0)
        return;
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    const DWORD_PTR data = ListData(&m_pickList, current);
    // The combo follows the selected entry, and shows nothing for a waiting entry or for a column
    // it does not list.
    if (data == kWaitingPickEntry || !SelectComboData(combo, data))
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    m_nPickEntry = current + 1;
    UpdateButtons();
}

void OWizardDialog::OnListDblClk() {
    // A double click chooses and goes on where the list offers choices; on a pick page it removes
    // the pick.
    if (CurrentPageKind() == kListPage) {
        MoveStep(1);
        return;
    }
    RemovePick();
}

void OWizardDialog::OnTypeSelEndOk() {
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    if (ComboSelection(combo) < 0) {
        combo->SendMessage(CB_SETCURSEL, 0);
        return;
    }
    switch (CurrentPageKind()) {
    case kPickPage: {
        const int current = ListSelection(&m_pickList);
        const DWORD_PTR chosen = ComboData(combo, ComboSelection(combo));
        // Choosing the column the entry already holds changes nothing. Rows 0 and 0 are stored for
        // a pick from the combo, which names a column but no range.
        if (current < 0 || ListData(&m_pickList, current) != chosen) {
            if (ChooseColumn(0, 0) == 0) {
                UpdateButtons();
                return;
            }
            NextDlgCtrl();
        }
        break;
    }
    case kComboEditsPage:
        // The new type must reach the picker before the edits are filled, because the picker
        // supplies their contents. Without a picker the page kind is kListPage, so m_pPicker is
        // set here.
        m_pPicker->ApplyTypeCombo(combo);
        m_pPicker->FillFirstEdit(Item(IDC_WIZARD_EDIT1));
        m_pPicker->FillSecondEdit(Item(IDC_WIZARD_EDIT2));
        break;
    default:
        break;
    }
    UpdateButtons();
}

LRESULT OWizardDialog::OnRangePick(WPARAM, LPARAM) {
    RemovePick();
    return 1;
}

void OWizardDialog::OnPageButton1() {
    if (m_pPicker)
        m_pPicker->OnPageButton1();
}

void OWizardDialog::OnPageButton2() {
    if (m_pPicker)
        m_pPicker->OnPageButton2();
}

void OWizardDialog::OnPageButton3() {
    if (m_pPicker)
        m_pPicker->OnPageButton3();
}

void OWizardDialog::OnPageButton4() {
    if (m_pPicker)
        m_pPicker->OnPageButton4();
}

void OWizardDialog::OnHelp() {
    SendMessage(WM_COMMANDHELP, 0, 0);
}

LRESULT OWizardDialog::OnCommandHelp(WPARAM, LPARAM) {
    // Pages without a help topic still report the message as handled.
    if (CWinApp* app = AfxGetApp(); app && m_nHelpContext != kNoHelpContext)
        app->WinHelp(m_nHelpContext, HELP_CONTEXT);
    return TRUE;
}

void OWizardDialog::OnOK() {
    if (!m_pPicker)
        return;
    // Applied first so that CanFinish and OnFinish see what is in the controls now. A 0 from
    // either keeps the dialog open.
    ApplyPage();
    if (m_pPicker->CanFinish() == 0 || m_pPicker->OnFinish() == 0)
        return;
    // The message is posted, not sent, so the view handles it from its message queue after this
    // function has destroyed the dialog.
    if (m_pView)
        m_pView->PostMessage(OVM_WIZARDFINISHED, 0, 0);
    DestroyWindow();
}

void OWizardDialog::OnCancel() {
    // The picker can refuse the cancel by returning 0; the dialog then stays open and the view
    // hears nothing.
    if (m_pPicker && m_pPicker->OnCancel() == 0)
        return;
    if (m_pView)
        m_pView->PostMessage(OVM_WIZARDCANCELLED, 0, 0);
    DestroyWindow();
}

int OWizardDialog::OnViewClosing(CView* pView) {
    // The wizard cannot outlive the view it picks from. Returns 1 when the dialog is gone, and the
    // caller must not use it after that.
    if (pView && pView == m_pPickeeView) {
        m_pSecondView = nullptr;
        DestroyWindow();
        return 1;
    }
    if (pView && pView == m_pSecondView)
        m_pSecondView = nullptr;
    return 0;
}

void OWizardDialog::OnPaint() {
    // Made before the early return because its construction validates the window; without it an
    // empty picture would bring WM_PAINT again and again.
    CPaintDC dc(this);
    BITMAP info = {};
    if (!m_bitmap.GetSafeHandle() || m_bitmap.GetBitmap(&info) == 0)
        return;
    // The cell starts at the window's top left and is larger than the picture by the margins: a
    // 100 x 80 picture is centred in 135 x 140.
    const CRect cell(0, 0, info.bmWidth + kPictureMarginX, info.bmHeight + kPictureMarginY);
    DrawBitmapCentered(dc.GetSafeHdc(), &cell, m_bitmap, RGB(0xFF, 0, 0xFF));
}
