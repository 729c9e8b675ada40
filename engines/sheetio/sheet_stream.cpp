// The sheet stream's writer and checking reader.

#include "engines/sheetio/sheet_stream.h"

#include "engines/sheetio/payload_hash.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace sheetio {
namespace {

using sheetgrid::Sheet;

constexpr char kMagic[4] = {'C', 'V', 'W', 'S'};
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kReadChunk = 1 << 16;
// Cells read from a stream into a sheet at a time: a block of rows.
constexpr int kCellsAtATime = sheetgrid::CellColumn::kBlockRows;

constexpr std::uint64_t kMissingBits = sheetgrid::CellColumn::kMissingPattern;
constexpr std::uint64_t kEmptyBits = sheetgrid::CellColumn::kEmptyPattern;

// The mark a number's byte 14 holds unless it is a date: the sign of an infinity.
std::uint8_t InfinityMark(std::uint64_t bits) {
    return bits == 0x7FF0000000000000ull   ? CellValue::kPlusInfinity
           : bits == 0xFFF0000000000000ull ? CellValue::kMinusInfinity
                                           : CellValue::kFinite;
}

// Builds a stream in one buffer: room is made in large steps, never filled before it is
// written, and fields are copied in place; the header's size and hash are filled in when the
// payload is whole.
class Writer {
public:
    explicit Writer(std::size_t expected) : out_(new char[expected]), size_(expected) {}

    template <typename T>
    void Put(T value) {
        std::memcpy(Room(sizeof(T)), &value, sizeof(T)); // the build is little-endian
    }
    void PutBytes(const void* bytes, std::size_t n) {
        if (n)
            std::memcpy(Room(n), bytes, n);
    }
    void PutText(const std::string& text) {
        Put<std::uint16_t>(static_cast<std::uint16_t>(text.size()));
        PutBytes(text.data(), text.size());
    }
    void PutCell(const CellValue& cell) {
        const int tag = cell.GetType();
        const auto* bytes = reinterpret_cast<const unsigned char*>(&cell);
        if (tag == CellValue::kTagDouble) {
            char* at = Room(11);
            at[0] = static_cast<char>(tag);
            std::memcpy(at + 1, bytes, 8);
            at[9] = static_cast<char>(bytes[10]);
            at[10] = static_cast<char>(bytes[14]);
            return;
        }
        if (tag == CellValue::kTagHeapText && cell.GetText(nullptr, 0) <= CellValue::kTagMaxInline) {
            // A heap value that holds a short text or none (an empty block) is written as the
            // inline text it reads as, which is all a reader accepts for it.
            char text[CellValue::kInlineTextMax + 1];
            const int length = cell.GetText(text, sizeof text);
            Put<std::int8_t>(static_cast<std::int8_t>(length));
            PutBytes(text, static_cast<std::size_t>(length));
            return;
        }
        Put<std::int8_t>(static_cast<std::int8_t>(tag));
        if (tag >= 0 && tag <= CellValue::kTagMaxInline) {
            PutBytes(bytes, static_cast<std::size_t>(tag));
        } else if (tag == CellValue::kTagHeapText) {
            // The sheet holds its long texts as owned UTF-8, never wide.
            const int length = cell.GetText(nullptr, 0);
            Put<std::uint32_t>(static_cast<std::uint32_t>(length));
            char* at = Room(static_cast<std::size_t>(length) + 1);
            cell.GetText(at, length + 1);
            --at_; // the terminator
        } else if (tag == CellValue::kTagTenByte) {
            PutBytes(bytes, 10);
        } else if (tag == CellValue::kTagShort) {
            Put<std::int16_t>(cell.GetShort());
        } else if (tag == CellValue::kTagLong) {
            Put<std::int32_t>(cell.GetLong());
        }
    }
    // Numbers as a block of numbers keeps them (see CellColumn::Stretch), each written as the
    // cell it stands for.
    void PutNumbers(const std::uint64_t* numbers, int count, std::uint8_t format, std::uint8_t mark) {
        constexpr std::size_t kNumberBytes = 11;
        char* at = Room(kNumberBytes * static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::uint64_t bits = numbers[i];
            if (bits == kEmptyBits) {
                *at++ = static_cast<char>(CellValue::kTagEmpty);
            } else if (bits == kMissingBits) {
                *at++ = static_cast<char>(CellValue::kTagMissing);
            } else {
                at[0] = static_cast<char>(CellValue::kTagDouble);
                std::memcpy(at + 1, &bits, 8);
                at[9] = static_cast<char>(format);
                at[10] = static_cast<char>(mark != CellValue::kFinite ? mark : InfinityMark(bits));
                at += kNumberBytes;
            }
        }
        at_ = static_cast<std::size_t>(at - out_.get());
    }
    void PutEmpty(int count) {
        if (count > 0)
            std::memset(Room(static_cast<std::size_t>(count)), CellValue::kTagEmpty,
                        static_cast<std::size_t>(count));
    }

