#pragma once
// The class library's exceptions. They are thrown as pointers to heap objects and caught as
// CException*, and the handler frees them with Delete():
//
//     try {
//         file.Write(data, size);
//     } catch (CException* e) {
//         e->ReportError();
//         e->Delete();
//     }

#include "platform/classlib/object.h"
#include "platform/classlib/string.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    // The default constructor makes an auto-deleting exception (one on the heap).
    CException();
    explicit CException(BOOL bAutoDelete);

    // Frees the exception when it is auto-deleting; does nothing for a static one.
    void Delete();

    // Writes the message into the buffer (at most nMaxError - 1 bytes, cut on a character
    // boundary) and answers TRUE; FALSE with an empty buffer when there is none. The help
    // context, when asked for, is 0.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr);
    // Shows the message (or string nMessageID, or the "no message" text) with AfxMessageBox
    // and answers its result.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

    BOOL m_bAutoDelete;

protected:
    // The message of the exception; false when it has none.
    virtual bool Message(CString& text) const;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    explicit CMemoryException(BOOL bAutoDelete) : CException(bAutoDelete) {}

protected:
    bool Message(CString& text) const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;

protected:
    bool Message(CString& text) const override;
};

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() = default;

protected:
    bool Message(CString& text) const override;
};

// Thrown where the user stopped an operation after having been told why: no message.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, const char* lpszArchiveName = nullptr);

    // The cause of an operating-system error number: Windows system error codes for
    // OsErrorToException (what GetLastError and storage results carry), errno values for
    // ErrnoToException (what the files of this platform report).
    static int OsErrorToException(LONG lOsError);
    static int ErrnoToException(int nErrno);
    [[noreturn]] static void ThrowOsError(LONG lOsError, const char* lpszFileName = nullptr);
    [[noreturn]] static void ThrowErrno(int nErrno, const char* lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError; // the errno of a platform file operation; -1 when there is none
    CString m_strFileName;

protected:
    bool Message(CString& text) const override;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, const char* lpszArchiveName = nullptr);

    int m_cause;
    CString m_strFileName;

protected:
    bool Message(CString& text) const override;
};

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(LONG sc = 0) : m_sc(sc) {}

    // The result code an exception stands for: m_sc of an OLE exception, E_OUTOFMEMORY for
    // a memory exception, E_UNEXPECTED otherwise.
    static LONG Process(const CException* pAnyException);

    LONG m_sc; // the HRESULT

protected:
    bool Message(CString& text) const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, const char* lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowOleException(LONG sc);
