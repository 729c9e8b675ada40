/*
 * Keeps a worksheet cell in a small fixed array of bytes, whose tag says how to read the rest: a
 * number or short text in place, or a pointer to a text block with flags and a size beside it.
 * Setters that replace the content release the old text before writing the new tag, because the
 * old tag and flags decide what must be freed. A heap text is owned unless kShared is set, and one
 * with kTextAfter lies directly behind the object, its address computed rather than stored. Assign
 * copies between these forms, while move assignment hands a block over. The number and text
 * getters check the tag first and answer a neutral value for other types.
 */
#include "types/cell_value.h"

#include "types/utf8.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "the cell layout is exchanged with the engine as little-endian bytes");
// The flags begin at byte 8, so a wider pointer would overwrite them.
static_assert(sizeof(void*) <= 8, "a heap text's pointer takes bytes 0-7");

namespace {

// As a double this pattern is a NaN, so it can only be recognised by its bits, never by comparing
// values.
constexpr std::uint64_t kMissingBits = 0xFFFFFFFFFFFFFFFFull;
constexpr std::uint64_t kPlusInfinityBits = 0x7FF0000000000000ull;
constexpr std::uint64_t kMinusInfinityBits = 0xFFF0000000000000ull;

// The largest text block, terminator included: text lengths are answered as int.
constexpr std::size_t kMaxBlockSize = INT_MAX;

// The length of a wide text, in units without the terminator.
std::size_t WideLength(const char16_t* text) {
    std::size_t length = 0;
    // The scan has no limit, so the text must be terminated. A surrogate pair counts as two units.
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

// UTF-8 for units UTF-16 code units read from bytes (which need not be aligned); an unpaired
// surrogate becomes U+FFFD.
std::string Utf8FromWide(const unsigned char* bytes, std::size_t units) {
    std::u16string wide(units, u'\0');
    // With no units the pointer may be null, as when PrepareHeapText meets a released block.
    if (units > 0) {
        std::memcpy(wide.data(), bytes, 2 * units);
    }
    return Utf16ToUtf8(wide);
}

// The text of a heap block up to its first terminator, bounded by the block size.
std::size_t BoundedLength(const unsigned char* block, std::uint32_t size, bool wide) {
    if (wide) {
        // An odd last byte is ignored: a size of 7 gives 3 units.
        std::size_t units = size / 2;
        std::size_t length = 0;
        while (length < units) {
            char16_t unit;
            std::memcpy(&unit, block + 2 * length, 2);
            if (unit == 0) {
                break;
            }
            ++length;
        }
        // The answer is in bytes for both kinds of text: a wide \"ab\" with its terminator has
        // size 6 and gives 4.
        return length * 2;
    }
    const void* end = std::memchr(block, 0, size);
    // A block without a terminator counts as text to its very end. The block must not be null; the
    // callers test that.
    return end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - block) : size;
}

} // namespace

CellValue::CellValue() : bytes_{} {
    SetTag(kTagEmpty);
}

CellValue::CellValue(double value) : bytes_{} {
    // The tag must be valid before SetDouble runs, since that starts with FreeText, which reads
    // it.
    SetTag(kTagEmpty);
    SetDouble(value);
}

void CellValue::CopyHeapText(const CellValue& source) {
    // Mode 0 asks neither for sharing nor for a text behind the value, so this value gets a block
    // of its own.
    Assign(source, 0);
}

CellValue::CellValue(CellValue&& source) noexcept : bytes_{} {
    // Tagged empty first, so that the assignment finds no old text to free.
    SetTag(kTagEmpty);
    *this = static_cast<CellValue&&>(source);
}

