#include "report/report_pad_doc.h"

#include "report/converter_file.h"
#include "report/doc_types.h"
#include "report/long_paragraphs.h"
#include "report/oem_text_file.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "report/pad_message_box.h"
#include "report/pad_services.h"
#include "report/report_ids.h"
#include "report/report_options_dialog.h"
#include "report/report_parts.h"
#include "report/rtf_reader.h"
#include "report/rtf_writer.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/classlib/winapp.h"
#include "platform/win/rich_edit.h"
#include "platform/win/text_encoding.h"
#include "util/wait_cursor.h"

#include <QTextDocument>
#include <QTextEdit>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

IMPLEMENT_DYNCREATE(CReportPadDoc, CDocument)

BEGIN_MESSAGE_MAP(CReportPadDoc, CDocument)
    ON_COMMAND(ID_VIEW_REPORT_OPTIONS, OnViewReportOptions)
END_MESSAGE_MAP()

namespace {

// "Contents" is made new for each write and opened for reading; when it cannot be opened it
// is made, for reading.
constexpr DWORD kCreateContents = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE; // 0x1012
constexpr DWORD kOpenContents = STGM_SHARE_EXCLUSIVE;                                  // 0x10
constexpr DWORD kCreateContentsToRead = STGM_CREATE | STGM_SHARE_EXCLUSIVE;            // 0x1010
constexpr UINT kArchiveBuffer = 4096;

constexpr UINT IDS_CANNOT_FIND_FILE = AFX_IDP_FAILED_INVALID_PATH;
constexpr UINT IDS_DISK_FULL = AFX_IDP_FAILED_DISK_FULL;
constexpr UINT IDS_TOO_MANY_FILES = 5180;
constexpr UINT IDS_DIRECTORY_FULL = 5181;
constexpr UINT IDS_SHARING_VIOLATION = 5182;
constexpr UINT IDS_WRITE_PROTECTED = 5192;
constexpr UINT IDS_CANNOT_LOAD_TYPE = 5179;
constexpr UINT IDS_CANNOT_SAVE_TYPE = 5106;
constexpr UINT IDS_SAVE_TEXT_TYPES = 5110; // the buttons of IDS_SAVE_AS_TEXT
constexpr UINT IDS_SAVE_AS_TEXT = 5112;
constexpr UINT IDS_WORD6_READ_ONLY = 5126;
constexpr UINT IDS_WORD6_BUTTONS = 5127;
// What a read changed: pictures left out, paragraphs divided (%1 the number).
constexpr UINT IDS_PICTURES_LEFT_OUT = 5196;
constexpr UINT IDS_PARAGRAPHS_DIVIDED = 5197;

// The types the buttons of IDS_SAVE_TEXT_TYPES choose, in their order; the last button is
// Cancel.
constexpr int kTextSaveChoices[] = {kDocTypeWord6, kDocTypeRichText, kDocTypeText};
// The buttons of IDS_WORD6_BUTTONS.
enum { kWord6Save = 0, kWord6SaveAs = 1 };

// A hidden name beside the target for the file being written, which takes the target's place
// when it is complete; unique within the process. It ends in the target's name, so that a
// converter that goes by the extension sees the one the user chose.
std::string TemporaryNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path path(target);
    std::filesystem::path temporary = path.parent_path();
    temporary /= ".~" + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + "." +
                 path.filename().string();
    return temporary.string();
}

// The new file gets the permissions of the one it replaces.
void KeepPermissions(const std::string& target, const std::string& temporary) {
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    if (!ec && std::filesystem::exists(status))
        std::filesystem::permissions(temporary, status.permissions(), ec);
}

// The title as a file name: cut at the first character that makes a poor one.
CString NameFromTitle(const CString& title, int type) {
    CString name = title;
    const int bad = name.FindOneOf(" #%;/\\");
    if (bad != -1)
        name = name.Left(bad);
    return name + GetExtFromType(type);
}

// A stream that cannot be made or opened: a missing one reads as a bad format, anything
// else as the file failure it is.
[[noreturn]] void ThrowStreamFailure(HRESULT hr) {
    const int cause = CFileException::OsErrorToException(hr);
    if (cause == CFileException::fileNotFound)
        AfxThrowArchiveException(CArchiveException::badSchema);
    AfxThrowFileException(cause, hr);
}

