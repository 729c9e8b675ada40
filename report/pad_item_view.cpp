/*
 * Edits and prints a report's text in a rich edit control that fills the view and is reached as a
 * QTextEdit. Commands arrive through the message map and change the control's document directly;
 * paragraph changes go through CParaFormat, whose mask says which fields count, and character
 * changes through MergeFormat. Page margins come from the shared editor services and set both the
 * wrap width on screen and the printed page. A print job lays out its own copy of the text in
 * OnBeginPrinting, draws it page by page and drops it in OnEndPrinting. The control lives from
 * OnCreate to OnDestroy, so methods test for it before use.
 */
#include "report/pad_item_view.h"

#include "app/main_frame.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_item.h"
#include "report/date_time_dialog.h"
#include "report/options_dialog.h"
#include "report/pad_doc_item.h"
#include "report/pad_services.h"
#include "report/page_setup_dialog.h"
#include "report/para_dialog.h"
#include "report/report_ids.h"
#include "report/report_pad_doc.h"
#include "report/report_parts.h"
#include "report/rtf_tabs.h"
#include "report/rtf_units.h"
#include "report/tabs_dialog.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/print.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/rich_edit.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_DYNCREATE(OCVDPadItemView, OItemView)

OCVDPadItemView::OCVDPadItemView() = default;

OCVDPadItemView::~OCVDPadItemView() = default;

BEGIN_MESSAGE_MAP(OCVDPadItemView, OItemView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_CHAR_BOLD, OnCharBold)
    ON_COMMAND(ID_CHAR_ITALIC, OnCharItalic)
    ON_COMMAND(ID_CHAR_UNDERLINE, OnCharUnderline)
    ON_COMMAND_RANGE(ID_PARA_LEFT, ID_PARA_RIGHT, OnParaAlign)
    ON_COMMAND(ID_INSERT_BULLET, OnInsertBullet)
    ON_COMMAND(ID_CHAR_COLOR, OnCharColor)
    ON_UPDATE_COMMAND_UI(ID_CHAR_BOLD, OnUpdateCharBold)
    ON_UPDATE_COMMAND_UI(ID_CHAR_ITALIC, OnUpdateCharItalic)
    ON_UPDATE_COMMAND_UI(ID_CHAR_UNDERLINE, OnUpdateCharUnderline)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PARA_LEFT, ID_PARA_RIGHT, OnUpdateParaAlign)
    ON_UPDATE_COMMAND_UI(ID_INSERT_BULLET, OnUpdateInsertBullet)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(kFileImportCommand, OnFileImport)
    ON_COMMAND(kFileExportCommand, OnFileExport)
    ON_UPDATE_COMMAND_UI(kFileExportCommand, OnUpdateFileExport)
    ON_COMMAND(ID_FORMAT_PARAGRAPH, OnFormatParagraph)
    ON_COMMAND(ID_FORMAT_TABS, OnFormatTabs)
    ON_COMMAND(ID_INSERT_DATE_TIME, OnInsertDateTime)
    ON_COMMAND(ID_VIEW_OPTIONS, OnViewOptions)
    ON_COMMAND(ID_FILE_PAGE_SETUP, OnFilePageSetup)
    ON_REGISTERED_MESSAGE(g_nReportPadPrinterChangedMsg, OnPrinterChanged)
END_MESSAGE_MAP()