    // Fills in the header's payload size and hash; false when the payload is too large for
    // the header to count.
    bool Finish() {
        const std::size_t payload = at_ - kHeaderSize;
        PayloadHash hash(kSheetStreamVersion);
        hash.Add(out_.get() + kHeaderSize, payload);
        const auto size = static_cast<std::uint32_t>(payload);
        const std::uint32_t value = hash.Value();
        std::memcpy(out_.get() + 8, &size, 4);
        std::memcpy(out_.get() + 12, &value, 4);
        return payload <= std::numeric_limits<std::uint32_t>::max();
    }
    const char* Data() const { return out_.get(); }
    std::size_t Size() const { return at_; }

private:
    char* Room(std::size_t n) {
        if (size_ - at_ < n) {
            const std::size_t grown = std::max(size_ * 2, at_ + n);
            std::unique_ptr<char[]> larger(new char[grown]);
            std::memcpy(larger.get(), out_.get(), at_);
            out_ = std::move(larger);
            size_ = grown;
        }
        char* at = out_.get() + at_;
        at_ += n;
        return at;
    }

    std::unique_ptr<char[]> out_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The payload's bytes as the cells are read from them: bytes in memory, or a stream's bytes
// read a piece at a time into a buffer that serves again, so that a large sheet never has its
// whole stream in memory. Every byte is hashed as it comes in.
class Reader {
public:
    Reader(const char* data, std::size_t size, std::uint16_t version)
        : at_(data), end_(data + size), size_(size), fetched_(size), version_(version), hash_(version) {
        hash_.Add(data, size);
    }
    Reader(IStream* stream, std::size_t size, std::uint16_t version)
        : stream_(stream), size_(size), version_(version), hash_(version) {}

