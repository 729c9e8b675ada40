/*
 * Turns a page and the objects below it into a byte string with a header and checksum, and back,
 * and moves that string through a stream of an OLE storage. Encoding numbers the objects first,
 * then writes links between them as numbers. Decoding works in two stages: the bytes are parsed
 * and checked into plain records, and the store is touched only once all of them have passed. The
 * writing and reading sides must agree field by field, because the payload carries no field names
 * or types of its own.
 */
#include "engines/pagewin/io/page_stream.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/attribute_schema.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pagewin {
namespace {

constexpr char kMagic[4] = {'C', 'V', 'P', 'G'};
// The fields add up to 4 + 2 + 2 + 4 + 8 bytes. The payload starts at this offset, and the
// checksum covers the bytes from here on.
constexpr std::size_t kHeaderSize = 20;
// An object without attributes: kind, parent and attribute count. It bounds the object count
// before memory is taken, so 70 bytes left admit at most 10 objects.
constexpr std::size_t kSmallestObject = 1 + 4 + 2;
// A code and the shortest value, which is a u32 or the length of an empty text.
constexpr std::size_t kSmallestAttribute = 2 + 4;
// The largest stream read: far above any page, well below what would exhaust memory.
constexpr std::uint64_t kLargestStream = 256u << 20;

// Shifts the digest in from byte 7 down to byte 0, so byte 0 ends up lowest: a digest starting 01
// 02 followed by six zero bytes gives 0x0201.
std::uint64_t Checksum(const char* data, std::size_t size) {
    const QByteArray digest = QCryptographicHash::hash(QByteArrayView(data, static_cast<qsizetype>(size)),
                                                       QCryptographicHash::Sha256);
    std::uint64_t sum = 0;
    for (int i = 7; i >= 0; --i)
        sum = sum << 8 | static_cast<unsigned char>(digest[i]);
    return sum;
}

class Writer {
public:
    // Callers spell out T, because it sets the width in the stream: a plain 0 would be deduced as
    // int and take four bytes where the header wants two.
    template <typename T>
    void Put(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T)); // the build is little-endian
        out_.append(bytes, sizeof(T));
    }
    // The length counts bytes, not characters, and no terminating zero is written.
    void PutText(const std::string& text) {
        Put<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
        out_.append(text);
    }
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

