#pragma once
// CArchive: typed, buffered reading or writing of a CFile in the class library's binary
// forms, little-endian:
//   BYTE, char 1 byte; WORD, short 2; int (LONG, BOOL), unsigned (DWORD, UINT), float 4;
//   double 8 bytes.
//   CString: a length prefix, then the bytes (UTF-8 as written here). The prefix is one
//   byte below 0xFF; else 0xFF and a WORD below 0xFFFE; else 0xFF, 0xFFFF and a DWORD.
//   Reading also takes 0xFF 0xFFFE followed by a second prefix that counts UTF-16 units,
//   then the UTF-16 text; and text that is not valid UTF-8 is read as Windows-1252.
//   Objects by pointer: a WORD tag. 0 is null; 0xFFFF starts a class met for the first time
//   (WORD schema, WORD name length, the name) followed by the object's own data; 0x8000|n
//   names the class of index n seen before and starts a new object of it; n below 0x7FFF
//   names the object of index n seen before; 0x7FFF is followed by a DWORD that does the
//   same for larger indexes (bit 31 for classes). Classes and objects are numbered together
//   from 1 in the order they first appear.
//
// Reading past the end throws CArchiveException::endOfFile; a damaged stream throws a
// CArchiveException or CFileException and never makes the archive allocate more than the
// data it actually read.

#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/object.h"
#include "platform/classlib/string.h"

#include <string>
#include <unordered_map>
#include <vector>

class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // nBufSize: the buffer's size (at least 128 bytes); lpBuf is not used (the archive
    // keeps its own buffer).
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Flushes (unless bNoFlushOnDelete or closed), ignoring errors.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (nMode_ & load) != 0; }
    BOOL IsStoring() const { return (nMode_ & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return cur_ == lim_; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, as the stream holds it; -1 when not loading an
    // object. Reading it resets it to -1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes. Read answers the count read, fewer than asked only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Storing: writes the buffer to the file. Loading: sets the file back to the archive's
    // logical position and drops what was read ahead, so the file may be read directly.
    void Flush();
    void Close(); // Flush, then detach from the file
    void Abort(); // detach without writing

    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    void WriteClass(const CRuntimeClass* pClassRef);
    // The class of the next tag, checked against the requested base class; for an object
    // tag, null with the tag in *pObTag (and badIndex when pObTag is null).
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    // Writes or reads a class tag; on loading the schema read becomes the object schema.
    void SerializeClass(const CRuntimeClass* pClassRef);

    CArchive& operator<<(BYTE by) { return Put(by, 1); }
    CArchive& operator<<(char ch) { return Put(static_cast<BYTE>(ch), 1); }
    CArchive& operator<<(WORD w) { return Put(w, 2); }
    CArchive& operator<<(short s) { return Put(static_cast<WORD>(s), 2); }
    CArchive& operator<<(int i) { return Put(static_cast<DWORD>(i), 4); }
    CArchive& operator<<(unsigned u) { return Put(u, 4); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(short& s);
    CArchive& operator>>(int& i);
    CArchive& operator>>(unsigned& u);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

    void WriteString(const CString& text);
    void ReadString(CString& text);

    CFile* m_pFile;
    CDocument* m_pDocument = nullptr;
    BOOL m_bForceFlat = TRUE;

private:
    friend struct CRuntimeClass;

    struct LoadEntry {
        CObject* object = nullptr;
        CRuntimeClass* cls = nullptr;
        UINT schema = 0;
    };

    CArchive& Put(std::uint64_t value, int bytes);
    std::uint64_t Get(int bytes);
    void ReadExact(void* lpBuf, UINT nCount);
    std::string ReadBytes(std::uint64_t count);
    std::uint64_t ReadStringLength(bool* unicode);
    void WriteTag(DWORD index, bool isClass);
    void CheckMapCount();
    [[noreturn]] void Throw(int cause) const;
    void FillBuffer();
    void WriteBuffer();

    UINT nMode_;
    std::vector<BYTE> buf_;
    std::size_t cur_ = 0;
    std::size_t lim_ = 0;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD mapCount_ = 1;
    std::unordered_map<const void*, DWORD> storeMap_;
    std::vector<LoadEntry> loadArray_;
};

CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