    template <typename T>
    bool Get(T& value) {
        if (!Ensure(sizeof(T)))
            return false;
        std::memcpy(&value, at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(void* out, std::size_t n) {
        if (!Ensure(n))
            return false;
        std::memcpy(out, at_, n);
        at_ += n;
        return true;
    }
    bool GetText(std::string& text, std::size_t longest) {
        std::uint16_t length = 0;
        if (!Get(length) || length > longest || !Ensure(length))
            return false;
        text.assign(at_, length);
        at_ += length;
        return text.find('\0') == std::string::npos;
    }
    bool GetCell(CellValue& cell) {
        std::int8_t tag = 0;
        if (!Get(tag))
            return false;
        if (tag == CellValue::kTagDouble)
            return GetNumber(cell);
        unsigned char bytes[16] = {};
        if (tag >= 0 && tag <= CellValue::kTagMaxInline) {
            if (!GetBytes(bytes, tag))
                return false;
            char text[CellValue::kInlineTextMax + 1] = {};
            std::memcpy(text, bytes, tag);
            if (std::strlen(text) != static_cast<std::size_t>(tag) ||
                (tag == 2 && std::strcmp(text, "--") == 0))
                return false;
            cell.SetText(text);
            return true;
        }
        switch (tag) {
        case CellValue::kTagHeapText: {
            // Checked against what the stream holds before anything is allocated.
            std::uint32_t length = 0;
            if (version_ < kLongTextVersion || !Get(length) || length <= CellValue::kInlineTextMax ||
                length > Left() || !Ensure(length))
                return false;
            if (std::memchr(at_, 0, length))
                return false;
            std::string whole(at_, length);
            at_ += length;
            cell.SetText(whole.c_str());
            return cell.GetType() == CellValue::kTagHeapText; // not when memory ran out
        }
        case CellValue::kTagEmpty:
            cell.SetEmpty();
            return true;
        case CellValue::kTagMissing:
            cell.SetMissing();
            return true;
        case CellValue::kTagShort: {
            std::int16_t value = 0;
            if (!Get(value))
                return false;
            bytes[15] = static_cast<unsigned char>(CellValue::kTagShort);
            std::memcpy(bytes, &value, 2);
            Place(cell, bytes);
            return true;
        }
        case CellValue::kTagLong: {
            std::int32_t value = 0;
            if (!Get(value))
                return false;
            cell.SetLong(value);
            return true;
        }
        case CellValue::kTagTenByte:
            if (!GetBytes(bytes, 10))
                return false;
            bytes[15] = static_cast<unsigned char>(CellValue::kTagTenByte);
            Place(cell, bytes);
            return true;
        default:
            return false;
        }
    }
    // When the next cell is a number: the display of a block of numbers it can stand in, its
    // format byte and mark (CellValue::kDateTime for dates and times, else kFinite).
    bool PeekDisplay(std::uint8_t& format, std::uint8_t& mark) {
        if (!Ensure(11) || at_[0] != CellValue::kTagDouble)
            return false;
        format = static_cast<std::uint8_t>(at_[9]);
        mark = static_cast<std::uint8_t>(at_[10]) == CellValue::kDateTime ? CellValue::kDateTime
                                                                          : CellValue::kFinite;
        // A plain number shows no display format.
        return mark == CellValue::kDateTime || format == 0;
    }
    // The next count cells' numbers, written at `into`, when they are all finite numbers of
    // the display, none an infinity or a not-a-number (those take the way of other cells);
    // false, with nothing read (and `into` written over), when they are not. Every cell is
    // looked at without stopping, which goes as fast as the bytes can be read.
    bool TakeNumbers(std::uint64_t* into, int count, std::uint8_t format, std::uint8_t mark) {
        constexpr std::size_t kNumberBytes = 11;
        if (count <= 0 || !Ensure(static_cast<std::size_t>(count) * kNumberBytes))
            return false;
        // A cell's bytes 7-10: the number's sign and exponent (with four bits of its
        // fraction), then its display format and mark. A finite number's exponent is not all
        // ones; a plain number's format and mark are 0.
        const std::uint32_t display = mark == CellValue::kDateTime ? (format | CellValue::kDateTime << 8) : 0;
        constexpr std::uint32_t kExponent = 0x7FF0;
        const char* cell = at_;
        bool refused = false;
        for (int k = 0; k < count; ++k, cell += kNumberBytes) {
            std::uint32_t top = 0;
            std::memcpy(into + k, cell + 1, 8);
            std::memcpy(&top, cell + 7, 4);
            refused |= (cell[0] != CellValue::kTagDouble) | ((top >> 16) != display) |
                       ((top & kExponent) == kExponent);
        }
        if (refused)
            return false;
        at_ = cell;
        return true;
    }
    // Payload bytes not read yet.
    std::size_t Left() const { return size_ - (fetched_ - static_cast<std::size_t>(end_ - at_)); }
    bool AtEnd() const { return Left() == 0; }
    // The stream ended early or could not be read.
    bool Failed() const { return failed_; }
    std::uint32_t Hash() const { return hash_.Value(); }

private:
    // A stream's bytes are read this many at a time (a multiple of the hash's piece).
    static constexpr std::size_t kPiece = 256 * 1024;

    // The cell's 16 bytes, in place of a value without a text block.
    static void Place(CellValue& cell, const unsigned char* bytes) {
        cell.SetEmpty();
        std::memcpy(static_cast<void*>(&cell), bytes, 16);
    }

    // A number: its 8 bytes, its display format and its mark, which is an infinity's sign or the
    // date mark (with any format); the missing pattern is stored as missing, never as a number.
    bool GetNumber(CellValue& cell) {
        if (!Ensure(10))
            return false;
        unsigned char bytes[16] = {};
        std::memcpy(bytes, at_, 8);
        const std::uint8_t format = static_cast<std::uint8_t>(at_[8]);
        const std::uint8_t mark = static_cast<std::uint8_t>(at_[9]);
        at_ += 10;
        std::uint64_t bits = 0;
        std::memcpy(&bits, bytes, 8);
        if (bits == kMissingBits ||
            (mark != CellValue::kDateTime && (format != 0 || mark != InfinityMark(bits))))
            return false;
        bytes[10] = format;
        bytes[14] = mark;
        bytes[15] = static_cast<unsigned char>(CellValue::kTagDouble);
        if (cell.IsHeapText())
            cell.SetEmpty();
        std::memcpy(static_cast<void*>(&cell), bytes, 16);
        return true;
    }

    bool Ensure(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) >= n)
            return true;
        return stream_ && n <= Left() && Refill(n);
    }