class Reader {
public:
    // Keeps a reference, so the string must outlive the reader. The start must not lie past the
    // end, or Left() would wrap round.
    Reader(const std::string& bytes, std::size_t at) : bytes_(bytes), at_(at) {}
    // Consumes nothing when too few bytes are left. The copy goes through memcpy because a field
    // can start at an odd offset.
    template <typename T>
    std::optional<T> Get() {
        if (Left() < sizeof(T))
            return std::nullopt;
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    std::optional<std::string> GetText() {
        const auto length = Get<std::uint32_t>();
        // The length is compared with what is left before the text is copied, so an absurd length
        // costs no memory.
        if (!length || *length > Left())
            return std::nullopt;
        std::string text = bytes_.substr(at_, *length);
        at_ += *length;
        return text;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    const std::string& bytes_;
    std::size_t at_;
};

// The value must hold the alternative that the row's type calls for, since std::get throws
// otherwise. The numbers map each handle of the page to its place in the writing order.
void PutValue(Writer& out, const AttributeSpec& row, const AttributeValue& value,
              const std::unordered_map<Handle, std::uint32_t>& numbers) {
    switch (row.type) {
    case ValueType::Text:
        out.PutText(std::get<std::string>(value));
        return;
    case ValueType::Real:
        out.Put<double>(std::get<double>(value));
        return;
    case ValueType::Rect: {
        const Rectangle& frame = std::get<Rectangle>(value);
        for (const std::int32_t side : {frame.left, frame.top, frame.right, frame.bottom})
            out.Put<std::int32_t>(side);
        return;
    }
    default: {
        std::uint32_t bits = std::get<std::uint32_t>(value);
        if (NamesObject(row.code)) {
            // A handle outside the written page has no number and becomes 0, which reads back as
            // none. The object numbered 4 is written as 5.
            const auto it = numbers.find(bits);
            bits = it == numbers.end() ? 0 : it->second + 1;
        }
        out.Put<std::uint32_t>(bits);
        return;
    }
    }
}

// Mirrors PutValue case by case. An object's name comes back as its number in the stream, and
// Apply turns it into a handle later.
std::optional<AttributeValue> GetValue(Reader& in, const AttributeSpec& row) {
    switch (row.type) {
    case ValueType::Text:
        if (auto text = in.GetText())
            return AttributeValue(std::move(*text));
        return std::nullopt;
    case ValueType::Real:
        if (const auto number = in.Get<double>())
            return AttributeValue(*number);
        return std::nullopt;
    case ValueType::Rect: {
        const auto left = in.Get<std::int32_t>();
        const auto top = in.Get<std::int32_t>();
        const auto right = in.Get<std::int32_t>();
        const auto bottom = in.Get<std::int32_t>();
        // Testing the last side is enough: the four reads are equally wide and a failed one
        // consumes nothing, so once one fails the rest fail too. With 10 bytes left, left and top
        // are read, right and bottom are not.
        if (!bottom)
            return std::nullopt;
        return AttributeValue(Rectangle{*left, *top, *right, *bottom});
    }
    default:
        if (const auto bits = in.Get<std::uint32_t>())
            return AttributeValue(*bits);
        return std::nullopt;
    }
}

// One object as read, before it has a handle. Attributes that name objects still hold stream
// numbers here.
struct ParsedObject {
    Kind kind = Kind::None;
    std::uint32_t parent = 0; // 1 + the parent's number; 0 for the page
    std::vector<std::pair<UINT, AttributeValue>> attributes;
};

bool HasAttribute(Kind kind, UINT code) {
    const AttributeSpec* row = FindAttribute(code);
    if (!row)
        return false;
    const Kind owner = KindOfCode(code);
    // A code owned by one kind fits that kind alone. A shared code fits the kinds whose bits are
    // set in the row's mask, so a kind with the value 3 needs bit 3, which is 8.
    return owner == kind || (owner == Kind::None && (row->kinds >> static_cast<int>(kind)) & 1u);
}

PageStreamResult Parse(const std::string& bytes, std::vector<ParsedObject>& objects) {
    // Too short for a header: four or more bytes with the wrong magic are not a page, while fewer
    // bytes, or the right magic, count as cut off.
    if (bytes.size() < kHeaderSize)
        return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) != 0 ? PageStreamResult::NotAPage
                                                                              : PageStreamResult::Truncated;
    if (std::memcmp(bytes.data(), kMagic, 4) != 0)
        return PageStreamResult::NotAPage;
    // These reads need no test, since the length check above guarantees the 16 bytes that follow
    // the magic.
    Reader header(bytes, 4);
    const std::uint16_t version = *header.Get<std::uint16_t>();
    const std::uint16_t reserved = *header.Get<std::uint16_t>();
    const std::uint32_t size = *header.Get<std::uint32_t>();
    const std::uint64_t sum = *header.Get<std::uint64_t>();
    // The version is judged before the other fields, because a later format may give them another
    // meaning.
    if (version > kPageStreamVersion)
        return PageStreamResult::Newer;
    if (version == 0 || reserved != 0)
        return PageStreamResult::Damaged;
    // With 100 bytes in all, a stated size of 80 fits, 90 means the end is lost, and 70 means
    // stray bytes follow, which counts as damage.
    if (size > bytes.size() - kHeaderSize)
        return PageStreamResult::Truncated;
    if (size < bytes.size() - kHeaderSize || Checksum(bytes.data() + kHeaderSize, size) != sum)
        return PageStreamResult::Damaged;

    Reader in(bytes, kHeaderSize);
    const auto count = in.Get<std::uint32_t>();
    // Object 0 has to be the page, so a count of 0 is refused. The upper bound keeps the resize
    // below in proportion to the stream's length.
    if (!count || *count == 0 || *count > in.Left() / kSmallestObject)
        return PageStreamResult::Damaged;
    objects.resize(*count);
    for (std::uint32_t number = 0; number < *count; ++number) {
        ParsedObject& object = objects[number];
        const auto kind = in.Get<std::uint8_t>();
        const auto parent = in.Get<std::uint32_t>();
        const auto attributes = in.Get<std::uint16_t>();
        if (!attributes)
            return PageStreamResult::Damaged;
        object.kind = static_cast<Kind>(*kind);
        object.parent = *parent;
        // The page comes first and alone without a parent; every parent comes before its child.
        const bool placed =
            number == 0 ? object.kind == Kind::Page && *parent == 0 : *parent >= 1 && *parent <= number;
        // The kind has to be a known one before HasAttribute uses it as a shift, and the attribute
        // count is bounded before space is reserved for it.
        if (!placed || !IsObjectKind(object.kind) || *attributes > in.Left() / kSmallestAttribute)
            return PageStreamResult::Damaged;
        object.attributes.reserve(*attributes);
        for (std::uint16_t i = 0; i < *attributes; ++i) {
            const auto code = in.Get<std::uint16_t>();
            if (!code || !HasAttribute(object.kind, *code))
                return PageStreamResult::Damaged;
            const AttributeSpec& row = *FindAttribute(*code);
            auto value = GetValue(in, row);
            if (!value)
                return PageStreamResult::Damaged;
            const bool names = NamesObject(*code);
            // A name is a stream number, not yet a handle, so it is checked against the count
            // instead of the schema. With 5 objects, 5 names the last one and 6 is refused.
            if (names ? std::get<std::uint32_t>(*value) > *count : CheckValue(row, *value) != kResultOk)
                return PageStreamResult::Damaged;
            object.attributes.emplace_back(*code, std::move(*value));
        }
    }
    return in.Left() == 0 ? PageStreamResult::Done : PageStreamResult::Damaged;
}

// Puts the parsed objects in place of the page's own.
void Apply(const std::vector<ParsedObject>& objects, ObjectStore& store, Handle page) {
    // Walks a copy of the child list, so the loop does not depend on the page's own list while
    // children are being destroyed.
    for (const Handle child : std::vector<Handle>(store.Find(page)->children))
        store.Destroy(child);
    std::vector<Handle> handles(objects.size());
    // The page keeps its handle, so callers holding it can go on using it after a load.
    handles[0] = page;
    PageObject* root = store.FindMutable(page);
    // Starting again from the schema's initial values keeps the old page's settings from showing
    // through where the stream leaves an attribute out.
    root->attributes.clear();
    for (const AttributeSpec& row : AttributesOf(Kind::Page))
        root->attributes.emplace(row.code, row.initial);
    // Parse let through only parents with lower numbers, so the parent's handle is already filled
    // in. A parent of 2 means handles[1].
    for (std::size_t number = 1; number < objects.size(); ++number)
        handles[number] = store.Create(objects[number].kind, handles[objects[number].parent - 1]);
    // Attributes wait for a second pass, because one may name an object that comes later in the
    // stream and would have no handle yet.
    for (std::size_t number = 0; number < objects.size(); ++number) {
        PageObject* object = store.FindMutable(handles[number]);
        for (const auto& [code, value] : objects[number].attributes) {
            AttributeValue stored = value;
            if (NamesObject(code)) {
                const std::uint32_t named = std::get<std::uint32_t>(value);
                stored = named == 0 ? Handle{0} : handles[named - 1];
            }
            object->attributes[code] = std::move(stored);
        }
    }
}

} // namespace

