// The class id of a storage, and the "\1CompObj" and "\1Ole" streams as the public
// description of the OLE data structures lays them out.

#include "platform/ole/compobj.h"

#include "platform/ole/cfb_format.h"
#include "platform/ole/cfb_names.h"
#include "platform/ole/elem.h"
#include "types/utf8.h"

#include "platform/win/winapi.h"

#include <cstring>
#include <vector>

namespace {

using ole::detail::Get32;
using ole::detail::Put32;

// The octal escape ends after three digits. A hexadecimal one would take the "C" that follows as
// another digit.
constexpr char kCompObjName[] = "\001CompObj";
constexpr char kOleName[] = "\001Ole";
constexpr std::uint32_t kCompObjReserved1 = 0xFFFE0001;
constexpr std::uint32_t kCompObjVersion = 0x00000A03;
// Announces the Unicode part. When the reader does not find it, the ANSI values stand.
constexpr std::uint32_t kUnicodeMarker = 0x71B239F4;
// Either value in the place of a name's length means that a format number follows. The reader
// accepts both, the writer uses the first.
constexpr std::uint32_t kStandardFormat = 0xFFFFFFFF;
constexpr std::uint32_t kStandardFormatAlt = 0xFFFFFFFE;
// Counts the terminating zero, so a name may have up to 399 bytes in the code page.
constexpr std::uint32_t kMaxAnsiFormatName = 0x190;
// Formats from here up are registered by name and their numbers are not fixed, so the stream
// stores the name instead.
constexpr CLIPFORMAT kFirstRegisteredFormat = 0xC000;
constexpr std::uint32_t kOleVersion = 0x02000001;
// The flag word of "\1Ole" keeps bit 0 for links; the convert bit is ours.
constexpr std::uint32_t kOleConvertFlag = 0x00000004;
constexpr std::size_t kOleStreamSize = 20;
// A larger stream is reported as corrupt before any memory is reserved for it.
constexpr std::size_t kMaxCompObjSize = 64 * 1024;

// Windows-1252 for the bytes 0x80-0x9F; the others are Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Converts for the ANSI part, where loss is acceptable because the Unicode part carries the full
// text. Input that is not valid UTF-8 gives one "?" a byte.
std::string ToCp1252(const std::string& utf8) {
    std::u16string utf16;
    if (!ole::detail::Utf8ToUtf16(utf8, &utf16))
        return std::string(utf8.size(), '?');
    std::string out;
    for (char16_t u : utf16) {
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        // The position in the table gives the byte: U+20AC is at index 0 and becomes 0x80.
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == u)
                mapped = static_cast<char>(0x80 + i);
        }
        // A character outside the code page (or half of a surrogate pair) becomes "?".
        if (u >= 0xDC00 && u <= 0xDFFF)
            continue;
        out.push_back(mapped);
    }
    return out;
}

// Each byte has a character, so this cannot fail, but the text may grow: 0x80 becomes U+20AC,
// three bytes in UTF-8.
std::string FromCp1252(const std::string& bytes) {
    std::u16string utf16;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        utf16.push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b));
    }
    return Utf16ToUtf8(utf16);
}

void Append32(std::vector<std::uint8_t>* out, std::uint32_t v) {
    std::uint8_t b[4];
    Put32(b, v);
    out->insert(out->end(), b, b + 4);
}

// The length counts the terminating zero: "abc" is written as 4, its three bytes and a zero. Empty
// text is a length of 0 with no terminator, which ParseFormat reads as no format.
void AppendAnsi(std::vector<std::uint8_t>* out, const std::string& text) {
    if (text.empty()) {
        Append32(out, 0);
        return;
    }
    Append32(out, static_cast<std::uint32_t>(text.size() + 1));
    out->insert(out->end(), text.begin(), text.end());
    out->push_back(0);
}

