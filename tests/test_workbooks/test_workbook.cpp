/*
 * Builds a workbook's record stream in memory and stores it in a compound file. Each sheet becomes
 * a run of records first, and its texts gather in one list that all sheets share; the globals are
 * then laid out in front, with the offset at which each sheet starts. The sheets have to be built
 * before the globals, because the string table there is made from the gathered texts. The writing
 * functions take finished bytes, so a caller can alter a stream before storing it.
 */
#include "test_workbook.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace test_workbooks {
namespace {

enum RecordType : std::uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePage = 0x0042,
    kDateMode = 0x0022,
    kBoundSheet = 0x0085,
    kSharedStrings = 0x00FC,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kLabelShared = 0x00FD,
};

// Counts the body alone, without the four bytes of type and length in front of it.
constexpr std::size_t kLongestRecord = 8224;

// Appends the fields of a record body one after another, with no padding; integers go in low byte
// first, whatever the host's own order.
class Records {
public:
    void U8(unsigned value) { data_ += static_cast<char>(value & 0xFF); }
    void U16(unsigned value) {
        U8(value);
        U8(value >> 8);
    }
    // The low half goes first, so 0x12345678 is written as 78 56 34 12.
    void U32(std::uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    // Copies the bytes as the host holds them. The format stores doubles low byte first, so this
    // relies on a little-endian host.
    void Double(double value) {
        char bytes[8];
        std::memcpy(bytes, &value, sizeof bytes);
        data_.append(bytes, sizeof bytes);
    }
    void Bytes(const std::string& bytes) { data_ += bytes; }
    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

// A record: its type, its length and its body.
void Put(std::string& stream, std::uint16_t type, const std::string& body) {
    // Nothing here splits a long body over several records, so it is refused. The string table is
    // a single record too: a text of ten letters takes 3 + 20 bytes of it, and all texts of a
    // workbook have to fit together.
    if (body.size() > kLongestRecord)
        throw std::length_error("a test workbook record is too long");
    Records head;
    head.U16(type);
    head.U16(static_cast<unsigned>(body.size()));
    stream += head.Data();
    stream += body;
}

// Works on UTF-16 units, low byte first: "A" gives 41 00, and a character beyond U+FFFF gives two
// units, four bytes.
std::string Utf16(const std::string& text) {
    const QString wide = QString::fromStdString(text);
    std::string bytes;
    for (const QChar c : wide) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

// Gives one byte for a character, so only texts within Latin-1 come through unchanged.
std::string Latin1(const std::string& text) {
    return QString::fromStdString(text).toLatin1().toStdString();
}

// The kind is 0x0005 for the globals and 0x0010 for a sheet. The body has 8 bytes in the older
// format and 16 in Excel 97.
std::string Bof(Format format, unsigned kind) {
    Records r;
    r.U16(format == Format::Excel97 ? 0x0600 : 0x0500);
    r.U16(kind);
    r.U16(0x0DBB);
    r.U16(0x07CC);
    if (format == Format::Excel97) {
        r.U32(0);
        r.U32(0x06);
    }
    return r.Data();
}

std::string U16Body(unsigned value) {
    Records r;
    r.U16(value);
    return r.Data();
}

// The offset counts from the start of the whole stream and takes four bytes whatever its value, so
// the record's length depends on the name alone. The two passes over the globals rest on that.
std::string BoundSheet(Format format, std::uint32_t offset, const std::string& name) {
    Records r;
    r.U32(offset);
    r.U8(0); // visible
    r.U8(0); // a worksheet
    if (format == Format::Excel97) {
        // A count of UTF-16 units, not of bytes, kept in one byte: a name may have at most 255
        // units.
        r.U8(static_cast<unsigned>(QString::fromStdString(name).size()));
        r.U8(1); // UTF-16
        r.Bytes(Utf16(name));
    } else {
        const std::string narrow = Latin1(name);
        r.U8(static_cast<unsigned>(narrow.size()));
        r.Bytes(narrow);
    }
    return r.Data();
}

// Gives the first row and column as 0 and the end as one past the last used: a single cell at row
// 4, column 2 gives 5 and 3. A sheet without cells gives 0 and 0.
std::string Dimensions(Format format, const Sheet& sheet) {
    int rows = 0, columns = 0;
    for (const Cell& cell : sheet.cells) {
        rows = std::max(rows, cell.row + 1);
        columns = std::max(columns, cell.column + 1);
    }
    Records r;
    if (format == Format::Excel97) {
        r.U32(0);
        r.U32(static_cast<std::uint32_t>(rows));
    } else {
        r.U16(0);
        r.U16(static_cast<unsigned>(rows));
    }
    r.U16(0);
    r.U16(static_cast<unsigned>(columns));
    r.U16(0);
    return r.Data();
}

// The sheet's records; its texts are added to the shared strings (Excel 97) as they come.
std::string SheetRecords(Format format, const Sheet& sheet, std::vector<std::string>& shared) {
    std::string stream;
    Put(stream, kBof, Bof(format, 0x0010));
    Put(stream, kDimensions, Dimensions(format, sheet));
    for (const Cell& cell : sheet.cells) {
        Records r;
        r.U16(static_cast<unsigned>(cell.row));
        r.U16(static_cast<unsigned>(cell.column));
        r.U16(0); // the cell's format
        if (const double* number = std::get_if<double>(&cell.value)) {
            r.Double(*number);
            Put(stream, kNumber, r.Data());
        } else if (format == Format::Excel97) {
            // The index is taken before the text is added, so the first text gets 0. Numbering
            // runs on across sheets: after two texts in the first sheet, the second starts at 2.
            // Equal texts get an entry each.
            r.U32(static_cast<std::uint32_t>(shared.size()));
            shared.push_back(std::get<std::string>(cell.value));
            Put(stream, kLabelShared, r.Data());
        } else {
            const std::string narrow = Latin1(std::get<std::string>(cell.value));
            r.U16(static_cast<unsigned>(narrow.size()));
            r.Bytes(narrow);
            Put(stream, kLabel, r.Data());
        }
    }
    Put(stream, kEof, std::string());
    return stream;
}

std::string SharedStrings(const std::vector<std::string>& shared) {
    Records r;
    // The format keeps the number of uses and the number of different entries. Both are the same
    // here, as each text cell adds its own entry.
    r.U32(static_cast<std::uint32_t>(shared.size()));
    r.U32(static_cast<std::uint32_t>(shared.size()));
    for (const std::string& text : shared) {
        r.U16(static_cast<unsigned>(QString::fromStdString(text).size()));
        r.U8(1); // UTF-16
        r.Bytes(Utf16(text));
    }
    return r.Data();
}

} // namespace

std::string WorkbookStream(const std::vector<Sheet>& sheets, Format format) {
    std::vector<std::string> shared;
    std::vector<std::string> sheetStreams;
    for (const Sheet& sheet : sheets)
        sheetStreams.push_back(SheetRecords(format, sheet, shared));

    // The globals come first; each sheet's entry names where its records start, so the
    // globals are laid out once to learn their length and then written with the offsets.
    const auto globals = [&](const std::vector<std::uint32_t>& offsets) {
        std::string stream;
        Put(stream, kBof, Bof(format, 0x0005));
        Put(stream, kCodePage, U16Body(format == Format::Excel97 ? 1200 : 1252));
        Put(stream, kDateMode, U16Body(0));
        for (std::size_t i = 0; i < sheets.size(); ++i)
            Put(stream, kBoundSheet, BoundSheet(format, offsets[i], sheets[i].name));
        if (format == Format::Excel97 && !shared.empty())
            Put(stream, kSharedStrings, SharedStrings(shared));
        Put(stream, kEof, std::string());
        return stream;
    };
    std::vector<std::uint32_t> offsets(sheets.size(), 0);
    // The first pass uses zeros for the offsets and only its length counts. With globals of 200
    // bytes and a first sheet of 90, the sheets start at 200 and 290.
    auto at = static_cast<std::uint32_t>(globals(offsets).size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        offsets[i] = at;
        at += static_cast<std::uint32_t>(sheetStreams[i].size());
    }
    std::string stream = globals(offsets);
    for (const std::string& sheet : sheetStreams)
        stream += sheet;
    return stream;
}

const char* StreamName(Format format) {
    return format == Format::Excel97 ? "Workbook" : "Book";
}

HRESULT WriteWorkbookStream(IStorage* storage, const std::string& bytes, Format format) {
    if (!storage)
        return E_POINTER;
    IStream* stream = nullptr;
    HRESULT hr = storage->CreateStream(StreamName(format),
                                       STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
    if (FAILED(hr))
        return hr;
    ULONG written = 0;
    hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    // Released before the result is looked at, so a failed write lets go of the stream as well.
    stream->Release();
    // A write that reports success but stored fewer bytes is turned into a failure.
    if (SUCCEEDED(hr) && written != bytes.size())
        hr = STG_E_WRITEFAULT;
    return hr;
}

bool WriteWorkbookFile(const std::string& path, const std::string& bytes, Format format) {
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root)))
        return false;
    // The commit is tried only after a successful write; the root is released in either case.
    const bool written = SUCCEEDED(WriteWorkbookStream(root, bytes, format)) && SUCCEEDED(root->Commit(0));
    root->Release();
    return written;
}

} // namespace test_workbooks
