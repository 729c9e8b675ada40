// File/Send: a copy of the document mailed through the desktop's mail program.

#include "platform/classlib/document.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"
#include "platform/win/mail.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr UINT AFX_IDP_NO_MAIL_PROGRAM = 0xF107;  // "Unable to find a mail program..."
constexpr UINT AFX_IDP_FAILED_MAIL_SEND = 0xF108; // "The mail program could not be started."
constexpr UINT AFX_IDS_NO_MAIL_PROGRAM = 0xF109;  // the menu text while there is none

// The attachment's file name: the title up to what would make a poor file name, with the
// template's extension.
CString AttachmentName(const CDocument& document) {
    CString name = document.GetTitle();
    const int bad = name.FindOneOf("#%;/\\:*?\"<>|");
    if (bad != -1)
        name = name.Left(bad);
    name.TrimRight();
    if (name.IsEmpty())
        name = "Document";
    CString ext;
    if (CDocTemplate* pTemplate = document.GetDocTemplate();
        pTemplate && pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty() &&
        name.Right(ext.GetLength()).CompareNoCase(ext) != 0)
        name += ext;
    return name;
}

} // namespace

void CDocument::OnFileSendMail() {
    const std::string program = win::FindMailProgram();
    if (program.empty()) {
        AfxMessageBox(AFX_IDP_NO_MAIL_PROGRAM, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The copy lives in a folder of its own, which stays: the mail program reads the
    // attachment after it has started, when this command is long over.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/corvida-mail-XXXXXX"));
    if (!folder.isValid()) {
        AfxMessageBox(AFX_IDP_FAILED_MAIL_SEND, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CString name = AttachmentName(*this);
    const std::string path = folder.filePath(QString::fromStdString(name.str())).toStdString();
    if (!OnSaveDocument(path.c_str()))
        return; // the save has reported why; the empty folder goes
    if (!win::ComposeMailWithAttachment(program, m_strTitle.str(), path)) {
        AfxMessageBox(AFX_IDP_FAILED_MAIL_SEND, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    folder.setAutoRemove(false);
}

void CDocument::OnUpdateFileSendMail(CCmdUI* pCmdUI) {
    if (!win::FindMailProgram().empty()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->Enable(FALSE);
    CString text;
    if (text.LoadString(AFX_IDS_NO_MAIL_PROGRAM))
        pCmdUI->SetText(text);
}
