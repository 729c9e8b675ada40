// A reader run in a child process.

#include "filters/impfilter/isolated_read.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace impfilter {
namespace {

// The kind byte that opens each cell in the encoded table. kEmpty and kMissing stand alone,
// kNumber is followed by the double, the mark and the format, kText by a length and its bytes.
enum CellKind : std::uint8_t { kEmpty = 0, kNumber = 1, kMissing = 2, kText = 3 };

// Copies the integer as it lies in memory. Both ends of the pipe are the same program on the same
// machine, so size and byte order agree.
void PutU64(std::string& out, std::uint64_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first, so the text may hold a NUL or any other byte without ending early.
void PutText(std::string& out, const std::string& text) {
    PutU64(out, text.size());
    out += text;
}

// Takes the bytes apart in the order the Put functions and EncodeTable wrote them. at_ never
// passes the end, so the subtractions from bytes_.size() cannot wrap. After a false answer the
// position may stand inside an item, so callers give up at once.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool U64(std::uint64_t& value) { return Raw(&value, sizeof value); }
    bool Byte(std::uint8_t& value) { return Raw(&value, 1); }
    bool Double(double& value) { return Raw(&value, sizeof value); }
    bool Text(std::string& text) {
        std::uint64_t size = 0;
        // With 20 bytes left, the length takes 8; a length of 13 is then refused because only 12
        // remain.
        if (!U64(size) || size > bytes_.size() - at_)
            return false;
        text.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }
    // A count of items of at least `each` bytes that the rest of the bytes can hold.
    bool Count(std::uint64_t& count, std::size_t each) {
        // Dividing the rest avoids the overflow that count * each could meet. With 20 bytes left
        // after the count and items of 8, a count of 2 passes and 3 is refused, so DecodeTable
        // never resizes for items the bytes cannot hold.
        return U64(count) && count <= (bytes_.size() - at_) / each;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    bool Raw(void* out, std::size_t size) {
        if (size > bytes_.size() - at_)
            return false;
        std::memcpy(out, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::string CellText(const CellValue& cell) {
    // The call without a buffer gives the length; the one more is room for the terminator, which
    // pop_back takes off again.
    std::string text(static_cast<std::size_t>(cell.GetText(nullptr, 0)) + 1, '\0');
    cell.GetText(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

// A pipe may take fewer bytes than offered, so the loop goes on from where the last write ended
// and repeats one that a signal interrupted.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// Of the layout only the title flag travels. The order of the fields here is the whole format, so
// a change must be made in DecodeTable too.
std::string EncodeTable(const TextTable& table) {
    std::string out;
    out += static_cast<char>(table.layout.titled ? 1 : 0);
    PutU64(out, table.records);
    PutU64(out, table.droppedRecords);
    PutU64(out, table.droppedColumns);
    PutU64(out, table.titles.size());
    for (const std::string& title : table.titles)
        PutText(out, title);
    PutU64(out, table.columns.size());
    for (const auto& column : table.columns) {
        PutU64(out, column.size());
        for (const CellValue& cell : column) {
            if (cell.GetType() == CellValue::kTagMissing) {
                out += static_cast<char>(kMissing);
            } else if (cell.GetType() == CellValue::kTagDouble) {
                out += static_cast<char>(kNumber);
                const double value = cell.GetDouble();
                out.append(reinterpret_cast<const char*>(&value), sizeof value);
                // The date mark and display format travel with the number.
                out += reinterpret_cast<const char*>(&cell)[14];
                // DecodeTable reads byte 14 as the mark and this byte 10 as the format, in that
                // order. Both offsets rest on how CellValue lies in memory.
                out += reinterpret_cast<const char*>(&cell)[10];
            } else if (cell.IsText()) {
                out += static_cast<char>(kText);
                PutText(out, CellText(cell));
            } else {
                out += static_cast<char>(kEmpty);
            }
        }
    }
    return out;
}

// A false answer can leave the table partly filled; ReadInChildProcess empties it then. Fields
// that are not encoded keep the defaults of a new TextTable.
bool DecodeTable(std::string_view bytes, TextTable& table) {
    table = TextTable();
    Reader in(bytes);
    std::uint8_t titled = 0;
    std::uint64_t records = 0, droppedRecords = 0, droppedColumns = 0, count = 0;
    if (!in.Byte(titled) || !in.U64(records) || !in.U64(droppedRecords) || !in.U64(droppedColumns) ||
        !in.Count(count, sizeof(std::uint64_t)))
        return false;
    table.layout.titled = titled != 0;
    table.records = records;
    table.droppedRecords = droppedRecords;
    table.droppedColumns = droppedColumns;
    table.titles.resize(count);
    for (std::string& title : table.titles)
        if (!in.Text(title))
            return false;
    if (!in.Count(count, sizeof(std::uint64_t)))
        return false;
    table.columns.resize(count);
    for (auto& column : table.columns) {
        // A cell takes at least its kind byte, hence the 1; titles and columns take at least their
        // eight-byte length.
        if (!in.Count(count, 1))
            return false;
        column.resize(count);
        for (CellValue& cell : column) {
            std::uint8_t kind = 0;
            if (!in.Byte(kind))
                return false;
            if (kind == kMissing) {
                cell.SetMissing();
            } else if (kind == kNumber) {
                double value = 0;
                std::uint8_t mark = 0, format = 0;
                if (!in.Double(value) || !in.Byte(mark) || !in.Byte(format))
                    return false;
                cell.SetDouble(value);
                if (mark == CellValue::kDateTime)
                    cell.SetDateMarks(mark, format);
            } else if (kind == kText) {
                std::string text;
                if (!in.Text(text))
                    return false;
                cell.SetText(text.c_str());
            } else if (kind != kEmpty) {
                return false;
            }
        }
    }
    // Bytes left over mean that the two sides disagree about the format, so they fail the table as
    // missing bytes do.
    return in.AtEnd();
}

bool ReadInChildProcess(const TableReader& read, TextTable& table, std::string& error,
                        const std::string& failure) {
    table = TextTable();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = failure;
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        error = failure;
        return false;
    }
    if (child == 0) {
        // The child: read, hand over the answer, and end without running the program's exit.
        close(pipeFds[0]);
        TextTable result;
        std::string message;
        const bool ok = read(result, message);
        std::string bytes(1, ok ? '\1' : '\0');
        PutText(bytes, message);
        bytes += EncodeTable(result);
        // _exit skips the exit handlers and the flushing of output buffers that the child
        // inherited as copies from the parent.
        _exit(WriteAll(pipeFds[1], bytes) ? 0 : 1);
    }
    // The parent must drop its own copy of the write end, or the read loop would never see the end
    // of the pipe.
    close(pipeFds[1]);
    std::string bytes;
    char buffer[1 << 16];
    // The pipe is emptied before waitpid: a child with more to write than the pipe holds would
    // otherwise block while the parent waited for it.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Reader in(bytes);
    std::uint8_t ok = 0;
    std::string message;
    // A child ended by a signal fails WIFEXITED, and one that could not write its whole answer
    // exits with 1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !in.Byte(ok) || !in.Text(message)) {
        error = failure;
        return false;
    }
    error = message;
    // The table starts behind the answer byte, the eight-byte length and the message: a message of
    // 3 bytes puts it at 12.
    const std::size_t head = 1 + sizeof(std::uint64_t) + message.size();
    if (!DecodeTable(std::string_view(bytes).substr(head), table)) {
        table = TextTable();
        error = failure;
        return false;
    }
    // The reader's own refusal comes back here with its message already in error and whatever
    // table it had filled.
    return ok != 0;
}

} // namespace impfilter
