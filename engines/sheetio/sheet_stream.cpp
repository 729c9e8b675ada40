// The sheet stream's writer and checking reader.

#include "engines/sheetio/sheet_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace sheetio {
namespace {

using sheetgrid::Sheet;

constexpr char kMagic[4] = {'C', 'V', 'W', 'S'};
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kReadChunk = 1 << 16;
// Cells read from a sheet at a time when writing it.
constexpr int kCellsAtATime = sheetgrid::CellColumn::kBlockRows;

// The payload's hash. Format 1 hashes byte by byte (FNV-1a); later formats hash 64-bit
// little-endian words, the last one padded with zeros, and fold the result to 32 bits, which
// checks a stream of millions of cells several times faster.
std::uint32_t Hash(const char* data, std::size_t size, std::uint16_t version) {
    if (version < kWordHashVersion) {
        std::uint32_t hash = 2166136261u;
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
        return hash;
    }
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    if (i < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, size - i);
        hash = (hash ^ word) * 1099511628211ull;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Builds a stream in one buffer: room is made in large steps and fields are copied in place.
class Writer {
public:
    explicit Writer(std::size_t expected) { out_.resize(expected); }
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
    std::size_t Size() const { return at_; }
    char* At(std::size_t offset) { return out_.data() + offset; }
    std::string Take() {
        out_.resize(at_);
        return std::move(out_);
    }

private:
    char* Room(std::size_t n) {
        if (out_.size() - at_ < n)
            out_.resize(std::max(out_.size() * 2, at_ + n));
        char* at = out_.data() + at_;
        at_ += n;
        return at;
    }

    std::string out_;
    std::size_t at_ = 0;
};

class Reader {
public:
    Reader(const char* data, std::size_t size, std::uint16_t version = kSheetStreamVersion)
        : data_(data), size_(size), version_(version) {}
    template <typename T>
    bool Get(T& value) {
        if (size_ - at_ < sizeof(T))
            return false;
        std::memcpy(&value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(void* out, std::size_t n) {
        if (size_ - at_ < n)
            return false;
        std::memcpy(out, data_ + at_, n);
        at_ += n;
        return true;
    }
    bool GetText(std::string& text, std::size_t longest) {
        std::uint16_t length = 0;
        if (!Get(length) || length > longest || size_ - at_ < length)
            return false;
        text.assign(data_ + at_, length);
        at_ += length;
        return text.find('\0') == std::string::npos;
    }
    bool GetCell(CellValue& cell) {
        std::int8_t tag = 0;
        if (!Get(tag))
            return false;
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
                size_ - at_ < length)
                return false;
            const char* text = data_ + at_;
            if (std::memchr(text, 0, length))
                return false;
            at_ += length;
            std::string whole(text, length);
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
            cell.SetEmpty(); // no text block to lose
            std::memcpy(static_cast<void*>(&cell), bytes, 16);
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
            cell.SetEmpty(); // no text block to lose
            std::memcpy(static_cast<void*>(&cell), bytes, 16);
            return true;
        case CellValue::kTagDouble: {
            double value = 0;
            std::uint8_t format = 0, mark = 0;
            if (!Get(value) || !Get(format) || !Get(mark))
                return false;
            cell.SetDouble(value);
            if (cell.GetType() != CellValue::kTagDouble)
                return false; // the missing pattern is stored as missing, never as a double
            if (mark == CellValue::kDateTime)
                cell.SetDateMarks(mark, format);
            else if (format != 0 || mark != reinterpret_cast<const unsigned char*>(&cell)[14])
                return false;
            return true;
        }
        default:
            return false;
        }
    }
    bool AtEnd() const { return at_ == size_; }

private:
    const char* data_;
    std::size_t size_;
    std::uint16_t version_;
    std::size_t at_ = 0;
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
    std::vector<CellValue> cells;
    for (std::uint32_t i = 0; i < runs; ++i) {
        std::uint32_t column = 0, row = 0, n = 0;
        if (!in.Get(column) || !in.Get(row) || !in.Get(n) ||
            column >= static_cast<std::uint32_t>(sheetgrid::kMaxColumns) ||
            row >= static_cast<std::uint32_t>(sheetgrid::kMaxRows) ||
            n > static_cast<std::uint32_t>(sheetgrid::kMaxRows) - row)
            return false;
        cells.resize(n);
        for (CellValue& cell : cells)
            if (!in.GetCell(cell))
                return false;
        if (!sheet.WriteRun(column, row, cells.data(), static_cast<int>(n)))
            return false;
    }
    return in.AtEnd();
}

} // namespace

std::string EncodeSheet(const Sheet& sheet) {
    // Numbers take 11 bytes a cell, which is most sheets' bulk.
    std::size_t expected = 256;
    for (int column = 0; column < sheet.StoredColumns(); ++column)
        expected += 12 + 11 * static_cast<std::size_t>(sheet.ColumnLength(column));
    Writer out(expected);
    out.PutBytes(kMagic, 4);
    out.Put<std::uint16_t>(kSheetStreamVersion);
    out.Put<std::uint16_t>(0);
    out.Put<std::uint32_t>(0); // the payload's size and hash, filled in below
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
    std::vector<CellValue> cells;
    for (int column = 0; column < sheet.StoredColumns(); ++column) {
        const int length = sheet.ColumnLength(column);
        if (!length)
            continue;
        out.Put<std::uint32_t>(column);
        out.Put<std::uint32_t>(0);
        out.Put<std::uint32_t>(length);
        for (int row = 0; row < length; row += kCellsAtATime) {
            const int count = std::min(kCellsAtATime, length - row);
            cells.resize(static_cast<std::size_t>(count));
            sheet.ReadRun(column, row, cells.data(), count);
            for (const CellValue& cell : cells)
                out.PutCell(cell);
        }
    }

    const std::size_t payload = out.Size() - kHeaderSize;
    const auto size = static_cast<std::uint32_t>(payload);
    const std::uint32_t hash = Hash(out.At(kHeaderSize), payload, kSheetStreamVersion);
    std::memcpy(out.At(8), &size, 4);
    std::memcpy(out.At(12), &hash, 4);
    return out.Take();
}

StreamResult DecodeSheet(const std::string& bytes, Sheet& sheet) {
    Reader header(bytes.data(), bytes.size());
    char magic[4];
    std::uint16_t version = 0, reserved = 0;
    std::uint32_t size = 0, hash = 0;
    if (!header.GetBytes(magic, 4))
        return StreamResult::Truncated;
    if (std::memcmp(magic, kMagic, 4) != 0)
        return StreamResult::NotASheet;
    if (!header.Get(version) || !header.Get(reserved) || !header.Get(size) || !header.Get(hash))
        return StreamResult::Truncated;
    if (version > kSheetStreamVersion)
        return StreamResult::Newer;
    if (version == 0 || reserved != 0)
        return StreamResult::Damaged;
    if (bytes.size() - kHeaderSize < size)
        return StreamResult::Truncated;
    if (bytes.size() - kHeaderSize > size || Hash(bytes.data() + kHeaderSize, size, version) != hash)
        return StreamResult::Damaged;
    Sheet loaded;
    Reader payload(bytes.data() + kHeaderSize, size, version);
    if (!ReadPayload(payload, loaded))
        return StreamResult::Damaged;
    loaded.SetMode(sheet.Mode());
    sheet = std::move(loaded);
    return StreamResult::Done;
}

StreamResult WriteSheet(const Sheet& sheet, IStream* stream) {
    if (!stream)
        return StreamResult::NoSheet;
    const std::string bytes = EncodeSheet(sheet);
    // The header counts the payload in 32 bits, and one write takes at most that much.
    if (bytes.size() - kHeaderSize > std::numeric_limits<std::uint32_t>::max() ||
        bytes.size() > std::numeric_limits<ULONG>::max())
        return StreamResult::WriteFailed;
    ULONG written = 0;
    if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
        written != bytes.size())
        return StreamResult::WriteFailed;
    return StreamResult::Done;
}

