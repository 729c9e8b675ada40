#pragma once
// COleStreamFile: the class library's file over a stream of a compound file, so that the
// streams of a storage are read and written through archives:
//
//     COleStreamFile file;
//     CFileException error;
//     if (!file.OpenStream(storage, "Contents", CFile::modeRead | CFile::shareExclusive, &error))
//         ...error.m_cause, error.m_lOsError (the storage's result code)...
//     CArchive ar(&file, CArchive::load);
//
// The open flags are the class library's: the access and share bits and modeCreate become
// the storage's modes of the same value (share-compatible becomes share-exclusive, the only
// sharing a stream allows); modeNoInherit and the text and binary types have no meaning for
// a stream and are dropped. A failed storage call throws CFileException (or fills the one
// given) with the cause FileExceptionCauseOf gives and the result code as the OS error.

#include "platform/classlib/file.h"
#include "platform/ole/hresult.h"
#include "platform/ole/storage.h"

class CFileException;

class COleStreamFile : public CFile {
    DECLARE_DYNAMIC(COleStreamFile)
public:
    // Takes over the caller's reference to lpStream (may be null), as Attach does.
    explicit COleStreamFile(IStream* lpStream = nullptr);
    ~COleStreamFile() override; // releases a stream it still holds
    COleStreamFile(const COleStreamFile&) = delete;
    COleStreamFile& operator=(const COleStreamFile&) = delete;

    // Takes over the caller's reference: the file releases the stream at Close, Abort or
    // destruction, unless Detach hands it back first. A stream held before is released.
    void Attach(IStream* lpStream);
    // Hands the stream and its reference back to the caller; the file holds none after.
    IStream* Detach();
    // The stream held (no reference added); null when none.
    IStream* GetStream() const { return m_lpStream; }

    // Open or create the stream lpszStreamName of lpStorage. FALSE on failure, with the
    // cause, the result code and the name in *pError when given; the file then holds no
    // stream. A stream held before is released first. With modeCreate and modeNoTruncate
    // an existing stream is opened as it is.
    BOOL OpenStream(IStorage* lpStorage, const char* lpszStreamName,
                    UINT nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = nullptr);
    BOOL CreateStream(IStorage* lpStorage, const char* lpszStreamName,
                      UINT nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                      CFileException* pError = nullptr);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Positions past the end are allowed (a later write fills the gap with zeros).
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    // Commits the stream (a stream writes through to its storage, so this only reports a
    // stream that went away).
    void Flush() override;
    void Close() override; // releases the stream
    void Abort() override; // the same: releasing cannot fail

protected:
    [[noreturn]] void ThrowStorageError(HRESULT sc) const;
    IStream* Stream() const; // the stream, or an invalidFile exception when none

    IStream* m_lpStream;
};

namespace ole {
// The cause of the class library's file exception that stands for a storage result code:
// STG_E_FILENOTFOUND fileNotFound; STG_E_PATHNOTFOUND and STG_E_INVALIDNAME badPath;
// STG_E_ACCESSDENIED accessDenied; STG_E_SHAREVIOLATION and STG_E_LOCKVIOLATION
// sharingViolation; STG_E_MEDIUMFULL diskFull; STG_E_TOOMANYOPENFILES tooManyOpenFiles;
// any other failure generic; a success code none. The stream file and the report of a
// failed open or save both translate with it.
int FileExceptionCauseOf(HRESULT sc);
} // namespace ole
