/*
 * Fills the bar's window with Qt widgets and keeps them in step with the frame's active view.
 * Changes by the user leave in two ways: the face and size boxes call the view directly and then
 * give it the focus back, while the buttons post a command to the parent frame. In the other
 * direction OnUpdateCmdUI reads the selection's formats from the view and sets the widgets,
 * without setting off the user's actions again.
 */
#include "report/format_bar.h"

#include "report/pad_item_view.h"
#include "report/report_ids.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/host.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QToolButton>

#include <array>

BEGIN_MESSAGE_MAP(CFormatBar, CPadBar)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

struct ButtonRow {
    UINT id;
    const char* text;
    bool checkable;
};

// The buttons in the order they stand; the glyphs show what each does.
constexpr std::array<ButtonRow, 8> kButtons{{
    {ID_CHAR_BOLD, "B", true},
    {ID_CHAR_ITALIC, "I", true},
    {ID_CHAR_UNDERLINE, "U", true},
    {ID_CHAR_COLOR, "A", false},
    {ID_PARA_LEFT, "\u2261L", true},
    {ID_PARA_CENTER, "\u2261C", true},
    {ID_PARA_RIGHT, "\u2261R", true},
    {ID_INSERT_BULLET, "\u2022", true},
}};

constexpr std::array<int, 16> kSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72, 96};
// The largest size that can be typed. The list above only suggests sizes; a 13 typed into the box
// is accepted too.
constexpr int kLargestSize = 1638;

} // namespace

CFormatBar::~CFormatBar() = default;

// A result of -1 makes the creation of the window fail, so the bar does not exist without its
// widgets.
int CFormatBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    QWidget* host = win::WindowWidget(m_hWnd);
    if (!host)
        return -1;
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    m_pFace = new QFontComboBox(host);
    m_pFace->setObjectName("format-face");
    m_pFace->setMinimumWidth(160);
    layout->addWidget(m_pFace);
    // The activated signal comes from a choice by the user, not from setCurrentFont, so the idle
    // update does not write a face back to the view. With host as the context, the connection ends
    // when that widget is destroyed.
    QObject::connect(m_pFace, &QFontComboBox::activated, host, [this](int) {
        if (OCVDPadItemView* view = GetView())
            view->SetSelectionFace(CString(m_pFace->currentFont().family().toStdString().c_str()));
        ReturnFocus();
    });

    m_pSize = new QComboBox(host);
    m_pSize->setObjectName("format-size");
    m_pSize->setEditable(true);
    m_pSize->setValidator(new QIntValidator(1, kLargestSize, m_pSize));
    for (int size : kSizes)
        m_pSize->addItem(QString::number(size));
    m_pSize->setMinimumWidth(56);
    layout->addWidget(m_pSize);
    QObject::connect(m_pSize, &QComboBox::textActivated, host,
                     [this](const QString& text) { ApplySize(text); });

    for (const ButtonRow& row : kButtons) {
        auto* button = new QToolButton(host);
        // GetButton finds the button by this name, so it has to be the plain command id.
        button->setObjectName(QString::number(row.id));
        button->setText(QString::fromUtf8(row.text));
        button->setCheckable(row.checkable);
        button->setAutoRaise(true);
        // A click leaves the focus where it is, so typing goes on in the text.
        button->setFocusPolicy(Qt::NoFocus);
        // The tool tip is the part of the resource string after the newline. Without a newline
        // Find gives -1, the start becomes 0 and the whole string is shown.
        button->setToolTip(CString::Loaded(row.id).Mid(CString::Loaded(row.id).Find('\n') + 1).GetString());
        QFont font = button->font();
        font.setBold(row.id == ID_CHAR_BOLD);
        font.setItalic(row.id == ID_CHAR_ITALIC);
        font.setUnderline(row.id == ID_CHAR_UNDERLINE);
        button->setFont(font);
        layout->addWidget(button);
        const UINT id = row.id;
        // The command is posted, so it runs after the click has been handled. A checkable button
        // has already toggled itself by then; the next idle update sets it to what the selection
        // really has.
        QObject::connect(button, &QToolButton::clicked, host, [this, id] {
            if (CFrameWnd* frame = GetParentFrame())
                frame->PostMessage(WM_COMMAND, id, 0);
        });
    }
    layout->addStretch(1);
    return 0;
}

QToolButton* CFormatBar::GetButton(UINT nID) const {
    QWidget* host = win::WindowWidget(m_hWnd);
    return host ? host->findChild<QToolButton*>(QString::number(nID)) : nullptr;
}

// Null also when the active view is of another kind; the callers then do nothing with the view.
OCVDPadItemView* CFormatBar::GetView() const {
    CFrameWnd* frame = GetParentFrame();
    return frame ? dynamic_cast<OCVDPadItemView*>(frame->GetActiveView()) : nullptr;
}

void CFormatBar::ReturnFocus() {
    if (OCVDPadItemView* view = GetView())
        view->SetFocus();
}

// An empty or unreadable text leaves the selection's size alone, but the focus still returns to
// the view.
void CFormatBar::ApplySize(const QString& text) {
    bool ok = false;
    const int size = text.toInt(&ok);
    if (ok && size > 0)
        if (OCVDPadItemView* view = GetView())
            view->SetSelectionPointSize(size);
    ReturnFocus();
}

void CFormatBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    OCVDPadItemView* view = GetView();
    if (!view || !m_pFace)
        return;
    // The boxes follow the selection unless the user is typing into them.
    if (!m_pFace->hasFocus() && !m_pFace->view()->isVisible()) {
        const QSignalBlocker block(m_pFace);
        m_pFace->setCurrentFont(QFont(QString::fromUtf8(view->GetSelectionFace().GetString())));
    }
    if (!m_pSize->hasFocus() && !m_pSize->view()->isVisible()) {
        const QSignalBlocker block(m_pSize);
        const int size = view->GetSelectionPointSize();
        // A size of zero or less from the view is shown as an empty box.
        m_pSize->setEditText(size > 0 ? QString::number(size) : QString());
    }
    // setChecked does not emit clicked, so showing a state sends no command.
    const auto check = [this](UINT id, bool on) {
        if (QToolButton* button = GetButton(id))
            button->setChecked(on);
    };
    check(ID_CHAR_BOLD, view->IsSelectionBold());
    check(ID_CHAR_ITALIC, view->IsSelectionItalic());
    check(ID_CHAR_UNDERLINE, view->IsSelectionUnderlined());
    CParaFormat pf;
    view->GetParaFormatSelection(pf);
    // The mask bit is set when one alignment holds for the whole selection. With mixed paragraphs
    // none of the three buttons is checked.
    const bool oneAlignment = (pf.dwMask & PFM_ALIGNMENT) != 0;
    check(ID_PARA_LEFT, oneAlignment && pf.wAlignment == PFA_LEFT);
    check(ID_PARA_CENTER, oneAlignment && pf.wAlignment == PFA_CENTER);
    check(ID_PARA_RIGHT, oneAlignment && pf.wAlignment == PFA_RIGHT);
    check(ID_INSERT_BULLET, (pf.dwMask & PFM_NUMBERING) && pf.wNumbering == PFN_BULLET);
}