// The page must exist in the store. Handles are replaced by numbers throughout, so the bytes can
// be decoded into another store.
std::string EncodePage(const ObjectStore& store, Handle page) {
    std::vector<Handle> order{page};
    // The descendants have to come with parents before children, since Parse refuses a child that
    // precedes its parent.
    const std::vector<Handle> below = store.Descendants(page);
    order.insert(order.end(), below.begin(), below.end());
    std::unordered_map<Handle, std::uint32_t> numbers;
    // All numbers are given out before anything is written, as an attribute may point forward to a
    // later object.
    for (std::uint32_t i = 0; i < order.size(); ++i)
        numbers.emplace(order[i], i);

    Writer payload;
    payload.Put<std::uint32_t>(static_cast<std::uint32_t>(order.size()));
    for (const Handle handle : order) {
        const PageObject& object = *store.Find(handle);
        payload.Put<std::uint8_t>(static_cast<std::uint8_t>(object.kind));
        payload.Put<std::uint32_t>(handle == page ? 0 : numbers.at(object.parent) + 1);
        payload.Put<std::uint16_t>(static_cast<std::uint16_t>(object.attributes.size()));
        for (const auto& [code, value] : object.attributes) {
            payload.Put<std::uint16_t>(static_cast<std::uint16_t>(code));
            PutValue(payload, *FindAttribute(code), value, numbers);
        }
    }
    // The payload is finished first because the header in front of it carries its size and
    // checksum.
    const std::string& body = payload.Bytes();
    Writer out;
    out.Bytes().append(kMagic, 4);
    out.Put<std::uint16_t>(kPageStreamVersion);
    out.Put<std::uint16_t>(0);
    out.Put<std::uint32_t>(static_cast<std::uint32_t>(body.size()));
    out.Put<std::uint64_t>(Checksum(body.data(), body.size()));
    out.Bytes().append(body);
    // Bytes() returns a reference, so without the move the whole string would be copied.
    return std::move(out.Bytes());
}