namespace {

constexpr UINT kRichEditId = 1;

// Lengths of the text's layout (the rich text reader's and writer's pixels) and twips.
qreal ToLayout(LONG twips) {
    return rtf::TwipsToPixels(twips);
}

// Rounds to the nearest twip; plain truncation could take one off a length each time it is read
// and written back.
LONG ToTwips(qreal layout) {
    return static_cast<LONG>(std::lround(layout * rtf::kTwipsPerPixel));
}

// The blocks the selection touches.
std::vector<QTextBlock> SelectedBlocks(const QTextCursor& cursor) {
    // Without a selection both ends are the caret, so its paragraph alone is returned. A selection
    // that ends at the very start of a paragraph still includes that paragraph.
    std::vector<QTextBlock> blocks;
    const QTextDocument* document = cursor.document();
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (; block.isValid(); block = block.next()) {
        blocks.push_back(block);
        if (block == last)
            break;
    }
    return blocks;
}

// The indent of the list the block is in; 0 outside lists.
int ListLevels(const QTextBlock& block) {
    const QTextList* list = block.textList();
    return list ? list->format().indent() : 0;
}

// Reads a paragraph into the rich edit control's terms, in twips. Alignments other than centre and
// right, justified among them, come out as PFA_LEFT, and a list of whatever style comes out as
// PFN_BULLET.
CParaFormat FormatOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    CParaFormat pf;
    // The first line starts at the left margin plus its indent (negative for a hanging one).
    pf.dxStartIndent = ToTwips(format.leftMargin() + format.textIndent());
    // The offset is how far the later lines stand to the right of the first. A left margin of 720
    // with a text indent of -360 gives a start indent of 360 and an offset of 360; SetParaFormat
    // adds the two to get the 720 back.
    pf.dxOffset = ToTwips(-format.textIndent());
    pf.dxRightIndent = ToTwips(format.rightMargin());
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    pf.wAlignment = (horizontal & Qt::AlignHCenter) ? PFA_CENTER
                    : (horizontal & Qt::AlignRight) ? PFA_RIGHT
                                                    : PFA_LEFT;
    pf.wNumbering = block.textList() ? PFN_BULLET : 0;
    const QList<QTextOption::Tab> tabs = rtf::TabsFromMargin(format, ListLevels(block));
    // The array has room for MAX_TAB_STOPS, so further stops are left out here. SetParaFormat
    // reads the block's stops afresh unless PFM_TABSTOPS is set, so changing another property does
    // not cut the list short.
    pf.cTabCount = static_cast<SHORT>(std::min<qsizetype>(tabs.size(), MAX_TAB_STOPS));
    for (SHORT i = 0; i < pf.cTabCount; ++i)
        pf.rgxTabs[static_cast<std::size_t>(i)] = ToTwips(tabs[i].position);
    return pf;
}

bool SameTabs(const CParaFormat& a, const CParaFormat& b) {
    // The counts are compared first, which keeps the comparison within the used part of both
    // arrays; what lies behind cTabCount does not matter.
    return a.cTabCount == b.cTabCount &&
           std::equal(a.rgxTabs.begin(), a.rgxTabs.begin() + a.cTabCount, b.rgxTabs.begin());
}

} // namespace

CReportPadDoc* OCVDPadItemView::GetReportDoc() const {
    // The call is qualified because this class's own GetDocument gives the notebook, as OnCmdMsg
    // uses it. The document attached to the view as its CView document is the report's.
    return dynamic_cast<CReportPadDoc*>(CView::GetDocument());
}

QTextEdit* OCVDPadItemView::GetTextEdit() const {
    // OnDestroy clears the handle, so the result can be null while the view object still exists.
    return m_hRichEdit ? win::RichEditWidget(m_hRichEdit) : nullptr;
}

QTextDocument* OCVDPadItemView::GetTextDocument() const {
    QTextEdit* edit = GetTextEdit();
    return edit ? edit->document() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The window.

int OCVDPadItemView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (OItemView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hRichEdit =
        ::CreateWindowEx(0, RICHEDIT_CLASS, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                         lpCreateStruct->cx, lpCreateStruct->cy, m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kRichEditId)), nullptr, nullptr);
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return -1;
    // A typed change marks the report modified; the report's own flag is the one saved.
    QObject::connect(edit->document(), &QTextDocument::modificationChanged, edit, [this](bool changed) {
        // The signal comes when the text's flag flips, not with each keystroke. Only the change to
        // modified is passed on, so clearing the text's flag leaves the report's alone; and while
        // the text's flag stays set, further typing sends nothing.
        if (changed)
            if (CReportPadDoc* doc = GetReportDoc())
                doc->SetModifiedFlag(TRUE);
    });
    if (CPadServices* services = GetPadServices()) {
        // Registers the window for the message that OnPrinterChanged handles; OnDestroy takes it
        // off the list again while m_hWnd is still valid.
        services->AddPrinterChangedWindow(m_hWnd);
        if (services->GetWordSel())
            ::SendMessage(m_hRichEdit, EM_SETOPTIONS, ECOOP_OR, ECO_AUTOWORDSELECTION);
    }
    ApplyPageLayout();
    return 0;
}

void OCVDPadItemView::OnDestroy() {
    if (CPadServices* services = GetPadServices())
        services->RemovePrinterChangedWindow(m_hWnd);
    // The control's widget outlives this object by a moment: it reports to it no more.
    if (QTextEdit* edit = GetTextEdit())
        QObject::disconnect(edit->document(), nullptr, edit, nullptr);
    if (m_hRichEdit && ::IsWindow(m_hRichEdit))
        ::DestroyWindow(m_hRichEdit);
    // From here on GetTextEdit returns null, so a command or update that still arrives finds no
    // control and does nothing.
    m_hRichEdit = nullptr;
    OItemView::OnDestroy();
}

