#pragma once
// CFile, the class library's file over a POSIX file descriptor, and CMemFile, a growable
// file in memory. Errors throw CFileException (thrown as a pointer). Other kinds of files
// (a stream of a compound file) derive from CFile and override its virtual operations.
//
// The share flags are accepted and have no effect: POSIX has no share modes, and the
// notebook's own lock is the storage layer's. typeText and typeBinary are the same.

#include "platform/classlib/object.h"
#include "platform/classlib/string.h"

#include <cstdint>
#include <vector>

class CFileException;

using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile();
    // Takes an open descriptor; it is not closed by the destructor.
    explicit CFile(int hFile);
    // Opens the file or throws CFileException.
    CFile(const char* lpszFileName, UINT nOpenFlags);
    ~CFile() override; // closes an open file it opened, ignoring errors
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in *pError when given.
    virtual BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Reads up to nCount bytes and answers how many it read (fewer only at the end).
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    // Answers the new position; a position before the start throws badSeek.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual void Flush();
    virtual void Close(); // throws when the system reports an error at close
    virtual void Abort(); // closes and ignores errors

    virtual CString GetFileName() const; // the name without its folder
    virtual CString GetFilePath() const;
    virtual void SetFilePath(const char* lpszNewName);

    int m_hFile;

protected:
    [[noreturn]] void ThrowErrno(int error) const;

    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    // nGrowBytes: the step the memory grows by.
    explicit CMemFile(UINT nGrowBytes = 1024);
    // A file holding a copy of the bytes.
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 1024);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // The file's bytes (valid until the next write or resize).
    const BYTE* GetData() const { return data_.data(); }
    std::vector<BYTE> GetBytes() const { return data_; }

private:
    void Reserve(std::size_t size);

    std::vector<BYTE> data_;
    std::size_t position_ = 0;
    UINT growBytes_;
};
