// The conversion of an earlier program's OLE1 object: its native data is copied out of the
// storage into a temporary file that the import then reads.

#include "notebook/cvd_notebook_doc.h"

#include "app/notebook_app.h"
#include "notebook/item_view.h"

#include "platform/classlib/exception.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

// The longest temporary folder name the copy accepts, in bytes with its closing null.
constexpr std::size_t kTempPathBuffer = 255;
// The largest piece copied at a time.
constexpr ULONG kCopyPiece = 0x8000;
// The native data starts with its 32-bit length, then 4 bytes the copy skips.
constexpr ULONG kLengthSize = 4;
constexpr ULONG kSkippedSize = 4;

// The temporary folder with its closing separator.
std::string TempFolder() {
    std::string folder = QDir::tempPath().toStdString();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Reads exactly count bytes; FALSE on a short read or an error.
bool ReadAll(IStream* stream, void* buffer, ULONG count) {
    ULONG read = 0;
    return SUCCEEDED(stream->Read(buffer, count, &read)) && read == count;
}

// Releases the stream and removes the temporary file when the copy did not finish.
class Ole1Copy {
public:
    explicit Ole1Copy(IStream* stream) : stream_(stream) {}
    Ole1Copy(const Ole1Copy&) = delete;
    Ole1Copy& operator=(const Ole1Copy&) = delete;
    ~Ole1Copy() {
        stream_->Release();
        if (file_.isOpen()) {
            file_.close();
            if (!done_)
                file_.remove();
        }
    }

    IStream* stream() const { return stream_; }
    QFile& file() { return file_; }
    void Finish() { done_ = true; }

private:
    IStream* stream_;
    QFile file_;
    bool done_ = false;
};

} // namespace

BOOL OCVDNotebookDoc::HoldsStream(IStorage* pStorage, LPCSTR lpszName) {
    if (!pStorage || !lpszName)
        return FALSE;
    IStream* stream = nullptr;
    if (FAILED(pStorage->OpenStream(lpszName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)) ||
        !stream)
        return FALSE;
    stream->Release();
    return TRUE;
}

BOOL OCVDNotebookDoc::ImportIntoPageView(LPCSTR lpszPath) {
    CView* pageView = nullptr;
    for (POSITION pos = GetFirstViewPosition(); pos && !pageView;) {
        auto* view = dynamic_cast<OPickeeView*>(GetNextView(pos));
        if (view && view->IsPageView())
            pageView = view;
    }
    ONotebookApp* app = GetNotebookApp();
    if (!pageView || !app)
        return FALSE;
    const std::string previous = app->GetPendingOpenModule();
    app->SetPendingOpenModule(kDataImportModule);
    const BOOL imported = ImportFile(lpszPath, FALSE, FALSE);
    app->SetPendingOpenModule(previous);
    return imported;
}

BOOL OCVDNotebookDoc::OpenOle1Object() {
    if (m_bConvertPending)
        return FALSE;
    m_bOle1Converted = TRUE;
    CString path;
    try {
        ConvertOle1Object(path);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // The imported data goes into a section of the notebook's tree: an embedding has none
    // yet, so its notebook gets its window (shown when the container shows the object).
    if (!GetBrowserView() && !AddNotebookFrame(FALSE)) {
        m_bOle1Converted = FALSE;
        QFile::remove(QString::fromUtf8(path.GetString()));
        return FALSE;
    }
    SetNative(FALSE);
    SetImported(TRUE);
    SetImportPath(path);
    const BOOL imported = ImportIntoPageView(path);
    SetImportPath(nullptr);
    QFile::remove(QString::fromUtf8(path.GetString()));
    // An object that was not read keeps its storage as it is: a save now would replace the
    // object's only copy with an empty notebook.
    if (!imported) {
        m_bOle1Converted = FALSE;
        return FALSE;
    }
    SetModifiedFlag(TRUE);
    // The converted object goes straight back into the storage it came from.
    m_bSameAsLoad = TRUE;
    m_bRemember = FALSE;
    try {
        SaveToStorage();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(TRUE);
    CommitItems(TRUE);
    return TRUE;
}

BOOL OCVDNotebookDoc::ConvertOle1Object(CString& rPath) {
    if (!m_lpRootStg)
        AfxThrowFileException(CFileException::generic);
    IStream* stream = nullptr;
    const HRESULT hr =
        m_lpRootStg->OpenStream(kOle1NativeStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (FAILED(hr) || !stream)
        AfxThrowFileException(CFileException::OsErrorToException(hr), hr);
    Ole1Copy copy(stream);

    const std::string folder = TempFolder();
    if (folder.size() > kTempPathBuffer - 1)
        AfxThrowFileException(CFileException::badPath, -1, folder.c_str());
    // A name already taken belongs to someone else: it is never opened or replaced.
    std::string path;
    for (int i = 0; i < kOle1TempNameTries && !copy.file().isOpen(); ++i) {
        std::array<char, 16> number{};
        std::snprintf(number.data(), number.size(), "~Ole1%03d.CVD", i);
        path = folder + number.data();
        copy.file().setFileName(QString::fromStdString(path));
        copy.file().open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!copy.file().isOpen())
        AfxThrowFileException(CFileException::tooManyOpenFiles, -1, path.c_str());

    std::array<unsigned char, kLengthSize> length{};
    if (!ReadAll(stream, length.data(), kLengthSize))
        AfxThrowMemoryException();
    const ULONG size = static_cast<ULONG>(length[0]) | static_cast<ULONG>(length[1]) << 8 |
                       static_cast<ULONG>(length[2]) << 16 | static_cast<ULONG>(length[3]) << 24;
    // The length counts the skipped bytes; a smaller one describes no data at all.
    if (size < kSkippedSize)
        AfxThrowFileException(CFileException::invalidFile, -1, path.c_str());
    if (FAILED(stream->Seek(MakeLargeInteger(kSkippedSize), STREAM_SEEK_CUR, nullptr)))
        AfxThrowFileException(CFileException::endOfFile, -1, path.c_str());

    std::vector<char> buffer(std::min(size, kCopyPiece));
    for (ULONG left = size - kSkippedSize; left > 0;) {
        const ULONG piece = std::min(left, static_cast<ULONG>(buffer.size()));
        if (!ReadAll(stream, buffer.data(), piece))
            AfxThrowFileException(CFileException::endOfFile, -1, path.c_str());
        if (copy.file().write(buffer.data(), piece) != static_cast<qint64>(piece))
            AfxThrowFileException(CFileException::diskFull, -1, path.c_str());
        left -= piece;
    }
    if (!copy.file().flush())
        AfxThrowFileException(CFileException::diskFull, -1, path.c_str());
    copy.Finish();
    rPath = path.c_str();
    return TRUE;
}