CellValue& CellValue::operator=(CellValue&& source) noexcept {
    if (&source == this) {
        return *this;
    }
    // This is the one case in which the source keeps its content: the text is copied, and a failed
    // allocation leaves the error tag here.
    if (source.IsHeapText() && (source.GetFlags() & kTextAfter)) {
        // The text lies behind the source and does not move with it.
        Assign(source, 0);
        return *this;
    }
    FreeText();
    std::memcpy(bytes_, source.bytes_, sizeof bytes_);
    // The block, if any, is this value's now.
    std::memset(source.bytes_, 0, sizeof source.bytes_);
    // The source must forget the block, or both values would free it. A shared pointer moves in
    // the same way, with its kShared flag.
    source.SetTag(kTagEmpty);
    return *this;
}

void CellValue::FreeText() {
    if (!IsHeapText()) {
        return;
    }
    // A shared block belongs to someone else, so only the pointer to it is dropped.
    if (!(GetFlags() & kShared)) {
        std::free(Pointer());
    }
    // The tag still says heap text at this point; whoever called has to set the new one. The null
    // pointer makes a repeated call harmless.
    SetPointer(nullptr);
}

void CellValue::SetDouble(double value) {
    FreeText();
    // Compared as bits because a NaN equals nothing, itself included. Only the all-ones pattern
    // becomes a missing value; other NaNs are stored as doubles.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (bits == kMissingBits) {
        SetTag(kTagMissing);
        return;
    }
    std::memcpy(bytes_, &value, sizeof value);
    // A new double has no display format (the byte also holds part of a text block's size).
    bytes_[10] = 0;
    // Byte 14 also carries the date mark, so storing a new number turns a date cell back into a
    // plain one.
    bytes_[14] = bits == kPlusInfinityBits    ? kPlusInfinity
                 : bits == kMinusInfinityBits ? kMinusInfinity
                                              : kFinite;
    SetTag(kTagDouble);
}

void CellValue::SetLong(std::int32_t value) {
    FreeText();
    // Clears all eight bytes, so that nothing of an earlier double or pointer stays behind the
    // four bytes of the integer.
    std::memset(bytes_, 0, 8);
    std::memcpy(bytes_, &value, sizeof value);
    SetTag(kTagLong);
}

void CellValue::SetEmpty() {
    FreeText();
    SetTag(kTagEmpty);
}

void CellValue::SetMissing() {
    FreeText();
    SetTag(kTagMissing);
}

void CellValue::SetText(const char* text) {
    if (text == nullptr) {
        text = "";
    }
    const std::size_t length = std::strlen(text);
    // Exactly two hyphens stand for a missing value; a single one or three are ordinary text.
    if (length == 2 && text[0] == '-' && text[1] == '-') {
        SetMissing();
        return;
    }
    if (length <= kInlineTextMax) {
        // The text may be this value's own: take it before the block goes.
        unsigned char inlineText[kInlineTextMax];
        std::memcpy(inlineText, text, length);
        FreeText();
        std::memcpy(bytes_, inlineText, length);
        // The tag of an inline text is its length, and no terminator is stored: \"abc\" gets tag
        // 3, and an empty text tag 0.
        SetTag(static_cast<int>(length));
        return;
    }
    // On failure AllocText has already set the error tag, which must not be overwritten.
    if (AllocText(text, length + 1, 0)) {
        SetTag(kTagHeapText);
    }
}

void CellValue::AssignText(const char* text) {
    SetText(text);
}

void CellValue::SetWideText(const char16_t* text) {
    static const char16_t kNone[1] = {0};
    if (text == nullptr) {
        text = kNone;
    }
    const std::size_t length = WideLength(text);
    // Keeps the size below within the limit. The longest text let through has 1073741822 units,
    // which with its terminator takes 2147483646 bytes, one less than INT_MAX.
    if (length >= kMaxBlockSize / 2) {
        FreeText();
        SetTag(kTagError);
        return;
    }
    // Wide text goes to the heap whatever its length, even when empty, because inline text is read
    // as single bytes.
    if (AllocText(text, (length + 1) * 2, kWideText)) {
        SetTag(kTagHeapText);
    }
}