void OCVDPadItemView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_hRichEdit)
        ::MoveWindow(m_hRichEdit, 0, 0, cx, cy, TRUE);
}

void OCVDPadItemView::OnSetFocus(CWnd* pOldWnd) {
    OItemView::OnSetFocus(pOldWnd);
    // The view has no text input of its own; without passing the focus on, typing would not reach
    // the report after the window is activated.
    if (m_hRichEdit && ::IsWindow(m_hRichEdit))
        ::SetFocus(m_hRichEdit);
}

void OCVDPadItemView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    OItemView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate)
        if (auto* mainFrame = dynamic_cast<OMainFrame*>(AfxGetMainWnd()))
            mainFrame->RedockToolBars();
}

BOOL OCVDPadItemView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // This view's message map comes first, then the notebook, and last the CView routing, which
    // also reaches the report document. The notebook needs its own step because it is not the
    // document CView knows. The first handler found ends the search, so a command handled in two
    // places goes to the earlier one.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (ONotebookDoc* notebook = GetDocument())
        if (notebook->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void OCVDPadItemView::OnFileImport() {
    if (m_pItem)
        m_pItem->OnItemImport();
}

void OCVDPadItemView::OnFileExport() {
    // The cast gives null both for no item and for an item of another class, so either way nothing
    // is exported; the update handler below disables the command by the same test.
    if (auto* item = dynamic_cast<OPadDocItem*>(m_pItem))
        item->SaveCopyToFile();
}

void OCVDPadItemView::OnUpdateFileExport(CCmdUI* pCmdUI) {
    pCmdUI->Enable(dynamic_cast<OPadDocItem*>(m_pItem) != nullptr && GetReportDoc() != nullptr);
}

// ---------------------------------------------------------------------------------------------
// The editor's dialogs.

void OCVDPadItemView::OnFormatParagraph() {
    CParaFormat pf;
    // The dialog starts from the selection's format, with mask bits only for what all selected
    // paragraphs share. What it hands back is applied by mask too, so a property whose bit is
    // clear keeps its separate value in each paragraph. OnFormatTabs works the same way.
    GetParaFormatSelection(pf);
    CParaDlg dialog(pf, this);
    if (dialog.DoModal() == IDOK)
        SetParaFormat(dialog.GetParaFormat());
}

void OCVDPadItemView::OnFormatTabs() {
    CParaFormat pf;
    GetParaFormatSelection(pf);
    CTabDlg dialog(pf, this);
    if (dialog.DoModal() == IDOK)
        SetParaFormat(dialog.GetParaFormat());
}

void OCVDPadItemView::OnInsertDateTime() {
    CDateDialog dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // The inserted text replaces a selection, as typing would.
    if (QTextEdit* edit = GetTextEdit())
        edit->insertPlainText(QString::fromUtf8(dialog.GetChoice().GetString()));
}

void OCVDPadItemView::OnViewOptions() {
    CPadServices* services = GetPadServices();
    if (!services)
        return;
    // The dialog is given the services themselves, and the setting is read from them after OK. OR
    // with the flag switches word selection on and AND with its complement switches it off, so the
    // control's other options stay as they are. Views created later pick the setting up in
    // OnCreate.
    COptionsDialog dialog(*services, this);
    if (dialog.DoModal() != IDOK || !m_hRichEdit)
        return;
    ::SendMessage(m_hRichEdit, EM_SETOPTIONS, services->GetWordSel() ? ECOOP_OR : ECOOP_AND,
                  services->GetWordSel() ? ECO_AUTOWORDSELECTION : ~ECO_AUTOWORDSELECTION);
}

void OCVDPadItemView::OnFilePageSetup() {
    CPadServices* services = GetPadServices();
    if (!services)
        return;
    CPageSetupDlg dialog(services->GetPageMargins(), this);
    if (dialog.DoModal() != IDOK)
        return;
    services->SetPageMargins(dialog.GetMargins());
    // Every report follows the new page.
    services->NotifyPrinterChanged();
}

LRESULT OCVDPadItemView::OnPrinterChanged(WPARAM, LPARAM) {
    // The view that changed the margins gets its new width through this message as well, which is
    // why OnFilePageSetup does not lay out the page itself.
    ApplyPageLayout();
    return 0;
}

void OCVDPadItemView::SetTextType(BOOL bText) {
    // The layout is applied at once because the type decides the wrapping: text reports wrap at
    // the window's edge, rich ones at the page's text width.
    m_bTextType = bText;
    ApplyPageLayout();
}

// ---------------------------------------------------------------------------------------------
// Page metrics.

CSize OCVDPadItemView::GetPaperSize() const {
    // The paper of the user's country: Letter where inches are used, A4 elsewhere.
    const QPageSize::PageSizeId id =
        QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
    // Letter, 8.5 by 11 inches, gives 12240 by 15840 twips. Only the US system counts as inches
    // here; a locale with the UK's imperial system gets A4.
    const QSizeF inches = QPageSize(id).size(QPageSize::Inch);
    return CSize(static_cast<int>(std::lround(inches.width() * kTwipsPerInch)),
                 static_cast<int>(std::lround(inches.height() * kTwipsPerInch)));
}

CRect OCVDPadItemView::GetMargins() const {
    const CPadServices* services = GetPadServices();
    // The CRect holds four distances from the paper's edges, not a rectangle, so its Width and
    // Height mean nothing. Without services the margins are 1.25 inches at the sides and 1 inch at
    // top and bottom.
    return services ? services->GetPageMargins() : CRect(1800, 1440, 1800, 1440);
}

int OCVDPadItemView::GetTextWidthTwips() const {
    const CRect margins = GetMargins();
    // Letter with side margins of 1800 leaves 12240 - 1800 - 1800 = 8640 twips, or 6 inches. The
    // floor of one inch keeps wide margins from giving a wrap width of zero or less.
    return std::max(kTwipsPerInch, static_cast<int>(GetPaperSize().cx - margins.left - margins.right));
}

void OCVDPadItemView::ApplyPageLayout() {
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    if (m_bTextType) {
        edit->setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    // Lines break where the page's width says, however wide the window is. The 8640 twips of
    // Letter with the default margins become 576 pixels at 96 to the inch.
    edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit->setLineWrapColumnOrWidth(static_cast<int>(std::lround(ToLayout(GetTextWidthTwips()))));
}

int OCVDPadItemView::GetFormattingLeft() const {
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return 0;
    // The text starts inside the control's viewport, after the document's own margin.
    return edit->x() + edit->viewport()->x() + static_cast<int>(edit->document()->documentMargin());
}

int OCVDPadItemView::GetHorzScrollPos() const {
    QTextEdit* edit = GetTextEdit();
    return edit ? edit->horizontalScrollBar()->value() : 0;
}

// ---------------------------------------------------------------------------------------------
// Paragraph formats.

void OCVDPadItemView::GetParaFormatSelection(CParaFormat& pf) const {
    // The caller's old contents are dropped first, so an early return leaves a default format and
    // not stale values.
    pf = CParaFormat{};
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    const std::vector<QTextBlock> blocks = SelectedBlocks(edit->textCursor());
    if (blocks.empty())
        return;
    pf = FormatOf(blocks.front());
    // The bits start set and are cleared wherever a later paragraph differs from the first. With a
    // centred and a left paragraph selected, PFM_ALIGNMENT goes but wAlignment still says
    // PFA_CENTER, so callers must test the bit before they use the value.
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const CParaFormat other = FormatOf(blocks[i]);
        if (other.dxStartIndent != pf.dxStartIndent)
            pf.dwMask &= ~PFM_STARTINDENT;
        if (other.dxRightIndent != pf.dxRightIndent)
            pf.dwMask &= ~PFM_RIGHTINDENT;
        if (other.dxOffset != pf.dxOffset)
            pf.dwMask &= ~PFM_OFFSET;
        if (other.wAlignment != pf.wAlignment)
            pf.dwMask &= ~PFM_ALIGNMENT;
        if (!SameTabs(other, pf))
            pf.dwMask &= ~PFM_TABSTOPS;
        if (other.wNumbering != pf.wNumbering)
            pf.dwMask &= ~PFM_NUMBERING;
    }
}

void OCVDPadItemView::SetParaFormat(const CParaFormat& pf) {
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    QTextCursor cursor = edit->textCursor();
    // The edit block spans the whole loop, so one undo takes back the change to all the
    // paragraphs.
    cursor.beginEditBlock();
    for (const QTextBlock& block : SelectedBlocks(cursor)) {
        // The left margin and the text indent both depend on the offset, so a field that is not
        // being set is needed with its current value. For a paragraph with start 360 and offset
        // 360, setting only the start to 720 gives a left margin of 1080 and a text indent of
        // -360.
        CParaFormat now = FormatOf(block);
        if (pf.dwMask & PFM_STARTINDENT)
            now.dxStartIndent = pf.dxStartIndent;
        if (pf.dwMask & PFM_OFFSET)
            now.dxOffset = pf.dxOffset;
        if (pf.dwMask & PFM_RIGHTINDENT)
            now.dxRightIndent = pf.dxRightIndent;
        // Holds only the properties to be written. It is merged into the block below, so others,
        // such as line spacing, survive.
        QTextBlockFormat format;
        format.setLeftMargin(ToLayout(now.dxStartIndent + now.dxOffset));
        format.setTextIndent(ToLayout(-now.dxOffset));
        format.setRightMargin(ToLayout(now.dxRightIndent));
        // Written only on request: FormatOf reports a justified paragraph as left, and writing
        // that back with every indent change would undo the justification.
        if (pf.dwMask & PFM_ALIGNMENT)
            format.setAlignment(pf.wAlignment == PFA_CENTER  ? Qt::AlignHCenter
                                : pf.wAlignment == PFA_RIGHT ? Qt::AlignRight
                                                             : Qt::AlignLeft);
        // The stops stay where they are on the page when the indents change.
        QList<QTextOption::Tab> tabs = rtf::TabsFromMargin(block.blockFormat(), ListLevels(block));
        // A set bit with a count of 0 removes all stops. The clamp keeps the loop inside rgxTabs,
        // and the new stops are all left-aligned; without the bit the old stops keep their kinds.
        if (pf.dwMask & PFM_TABSTOPS) {
            tabs.clear();
            const SHORT count = std::clamp<SHORT>(pf.cTabCount, 0, MAX_TAB_STOPS);
            for (SHORT i = 0; i < count; ++i)
                tabs.append(QTextOption::Tab(ToLayout(pf.rgxTabs[static_cast<std::size_t>(i)]),
                                             QTextOption::LeftTab));
        }
        // The stops were read against the block's old format and are stored against the new one,
        // so the margins must already be set in it.
        rtf::SetTabsFromMargin(format, ListLevels(block), tabs);
        QTextCursor blockCursor(block);
        blockCursor.mergeBlockFormat(format);
        if (pf.dwMask & PFM_NUMBERING) {
            QTextList* list = blockCursor.currentList();
            // A paragraph that is already in a list keeps that list and its style. Each other
            // paragraph gets a list of its own, which does not show with discs as it would with
            // numbers.
            if (pf.wNumbering == PFN_BULLET && !list) {
                QTextListFormat bullets;
                bullets.setStyle(QTextListFormat::ListDisc);
                blockCursor.createList(bullets);
            } else if (pf.wNumbering != PFN_BULLET && list) {
                list->remove(block);
                // When Qt takes a block out of a list it adds the list's indent to the block,
                // which would leave the paragraph shifted to the right; setting the indent to 0
                // removes that. The format is read after the removal and set as a whole, so the
                // margins merged above stay.
                QTextBlockFormat plain = blockCursor.blockFormat();
                plain.setObjectIndex(-1);
                plain.setIndent(0);
                blockCursor.setBlockFormat(plain);
            }
        }
    }
    cursor.endEditBlock();
}

// ---------------------------------------------------------------------------------------------
// Character formats.

BOOL OCVDPadItemView::IsSelectionBold() const {
    QTextEdit* edit = GetTextEdit();
    // The current format belongs to the cursor's position, so a mixed selection answers for that
    // place and the toggle then makes the whole selection alike. Weights from Bold up count as
    // bold; a demi-bold text does not, and the command makes it bold.
    return edit && edit->currentCharFormat().fontWeight() >= QFont::Bold;
}

BOOL OCVDPadItemView::IsSelectionItalic() const {
    QTextEdit* edit = GetTextEdit();
    return edit && edit->currentCharFormat().fontItalic();
}

BOOL OCVDPadItemView::IsSelectionUnderlined() const {
    QTextEdit* edit = GetTextEdit();
    return edit && edit->currentCharFormat().fontUnderline();
}

CString OCVDPadItemView::GetSelectionFace() const {
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return CString();
    const QStringList families = edit->currentCharFormat().fontFamilies().toStringList();
    // Text without a face of its own is shown in the document's default font, so that name is
    // given. Of several families only the first, preferred one is returned.
    const QString face = families.isEmpty() ? edit->document()->defaultFont().family() : families.front();
    return CString(face.toStdString().c_str());
}

int OCVDPadItemView::GetSelectionPointSize() const {
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return 0;
    qreal size = edit->currentCharFormat().fontPointSize();
    // A format without a size of its own reports 0, and the default font's size stands in. The
    // result is a whole number, so 10.5 points come out as 11.
    if (size <= 0)
        size = edit->document()->defaultFont().pointSizeF();
    return static_cast<int>(std::lround(size));
}

namespace {

void MergeFormat(QTextEdit* edit, const QTextCharFormat& format) {
    // Merging changes only the properties set in the format, so making a selection bold keeps its
    // colours and faces. The second call sets the editor's current format, which is what the next
    // typed characters take when there is only a caret.
    QTextCursor cursor = edit->textCursor();
    cursor.mergeCharFormat(format);
    edit->mergeCurrentCharFormat(format);
}

} // namespace

void OCVDPadItemView::SetSelectionFace(const CString& face) {
    if (QTextEdit* edit = GetTextEdit()) {
        QTextCharFormat format;
        // CString carries UTF-8 here, as GetSelectionFace fills it, so names outside ASCII survive
        // the round trip.
        format.setFontFamilies({QString::fromUtf8(face.GetString())});
        MergeFormat(edit, format);
    }
}

void OCVDPadItemView::SetSelectionPointSize(int nPoints) {
    QTextEdit* edit = GetTextEdit();
    if (!edit || nPoints <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(nPoints);
    MergeFormat(edit, format);
}

void OCVDPadItemView::SetSelectionColor(COLORREF color) {
    if (QTextEdit* edit = GetTextEdit()) {
        QTextCharFormat format;
        // A COLORREF has red in its lowest byte, where Qt's packed colours have blue: 0x0000FF is
        // red here. Taking the parts out one by one avoids swapping them.
        format.setForeground(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        MergeFormat(edit, format);
    }
}

void OCVDPadItemView::OnCharBold() {
    if (QTextEdit* edit = GetTextEdit()) {
        QTextCharFormat format;
        format.setFontWeight(IsSelectionBold() ? QFont::Normal : QFont::Bold);
        MergeFormat(edit, format);
    }
}

void OCVDPadItemView::OnCharItalic() {
    if (QTextEdit* edit = GetTextEdit()) {
        QTextCharFormat format;
        format.setFontItalic(!IsSelectionItalic());
        MergeFormat(edit, format);
    }
}

void OCVDPadItemView::OnCharUnderline() {
    if (QTextEdit* edit = GetTextEdit()) {
        QTextCharFormat format;
        format.setFontUnderline(!IsSelectionUnderlined());
        MergeFormat(edit, format);
    }
}

void OCVDPadItemView::OnParaAlign(UINT nID) {
    CParaFormat pf;
    // With this one bit set the format's other fields are ignored, so indents, stops and bullets
    // stay as they are.
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = nID == ID_PARA_CENTER ? PFA_CENTER : nID == ID_PARA_RIGHT ? PFA_RIGHT : PFA_LEFT;
    SetParaFormat(pf);
}

void OCVDPadItemView::OnInsertBullet() {
    CParaFormat now;
    GetParaFormatSelection(now);
    CParaFormat pf;
    pf.dwMask = PFM_NUMBERING;
    // Bullets are taken away only when every selected paragraph has them. In a mixed selection the
    // mask bit is clear, so the first use puts bullets on all and the second removes them.
    pf.wNumbering = (now.dwMask & PFM_NUMBERING) && now.wNumbering == PFN_BULLET ? 0 : PFN_BULLET;
    SetParaFormat(pf);
}

void OCVDPadItemView::OnCharColor() {
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    // Text without a colour of its own gives black, and CC_RGBINIT makes the prompt start from the
    // colour passed in.
    const QColor now = edit->currentCharFormat().foreground().color();
    ui::ColorRequest request;
    request.owner = m_hWnd;
    request.color = RGB(now.red(), now.green(), now.blue());
    request.flags = CC_RGBINIT;
    const ui::ColorAnswer answer = ui::AskColor(request);
    if (answer.ok)
        SetSelectionColor(answer.color);
}

void OCVDPadItemView::OnUpdateCharBold(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(IsSelectionBold() ? 1 : 0);
}

void OCVDPadItemView::OnUpdateCharItalic(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(IsSelectionItalic() ? 1 : 0);
}

void OCVDPadItemView::OnUpdateCharUnderline(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(IsSelectionUnderlined() ? 1 : 0);
}

void OCVDPadItemView::OnUpdateParaAlign(CCmdUI* pCmdUI) {
    CParaFormat pf;
    GetParaFormatSelection(pf);
    const WORD wanted = pCmdUI->m_nID == ID_PARA_CENTER  ? PFA_CENTER
                        : pCmdUI->m_nID == ID_PARA_RIGHT ? PFA_RIGHT
                                                         : PFA_LEFT;
    // In a selection of mixed alignments the bit is clear, so none of the three commands is
    // checked.
    pCmdUI->SetCheck((pf.dwMask & PFM_ALIGNMENT) && pf.wAlignment == wanted ? 1 : 0);
}

void OCVDPadItemView::OnUpdateInsertBullet(CCmdUI* pCmdUI) {
    CParaFormat pf;
    GetParaFormatSelection(pf);
    pCmdUI->SetCheck((pf.dwMask & PFM_NUMBERING) && pf.wNumbering == PFN_BULLET ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Editing.

void OCVDPadItemView::OnEditUndo() {
    if (QTextEdit* edit = GetTextEdit())
        edit->undo();
}

void OCVDPadItemView::OnEditRedo() {
    if (QTextEdit* edit = GetTextEdit())
        edit->redo();
}

void OCVDPadItemView::OnEditCut() {
    if (QTextEdit* edit = GetTextEdit())
        edit->cut();
}

void OCVDPadItemView::OnEditCopy() {
    if (QTextEdit* edit = GetTextEdit())
        edit->copy();
}

void OCVDPadItemView::OnEditPaste() {
    if (QTextEdit* edit = GetTextEdit())
        edit->paste();
}

void OCVDPadItemView::OnEditSelectAll() {
    if (QTextEdit* edit = GetTextEdit())
        edit->selectAll();
}

void OCVDPadItemView::OnEditClear() {
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    // Del takes the selection, or the character after the caret.
    QTextCursor cursor = edit->textCursor();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else
        cursor.deleteChar();
    // textCursor returns a copy, so the caret has to be handed back to the control.
    edit->setTextCursor(cursor);
}

void OCVDPadItemView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    const QTextDocument* document = GetTextDocument();
    pCmdUI->Enable(document && document->isUndoAvailable());
}

void OCVDPadItemView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    const QTextDocument* document = GetTextDocument();
    pCmdUI->Enable(document && document->isRedoAvailable());
}

// Paste takes text, rich text and pictures (image data, image files) the control can put in.
void OCVDPadItemView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_hRichEdit && win::RichEditCanPaste(m_hRichEdit));
}

void OCVDPadItemView::OnUpdateNeedSel(CCmdUI* pCmdUI) {
    QTextEdit* edit = GetTextEdit();
    pCmdUI->Enable(edit && edit->textCursor().hasSelection());
}

// ---------------------------------------------------------------------------------------------
// Printing.

namespace {

// Page margins in the printer's pixels.
QRectF PrintMargins(const CRect& margins, const QPaintDevice& device) {
    // The result carries the four margins in its left, top, right and bottom, not an area to draw
    // in. Each direction uses its own resolution, since a printer's two may differ: 1800 twips at
    // 600 dots to the inch are 750 pixels.
    const auto x = [&](LONG twips) {
        return static_cast<qreal>(twips) * device.logicalDpiX() / kTwipsPerInch;
    };
    const auto y = [&](LONG twips) {
        return static_cast<qreal>(twips) * device.logicalDpiY() / kTwipsPerInch;
    };
    return QRectF(QPointF(x(margins.left), y(margins.top)), QPointF(x(margins.right), y(margins.bottom)));
}

// Where the header and footer stand, from the paper's edge (twips).
constexpr qreal kPagePartDistance = 720;

} // namespace

void OCVDPadItemView::PrintItem(BOOL bPrompt) {
    // The flag has to be set first, because OnFilePrint runs the whole job, prompt included,
    // before it returns.
    SetPrintPrompt(bPrompt);
    CView::OnFilePrint();
}

void OCVDPadItemView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    QPainter* painter = win::PainterOf(*pDC);
    const QTextDocument* text = GetTextDocument();
    // Cleared before the checks, so that a job without a painter or a text has no pages and
    // OnPrepareDC ends it.
    m_nPrintPages = 0;
    if (!painter || !text)
        return;
    const QPaintDevice& device = *painter->device();
    const QRectF margins = PrintMargins(GetMargins(), device);
    // The text's own units are pixels at 96 to the inch; the page is measured in them.
    const qreal scale = device.logicalDpiX() / 96.0;
    // Letter at 600 dots to the inch is 5100 pixels wide; less two margins of 750 that leaves
    // 3600, and divided by the scale of 6.25 it is 576, the same width as on screen. Lines
    // therefore break in print where they do in the editor.
    const QSizeF page((device.width() - margins.left() - margins.right()) / scale,
                      (device.height() - margins.top() - margins.bottom()) / scale);
    // Setting a page size lays the text out anew, so this is done on a copy and the text in the
    // window is left alone. The copy serves all pages of the job, which keeps the page breaks
    // fixed.
    m_pPrintDoc.reset(text->clone());
    m_pPrintDoc->setPageSize(page);
    // An empty report still prints one page.
    m_nPrintPages = static_cast<UINT>(std::max(1, m_pPrintDoc->pageCount()));
    pInfo->SetMaxPage(m_nPrintPages);
}

