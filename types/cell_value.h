#pragma once
// The 16-byte tagged cell value that carries worksheet data between the program and the
// worksheet engine: a number, a text, an empty cell or a missing value.
//
// Layout (little-endian, exchanged with the engine as plain contiguous arrays):
//   bytes 0-7    payload: a double (tag 22); a 32-bit integer in bytes 0-3 (tag 20); a 16-bit
//                integer in bytes 0-1 (tag 19); the bytes of a short text (tags 0-15, no
//                terminator; texts of 9 to 15 bytes run on over bytes 8-14); a ten-byte value
//                in bytes 0-9 (tag 17); for heap text the pointer to the text block
//   bytes 8-9    flag word, meaningful for heap text (kShared, kTextAfter, kWideText)
//   byte 10      doubles: the display-format byte
//   bytes 10-13  heap text: the size of the text block in bytes, terminator included
//   byte 14      doubles: kFinite, kPlusInfinity, kMinusInfinity or kDateTime
//   byte 15      the tag, a signed byte
//
// Texts are UTF-8. A text of up to 15 bytes is held inline; a longer one lives in a block of
// its own on the heap, kept whole however long. The text "--" and the double whose 64 bits
// are all ones both store as the missing value. Wide text is UTF-16 (char16_t).
//
// A value owns its heap text unless it is marked shared (kShared); a copy is deep unless a
// shared copy is asked for.

#include <cstddef>
#include <cstdint>
#include <cstring>

class alignas(8) CellValue {
public:
    // Tags (byte 15, signed).
    static constexpr int kTagMaxInline = 15; // 0-15: inline text, the tag is its length
    static constexpr int kTagTenByte = 17;
    static constexpr int kTagEmpty = 18;
    static constexpr int kTagShort = 19;
    static constexpr int kTagLong = 20;
    static constexpr int kTagDouble = 22;
    static constexpr int kTagError = 23; // storing a text ran out of memory
    static constexpr int kTagHeapText = 32;
    static constexpr int kTagMissing = -1;

    // Flag word bits (heap text), also the copy modes of Assign.
    static constexpr std::uint16_t kShared = 0x0002;    // the block is another value's
    static constexpr std::uint16_t kTextAfter = 0x0004; // the text lies directly behind the value
    static constexpr std::uint16_t kWideText = 0x0100;  // the text is UTF-16

    // Marks of a double (byte 14).
    static constexpr std::uint8_t kFinite = 0;
    static constexpr std::uint8_t kPlusInfinity = 1;
    static constexpr std::uint8_t kMinusInfinity = 0xFF;
    static constexpr std::uint8_t kDateTime = 2;
    // The display format that goes with the date mark.
    static constexpr std::uint8_t kDateFormat = 1;

    // The longest text held inline, in bytes.
    static constexpr std::size_t kInlineTextMax = 15;

    // Empty (tag 18).
    CellValue();
    // A double, by the rule of SetDouble.
    explicit CellValue(double value);
    // Copies are deep: the copy owns a text block of its own. Values without heap text, the
    // bulk of any sheet, are copied as their 16 bytes without a call.
    CellValue(const CellValue& source) {
        if (!source.IsHeapText()) {
            std::memcpy(bytes_, source.bytes_, sizeof bytes_);
        } else {
            std::memset(bytes_, 0, sizeof bytes_);
            SetTag(kTagEmpty);
            CopyHeapText(source);
        }
    }
    CellValue& operator=(const CellValue& source) {
        if (!IsHeapText() && !source.IsHeapText()) {
            std::memmove(bytes_, source.bytes_, sizeof bytes_);
        } else {
            CopyHeapText(source);
        }
        return *this;
    }
    // Takes over the source's block and leaves the source empty; a text that lies behind the
    // source is copied.
    CellValue(CellValue&& source) noexcept;
    CellValue& operator=(CellValue&& source) noexcept;
    ~CellValue() {
        if (IsHeapText()) {
            FreeText();
        }
    }

    // Frees the heap text when the value owns it and clears the pointer; the tag stays.
    void FreeText();

