/*
 * Builds, throws and describes the class library's exceptions. They are thrown as pointers, and
 * the handler that finishes with one calls Delete, which frees it only if it is auto-deleting.
 * Each kind supplies its text through the virtual Message; GetErrorMessage copies that text into a
 * caller's buffer, and ReportError shows it or a fallback. File errors enter as errno values or
 * Windows codes and are reduced to a common cause, which later selects the text, while the
 * system's own number is kept beside it.
 */
#include "platform/classlib/exception.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/win/resources.h"
#include "platform/win/text_encoding.h"

#include <cerrno>
#include <new>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

constexpr LONG E_UNEXPECTED_CODE = static_cast<LONG>(0x8000FFFFu);
constexpr LONG E_OUTOFMEMORY_CODE = static_cast<LONG>(0x8007000Eu);
// Size in bytes of ReportError's stack buffer, and so the limit on the message it can show.
constexpr UINT kReportBuffer = 1024;

// A text of the class library: it lives in the program's table.
CString LibraryText(UINT id) {
    const auto text = win::FindStringResource(AfxGetInstanceHandle(), id);
    // A missing string gives an empty text, not an error, so a Message override still answers true
    // in that case.
    return text ? CString(*text) : CString();
}

// The text with "%1" replaced by the file's name, or by "an unnamed file".
CString WithFileName(CString text, const CString& fileName) {
    text.Replace("%1", fileName.IsEmpty() ? LibraryText(AFX_IDS_UNNAMED_FILE) : fileName);
    return text;
}

} // namespace

CException::CException() : m_bAutoDelete(TRUE) {}

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

// Handlers call this instead of the delete operator, because an exception built with FALSE, such
// as the shared one in AfxThrowMemoryException, is not on the heap and must stay.
void CException::Delete() {
    if (m_bAutoDelete)
        delete this;
}

// False means that this kind has no text of its own; GetErrorMessage then answers FALSE and
// ReportError falls back to a message number.
bool CException::Message(CString&) const {
    return false;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    // The help context is set before the buffer is checked, so it is written even when the call
    // answers FALSE.
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    CString text;
    if (!Message(text)) {
        // The buffer holds a valid empty string after a failure, so a caller that ignores the
        // result does not read uninitialized bytes.
        lpszError[0] = '\0';
        return FALSE;
    }
    win::CopyTextCut(text.str(), lpszError, nMaxError);
    return TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
    char text[kReportBuffer];
    if (GetErrorMessage(text, sizeof text))
        return AfxMessageBox(text, nType);
    // Reached when the exception has no text. The caller's message number is used, and 0 selects
    // the general one.
    return AfxMessageBox(nMessageID ? nMessageID : AFX_IDP_NO_ERROR_AVAILABLE, nType);
}

bool CMemoryException::Message(CString& text) const {
    text = LibraryText(AFX_IDS_MEMORY_EXCEPTION);
    return true;
}

bool CNotSupportedException::Message(CString& text) const {
    text = LibraryText(AFX_IDS_NOT_SUPPORTED_EXCEPTION);
    return true;
}

bool CResourceException::Message(CString& text) const {
    text = LibraryText(AFX_IDS_RESOURCE_EXCEPTION);
    return true;
}

CFileException::CFileException(int cause, LONG lOsError, const char* lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

bool CFileException::Message(CString& text) const {
    // The cause is added to a base to get the string number, so the enumerators from none to
    // endOfFile must keep the order of the texts in the string table. A cause outside that range
    // would pick an unrelated string.
    if (m_cause < none || m_cause > endOfFile)
        return false;
    text = WithFileName(LibraryText(AFX_IDP_FILE_EXCEPTION_BASE + static_cast<UINT>(m_cause)), m_strFileName);
    return true;
}

// Groups errno values by what the user can be told. EROFS, for example, becomes accessDenied,
// which a failed document save then shows as AFX_IDP_FAILED_ACCESS_WRITE. Values without a case
// become generic.
int CFileException::ErrnoToException(int nErrno) {
    switch (nErrno) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EMLINK:
        return directoryFull;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EAGAIN:
    case EDEADLK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return generic;
    }
}