void OCVDPadItemView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    OItemView::OnPrepareDC(pDC, pInfo);
    // This must follow the base class's call, which sets m_bContinuePrinting by its own rule. For
    // the screen pInfo is null and nothing is decided. Pages count from 1.
    if (pInfo && pDC->m_bPrinting)
        pInfo->m_bContinuePrinting =
            m_pPrintDoc && pInfo->m_nCurPage >= 1 && pInfo->m_nCurPage <= m_nPrintPages;
}

void OCVDPadItemView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    QPainter* painter = win::PainterOf(*pDC);
    if (!painter || !m_pPrintDoc)
        return;
    const QPaintDevice& device = *painter->device();
    const QRectF margins = PrintMargins(GetMargins(), device);
    const qreal scale = device.logicalDpiX() / 96.0;
    const QSizeF page = m_pPrintDoc->pageSize();
    const qreal top = page.height() * (pInfo->m_nCurPage - 1);
    painter->save();
    // The painter applies these steps to the text in reverse: first the wanted page is moved up to
    // 0, in the text's units, then it is scaled to printer pixels, then moved in by the margins.
    // With a page height of 864, page 3 starts at 1728. The rectangle given to drawContents keeps
    // the neighbouring pages out.
    painter->translate(margins.left(), margins.top());
    painter->scale(scale, scale);
    painter->translate(0, -top);
    m_pPrintDoc->drawContents(painter, QRectF(QPointF(0, top), page));
    // PrintPageParts positions in plain printer pixels, so the page's shift and scale have to be
    // gone before it runs.
    painter->restore();
    PrintPageParts(*painter, margins, static_cast<int>(pInfo->m_nCurPage));
}

