// The sheet stream's writer and checking reader.

#include "engines/sheetio/sheet_stream.h"

#include <cstring>
#include <string>
#include <vector>

namespace sheetio {
namespace {

using sheetgrid::Sheet;

constexpr char kMagic[4] = {'C', 'V', 'W', 'S'};
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kReadChunk = 1 << 16;

std::uint32_t Hash(const char* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
    return hash;
}

class Writer {
public:
    template <typename T>
    void Put(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T)); // the build is little-endian
        out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
    }
    void PutText(const std::string& text) {
        Put<std::uint16_t>(static_cast<std::uint16_t>(text.size()));
        out += text;
    }
    void PutCell(const CellValue& cell) {
        const int tag = cell.GetType();
        const auto* bytes = reinterpret_cast<const char*>(&cell);
        Put<std::int8_t>(static_cast<std::int8_t>(tag));
        if (tag >= 0 && tag <= CellValue::kTagMaxInline) {
            out.append(bytes, tag);
        } else if (tag == CellValue::kTagHeapText) {
            // The sheet holds its long texts as owned UTF-8, never wide.
            const int length = cell.GetText(nullptr, 0);
            Put<std::uint32_t>(static_cast<std::uint32_t>(length));
            const std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(length) + 1);
            cell.GetText(out.data() + at, length + 1);
            out.pop_back(); // the terminator
        } else if (tag == CellValue::kTagTenByte) {
            out.append(bytes, 10);
        } else if (tag == CellValue::kTagShort) {
            Put<std::int16_t>(cell.GetShort());
        } else if (tag == CellValue::kTagLong) {
            Put<std::int32_t>(cell.GetLong());
        } else if (tag == CellValue::kTagDouble) {
            out.append(bytes, 8);
            out += bytes[10];
            out += bytes[14];
        }
    }
    std::string out;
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
    Writer payload;
    const auto& settings = sheet.Settings();
    payload.Put<std::uint16_t>(static_cast<std::uint16_t>(settings.columnWidth));
    payload.Put<std::uint32_t>(settings.numberFormat);
    payload.PutText(settings.dateFormat.substr(0, sheetgrid::kMaxPicture));
    payload.PutText(settings.timeFormat.substr(0, sheetgrid::kMaxPicture));
    payload.Put<double>(settings.zeroDate);
    payload.Put<std::uint8_t>(settings.footer);
    payload.Put<std::uint8_t>(settings.insertMode);
    std::uint32_t titled = 0;
    for (int column = 0; column < sheet.StoredColumns(); ++column)
        titled += !sheet.Title(column).empty();
    payload.Put<std::uint32_t>(titled);
    for (int column = 0; column < sheet.StoredColumns(); ++column) {
        if (sheet.Title(column).empty())
            continue;
        payload.Put<std::uint32_t>(column);
        payload.PutText(sheet.Title(column));
    }
    std::uint32_t runs = 0;
    for (int column = 0; column < sheet.StoredColumns(); ++column)
        runs += sheet.ColumnLength(column) > 0;
    payload.Put<std::uint32_t>(runs);
    for (int column = 0; column < sheet.StoredColumns(); ++column) {
        const int length = sheet.ColumnLength(column);
        if (!length)
            continue;
        payload.Put<std::uint32_t>(column);
        payload.Put<std::uint32_t>(0);
        payload.Put<std::uint32_t>(length);
        for (int row = 0; row < length; ++row)
            payload.PutCell(sheet.Cell(column, row));
    }
    Writer header;
    header.out.append(kMagic, 4);
    header.Put<std::uint16_t>(kSheetStreamVersion);
    header.Put<std::uint16_t>(0);
    header.Put<std::uint32_t>(static_cast<std::uint32_t>(payload.out.size()));
    header.Put<std::uint32_t>(Hash(payload.out.data(), payload.out.size()));
    return header.out + payload.out;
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
    if (bytes.size() - kHeaderSize > size || Hash(bytes.data() + kHeaderSize, size) != hash)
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
    ULONG written = 0;
    if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
        written != bytes.size())
        return StreamResult::WriteFailed;
    return StreamResult::Done;
}

StreamResult ReadSheet(IStream* stream, Sheet& sheet) {
    if (!stream)
        return StreamResult::NoSheet;
    // Read in chunks as the data arrives, so a size in a damaged header never allocates more
    // than the stream holds.
    std::string bytes;
    std::vector<char> chunk(kReadChunk);
    while (true) {
        ULONG read = 0;
        if (FAILED(stream->Read(chunk.data(), static_cast<ULONG>(chunk.size()), &read)))
            return StreamResult::Truncated;
        bytes.append(chunk.data(), read);
        if (read < chunk.size())
            break;
    }
    return DecodeSheet(bytes, sheet);
}

} // namespace sheetio