// The counterpart of ErrnoToException for Windows codes. The two are not interchangeable, because
// the same number can differ in meaning: 5 is access denied here, but on Linux errno 5 is EIO,
// which is hardIO. Code 112 gives diskFull.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case 0:
        return none;
    case 2:  // file not found
    case 53: // network path not found
        return fileNotFound;
    case 3:   // path not found
    case 15:  // invalid drive
    case 123: // invalid name
    case 161: // bad path name
    case 206: // name too long
        return badPath;
    case 4:
        return tooManyOpenFiles;
    case 5:   // access denied
    case 19:  // write-protected
    case 80:  // file exists
    case 183: // already exists
        return accessDenied;
    case 6:
        return invalidFile;
    case 16:
        return removeCurrentDir;
    case 82: // cannot make the directory entry
        return directoryFull;
    case 25:  // seek error
    case 131: // negative seek
    case 132: // seek on a device
        return badSeek;
    case 21: // not ready
    case 23: // data error
    case 29: // write fault
    case 30: // read fault
    case 31: // general failure
        return hardIO;
    case 32:
        return sharingViolation;
    case 33:  // lock violation
    case 36:  // sharing buffer exceeded
    case 108: // drive locked
        return lockViolation;
    case 39:  // handle disk full
    case 112: // disk full
        return diskFull;
    case 38:
        return endOfFile;
    default:
        return generic;
    }
}

void CFileException::ThrowOsError(LONG lOsError, const char* lpszFileName) {
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, const char* lpszFileName) {
    // The errno value is kept along with the cause, since several values share one cause;
    // AfxReportDiskFull uses it to tell EDQUOT from ENOSPC.
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

CArchiveException::CArchiveException(int cause, const char* lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

bool CArchiveException::Message(CString& text) const {
    // As with file exceptions, the cause is an offset into a run of strings, and the check keeps
    // it within none to badSchema.
    if (m_cause < none || m_cause > badSchema)
        return false;
    text =
        WithFileName(LibraryText(AFX_IDP_ARCHIVE_EXCEPTION_BASE + static_cast<UINT>(m_cause)), m_strFileName);
    return true;
}

// Reduces an exception to a status code for callers that cannot pass exceptions on. An OLE
// exception keeps its own code and a memory exception has a fixed one; null and other kinds, file
// exceptions included, become E_UNEXPECTED_CODE.
LONG COleException::Process(const CException* pAnyException) {
    if (!pAnyException)
        return E_UNEXPECTED_CODE;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY_CODE;
    return E_UNEXPECTED_CODE;
}

bool COleException::Message(CString& text) const {
    const CString format = LibraryText(AFX_IDS_OLE_EXCEPTION);
    // The library string is itself the format. The code goes in as unsigned, so a failure such as
    // 0x8000FFFF is passed as 2147549183 and not as a negative number.
    text.Format(format.GetString(), static_cast<unsigned>(m_sc));
    return true;
}

void AfxThrowMemoryException() {
    // Out of memory the exception itself may not be had: then a shared one that Delete
    // leaves alone.
    static CMemoryException shared(FALSE);
    // A plain new would throw std::bad_alloc on failure, which a handler for CException pointers
    // does not catch. With nothrow the result is null and the shared object can be thrown instead.
    CMemoryException* e = new (std::nothrow) CMemoryException;
    if (!e)
        throw static_cast<CMemoryException*>(&shared);
    throw e;
}

void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}

void AfxThrowResourceException() {
    throw new CResourceException;
}

void AfxThrowUserException() {
    throw new CUserException;
}

// The cause and the system code are stored as given, with no check that they agree. OnSaveDocument
// passes generic with -1 when a write failed without setting errno.
void AfxThrowFileException(int cause, LONG lOsError, const char* lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, const char* lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowOleException(LONG sc) {
    throw new COleException(sc);
}