void OCVDPadItemView::PrintPageParts(QPainter& painter, const QRectF& margins, int page) {
    // The header and footer are looked up in the edited text and not in the job's copy.
    const QTextDocument* text = GetTextDocument();
    if (!text)
        return;
    const QPaintDevice& device = *painter.device();
    const qreal scale = device.logicalDpiX() / 96.0;
    // Header and footer stand half an inch from the paper's edge, as wide as the text.
    const qreal edge = device.logicalDpiY() * kPagePartDistance / kTwipsPerInch;
    const qreal width = (device.width() - margins.left() - margins.right()) / scale;
    for (const report::PagePart part : {report::PagePart::Header, report::PagePart::Footer}) {
        const QTextDocument* source = report::PagePartOf(*text, part);
        if (!source)
            continue;
        // Each page gets its own version made for its number, so the stored part is not changed.
        const std::unique_ptr<QTextDocument> shown = report::PagePartForPage(*source, page);
        // The width must be set before the height is asked for, because wrapping decides how many
        // lines there are. The height comes in text units and is scaled to printer pixels; the
        // footer is then placed by its lower edge and grows upwards as it gets longer.
        shown->setTextWidth(width);
        const qreal height = shown->size().height() * scale;
        painter.save();
        painter.translate(margins.left(),
                          part == report::PagePart::Header ? edge : device.height() - edge - height);
        painter.scale(scale, scale);
        shown->drawContents(&painter);
        painter.restore();
    }
}

void OCVDPadItemView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    m_pPrintDoc.reset();
    m_nPrintPages = 0;
    OItemView::OnEndPrinting(pDC, pInfo);
}