int CellValue::AllocText(const void* source, std::size_t size, std::uint16_t flags) {
    // The new block is filled before the old one goes, since the source may lie in it.
    if (size > kMaxBlockSize) {
        FreeText();
        SetTag(kTagError);
        return 0;
    }
    // malloc(0) may answer null, which would look like a failure, so at least one byte is asked
    // for.
    void* block = std::malloc(size > 0 ? size : 1);
    if (block == nullptr) {
        FreeText();
        SetTag(kTagError);
        return 0;
    }
    if (size > 0) {
        std::memcpy(block, source, size);
    }
    // FreeText reads the old pointer and flags, so it has to run before the three setters below
    // replace them. The tag is left to the caller.
    FreeText();
    SetPointer(block);
    SetBlockSize(static_cast<std::uint32_t>(size));
    SetFlags(flags);
    return 1;
}

int CellValue::StoreNewBlock(const void* source, std::size_t size, std::uint16_t flags) {
    // For Assign, which has already copied the source's bytes over this value. Freeing here, as
    // AllocText does, would free the source's block. The copied tag already says heap text, so
    // success need not set it.
    void* block = size <= kMaxBlockSize ? std::malloc(size > 0 ? size : 1) : nullptr;
    if (block == nullptr) {
        // The bytes still name the source's block; the error tag keeps it from being freed.
        SetPointer(nullptr);
        SetTag(kTagError);
        return 0;
    }
    if (size > 0) {
        std::memcpy(block, source, size);
    }
    SetPointer(block);
    SetBlockSize(static_cast<std::uint32_t>(size));
    SetFlags(flags);
    return 1;
}

int CellValue::PlaceTextAfter(const void* source, std::size_t size, std::uint16_t flags, std::size_t room) {
    // The caller must have reserved room bytes directly behind this object; a text that does not
    // fit gives the error tag, never a shortened text.
    if (size > room || size > kMaxBlockSize) {
        FreeText();
        SetTag(kTagError);
        return 0;
    }
    // Moved before the old block goes: the source may be that block, or overlap the room.
    if (size > 0) {
        std::memmove(reinterpret_cast<unsigned char*>(this) + sizeof(CellValue), source, size);
    }
    FreeText();
    SetPointer(nullptr);
    SetBlockSize(static_cast<std::uint32_t>(size));
    // kShared keeps FreeText from treating the text as a block to free, and kTextAfter tells
    // TextBlock where to find it.
    SetFlags(static_cast<std::uint16_t>(kShared | kTextAfter | flags));
    return 1;
}

int CellValue::StoreBehind(const void* source, std::size_t size, std::uint16_t flags, std::size_t room) {
    // Like PlaceTextAfter but without FreeText, since the bytes here are a copy of the source's
    // and the old text has already gone.
    if (size > room || size > kMaxBlockSize) {
        SetPointer(nullptr);
        SetTag(kTagError);
        return 0;
    }
    if (size > 0) {
        std::memmove(reinterpret_cast<unsigned char*>(this) + sizeof(CellValue), source, size);
    }
    SetPointer(nullptr);
    SetBlockSize(static_cast<std::uint32_t>(size));
    SetFlags(static_cast<std::uint16_t>(kShared | kTextAfter | flags));
    return 1;
}

void CellValue::SetDateMarks(std::uint8_t mark, std::uint8_t format) {
    // In a heap text byte 10 belongs to the block size, so marking anything but a double would
    // damage it.
    if (GetType() != kTagDouble) {
        return;
    }
    bytes_[14] = mark;
    bytes_[10] = format;
}

