/*
 * Lets code written for files read and write a storage stream. OpenStream, CreateStream and Attach
 * each drop the stream held before and then hold one reference, which Abort releases or Detach
 * gives away. The opening calls report failure through FALSE and an optional exception object,
 * while the data calls throw. Both translate the storage's result code with FileExceptionCauseOf.
 * Data calls fetch the stream through Stream(), so using them without one throws instead of
 * following a null pointer.
 */
#include "platform/classlib/ole_stream_file.h"

#include "platform/classlib/exception.h"
#include "platform/ole/task_memory.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

// The bits of the open flags that are also storage modes: access, sharing and create.
constexpr UINT kAccessBits = 0x0003;
constexpr UINT kShareBits = 0x0070;

// Maps the access, share and create bits and drops the others, modeNoTruncate among them.
// Read-write with share-compatible and modeCreate comes out as read-write, STGM_SHARE_EXCLUSIVE
// and STGM_CREATE.
DWORD StorageModeOf(UINT nOpenFlags) {
    DWORD mode = nOpenFlags & kAccessBits;
    const UINT share = nOpenFlags & kShareBits;
    mode |= share == CFile::shareCompat ? STGM_SHARE_EXCLUSIVE : share;
    if (nOpenFlags & CFile::modeCreate)
        mode |= STGM_CREATE;
    return mode;
}

// Answers FALSE in every case so that callers can return it directly; pError may be null, and the
// reason is then lost.
BOOL Fail(CFileException* pError, HRESULT sc, const char* lpszStreamName) {
    if (pError) {
        pError->m_cause = ole::FileExceptionCauseOf(sc);
        pError->m_lOsError = sc;
        pError->m_strFileName = lpszStreamName;
    }
    return FALSE;
}

} // namespace

int ole::FileExceptionCauseOf(HRESULT sc) {
    if (SUCCEEDED(sc))
        return CFileException::none;
    switch (sc) {
    case STG_E_FILENOTFOUND:
        return CFileException::fileNotFound;
    case STG_E_PATHNOTFOUND:
    case STG_E_INVALIDNAME:
        return CFileException::badPath;
    case STG_E_ACCESSDENIED:
        return CFileException::accessDenied;
    case STG_E_SHAREVIOLATION:
    case STG_E_LOCKVIOLATION:
        return CFileException::sharingViolation;
    case STG_E_MEDIUMFULL:
        return CFileException::diskFull;
    case STG_E_TOOMANYOPENFILES:
        return CFileException::tooManyOpenFiles;
    // Keeps the cause within the class library's set; callers that need the exact failure read the
    // result code kept beside it.
    default:
        return CFileException::generic;
    }
}

COleStreamFile::COleStreamFile(IStream* lpStream) : m_lpStream(nullptr) {
    Attach(lpStream);
}

COleStreamFile::~COleStreamFile() {
    Abort();
}

void COleStreamFile::Attach(IStream* lpStream) {
    Abort();
    // No AddRef here: the caller's reference itself moves into the file.
    m_lpStream = lpStream;
    if (!m_lpStream)
        return;
    // The stream's name stands for the file's in messages.
    STATSTG stat;
    if (SUCCEEDED(m_lpStream->Stat(&stat, STATFLAG_DEFAULT))) {
        m_strFileName = stat.pwcsName;
        // With STATFLAG_DEFAULT, Stat allocates the name for the caller, so it is freed once it
        // has been copied.
        CoTaskMemFree(stat.pwcsName);
    }
}

// The member is cleared without a Release, so a later Close or destruction leaves the caller's
// stream alone.
IStream* COleStreamFile::Detach() {
    IStream* stream = m_lpStream;
    m_lpStream = nullptr;
    m_strFileName.Empty();
    return stream;
}

BOOL COleStreamFile::OpenStream(IStorage* lpStorage, const char* lpszStreamName, UINT nOpenFlags,
                                CFileException* pError) {
    // The old stream goes first, even if the open then fails; a failed call therefore leaves the
    // file empty and not on its former stream.
    Abort();
    if (!lpStorage)
        return Fail(pError, STG_E_INVALIDPOINTER, lpszStreamName);
    IStream* stream = nullptr;
    const HRESULT sc = lpStorage->OpenStream(lpszStreamName, nullptr, StorageModeOf(nOpenFlags), 0, &stream);
    if (FAILED(sc))
        return Fail(pError, sc, lpszStreamName);
    m_lpStream = stream;
    m_strFileName = lpszStreamName;
    return TRUE;
}