PageStreamResult DecodePage(const std::string& bytes, ObjectStore& store, Handle page) {
    if (store.KindOf(page) != Kind::Page)
        return PageStreamResult::NoPage;
    std::vector<ParsedObject> objects;
    if (const PageStreamResult result = Parse(bytes, objects); result != PageStreamResult::Done)
        return result;
    Apply(objects, store, page);
    return PageStreamResult::Done;
}

PageStreamResult SavePage(const ObjectStore& store, Handle page, IStorage* storage) {
    if (!storage || store.KindOf(page) != Kind::Page)
        return PageStreamResult::NoPage;
    const std::string bytes = EncodePage(store, page);
    IStream* stream = nullptr;
    // An existing stream of this name is replaced. Nothing is committed here, so for a storage
    // opened in transacted mode the caller's commit is still needed.
    if (FAILED(storage->CreateStream(kContentsStream, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                     0, &stream)))
        return PageStreamResult::WriteFailed;
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Release();
    // A short write counts as a failure even when the call itself reports success.
    return SUCCEEDED(hr) && written == bytes.size() ? PageStreamResult::Done : PageStreamResult::WriteFailed;
}

PageStreamResult LoadPage(IStorage* storage, ObjectStore& store, Handle page) {
    if (!storage || store.KindOf(page) != Kind::Page)
        return PageStreamResult::NoPage;
    IStream* stream = nullptr;
    // A storage without the stream gives the same answer as no storage at all. OLE requires
    // exclusive sharing for streams opened inside a storage.
    if (FAILED(storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
        return PageStreamResult::NoPage;
    STATSTG stat;
    std::string bytes;
    // Leaving out the name saves freeing the string that Stat would otherwise allocate.
    HRESULT hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(hr) && stat.cbSize.QuadPart <= kLargestStream) {
        bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
        ULONG read = 0;
        hr = stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        // Cuts the buffer to what really arrived, so that the size check in Parse sees a short
        // read as a truncated stream and not as zero bytes.
        bytes.resize(SUCCEEDED(hr) ? read : 0);
    } else {
        hr = E_FAIL;
    }
    stream->Release();
    if (FAILED(hr))
        return stat.cbSize.QuadPart > kLargestStream ? PageStreamResult::Damaged
                                                     : PageStreamResult::Truncated;
    return DecodePage(bytes, store, page);
}

} // namespace pagewin