void AppendUnicode(std::vector<std::uint8_t>* out, const std::u16string& text) {
    if (text.empty()) {
        Append32(out, 0);
        return;
    }
    // The length is in UTF-16 units, terminator included: "abc" gives 4 and then 8 bytes, low byte
    // first.
    Append32(out, static_cast<std::uint32_t>(text.size() + 1));
    for (char16_t u : text) {
        out->push_back(static_cast<std::uint8_t>(u));
        out->push_back(static_cast<std::uint8_t>(u >> 8));
    }
    out->push_back(0);
    out->push_back(0);
}

// A reader over the bytes of a stream that never reads past them.
class Cursor {
public:
    explicit Cursor(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool U32(std::uint32_t* v) {
        // The position never passes the end, so the subtraction cannot wrap. Comparing what is
        // left, rather than adding to the position, keeps a huge length from the stream from
        // overflowing. A failed read leaves the position where it was.
        if (bytes_.size() - pos_ < 4)
            return false;
        *v = Get32(bytes_.data() + pos_);
        pos_ += 4;
        return true;
    }
    bool Skip(std::size_t n) {
        if (bytes_.size() - pos_ < n)
            return false;
        pos_ += n;
        return true;
    }
    bool Ansi(std::uint32_t length, std::string* text) {
        if (bytes_.size() - pos_ < length)
            return false;
        text->assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        // Text ends at its first zero, but the position has already moved by the full stored
        // length, so the next field is found even when there is padding.
        const auto nul = text->find('\0');
        if (nul != std::string::npos)
            text->resize(nul);
        return true;
    }
    bool Unicode(std::uint32_t length, std::u16string* text) {
        // Halving what is left avoids doubling an unchecked length. With 7 bytes left a length of
        // 4 fails, as only 3 units fit.
        if ((bytes_.size() - pos_) / 2 < length)
            return false;
        text->clear();
        for (std::uint32_t i = 0; i < length; ++i)
            text->push_back(static_cast<char16_t>(bytes_[pos_ + 2 * i] | (bytes_[pos_ + 2 * i + 1] << 8)));
        pos_ += 2 * static_cast<std::size_t>(length);
        const auto nul = text->find(u'\0');
        if (nul != std::u16string::npos)
            text->resize(nul);
        return true;
    }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    // Borrowed: the bytes must outlive the cursor and keep their size.
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

// Reads from the stream's current position, so it expects one just opened. The limit must fit a
// ULONG, the type of the read count.
HRESULT ReadWhole(IStream* stream, std::size_t limit, std::vector<std::uint8_t>* out) {
    STATSTG stat;
    // STATFLAG_NONAME spares the allocation of a name that would have to be freed.
    HRESULT hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        return hr;
    if (stat.cbSize.QuadPart > limit)
        return STG_E_DOCFILECORRUPT;
    out->resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    ULONG got = 0;
    hr = stream->Read(out->data(), static_cast<ULONG>(out->size()), &got);
    if (FAILED(hr))
        return hr;
    // A short read is no error here; the parser sees the bytes that came and decides whether they
    // suffice.
    out->resize(got);
    return S_OK;
}

// What the stream says. A standard format has its number in format and an empty formatName; a
// registered one has a name, and its number is looked up later. Without hasFormat neither counts.
struct CompObj {
    std::string userType;
    bool hasFormat = false;
    CLIPFORMAT format = 0;
    std::string formatName;
};

// A standard clipboard format: its number follows the marker, and it has no name.
bool ParseStandardFormat(Cursor& c, CompObj* out) {
    std::uint32_t value = 0;
    if (!c.U32(&value))
        return false;
    out->hasFormat = true;
    out->format = static_cast<CLIPFORMAT>(value);
    // When the Unicode part names a standard format after the ANSI part gave a registered one, a
    // name left here would make ReadFmtUserTypeStg register it and ignore the number.
    out->formatName.clear();
    return true;
}

// The clipboard format of the ANSI part or of the Unicode part: none, a standard format, or
// a registered format's name. The Unicode part's "none" takes back what the ANSI part said.
bool ParseFormat(Cursor& c, CompObj* out, bool unicode) {
    std::uint32_t marker = 0;
    if (!c.U32(&marker))
        return false;
    if (marker == 0) {
        if (unicode) {
            out->hasFormat = false;
            out->formatName.clear();
        }
        return true;
    }
    // Tested before the marker is used as a length, since both values would otherwise be read as
    // enormous names.
    if (marker == kStandardFormat || marker == kStandardFormatAlt)
        return ParseStandardFormat(c, out);
    std::string name;
    if (unicode) {
        std::u16string wide;
        if (!c.Unicode(marker, &wide))
            return false;
        name = Utf16ToUtf8(wide);
    } else {
        // The ANSI name has its own limit; the Unicode one is bounded by the bytes left in the
        // stream.
        if (marker > kMaxAnsiFormatName || !c.Ansi(marker, &name))
            return false;
        name = FromCp1252(name);
    }
    out->hasFormat = true;
    out->formatName = std::move(name);
    return true;
}

// Reads the ANSI part, then the Unicode part where present, which then wins.
bool ParseCompObj(const std::vector<std::uint8_t>& bytes, CompObj* out) {
    Cursor c(bytes);
    std::uint32_t length = 0;
    std::string ansi;
    // The 28 bytes are three words and the 16-byte class id, as WriteFmtUserTypeStg lays them out.
    // The class id is not taken from here. Up to the end of the ANSI format a shortfall fails the
    // parse; after that it ends the parse with success and the ANSI values.
    if (!c.Skip(28) || !c.U32(&length) || !c.Ansi(length, &ansi))
        return false;
    out->userType = FromCp1252(ansi);
    if (!ParseFormat(c, out, false))
        return false;
    std::uint32_t marker = 0;
    // The ProgID that may follow; older writers end the stream before it.
    if (c.AtEnd() || !c.U32(&length))
        return true;
    if (length > 0 && !c.Skip(length))
        return true;
    if (!c.U32(&marker) || marker != kUnicodeMarker)
        return true;
    std::u16string wide;
    // Parsed into a copy, so a Unicode part that breaks off halfway cannot leave a mixture of old
    // and new values.
    CompObj unicode = *out;
    if (!c.U32(&length) || !c.Unicode(length, &wide))
        return true;
    unicode.userType = Utf16ToUtf8(wide);
    if (!ParseFormat(c, &unicode, true))
        return true;
    *out = unicode;
    return true;
}

} // namespace

// On a failed Stat the class id is set to CLSID_NULL, so the caller does not read an unset value.
HRESULT ReadClassStg(IStorage* pStg, CLSID* pclsid) {
    if (pStg == nullptr || pclsid == nullptr)
        return E_INVALIDARG;
    STATSTG stat;
    const HRESULT hr = pStg->Stat(&stat, STATFLAG_NONAME);
    *pclsid = SUCCEEDED(hr) ? stat.clsid : CLSID_NULL;
    return hr;
}

HRESULT WriteClassStg(IStorage* pStg, REFCLSID rclsid) {
    if (pStg == nullptr)
        return E_INVALIDARG;
    return pStg->SetClass(rclsid);
}

HRESULT WriteFmtUserTypeStg(IStorage* pStg, CLIPFORMAT cf, LPCOLESTR lpszUserType) {
    if (pStg == nullptr)
        return E_INVALIDARG;
    std::string formatName;
    // Fails when the number belongs to no registered format, since there would be no name to
    // store.
    if (cf >= kFirstRegisteredFormat) {
        char name[kMaxAnsiFormatName];
        if (GetClipboardFormatName(cf, name, sizeof name) <= 0)
            return DV_E_CLIPFORMAT;
        formatName = name;
    }
    CLSID clsid;
    // The class id in the stream is a copy of the storage's, so WriteClassStg has to come first if
    // both are to agree.
    HRESULT hr = ReadClassStg(pStg, &clsid);
    if (FAILED(hr))
        return hr;
    const std::string userType = lpszUserType != nullptr ? lpszUserType : "";
    std::u16string userTypeWide;
    std::u16string formatWide;
    // Malformed UTF-8 is refused here, so ToCp1252 below gets text that it can convert.
    if (!ole::detail::Utf8ToUtf16(userType, &userTypeWide) ||
        !ole::detail::Utf8ToUtf16(formatName, &formatWide))
        return E_INVALIDARG;

    // The whole content is assembled before the stream is created. STGM_CREATE replaces an
    // existing stream, so an error found up to that point leaves the old one untouched.
    std::vector<std::uint8_t> bytes;
    Append32(&bytes, kCompObjReserved1);
    Append32(&bytes, kCompObjVersion);
    Append32(&bytes, 0xFFFFFFFF);
    std::uint8_t id[16];
    ole::detail::WriteGuid(id, clsid);
    bytes.insert(bytes.end(), id, id + 16);
    AppendAnsi(&bytes, ToCp1252(userType));
    const std::string formatAnsi = ToCp1252(formatName);
    // No format is a single 0; a standard one such as CF_TEXT is the marker and then 1; a
    // registered one is its name with the length in front. The Unicode part repeats the same
    // choice below.
    if (cf == 0) {
        Append32(&bytes, 0);
    } else if (cf < kFirstRegisteredFormat) {
        Append32(&bytes, kStandardFormat);
        Append32(&bytes, cf);
    } else if (formatAnsi.size() + 1 > kMaxAnsiFormatName) {
        return DV_E_CLIPFORMAT;
    } else {
        AppendAnsi(&bytes, formatAnsi);
    }
    Append32(&bytes, 0); // no ProgID
    Append32(&bytes, kUnicodeMarker);
    AppendUnicode(&bytes, userTypeWide);
    if (cf == 0) {
        Append32(&bytes, 0);
    } else if (cf < kFirstRegisteredFormat) {
        Append32(&bytes, kStandardFormat);
        Append32(&bytes, cf);
    } else {
        AppendUnicode(&bytes, formatWide);
    }
    Append32(&bytes, 0); // reserved, empty

    IStream* stream = nullptr;
    hr = pStg->CreateStream(kCompObjName, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
    if (FAILED(hr))
        return hr;
    hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    stream->Release();
    return hr;
}

// Both results are optional and are cleared first, so an early failure leaves 0 and null. The text
// is allocated with CoTaskMemAlloc and belongs to the caller, who frees it with CoTaskMemFree.
HRESULT ReadFmtUserTypeStg(IStorage* pStg, CLIPFORMAT* pcf, LPOLESTR* lplpszUserType) {
    if (pcf != nullptr)
        *pcf = 0;
    if (lplpszUserType != nullptr)
        *lplpszUserType = nullptr;
    if (pStg == nullptr)
        return E_INVALIDARG;
    IStream* stream = nullptr;
    HRESULT hr = pStg->OpenStream(kCompObjName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (FAILED(hr))
        return hr;
    std::vector<std::uint8_t> bytes;
    hr = ReadWhole(stream, kMaxCompObjSize, &bytes);
    stream->Release();
    if (FAILED(hr))
        return hr;
    CompObj compObj;
    if (!ParseCompObj(bytes, &compObj))
        return STG_E_DOCFILECORRUPT;
    CLIPFORMAT cf = compObj.format;
    // The name is registered only when the caller wants the number, because registering has an
    // effect beyond this process. A name already registered gives back its existing number.
    if (compObj.hasFormat && !compObj.formatName.empty() && pcf != nullptr) {
        cf = static_cast<CLIPFORMAT>(RegisterClipboardFormat(compObj.formatName.c_str()));
        if (cf == 0)
            return DV_E_CLIPFORMAT;
    }
    if (pcf != nullptr)
        *pcf = compObj.hasFormat ? cf : 0;
    // An empty user type leaves the pointer null and still succeeds, so callers must check the
    // pointer as well as the result.
    if (lplpszUserType != nullptr && !compObj.userType.empty()) {
        *lplpszUserType = static_cast<LPOLESTR>(CoTaskMemAlloc(compObj.userType.size() + 1));
        if (*lplpszUserType == nullptr)
            return E_OUTOFMEMORY;
        std::memcpy(*lplpszUserType, compObj.userType.c_str(), compObj.userType.size() + 1);
    }
    return S_OK;
}

// The answer is in the success code: S_OK when the convert bit is set, S_FALSE when it is clear or
// the stream is absent. SUCCEEDED alone cannot tell these apart.
HRESULT GetConvertStg(IStorage* pStg) {
    if (pStg == nullptr)
        return E_INVALIDARG;
    IStream* stream = nullptr;
    HRESULT hr = pStg->OpenStream(kOleName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (hr == STG_E_FILENOTFOUND)
        return S_FALSE;
    if (FAILED(hr))
        return hr;
    std::uint8_t head[8];
    ULONG got = 0;
    hr = stream->Read(head, sizeof head, &got);
    stream->Release();
    if (FAILED(hr))
        return hr;
    // The first 8 bytes, version and flags, are all that is needed; a shorter stream or another
    // version counts as an old format.
    if (got < sizeof head || Get32(head) != kOleVersion)
        return STG_E_OLDFORMAT;
    return (Get32(head + 4) & kOleConvertFlag) != 0 ? S_OK : S_FALSE;
}

HRESULT SetConvertStg(IStorage* pStg, BOOL fConvert) {
    if (pStg == nullptr)
        return E_INVALIDARG;
    IStream* stream = nullptr;
    HRESULT hr = pStg->OpenStream(kOleName, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (hr == STG_E_FILENOTFOUND) {
        // A missing stream already reads as "do not convert" in GetConvertStg, so there is nothing
        // to clear.
        if (!fConvert)
            return S_OK;
        // An embedded object's "\1Ole": version, flags, link update option, reserved and
        // an empty moniker.
        std::uint8_t bytes[kOleStreamSize] = {};
        // The fields after the flags stay 0 from the initializer; a length of 0 is the empty
        // moniker.
        Put32(bytes, kOleVersion);
        Put32(bytes + 4, kOleConvertFlag);
        hr = pStg->CreateStream(kOleName, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
        if (FAILED(hr))
            return hr;
        hr = stream->Write(bytes, sizeof bytes, nullptr);
        stream->Release();
        return hr;
    }
    if (FAILED(hr))
        return hr;
    std::uint8_t head[8];
    ULONG got = 0;
    hr = stream->Read(head, sizeof head, &got);
    if (SUCCEEDED(hr) && (got < sizeof head || Get32(head) != kOleVersion))
        hr = STG_E_OLDFORMAT;
    if (SUCCEEDED(hr)) {
        std::uint32_t flags = Get32(head + 4);
        // Touches the convert bit alone: flags of 1 become 5 when it is set, and 5 goes back to 1
        // when it is cleared.
        flags = fConvert ? (flags | kOleConvertFlag) : (flags & ~kOleConvertFlag);
        Put32(head + 4, flags);
        // The read left the position at 8, so it goes back to the flags at offset 4. Writing just
        // those 4 bytes keeps the rest of the stream, such as a moniker, as it was.
        hr = stream->Seek(MakeLargeInteger(4), STREAM_SEEK_SET, nullptr);
        if (SUCCEEDED(hr))
            hr = stream->Write(head + 4, 4, nullptr);
    }
    // Failures after the open fall through to here, so the stream is released once on each path.
    stream->Release();
    return hr;
}