    // Keeps the bytes not read yet and reads pieces of the stream behind them until n bytes
    // are there.
    bool Refill(std::size_t n) {
        const auto kept = static_cast<std::size_t>(end_ - at_);
        const std::size_t wanted = n - kept;
        std::size_t read =
            std::max(kPiece, (wanted + PayloadHash::kPiece - 1) / PayloadHash::kPiece * PayloadHash::kPiece);
        read = std::min(read, size_ - fetched_);
        const std::size_t from = kept ? static_cast<std::size_t>(at_ - buffer_.data()) : 0;
        if (buffer_.size() < kept + read)
            buffer_.resize(kept + read);
        std::memmove(buffer_.data(), buffer_.data() + from, kept);
        char* into = buffer_.data() + kept;
        for (std::size_t got = 0; got < read;) {
            const auto piece =
                static_cast<ULONG>(std::min<std::size_t>(read - got, std::numeric_limits<ULONG>::max()));
            ULONG done = 0;
            if (FAILED(stream_->Read(into + got, piece, &done)) || done == 0) {
                failed_ = true;
                return false;
            }
            got += done;
        }
        hash_.Add(into, read);
        fetched_ += read;
        at_ = buffer_.data();
        end_ = into + read;
        return true;
    }

    IStream* stream_ = nullptr;
    std::vector<char> buffer_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    std::size_t size_;
    std::size_t fetched_ = 0; // payload bytes taken from the stream (or memory) so far
    std::uint16_t version_;
    PayloadHash hash_;
    bool failed_ = false;
};

// A stream's numbers of one display, read straight into the sheet's blocks.
class StreamNumbers : public sheetgrid::NumberSource {
public:
    explicit StreamNumbers(Reader& in) : in_(in) {}
    bool Take(std::uint64_t* into, int count) override { return in_.TakeNumbers(into, count, format, mark); }

