/*
 * Moves values, strings and object graphs between memory and a CFile through one buffer. Numbers
 * pass through Put and Get in little-endian order, and strings carry a length prefix that widens
 * with their size. Classes and objects are numbered in the order they first appear, and a repeat
 * is stored as its number alone, so shared and circular pointers survive. storeMap_ holds these
 * numbers when storing and loadArray_ when loading; both sides must number in exactly the same
 * order, or later tags point to the wrong entry. Failures are thrown as exceptions.
 */
#include "platform/classlib/archive.h"

#include "platform/win/text_encoding.h"
#include "types/utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A tag is one WORD: null, a new class, an object number, or a class number with the top bit set.
// wBigObjectTag announces that the number follows in a DWORD, whose own top bit marks a class.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000u;
constexpr DWORD nMaxMapCount = 0x3FFFFFFEu;

constexpr int kMinBuffer = 128;
// Variable-length data is read in pieces of this size, so a damaged length allocates no
// more than the data that is really there.
constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

// The size is raised to at least kMinBuffer before the cast, so a zero or negative request cannot
// become a huge unsigned one.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), nMode_(nMode), buf_(static_cast<std::size_t>(std::max(nBufSize, kMinBuffer))) {
    loadArray_.emplace_back(); // index 0: the null tag
}