void CellValue::Assign(const CellValue& source, std::uint16_t mode, std::size_t room) {
    if (&source == this) {
        return;
    }
    // The old text goes before the copy below overwrites the pointer to it.
    FreeText();
    std::memcpy(bytes_, source.bytes_, sizeof bytes_);
    if (!source.IsHeapText()) {
        return;
    }
    const std::uint16_t sourceFlags = source.GetFlags();
    // Asked of the source, not of this value: the address of a text lying behind an object depends
    // on that object.
    const unsigned char* text = source.TextBlock();
    if ((mode & kShared) && !(mode & kTextAfter)) {
        // A text that lies behind the source is shared where it lies.
        SetPointer(const_cast<unsigned char*>(text));
        // The text is not behind this value, so kTextAfter must go. Nothing is copied, so the
        // source's text has to outlive this value.
        SetFlags(static_cast<std::uint16_t>((sourceFlags | kShared) & ~kTextAfter));
        return;
    }
    // Drops the two flags that tell where the source's text lies and keeps the rest, such as
    // kWideText.
    const auto keep = static_cast<std::uint16_t>(sourceFlags & ~(kShared | kTextAfter));
    if (text == nullptr) {
        // A released block: nothing to copy, and nothing this value could free.
        SetPointer(nullptr);
        SetFlags(keep);
        return;
    }
    if (mode & kTextAfter) {
        StoreBehind(text, source.BlockSize(), keep, room);
    } else {
        StoreNewBlock(text, source.BlockSize(), keep);
    }
}

bool CellValue::IsText() const {
    const int tag = GetType();
    // Tag 0, the empty text, does not count as text.
    return (tag >= 1 && tag <= kTagMaxInline) || tag == kTagHeapText;
}

bool CellValue::IsDateTime() const {
    return GetType() == kTagDouble && bytes_[14] == kDateTime;
}

double CellValue::GetDouble() const {
    if (GetType() != kTagDouble) {
        return std::bit_cast<double>(kMissingBits);
    }
    double value;
    std::memcpy(&value, bytes_, sizeof value);
    return value;
}

std::int32_t CellValue::GetLong() const {
    if (GetType() != kTagLong) {
        // A stored 0 gives the same answer, so the type must be checked wherever the difference
        // matters.
        return 0;
    }
    std::int32_t value;
    std::memcpy(&value, bytes_, sizeof value);
    return value;
}

std::int16_t CellValue::GetShort() const {
    if (GetType() != kTagShort) {
        return 0;
    }
    std::int16_t value;
    std::memcpy(&value, bytes_, sizeof value);
    return value;
}

std::uint16_t CellValue::GetFlags() const {
    std::uint16_t flags;
    std::memcpy(&flags, bytes_ + 8, sizeof flags);
    return flags;
}

int CellValue::GetText(char* buffer, int size) const {
    const unsigned char* text = nullptr;
    std::size_t length = 0;
    const int tag = GetType();
    if (tag >= 1 && tag <= kTagMaxInline) {
        text = bytes_;
        length = static_cast<std::size_t>(tag);
    } else if (tag == kTagHeapText && !(GetFlags() & kWideText)) {
        // Wide text is not converted here: it leaves the length at 0 and the buffer empty.
        text = TextBlock();
        const std::uint32_t blockSize = BlockSize();
        // The size counts the terminator; a block without room for one holds no text.
        length = text != nullptr && blockSize > 0 ? blockSize - 1 : 0;
        if (length > kMaxBlockSize) {
            length = kMaxBlockSize;
        }
    }
    // With a null buffer or size 0 the call only asks for the length.
    if (buffer != nullptr && size > 0) {
        const std::size_t copied =
            length > 0 ? Utf8PrefixLength(std::string_view(reinterpret_cast<const char*>(text), length),
                                          static_cast<std::size_t>(size) - 1)
                       : 0;
        if (copied > 0) {
            std::memcpy(buffer, text, copied);
        }
        buffer[copied] = '\0';
    }
    // The full length, not the number of bytes copied: a 100-byte text read into 16 bytes still
    // answers 100, which shows the caller that it was cut.
    return static_cast<int>(length);
}