    std::uint8_t format = 0;
    std::uint8_t mark = CellValue::kFinite;

private:
    Reader& in_;
};

bool ReadPayload(Reader& in, Sheet& sheet) {
    auto& settings = sheet.Settings();
    std::uint16_t width = 0;
    std::uint8_t footer = 0, insert = 0;
    if (!in.Get(width) || !in.Get(settings.numberFormat) ||
        !in.GetText(settings.dateFormat, sheetgrid::kMaxPicture) ||
        !in.GetText(settings.timeFormat, sheetgrid::kMaxPicture) || !in.Get(settings.zeroDate) ||
        !in.Get(footer) || !in.Get(insert) || footer > 1 || insert > 1)
        return false;
    settings.columnWidth = width;
    settings.footer = footer;
    settings.insertMode = insert;
    std::uint32_t titles = 0;
    if (!in.Get(titles) || titles > static_cast<std::uint32_t>(sheetgrid::kMaxColumns))
        return false;
    for (std::uint32_t i = 0; i < titles; ++i) {
        std::uint32_t column = 0;
        std::string title;
        if (!in.Get(column) || column >= static_cast<std::uint32_t>(sheetgrid::kMaxColumns) ||
            !in.GetText(title, sheetgrid::kMaxTitle) || title.empty() || !sheet.SetTitle(column, title))
            return false;
    }
    std::uint32_t runs = 0;
    if (!in.Get(runs))
        return false;
    // A run's numbers go straight into the sheet's blocks while they are numbers of one display;
    // the rest of a block that holds anything else goes cell by cell.
    std::vector<CellValue> cells(kCellsAtATime);
    for (std::uint32_t i = 0; i < runs; ++i) {
        std::uint32_t column = 0, row = 0, n = 0;
        if (!in.Get(column) || !in.Get(row) || !in.Get(n) ||
            column >= static_cast<std::uint32_t>(sheetgrid::kMaxColumns) ||
            row >= static_cast<std::uint32_t>(sheetgrid::kMaxRows) ||
            n > static_cast<std::uint32_t>(sheetgrid::kMaxRows) - row)
            return false;
        for (std::uint32_t done = 0; done < n;) {
            StreamNumbers numbers(in);
            if (in.PeekDisplay(numbers.format, numbers.mark)) {
                const int written =
                    sheet.WriteNumbersFrom(static_cast<int>(column), static_cast<int>(row + done),
                                           static_cast<int>(n - done), numbers.format, numbers.mark, numbers);
                if (written < 0)
                    return false;
                done += static_cast<std::uint32_t>(written);
                if (done == n)
                    break;
            }
            const std::uint32_t at = row + done;
            const auto count = std::min<std::uint32_t>(n - done, kCellsAtATime - at % kCellsAtATime);
            for (std::uint32_t k = 0; k < count; ++k)
                if (!in.GetCell(cells[k]))
                    return false;
            if (!sheet.WriteRun(static_cast<int>(column), static_cast<int>(at), cells.data(),
                                static_cast<int>(count)))
                return false;
            done += count;
        }
    }
    return in.AtEnd();
}

} // namespace

namespace {

// The header, its size and hash left for the writer to fill in, and the payload.
void PutSheet(const Sheet& sheet, Writer& out) {
    out.PutBytes(kMagic, 4);
    out.Put<std::uint16_t>(kSheetStreamVersion);
    out.Put<std::uint16_t>(0);
    out.Put<std::uint32_t>(0);
    out.Put<std::uint32_t>(0);

    const auto& settings = sheet.Settings();
    out.Put<std::uint16_t>(static_cast<std::uint16_t>(settings.columnWidth));
    out.Put<std::uint32_t>(settings.numberFormat);
    out.PutText(settings.dateFormat.substr(0, sheetgrid::kMaxPicture));
    out.PutText(settings.timeFormat.substr(0, sheetgrid::kMaxPicture));
    out.Put<double>(settings.zeroDate);
    out.Put<std::uint8_t>(settings.footer);
    out.Put<std::uint8_t>(settings.insertMode);
    std::uint32_t titled = 0;
    for (int column = 0; column < sheet.StoredColumns(); ++column)
        titled += !sheet.Title(column).empty();
    out.Put<std::uint32_t>(titled);
    for (int column = 0; column < sheet.StoredColumns(); ++column) {
        if (sheet.Title(column).empty())
            continue;
        out.Put<std::uint32_t>(column);
        out.PutText(sheet.Title(column));
    }
    std::uint32_t runs = 0;
    for (int column = 0; column < sheet.StoredColumns(); ++column)
        runs += sheet.ColumnLength(column) > 0;
    out.Put<std::uint32_t>(runs);
    // Each column's cells as its blocks keep them: numbers straight from their blocks.
    std::vector<CellValue> cells;
    for (int column = 0; column < sheet.StoredColumns(); ++column) {
        const int length = sheet.ColumnLength(column);
        if (!length)
            continue;
        out.Put<std::uint32_t>(column);
        out.Put<std::uint32_t>(0);
        out.Put<std::uint32_t>(length);
        const sheetgrid::CellColumn& stored = sheet.Cells(column);
        for (int row = 0; row < length;) {
            const sheetgrid::CellColumn::Stretch stretch = stored.StretchAt(row, length - row);
            if (stretch.numbers) {
                out.PutNumbers(stretch.numbers, stretch.stored, stretch.format, stretch.mark);
            } else if (stretch.stored > 0) {
                cells.resize(static_cast<std::size_t>(stretch.stored));
                stored.Read(row, cells.data(), stretch.stored);
                for (const CellValue& cell : cells)
                    out.PutCell(cell);
            }
            out.PutEmpty(stretch.rows - stretch.stored);
            row += stretch.rows;
        }
    }
}

} // namespace

namespace {

// The sheet's stream in a buffer.
Writer Encoded(const Sheet& sheet) {
    // Numbers take 11 bytes a cell, which is most sheets' bulk.
    std::size_t expected = 256;
    for (int column = 0; column < sheet.StoredColumns(); ++column)
        expected += 12 + 11 * static_cast<std::size_t>(sheet.ColumnLength(column));
    Writer out(expected);
    PutSheet(sheet, out);
    return out;
}

} // namespace

std::string EncodeSheet(const Sheet& sheet) {
    Writer out = Encoded(sheet);
    out.Finish();
    return std::string(out.Data(), out.Size());
}

namespace {

struct Header {
    std::uint16_t version = 0;
    std::uint32_t size = 0;
    std::uint32_t hash = 0;
};

// The header's fields, checked: Done, or why the stream is refused.
StreamResult ReadHeader(const char* bytes, std::size_t size, Header& header) {
    Reader in(bytes, size, kSheetStreamVersion);
    char magic[4];
    std::uint16_t reserved = 0;
    if (!in.GetBytes(magic, 4))
        return StreamResult::Truncated;
    if (std::memcmp(magic, kMagic, 4) != 0)
        return StreamResult::NotASheet;
    if (!in.Get(header.version) || !in.Get(reserved) || !in.Get(header.size) || !in.Get(header.hash))
        return StreamResult::Truncated;
    if (header.version > kSheetStreamVersion)
        return StreamResult::Newer;
    if (header.version == 0 || reserved != 0)
        return StreamResult::Damaged;
    return StreamResult::Done;
}

// The rest of a stream that cannot say how much it holds, read until it ends.
bool ReadWhole(IStream* stream, std::string& bytes) {
    std::size_t have = 0;
    for (;;) {
        bytes.resize(have + kReadChunk);
        ULONG read = 0;
        if (FAILED(stream->Read(bytes.data() + have, static_cast<ULONG>(kReadChunk), &read)))
            return false;
        have += read;
        if (read == 0)
            break;
    }
    bytes.resize(have);
    return true;
}

// The payload read into a new sheet, which takes the sheet's place when it is whole and sound.
StreamResult ReadInto(Reader& payload, const Header& header, Sheet& sheet) {
    Sheet loaded;
    const bool read = ReadPayload(payload, loaded);
    if (payload.Failed())
        return StreamResult::Truncated;
    if (!read || payload.Hash() != header.hash)
        return StreamResult::Damaged;
    loaded.SetMode(sheet.Mode());
    sheet = std::move(loaded);
    return StreamResult::Done;
}

} // namespace

StreamResult DecodeSheet(const std::string& bytes, Sheet& sheet) {
    Header header;
    if (const StreamResult result = ReadHeader(bytes.data(), bytes.size(), header);
        result != StreamResult::Done)
        return result;
    if (bytes.size() - kHeaderSize < header.size)
        return StreamResult::Truncated;
    if (bytes.size() - kHeaderSize > header.size)
        return StreamResult::Damaged;
    Reader payload(bytes.data() + kHeaderSize, header.size, header.version);
    if (payload.Hash() != header.hash)
        return StreamResult::Damaged;
    return ReadInto(payload, header, sheet);
}

StreamResult WriteSheet(const Sheet& sheet, IStream* stream) {
    if (!stream)
        return StreamResult::NoSheet;
    Writer out = Encoded(sheet);
    // The header counts the payload in 32 bits, and one write takes at most that much.
    if (!out.Finish() || out.Size() > std::numeric_limits<ULONG>::max())
        return StreamResult::WriteFailed;
    ULONG written = 0;
    if (FAILED(stream->Write(out.Data(), static_cast<ULONG>(out.Size()), &written)) || written != out.Size())
        return StreamResult::WriteFailed;
    return StreamResult::Done;
}

StreamResult ReadSheet(IStream* stream, Sheet& sheet) {
    if (!stream)
        return StreamResult::NoSheet;
    // What the stream holds from here on; a stream that cannot say is read whole.
    STATSTG stat;
    LARGE_INTEGER none{};
    ULARGE_INTEGER position{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) ||
        FAILED(stream->Seek(none, STREAM_SEEK_CUR, &position)) || stat.cbSize.QuadPart < position.QuadPart) {
        std::string bytes;
        if (!ReadWhole(stream, bytes))
            return StreamResult::Truncated;
        return DecodeSheet(bytes, sheet);
    }
    const std::uint64_t held = stat.cbSize.QuadPart - position.QuadPart;
    char head[kHeaderSize];
    ULONG got = 0;
    if (FAILED(stream->Read(head, static_cast<ULONG>(std::min<std::uint64_t>(held, kHeaderSize)), &got)))
        return StreamResult::Truncated;
    Header header;
    if (const StreamResult result = ReadHeader(head, got, header); result != StreamResult::Done)
        return result;
    if (held - kHeaderSize < header.size)
        return StreamResult::Truncated;
    if (held - kHeaderSize > header.size)
        return StreamResult::Damaged;
    Reader payload(stream, header.size, header.version);
    return ReadInto(payload, header, sheet);
}

} // namespace sheetio