    // Setters. Each releases the value's previous heap text first.
    // All 64 bits set gives the missing value; +infinity and -infinity are marked in byte 14.
    void SetDouble(double value);
    void SetLong(std::int32_t value);
    void SetEmpty();
    void SetMissing();
    // A UTF-8 text: "--" is the missing value, up to 15 bytes inline, longer on the heap (the
    // error tag when memory runs out). A null text is the zero-length text.
    void SetText(const char* text);
    // The same as SetText.
    void AssignText(const char* text);
    // A UTF-16 text, always on the heap, flagged wide. A null text is the zero-length text.
    void SetWideText(const char16_t* text);
    // Copies size bytes into a new heap block of that size and sets the flag word to flags
    // (the caller sets the tag): 1, or 0 with the error tag when memory runs out.
    int AllocText(const void* source, std::size_t size, std::uint16_t flags);
    // For values laid out in a buffer with room behind them: copies size bytes directly
    // behind the value, stores the size and sets the flag word to kShared | kTextAfter |
    // flags (the caller sets the tag). room is the number of bytes the buffer holds behind
    // the value: 1, or 0 with the error tag when the text does not fit.
    int PlaceTextAfter(const void* source, std::size_t size, std::uint16_t flags, std::size_t room);
    // Doubles only: byte 14 = mark, byte 10 = format.
    void SetDateMarks(std::uint8_t mark, std::uint8_t format);
    void MarkAsDate() { SetDateMarks(kDateTime, kDateFormat); }

    // Copies source. A heap text is copied into a block of its own, except that mode kShared
    // (without kTextAfter) shares the source's block, and mode kTextAfter places the copy
    // behind this value, within room bytes. Assigning a value to itself changes nothing.
    void Assign(const CellValue& source, std::uint16_t mode, std::size_t room = 0);

    // Getters.
    int GetType() const { return static_cast<std::int8_t>(bytes_[15]); }
    bool IsHeapText() const { return GetType() >= kTagHeapText; }
    // Tags 1-15 and 32.
    bool IsText() const;
    // A double marked as a date/time serial.
    bool IsDateTime() const;
    // The double, or the all-ones missing double for any other kind.
    double GetDouble() const;
    std::int32_t GetLong() const;
    std::int16_t GetShort() const;
    std::uint16_t GetFlags() const;
    // The text's full length in bytes: inline text and UTF-8 heap text; 0 for wide text and
    // every other kind. When buffer is given and size > 0 the text is copied, cut on a
    // character boundary to fit size - 1 bytes, and terminated.
    int GetText(char* buffer, int size) const;
    // 1 when the two values hold the same thing, else 0.
    int IsEqual(const CellValue& other) const;
    // Cuts the value to a short inline text of at most 15 bytes (a non-text becomes the
    // zero-length text, "--" the missing value): 1; a wide text becomes missing: 0.
    int ToShortText();
    // Makes the value what the worksheet engine's cells hold: a heap text becomes the value's
    // own UTF-8 text, kept whole (a wide text converted, one of up to 15 bytes moved inline,
    // "--" the missing value, the error tag when memory runs out); a heap value of an unknown
    // tag becomes missing; other values, and heap values of size 0, stay.
    void PrepareForWorksheet() {
        if (IsHeapText()) {
            PrepareHeapText();
        }
    }

private:
    // The out-of-line parts of copying and of PrepareForWorksheet, for heap text.
    void CopyHeapText(const CellValue& source);
    void PrepareHeapText();
    // Where the heap text's bytes lie (behind the value or at the pointer), or null.
    const unsigned char* TextBlock() const;
    std::uint32_t BlockSize() const;
    void SetBlockSize(std::uint32_t size);
    void* Pointer() const;
    void SetPointer(void* block);
    void SetFlags(std::uint16_t flags);
    void SetTag(int tag) { bytes_[15] = static_cast<unsigned char>(tag); }
    // Puts a copy of the text into a new block without touching a block the bytes point at.
    int StoreNewBlock(const void* source, std::size_t size, std::uint16_t flags);
    int StoreBehind(const void* source, std::size_t size, std::uint16_t flags, std::size_t room);

    unsigned char bytes_[16];
};

static_assert(sizeof(CellValue) == 16, "a cell value is exchanged as exactly 16 bytes");
static_assert(alignof(CellValue) == 8);