int CellValue::IsEqual(const CellValue& other) const {
    const int tag = GetType();
    // Different types are never equal, so a long 1 does not match a double 1.
    if (tag != other.GetType()) {
        return 0;
    }
    if (tag >= 0 && tag <= kTagMaxInline) {
        // The tag is the length, so only the text's own bytes are compared; two empty texts
        // compare none and are equal.
        return std::memcmp(bytes_, other.bytes_, static_cast<std::size_t>(tag)) == 0;
    }
    switch (tag) {
    case kTagMissing:
    case kTagEmpty:
    case kTagError:
        return 1;
    case kTagTenByte:
        return std::memcmp(bytes_, other.bytes_, 10) == 0;
    case kTagShort:
        return GetShort() == other.GetShort();
    case kTagLong:
        return GetLong() == other.GetLong();
    case kTagDouble: {
        // Marks and display formats are left out, so a date equals a plain double of the same
        // value.
        const double a = GetDouble();
        const double b = other.GetDouble();
        return a == b || std::isunordered(a, b);
    }
    case kTagHeapText: {
        const unsigned char* a = TextBlock();
        const unsigned char* b = other.TextBlock();
        // Also true when both are null, so two released texts are equal.
        if (a == b) {
            return 1;
        }
        const bool wide = GetFlags() & kWideText;
        if (wide != static_cast<bool>(other.GetFlags() & kWideText) || a == nullptr || b == nullptr) {
            return 0;
        }
        // Measured to the first terminator, so blocks of different sizes still match if their
        // texts do.
        const std::size_t lengthA = BoundedLength(a, BlockSize(), wide);
        const std::size_t lengthB = BoundedLength(b, other.BlockSize(), wide);
        return lengthA == lengthB && std::memcmp(a, b, lengthA) == 0;
    }
    default:
        return 0;
    }
}

int CellValue::ToShortText() {
    if (IsHeapText() && (GetFlags() & kWideText)) {
        SetMissing();
        return 0;
    }
    char shortText[kInlineTextMax + 1];
    // Cuts the text to what fits inline, so AssignText needs no heap block. A cell without text
    // gives an empty one.
    GetText(shortText, sizeof shortText);
    AssignText(shortText);
    return 1;
}

void CellValue::PrepareHeapText() {
    if (BlockSize() == 0) {
        return;
    }
    if (GetType() != kTagHeapText) {
        SetMissing();
        return;
    }
    const unsigned char* block = TextBlock();
    const bool wide = GetFlags() & kWideText;
    const std::size_t length = block ? BoundedLength(block, BlockSize(), wide) : 0;
    // Everything else is rebuilt: wide or shared text, text behind the value, text short enough to
    // go inline, and blocks with bytes to spare.
    if (!wide && !(GetFlags() & (kShared | kTextAfter)) && length > kInlineTextMax &&
        length + 1 == BlockSize()) {
        return; // already an owned block holding exactly its text
    }
    std::string text;
    try {
        // The text is first copied out, which also gives it a terminator that the block may lack.
        text = wide ? Utf8FromWide(block, length / 2)
                    : std::string(reinterpret_cast<const char*>(block), length);
    } catch (const std::bad_alloc&) {
        FreeText();
        SetTag(kTagError);
        return;
    }
    // SetText picks the final form: inline, missing for \"--\", or an owned block of exactly the
    // right size.
    SetText(text.c_str());
}

const unsigned char* CellValue::TextBlock() const {
    if (GetFlags() & kTextAfter) {
        // Computed from this object's own address, so a plain copy of the bytes to another place
        // would lose the text.
        return reinterpret_cast<const unsigned char*>(this) + sizeof(CellValue);
    }
    return static_cast<const unsigned char*>(Pointer());
}

std::uint32_t CellValue::BlockSize() const {
    std::uint32_t size;
    // The size takes bytes 10 to 13, which are not aligned for a 32-bit number, hence memcpy.
    std::memcpy(&size, bytes_ + 10, sizeof size);
    return size;
}

void CellValue::SetBlockSize(std::uint32_t size) {
    std::memcpy(bytes_ + 10, &size, sizeof size);
}

void* CellValue::Pointer() const {
    void* block;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
}

void CellValue::SetPointer(void* block) {
    std::memcpy(bytes_, &block, sizeof block);
}

void CellValue::SetFlags(std::uint16_t flags) {
    std::memcpy(bytes_ + 8, &flags, sizeof flags);
}