BOOL COleStreamFile::CreateStream(IStorage* lpStorage, const char* lpszStreamName, UINT nOpenFlags,
                                  CFileException* pError) {
    Abort();
    if (!lpStorage)
        return Fail(pError, STG_E_INVALIDPOINTER, lpszStreamName);
    IStream* stream = nullptr;
    // Opening is tried first because creating with STGM_CREATE would replace an existing stream
    // and lose its contents. modeCreate is taken out for this attempt, since it has no place in an
    // open.
    if ((nOpenFlags & modeCreate) && (nOpenFlags & modeNoTruncate)) {
        const HRESULT sc = lpStorage->OpenStream(lpszStreamName, nullptr,
                                                 StorageModeOf(nOpenFlags & ~modeCreate), 0, &stream);
        if (SUCCEEDED(sc)) {
            m_lpStream = stream;
            m_strFileName = lpszStreamName;
            return TRUE;
        }
        // Only a missing stream leads on to creation. With a sharing violation, for example, the
        // stream exists, so the error is reported and nothing is replaced.
        if (sc != STG_E_FILENOTFOUND)
            return Fail(pError, sc, lpszStreamName);
    }
    const HRESULT sc = lpStorage->CreateStream(lpszStreamName, StorageModeOf(nOpenFlags), 0, 0, &stream);
    if (FAILED(sc))
        return Fail(pError, sc, lpszStreamName);
    m_lpStream = stream;
    m_strFileName = lpszStreamName;
    return TRUE;
}

void COleStreamFile::ThrowStorageError(HRESULT sc) const {
    AfxThrowFileException(ole::FileExceptionCauseOf(sc), sc, m_strFileName);
}

// The guard for the calls that need a stream. The exception carries the last name known: Close
// keeps it, Detach empties it.
IStream* COleStreamFile::Stream() const {
    if (!m_lpStream)
        AfxThrowFileException(CFileException::invalidFile, STG_E_INVALIDHANDLE, m_strFileName);
    return m_lpStream;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount) {
    ULONG got = 0;
    const HRESULT sc = Stream()->Read(lpBuf, nCount, &got);
    if (FAILED(sc))
        ThrowStorageError(sc);
    // Fewer bytes than asked for is not an error here; the caller learns of the stream's end from
    // the count.
    return got;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount) {
    ULONG written = 0;
    const HRESULT sc = Stream()->Write(lpBuf, nCount, &written);
    if (FAILED(sc))
        ThrowStorageError(sc);
    // A stream that takes fewer bytes than it was given without an error has no room.
    if (written < nCount)
        ThrowStorageError(STG_E_MEDIUMFULL);
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom) {
    ULARGE_INTEGER position{};
    // nFrom is handed on as the stream's origin without translation, as the file's begin, current
    // and end have the same values 0, 1 and 2.
    const HRESULT sc = Stream()->Seek(MakeLargeInteger(lOff), nFrom, &position);
    if (FAILED(sc))
        ThrowStorageError(sc);
    return position.QuadPart;
}

ULONGLONG COleStreamFile::GetPosition() const {
    ULARGE_INTEGER position{};
    // A move by 0 from the current place reports the position without changing it.
    const HRESULT sc = Stream()->Seek(MakeLargeInteger(0), STREAM_SEEK_CUR, &position);
    if (FAILED(sc))
        ThrowStorageError(sc);
    return position.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const {
    STATSTG stat;
    // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed.
    const HRESULT sc = Stream()->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(sc))
        ThrowStorageError(sc);
    return stat.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen) {
    const HRESULT sc = Stream()->SetSize(MakeULargeInteger(dwNewLen));
    if (FAILED(sc))
        ThrowStorageError(sc);
}

void COleStreamFile::Flush() {
    // Flushing a file without a stream is quietly accepted, unlike reading or writing.
    if (!m_lpStream)
        return;
    const HRESULT sc = m_lpStream->Commit(STGC_DEFAULT);
    if (FAILED(sc))
        ThrowStorageError(sc);
}

void COleStreamFile::Close() {
    Abort();
}

void COleStreamFile::Abort() {
    IStream* stream = m_lpStream;
    // Cleared before the release, so a second Close, Abort or the destructor finds nothing to
    // release.
    m_lpStream = nullptr;
    if (stream)
        stream->Release();
}