// A failed flush is swallowed, since an exception must not leave a destructor. A caller who needs
// to know of it calls Close first.
CArchive::~CArchive() {
    if (m_pFile && !(nMode_ & bNoFlushOnDelete)) {
        try {
            Flush();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CArchive::Throw(int cause) const {
    AfxThrowArchiveException(cause, m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

// Hands the schema out once: a second call gets -1 until another class or object is read.
UINT CArchive::GetObjectSchema() {
    const UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}

// Overwrites the buffer, so it is called only once everything in it has been consumed. At the end
// of the file lim_ is 0.
void CArchive::FillBuffer() {
    cur_ = 0;
    lim_ = m_pFile->Read(buf_.data(), static_cast<UINT>(buf_.size()));
}

void CArchive::WriteBuffer() {
    if (cur_ > 0)
        m_pFile->Write(buf_.data(), static_cast<UINT>(cur_));
    cur_ = 0;
}

// Returns fewer bytes than asked for only when the file runs out; ReadExact turns that into an
// exception.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!m_pFile)
        Throw(CArchiveException::generic);
    if (IsStoring())
        Throw(CArchiveException::writeOnly);
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (cur_ == lim_) {
            // Large reads go straight to the file once the buffer is drained.
            if (nMax - done >= buf_.size()) {
                done += m_pFile->Read(out + done, nMax - done);
                break;
            }
            FillBuffer();
            if (lim_ == 0)
                break;
        }
        const std::size_t n = std::min<std::size_t>(nMax - done, lim_ - cur_);
        std::memcpy(out + done, buf_.data() + cur_, n);
        cur_ += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    if (!m_pFile)
        Throw(CArchiveException::generic);
    if (IsLoading())
        Throw(CArchiveException::readOnly);
    const auto* in = static_cast<const BYTE*>(lpBuf);
    // What is buffered goes out first, which keeps the file in order. A block at least as large as
    // the buffer then bypasses it; a smaller one starts the emptied buffer.
    if (cur_ + nMax > buf_.size()) {
        WriteBuffer();
        if (nMax >= buf_.size()) {
            m_pFile->Write(in, nMax);
            return;
        }
    }
    std::memcpy(buf_.data() + cur_, in, nMax);
    cur_ += nMax;
}

void CArchive::Flush() {
    if (!m_pFile)
        return;
    if (IsStoring()) {
        WriteBuffer();
        return;
    }
    // The file stands past what the caller has consumed. With 4096 bytes buffered and 100 used, it
    // moves back 3996, so that direct use of the file continues at the right byte.
    if (lim_ > cur_)
        m_pFile->Seek(-static_cast<LONGLONG>(lim_ - cur_), CFile::current);
    cur_ = lim_ = 0;
}

// Detaches from the file without closing it; any later Read or Write throws.
void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

// Drops buffered data unwritten. With m_pFile null the destructor does not flush either.
void CArchive::Abort() {
    cur_ = lim_ = 0;
    m_pFile = nullptr;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

// The string grows only as pieces arrive, and a piece that comes up short throws.
std::string CArchive::ReadBytes(std::uint64_t count) {
    std::string out;
    while (count > 0) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, kReadChunk));
        const std::size_t old = out.size();
        out.resize(old + chunk);
        ReadExact(out.data() + old, static_cast<UINT>(chunk));
        count -= chunk;
    }
    return out;
}

// Lowest byte first, whatever the machine's own order: 300 in two bytes is 2C 01. At most 8 bytes
// fit.
CArchive& CArchive::Put(std::uint64_t value, int bytes) {
    BYTE data[8];
    for (int i = 0; i < bytes; ++i)
        data[i] = static_cast<BYTE>(value >> (8 * i));
    Write(data, static_cast<UINT>(bytes));
    return *this;
}

std::uint64_t CArchive::Get(int bytes) {
    BYTE data[8];
    // The quick path, for a value lying wholly in the buffer. Anything else, including a storing
    // or detached archive, goes through ReadExact, which refills or throws.
    if (cur_ + static_cast<std::size_t>(bytes) <= lim_ && IsLoading() && m_pFile) {
        std::memcpy(data, buf_.data() + cur_, static_cast<std::size_t>(bytes));
        cur_ += static_cast<std::size_t>(bytes);
    } else {
        ReadExact(data, static_cast<UINT>(bytes));
    }
    std::uint64_t value = 0;
    // Starts at the last byte, the highest one: 2C 01 gives 1, then 1 * 256 + 44 = 300.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

CArchive& CArchive::operator<<(float f) {
    // The bit pattern is stored, not a converted number, so the value comes back exactly.
    return Put(std::bit_cast<std::uint32_t>(f), 4);
}
CArchive& CArchive::operator<<(double d) {
    return Put(std::bit_cast<std::uint64_t>(d), 8);
}

CArchive& CArchive::operator>>(BYTE& by) {
    by = static_cast<BYTE>(Get(1));
    return *this;
}
CArchive& CArchive::operator>>(char& ch) {
    ch = static_cast<char>(Get(1));
    return *this;
}
CArchive& CArchive::operator>>(WORD& w) {
    w = static_cast<WORD>(Get(2));
    return *this;
}
CArchive& CArchive::operator>>(short& s) {
    // Narrowed to 16 bits before it turns signed, so FF FF reads as -1 and not 65535.
    s = static_cast<short>(static_cast<WORD>(Get(2)));
    return *this;
}
CArchive& CArchive::operator>>(int& i) {
    i = static_cast<int>(static_cast<DWORD>(Get(4)));
    return *this;
}
CArchive& CArchive::operator>>(unsigned& u) {
    u = static_cast<unsigned>(Get(4));
    return *this;
}
CArchive& CArchive::operator>>(float& f) {
    f = std::bit_cast<float>(static_cast<std::uint32_t>(Get(4)));
    return *this;
}
CArchive& CArchive::operator>>(double& d) {
    d = std::bit_cast<double>(Get(8));
    return *this;
}

void CArchive::WriteString(const CString& text) {
    const std::size_t n = static_cast<std::size_t>(text.GetLength());
    // The count is in bytes. Up to 254 it takes one byte; 300 is written as FF 2C 01. The WORD
    // form stops at 0xFFFD, because ReadStringLength takes 0xFFFE as the UTF-16 marker, so a
    // length of 65534 already uses the DWORD form.
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else if (n < 0xFFFFFFFFu) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    } else {
        Throw(CArchiveException::generic);
    }
    Write(text.GetString(), static_cast<UINT>(n));
}

std::uint64_t CArchive::ReadStringLength(bool* unicode) {
    BYTE b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w = 0;
    *this >> w;
    if (w == 0xFFFE) {
        // The marker of UTF-16 text: a second prefix counts its units.
        if (*unicode)
            Throw(CArchiveException::generic);
        *unicode = true;
        // Recurses at most once: a second marker finds the flag set and throws. The caller must
        // pass the flag in as false.
        return ReadStringLength(unicode);
    }
    if (w < 0xFFFF)
        return w;
    DWORD d = 0;
    *this >> d;
    if (d == 0xFFFFFFFFu)
        Throw(CArchiveException::generic);
    return d;
}

void CArchive::ReadString(CString& text) {
    bool unicode = false;
    const std::uint64_t length = ReadStringLength(&unicode);
    if (!unicode) {
        text = CString(win::DecodeStoredText(ReadBytes(length)));
        return;
    }
    // Two bytes for each unit, computed in 64 bits so that a large count cannot wrap. The bytes
    // are read before units is allocated, so a false length fails before that allocation.
    const std::string bytes = ReadBytes(length * 2);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) |
                                         (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    text = CString(Utf16ToUtf8(units));
}

// Called before a number is given out, so that numbers stay clear of the bits and values that tags
// reserve.
void CArchive::CheckMapCount() {
    if (mapCount_ >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
}

void CArchive::WriteTag(DWORD index, bool isClass) {
    // Class 5 becomes 0x8005. Class 40000 becomes 0x7FFF followed by 0x80009C40. Index 0x7FFF
    // itself needs the long form, since the short one would read as wBigObjectTag, or as
    // wNewClassTag for a class.
    if (index < wBigObjectTag) {
        *this << static_cast<WORD>(index | (isClass ? wClassTag : 0));
    } else {
        *this << wBigObjectTag << static_cast<DWORD>(index | (isClass ? dwBigClassTag : 0));
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    if (IsLoading())
        Throw(CArchiveException::readOnly);
    const CRuntimeClass* cls = pClassRef ? pClassRef->Resolve() : nullptr;
    // Refuses a class that cannot be resolved to a real one or whose schema 0xFFFF marks it as not
    // serializable; ReadClass rejects that schema as well.
    if (!cls || cls->m_bNamedReference || cls->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    auto it = storeMap_.find(cls);
    if (it != storeMap_.end()) {
        WriteTag(it->second, true);
        return;
    }
    CheckMapCount();
    *this << wNewClassTag;
    cls->Store(*this);
    // Numbered after its description is written, and before any object of the class gets a number.
    storeMap_[cls] = mapCount_++;
}

void CArchive::WriteObject(const CObject* pOb) {
    if (IsLoading())
        Throw(CArchiveException::readOnly);
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    // Objects are recognised by address, so each must stay alive while the archive is storing;
    // another one later placed at the same address would be written as a repeat of the first.
    auto it = storeMap_.find(pOb);
    if (it != storeMap_.end()) {
        WriteTag(it->second, false);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckMapCount();
    // Numbered before Serialize, so that an object which reaches itself through its members writes
    // a short tag there instead of recursing without end.
    storeMap_[pOb] = mapCount_++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class that follows or, when the tag names an object or null, returns null with the
// tag in pObTag. A caller that passes no pObTag accepts only a class.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    if (IsStoring())
        Throw(CArchiveException::writeOnly);
    WORD wTag = 0;
    *this >> wTag;
    CRuntimeClass* cls = nullptr;
    UINT schema = 0;
    if (wTag == wNewClassTag) {
        CheckMapCount();
        cls = CRuntimeClass::Load(*this, &schema);
        if (!cls || cls->m_wSchema == 0xFFFF)
            Throw(CArchiveException::badClass);
        const UINT own = cls->m_wSchema;
        // A versionable class takes any stored schema and tells them apart through
        // GetObjectSchema; any other class must match exactly.
        if (!(own & VERSIONABLE_SCHEMA) && schema != (own & 0xFFFF))
            Throw(CArchiveException::badSchema);
        loadArray_.push_back({nullptr, cls, schema});
        ++mapCount_;
    } else {
        DWORD obTag;
        if (wTag == wBigObjectTag) {
            *this >> obTag;
        } else {
            // Widens the short tag to the long layout, moving the class bit from bit 15 to bit 31:
            // 0x8005 becomes 0x80000005. One test then serves both forms.
            obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
        }
        if (!(obTag & dwBigClassTag)) {
            if (!pObTag)
                Throw(CArchiveException::badIndex);
            *pObTag = obTag;
            return nullptr;
        }
        const DWORD index = obTag & ~dwBigClassTag;
        // The entry must exist and be a class; entries of objects have a null cls and are refused.
        if (index == 0 || index >= loadArray_.size() || !loadArray_[index].cls)
            Throw(CArchiveException::badIndex);
        cls = loadArray_[index].cls;
        schema = loadArray_[index].schema;
    }
    if (pClassRefRequested && !cls->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema)
        *pSchema = schema;
    if (pObTag)
        *pObTag = 0;
    return cls;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring()) {
        WriteClass(pClassRef);
        return;
    }
    UINT schema = 0;
    ReadClass(pClassRef, &schema);
    // Kept for the next GetObjectSchema call, as no object is being loaded that would set it.
    m_nObjectSchema = schema;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT schema = 0;
    DWORD obTag = 0;
    CRuntimeClass* cls = ReadClass(pClassRefRequested, &schema, &obTag);
    if (!cls) {
        if (obTag == wNullTag)
            return nullptr;
        // Refuses a number not given out yet, one that belongs to a class, and one whose object
        // failed to load.
        if (obTag >= loadArray_.size() || !loadArray_[obTag].object)
            Throw(CArchiveException::badIndex);
        // A repeat returns the same pointer as before, not a copy. Inside a cycle the object may
        // still be in the middle of its own Serialize, so its members may not be filled yet.
        CObject* pOb = loadArray_[obTag].object;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return pOb;
    }
    if (!cls->m_pfnCreateObject)
        Throw(CArchiveException::badClass);
    CObject* pOb = cls->CreateObject();
    if (!pOb)
        AfxThrowMemoryException();
    CheckMapCount();
    const std::size_t index = loadArray_.size();
    // Entered before Serialize, matching the order in WriteObject, so that references back to this
    // object resolve while it loads.
    loadArray_.push_back({pOb, nullptr, schema});
    ++mapCount_;
    // Serialize may load further objects, each with a schema of its own; the enclosing object's
    // value is put back afterwards, on failure too.
    const UINT saved = m_nObjectSchema;
    m_nObjectSchema = schema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The object was never handed out: it goes with the failed load.
        m_nObjectSchema = saved;
        // Cleared so that a later tag cannot reach the deleted object; ReadObject then answers
        // badIndex.
        loadArray_[index].object = nullptr;
        delete pOb;
        throw;
    }
    m_nObjectSchema = saved;
    return pOb;
}

CArchive& operator<<(CArchive& ar, const CString& text) {
    ar.WriteString(text);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& text) {
    ar.ReadString(text);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    // No class is requested, so any object in the stream is accepted; the caller has to check its
    // type before casting.
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}