StreamResult ReadSheet(IStream* stream, Sheet& sheet) {
    if (!stream)
        return StreamResult::NoSheet;
    // The rest of the stream, read whole. Room is made for what the stream says it holds,
    // never for what a header claims, and the reading goes on until the stream ends.
    std::string bytes;
    STATSTG stat;
    LARGE_INTEGER none{};
    ULARGE_INTEGER position{};
    if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) &&
        SUCCEEDED(stream->Seek(none, STREAM_SEEK_CUR, &position)) && stat.cbSize.QuadPart > position.QuadPart)
        bytes.resize(stat.cbSize.QuadPart - position.QuadPart);
    std::size_t have = 0;
    while (true) {
        if (have == bytes.size()) {
            // All that was expected has come: a small read tells whether more follows.
            char probe[256];
            ULONG read = 0;
            if (FAILED(stream->Read(probe, sizeof probe, &read)))
                return StreamResult::Truncated;
            if (read == 0)
                break;
            bytes.resize(have + std::max<std::size_t>(kReadChunk, read));
            std::memcpy(bytes.data() + have, probe, read);
            have += read;
        }
        const auto wanted =
            static_cast<ULONG>(std::min<std::size_t>(bytes.size() - have, std::numeric_limits<ULONG>::max()));
        ULONG read = 0;
        if (FAILED(stream->Read(bytes.data() + have, wanted, &read)))
            return StreamResult::Truncated;
        have += read;
        if (read < wanted)
            break;
    }
    bytes.resize(have);
    return DecodeSheet(bytes, sheet);
}

} // namespace sheetio