struct BusyScope {
    BusyScope() { PushWaitCursor(); }
    ~BusyScope() { PopWaitCursor(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace

OCVDPadItemView* CReportPadDoc::GetView() const {
    POSITION pos = GetFirstViewPosition();
    return pos ? dynamic_cast<OCVDPadItemView*>(GetNextView(pos)) : nullptr;
}

void CReportPadDoc::OnViewReportOptions() {
    CReportOptionsDialog dialog(GetView());
    dialog.DoModal();
}

void CReportPadDoc::OnCloseDocument() {
    if (OPadDocItem* item = m_pOwnerItem) {
        m_pOwnerItem = nullptr;
        item->OnReportClosing();
    }
    CDocument::OnCloseDocument();
}

BOOL CReportPadDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    const CPadServices* services = GetPadServices();
    int type = services ? services->GetNewDocType() : CPadServices::kDefaultNewDocType;
    // A new report is written as it is: its type is one the editor can write.
    if (const DocType* row = ::GetDocType(type); !row || !row->bWrite)
        type = GetRichReportType();
    if (OCVDPadItemView* view = GetView())
        view->SetTextType(IsTextType(type));
    SetDocType(type);
    return TRUE;
}

BOOL CReportPadDoc::OnOpenDocument(LPCSTR lpszPathName) {
    CFileException failure;
    int type = GetDocTypeFromName(lpszPathName, failure);
    if (type == -1) {
        ReportSaveLoadException(lpszPathName, &failure, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    if (type == kDocTypeText)
        if (const CPadServices* services = GetPadServices(); services && services->IsForceOEM())
            type = kDocTypeOemText;
    ScanForConverters();
    const DocType* row = ::GetDocType(type);
    if (!row || !row->bRead) {
        CString prompt;
        AfxFormatString1(prompt, IDS_CANNOT_LOAD_TYPE, GetDocTypeString(type, kDocTypeDocName).GetString());
        AfxMessageBox(prompt, MB_ICONINFORMATION);
        return FALSE;
    }
    m_nNewDocType = type;
    const BOOL opened = CDocument::OnOpenDocument(lpszPathName);
    m_nNewDocType = -1;
    if (opened)
        ShowReadNotice();
    return opened;
}

CFile* CReportPadDoc::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    const bool writing = (nOpenFlags & (CFile::modeWrite | CFile::modeReadWrite)) != 0;
    const int type = writing ? m_nDocType : m_nNewDocType;
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    std::unique_ptr<CPadTrackingFile> file;
    if (const DocType* row = ::GetDocType(type); row && row->pszConverterName)
        file = std::make_unique<CConverterFile>(row->pszConverterName, frame);
    else if (type == kDocTypeOemText)
        file = std::make_unique<COemTextFile>(frame);
    else
        file = std::make_unique<CPadTrackingFile>(frame);
    if (!file->Open(lpszFileName, nOpenFlags, pError))
        return nullptr;
    return file.release();
}

BOOL CReportPadDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    const int oldType = m_nDocType;
    ScanForConverters();
    CString newName = lpszPathName;
    bool askName = newName.IsEmpty();
    const DocType* row = ::GetDocType(m_nDocType);
    if (!row || !row->bWrite) {
        if (m_nDocType == kDocTypeWord6ReadOnly) {
            switch (PadMessageBox(IDS_WORD6_READ_ONLY, IDS_WORD6_BUTTONS)) {
            case kWord6Save:
                SetDocType(kDocTypeWord6, TRUE);
                break;
            case kWord6SaveAs:
                askName = true;
                break;
            default:
                return FALSE;
            }
        } else {
            if (AfxMessageBox(IDS_CANNOT_SAVE_TYPE, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return FALSE;
            askName = true;
        }
    }
    const OCVDPadItemView* view = GetView();
    const QTextDocument* text = view ? view->GetTextDocument() : nullptr;
    if (IsTextType(m_nDocType) && text && rtf::HoldsFormatting(*text)) {
        const int choice = PadMessageBox(IDS_SAVE_AS_TEXT, IDS_SAVE_TEXT_TYPES, GetTitle());
        if (choice < 0 || choice >= static_cast<int>(std::size(kTextSaveChoices)))
            return FALSE;
        if (kTextSaveChoices[choice] != kDocTypeText) {
            SetDocType(kTextSaveChoices[choice], TRUE);
            askName = true;
        }
    }
    if (askName) {
        newName = GetPathName();
        if (bReplace && newName.IsEmpty())
            newName = NameFromTitle(GetTitle(), m_nDocType);
        int type = m_nDocType;
        CPadServices* services = GetPadServices();
        if (!services ||
            !services->PromptForFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, &type)) {
            SetDocType(oldType, TRUE);
            return FALSE;
        }
        SetDocType(type, TRUE);
    }
    // A failed save has left the file that was there as it was: nothing is removed. A copy
    // leaves the modified flag alone: the report is still to be written with the notebook.
    BOOL saved = FALSE;
    {
        BusyScope busy;
        m_bSavingCopy = !bReplace;
        saved = OnSaveDocument(newName);
        m_bSavingCopy = FALSE;
    }
    if (!saved) {
        SetDocType(oldType, TRUE);
        return FALSE;
    }
    if (bReplace) {
        // The new type with its options.
        const int newType = m_nDocType;
        SetDocType(oldType, TRUE);
        SetDocType(newType);
        SetPathName(newName);
    } else {
        SetDocType(oldType, TRUE);
    }
    return TRUE;
}

BOOL CReportPadDoc::OnSaveDocument(LPCSTR lpszPathName) {
    const std::string target = lpszPathName ? lpszPathName : "";
    const std::string temporary = TemporaryNameBeside(target);
    CFileException failure;
    CFile* file =
        GetFile(temporary.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &failure);
    if (!file) {
        ReportSaveLoadException(lpszPathName, &failure, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        try {
            CArchive archive(file, CArchive::store | CArchive::bNoFlushOnDelete);
            archive.m_pDocument = this;
            Serialize(archive);
            archive.Close();
            file->Flush();
            // A converter may fail after it has taken all the text.
            if (auto* converter = dynamic_cast<CConverterFile*>(file))
                converter->Finish();
        } catch (...) {
            ReleaseFile(file, TRUE);
            throw;
        }
        ReleaseFile(file, FALSE);
        KeepPermissions(target, temporary);
        if (std::rename(temporary.c_str(), target.c_str()) != 0)
            CFileException::ThrowErrno(errno, lpszPathName);
    } catch (CException* e) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    if (!m_bSavingCopy)
        SetModifiedFlag(FALSE);
    return TRUE;
}

void CReportPadDoc::SaveCopy() {
    IStorage* storage = m_lpItemStorage;
    m_lpItemStorage = nullptr;
    DoSave(nullptr, FALSE);
    m_lpItemStorage = storage;
}

void CReportPadDoc::SetDocType(int nNewDocType, BOOL bNoOptionChange) {
    if (nNewDocType == m_nDocType)
        return;
    m_bRTF = !IsTextType(nNewDocType);
    m_nDocType = nNewDocType;
    if (!bNoOptionChange)
        if (OCVDPadItemView* view = GetView())
            view->SetTextType(!m_bRTF);
}

void CReportPadDoc::SetReadOnly(BOOL bReadOnly) {
    OCVDPadItemView* view = GetView();
    if (!view || !view->GetRichEditWindow())
        return;
    // Clearing takes the bit away; it never toggles a writable control to read-only.
    ::SendMessage(view->GetRichEditWindow(), EM_SETOPTIONS, bReadOnly ? ECOOP_OR : ECOOP_AND,
                  bReadOnly ? ECO_READONLY : ~ECO_READONLY);
}

void CReportPadDoc::SetModifiedFlag(BOOL bModified) {
    CDocument::SetModifiedFlag(bModified);
    if (!bModified)
        if (OCVDPadItemView* view = GetView())
            if (QTextDocument* text = view->GetTextDocument())
                text->setModified(false);
}

void CReportPadDoc::Serialize(CArchive& ar) {
    BusyScope busy;
    OCVDPadItemView* view = GetView();
    QTextDocument* text = view ? view->GetTextDocument() : nullptr;
    if (!text)
        AfxThrowArchiveException(CArchiveException::generic);
    if (ar.IsStoring()) {
        std::string bytes;
        if (IsTextType(m_nDocType)) {
            QString lines = text->toPlainText();
            lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            // Text is UTF-8 here; MS-DOS text goes through Windows-1252 to its own code page.
            bytes =
                m_nDocType == kDocTypeOemText ? win::Utf8ToCp1252(lines.toStdString()) : lines.toStdString();
        } else {
            bytes = rtf::WriteRtf(*text);
        }
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return;
    }
    std::string bytes;
    char buffer[kArchiveBuffer];
    for (UINT got = 0; (got = ar.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    // A file of a known type reads as that type; a stream of the item as what it holds.
    const int type = m_nNewDocType != -1        ? m_nNewDocType
                     : rtf::LooksLikeRtf(bytes) ? GetRichReportType()
                                                : kDocTypeText;
    SetDocType(type);
    bool damaged = false;
    int divided = 0;
    int picturesLeftOut = 0;
    // Plain text has no header, footer or styles; rich text brings its own.
    report::ClearReportParts(*text);
    if (type == kDocTypeOemText) {
        // The OEM file has turned the bytes into Windows-1252 already.
        const std::string utf8 = win::Cp1252ToUtf8(bytes);
        text->setPlainText(report::DivideLongLines(
            QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), &divided));
    } else if (IsTextType(type)) {
        // UTF-8 (its byte order mark left out) when the bytes are UTF-8, else Windows-1252.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        const std::string_view body =
            std::string_view(bytes).starts_with(kByteOrderMark) ? std::string_view(bytes).substr(3) : bytes;
        const std::string utf8 = win::DecodeStoredText(body);
        text->setPlainText(report::DivideLongLines(
            QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), &divided));
    } else {
        const rtf::ReadResult result = rtf::ReadRtf(bytes, *text);
        damaged = !result.ok || result.damaged;
        divided = result.paragraphsDivided;
        picturesLeftOut = result.picturesLeftOut;
    }
    m_strReadNotice.Empty();
    const auto note = [this](UINT id, int count) {
        if (count <= 0)
            return;
        CString line;
        AfxFormatString1(line, id, std::to_string(count).c_str());
        if (!m_strReadNotice.IsEmpty())
            m_strReadNotice += "\n\n";
        m_strReadNotice += line;
    };
    note(IDS_PICTURES_LEFT_OUT, picturesLeftOut);
    note(IDS_PARAGRAPHS_DIVIDED, divided);
    text->setModified(false);
    if (damaged)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

// ---------------------------------------------------------------------------------------------
// The item's storage.

void CReportPadDoc::SaveContents(IStorage* pStorage) {
    if (!pStorage)
        AfxThrowFileException(CFileException::generic);
    IStream* stream = nullptr;
    const HRESULT hr = pStorage->CreateStream(kReportContentsStream, kCreateContents, 0, 0, &stream);
    if (FAILED(hr))
        ThrowStreamFailure(hr);
    // A text report is kept as rich text like every other.
    if (IsTextType(m_nDocType))
        SetDocType(GetRichReportType(), TRUE);
    {
        COleStreamFile file(stream);
        CArchive archive(&file, CArchive::store, kArchiveBuffer);
        archive.m_pDocument = this;
        Serialize(archive);
        archive.Close();
    }
    const HRESULT committed = pStorage->Commit(STGC_ONLYIFCURRENT);
    if (FAILED(committed))
        AfxThrowOleException(committed);
}

void CReportPadDoc::LoadContents(IStorage* pStorage) {
    if (!pStorage)
        AfxThrowFileException(CFileException::generic);
    IStream* stream = nullptr;
    HRESULT hr = pStorage->OpenStream(kReportContentsStream, nullptr, kOpenContents, 0, &stream);
    const bool stored = SUCCEEDED(hr);
    if (FAILED(hr))
        hr = pStorage->CreateStream(kReportContentsStream, kCreateContentsToRead, 0, 0, &stream);
    if (FAILED(hr))
        ThrowStreamFailure(hr);
    COleStreamFile file(stream);
    // A report is stored as rich text, which is never empty: an empty stream is a damaged one,
    // and so is one that does not start as rich text (read as text, its codes would show and
    // be saved over what the notebook holds).
    if (file.GetLength() == 0) {
        if (stored)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        return;
    }
    char signature[5] = {};
    const UINT read = file.Read(signature, sizeof signature);
    if (!rtf::LooksLikeRtf(std::string_view(signature, read)))
        AfxThrowArchiveException(CArchiveException::badSchema);
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load, kArchiveBuffer);
    archive.m_pDocument = this;
    try {
        Serialize(archive);
    } catch (...) {
        archive.Abort();
        throw;
    }
    archive.Close();
    ShowReadNotice();
}

void CReportPadDoc::ShowReadNotice() {
    if (m_strReadNotice.IsEmpty())
        return;
    const CString notice = m_strReadNotice;
    m_strReadNotice.Empty();
    AfxMessageBox(notice, MB_ICONINFORMATION);
}

// ---------------------------------------------------------------------------------------------
// Failures.

void CReportPadDoc::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving,
                                            UINT nIDPDefault) {
    auto* fileException = dynamic_cast<CFileException*>(e);
    if (!fileException) {
        CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
        return;
    }
    AfxNoteReportedDocumentFailure();
    UINT prompt = nIDPDefault;
    switch (fileException->m_cause) {
    case CFileException::generic:
    case CFileException::fileNotFound:
        prompt = IDS_CANNOT_FIND_FILE;
        break;
    case CFileException::tooManyOpenFiles:
        prompt = IDS_TOO_MANY_FILES;
        break;
    case CFileException::accessDenied:
        prompt = fileException->m_lOsError == EROFS ? IDS_WRITE_PROTECTED
                 : bSaving                          ? AFX_IDP_FAILED_ACCESS_WRITE
                                                    : AFX_IDP_FAILED_ACCESS_READ;
        break;
    case CFileException::directoryFull:
        prompt = IDS_DIRECTORY_FULL;
        break;
    case CFileException::sharingViolation:
        prompt = IDS_SHARING_VIOLATION;
        break;
    case CFileException::diskFull:
        if (bSaving) {
            AfxReportDiskFull(lpszPathName, fileException->m_lOsError);
            return;
        }
        prompt = IDS_DISK_FULL;
        break;
    case CFileException::none:
    case CFileException::badSeek:
    case CFileException::hardIO:
        prompt = bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
        break;
    default:
        break;
    }
    CString text;
    AfxFormatString1(text, prompt, lpszPathName ? lpszPathName : "");
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}
