// A column's blocks of numbers and blocks of cells.

#include "engines/sheetgrid/cell_column_api.h"

#include "types/cell_number.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace sheetgrid {
namespace {

// In a block of numbers: the missing value is the all-ones pattern, as in a cell; an empty
// cell is a NaN pattern of our own, which a number holding that very pattern cannot share
// (such a number puts its block back to cells).
constexpr std::uint64_t kMissingBits = CellColumn::kMissingPattern;
constexpr std::uint64_t kEmptyBits = CellColumn::kEmptyPattern;
constexpr std::uint64_t kPlusInfinityBits = 0x7FF0000000000000ull;
constexpr std::uint64_t kMinusInfinityBits = 0xFFF0000000000000ull;

const unsigned char* BytesOf(const CellValue& cell) {
    return reinterpret_cast<const unsigned char*>(&cell);
}

std::uint8_t InfinityMark(std::uint64_t bits) {
    return bits == kPlusInfinityBits    ? CellValue::kPlusInfinity
           : bits == kMinusInfinityBits ? CellValue::kMinusInfinity
                                        : CellValue::kFinite;
}

// Byte 14 of a number of a block with the mark: a plain block marks its infinities by value.
std::uint8_t MarkOf(std::uint64_t bits, std::uint8_t mark) {
    return mark != CellValue::kFinite ? mark : InfinityMark(bits);
}

// The display every number of a block shares: byte 10 and, for dates and times, byte 14.
struct Display {
    std::uint8_t format = 0;
    std::uint8_t mark = CellValue::kFinite;
};

// The pattern that stands for the cell in a block of numbers of the display; false when the
// cell cannot stand as one.
bool Encode(const CellValue& cell, Display display, std::uint64_t& bits) {
    const unsigned char* bytes = BytesOf(cell);
    switch (static_cast<std::int8_t>(bytes[15])) {
    case CellValue::kTagDouble:
        std::memcpy(&bits, bytes, 8);
        return bits != kEmptyBits && bits != kMissingBits && bytes[10] == display.format &&
               bytes[14] == MarkOf(bits, display.mark);
    case CellValue::kTagEmpty:
        bits = kEmptyBits;
        return true;
    case CellValue::kTagMissing:
        bits = kMissingBits;
        return true;
    default:
        return false;
    }
}

// The number (the missing value for the all-ones pattern) with the display, as a cell.
void NumberInto(std::uint64_t bits, Display display, CellValue& out) {
    unsigned char bytes[16] = {};
    if (bits == kMissingBits) {
        bytes[15] = static_cast<unsigned char>(CellValue::kTagMissing);
    } else {
        std::memcpy(bytes, &bits, 8);
        bytes[10] = display.format;
        bytes[14] = MarkOf(bits, display.mark);
        bytes[15] = static_cast<unsigned char>(CellValue::kTagDouble);
    }
    if (out.IsHeapText())
        out.SetEmpty();
    std::memcpy(static_cast<void*>(&out), bytes, sizeof bytes);
}

// A block of numbers' entry as a cell.
void Decode(std::uint64_t bits, Display display, CellValue& out) {
    if (bits == kEmptyBits)
        out.SetEmpty();
    else
        NumberInto(bits, display, out);
}

// The display of the first number among the cells, plain when there is none.
Display DisplayOf(const CellValue* cells, int count) {
    for (int i = 0; i < count; ++i) {
        const unsigned char* bytes = BytesOf(cells[i]);
        if (static_cast<std::int8_t>(bytes[15]) != CellValue::kTagDouble)
            continue;
        std::uint64_t bits = 0;
        std::memcpy(&bits, bytes, 8);
        return {bytes[10], bytes[14] == InfinityMark(bits) ? CellValue::kFinite : bytes[14]};
    }
    return {};
}

// A block of numbers' entry as a number: the missing value for an empty or missing cell.
double NumberOf(std::uint64_t bits) {
    return std::bit_cast<double>(bits == kEmptyBits ? kMissingBits : bits);
}

// Numbers from memory; it refuses those among which is the empty rows' pattern.
class NumbersInMemory : public NumberSource {
public:
    explicit NumbersInMemory(const double* values) : values_(values) {}
    bool Take(std::uint64_t* into, int count) override {
        static_assert(sizeof(double) == sizeof(std::uint64_t));
        std::memcpy(into, values_, static_cast<std::size_t>(count) * sizeof(double));
        if (std::find(into, into + count, kEmptyBits) != into + count)
            return false;
        values_ += count;
        return true;
    }
    // Takes the next count numbers whatever they are.
    void TakeAll(std::uint64_t* into, int count) {
        std::memcpy(into, values_, static_cast<std::size_t>(count) * sizeof(double));
        values_ += count;
    }

private:
    const double* values_;
};

// Room for numbers that are written as soon as it is made, so it is not filled first.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

bool AllEmpty(const CellValue* cells, int count) {
    for (int i = 0; i < count; ++i)
        if (cells[i].GetType() != CellValue::kTagEmpty)
            return false;
    return true;
}

} // namespace

struct CellColumn::Block {
    bool numeric = true;
    Display display;
    // One of the two holds the block's cells, from the block's first row on.
    std::vector<std::uint64_t, UnfilledAllocator<std::uint64_t>> numbers;
    std::vector<CellValue> cells;

    static constexpr int kGrowthRows = 256;

    int Size() const { return static_cast<int>(numeric ? numbers.size() : cells.size()); }
    bool IsEmptyAt(int i) const {
        return numeric ? numbers[i] == kEmptyBits : cells[i].GetType() == CellValue::kTagEmpty;
    }
    // The rows from offset on as numbers; answers how many hold a text.
    int GetNumbers(int offset, double* out, int count) const {
        if (numeric) {
            const std::uint64_t* bits = numbers.data() + offset;
            for (int i = 0; i < count; ++i)
                out[i] = NumberOf(bits[i]);
            return 0;
        }
        int texts = 0;
        for (int i = 0; i < count; ++i) {
            const CellValue& cell = cells[static_cast<std::size_t>(offset + i)];
            out[i] = CellNumber(cell);
            texts += cell.IsText() ? 1 : 0;
        }
        return texts;
    }
    void Get(int i, CellValue& out) const {
        if (numeric)
            Decode(numbers[i], display, out);
        else
            out = cells[i];
    }
    // Room for rows up to end, the new ones empty. Room grows a step of rows at a time, so
    // that a column written a few rows at a time neither moves its block at every write nor
    // keeps much room it does not use.
    void Extend(int end) {
        if (end <= Size())
            return;
        if (numeric) {
            Reserve(numbers, end);
            numbers.resize(end, kEmptyBits);
        } else {
            Reserve(cells, end);
            cells.resize(end);
        }
    }
    // Numbers written after the block's last row, each row written once.
    void Append(const std::uint64_t* bits, int count) {
        Reserve(numbers, Size() + count);
        numbers.insert(numbers.end(), bits, bits + count);
    }
    template <typename Rows>
    static void Reserve(Rows& rows, int end) {
        if (rows.capacity() < static_cast<std::size_t>(end))
            rows.reserve(static_cast<std::size_t>(
                std::min((end + kGrowthRows - 1) / kGrowthRows * kGrowthRows, kBlockRows)));
    }
    void Shrink(int size) {
        if (numeric)
            numbers.resize(size);
        else
            cells.resize(size);
    }
    void ToCells() {
        cells.resize(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            Decode(numbers[i], display, cells[i]);
        numbers.clear();
        numbers.shrink_to_fit();
        numeric = false;
    }
    // Writes the cells from offset on; a block of numbers that meets a cell it cannot keep
    // becomes a block of cells first.
    void Put(int offset, const CellValue* from, int count) {
        Extend(offset + count);
        if (numeric) {
            int i = 0;
            while (i < count && Encode(from[i], display, numbers[offset + i]))
                ++i;
            if (i == count)
                return;
            ToCells();
            offset += i;
            from += i;
            count -= i;
        }
        for (int i = 0; i < count; ++i) {
            CellValue& cell = cells[offset + i];
            cell = from[i];
            cell.PrepareForWorksheet();
        }
    }
};

const CellColumn::BlockPointer CellColumn::kNoBlock;

CellColumn::BlockPointer CellColumn::MakeBlock(const CellValue* cells, int offset, int count) {
    if (AllEmpty(cells, count))
        return nullptr;
    auto block = std::make_shared<Block>();
    block->display = DisplayOf(cells, count);
    block->Put(offset, cells, count);
    return block;
}

CellColumn::Block& CellColumn::Own(std::size_t index) {
    BlockPointer& block = blocks_[index];
    if (block.use_count() > 1)
        block = std::make_shared<Block>(*block);
    return *block;
}

template <typename Visit>
void CellColumn::EachRun(int row, int count, Visit visit) const {
    for (int i = 0; i < count;) {
        const int at = row + i;
        const int offset = at % kBlockRows;
        const int n = std::min(count - i, kBlockRows - offset);
        const std::size_t index = static_cast<std::size_t>(at / kBlockRows);
        const Block* block = at < length_ ? blocks_[index].get() : nullptr;
        visit(block, offset, i, block ? std::clamp(block->Size() - offset, 0, n) : 0, n);
        i += n;
    }
}

CellValue CellColumn::Cell(int row) const {
    CellValue cell;
    if (row < 0 || row >= length_)
        return cell;
    const Block* block = blocks_[static_cast<std::size_t>(row / kBlockRows)].get();
    const int offset = row % kBlockRows;
    if (block && offset < block->Size())
        block->Get(offset, cell);
    return cell;
}

void CellColumn::Read(int row, CellValue* out, int count) const {
    EachRun(row, count, [&](const Block* block, int offset, int i, int stored, int n) {
        for (int k = 0; k < stored; ++k)
            block->Get(offset + k, out[i + k]);
        for (int k = stored; k < n; ++k)
            out[i + k].SetEmpty();
    });
}

int CellColumn::ReadNumbers(int row, double* out, int count) const {
    int texts = 0;
    EachRun(row, count, [&](const Block* block, int offset, int i, int stored, int n) {
        if (stored > 0)
            texts += block->GetNumbers(offset, out + i, stored);
        std::fill(out + i + stored, out + i + n, std::bit_cast<double>(kMissingBits));
    });
    return texts;
}

void CellColumn::WriteInBlock(std::size_t index, int offset, const CellValue* cells, int count) {
    if (index >= blocks_.size())
        blocks_.resize(index + 1);
    BlockPointer& slot = blocks_[index];
    // A block the run covers from its first row to past its last stored one is made afresh,
    // so that numbers written over texts are kept as numbers again.
    if (!slot || (offset == 0 && count >= slot->Size())) {
        slot = MakeBlock(cells, offset, count);
        return;
    }
    Own(index).Put(offset, cells, count);
}

void CellColumn::WriteNumbersInBlock(std::size_t index, int offset, const std::uint64_t* bits, int count,
                                     std::uint8_t format, std::uint8_t mark) {
    const Display display{format, mark};
    if (index >= blocks_.size())
        blocks_.resize(index + 1);
    BlockPointer& slot = blocks_[index];
    const bool fresh = !slot || (offset == 0 && count >= slot->Size());
    const bool fits =
        std::find(bits, bits + count, kEmptyBits) == bits + count &&
        (fresh || (slot->numeric && slot->display.format == format && slot->display.mark == mark));
    if (!fits) {
        // The numbers as cells, which find their own block.
        std::vector<CellValue> cells(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            NumberInto(bits[i], display, cells[i]);
        WriteInBlock(index, offset, cells.data(), count);
        return;
    }
    if (fresh) {
        slot = std::make_shared<Block>();
        slot->display = display;
    }
    Block& block = Own(index);
    if (offset == block.Size()) {
        block.Append(bits, count);
        return;
    }
    block.Extend(offset + count);
    std::copy(bits, bits + count, block.numbers.begin() + offset);
}

void CellColumn::WriteNumbers(int row, const double* values, int count, std::uint8_t format,
                              std::uint8_t mark) {
    NumbersInMemory source(values);
    std::vector<std::uint64_t> bits;
    for (int done = 0; done < count;) {
        done += WriteNumbersFrom(row + done, count - done, format, mark, source);
        if (done == count)
            break;
        // Rows among which is the empty rows' pattern find their place as other numbers do.
        const int at = row + done;
        const int n = std::min(count - done, kBlockRows - at % kBlockRows);
        bits.resize(static_cast<std::size_t>(n));
        source.TakeAll(bits.data(), n);
        WriteNumbersInBlock(static_cast<std::size_t>(at / kBlockRows), at % kBlockRows, bits.data(), n,
                            format, mark);
        Trim();
        done += n;
    }
}

bool CellColumn::TakeNumbersInBlock(std::size_t index, int offset, int count, std::uint8_t format,
                                    std::uint8_t mark, NumberSource& source) {
    if (index >= blocks_.size())
        blocks_.resize(index + 1);
    BlockPointer& slot = blocks_[index];
    const bool fresh = !slot || (offset == 0 && count >= slot->Size());
    const bool follows = !fresh && slot->numeric && slot->display.format == format &&
                         slot->display.mark == mark && offset >= slot->Size();
    if (!fresh && !follows) {
        // Over rows the block holds: the numbers find their place as other numbers do.
        std::vector<std::uint64_t> bits(static_cast<std::size_t>(count));
        if (!source.Take(bits.data(), count))
            return false;
        WriteNumbersInBlock(index, offset, bits.data(), count, format, mark);
        return true;
    }
    BlockPointer made;
    if (fresh) {
        made = std::make_shared<Block>();
        made->display = Display{format, mark};
    }
    Block& block = fresh ? *made : Own(index);
    const int before = block.Size();
    block.Extend(offset);
    Block::Reserve(block.numbers, offset + count);
    block.numbers.resize(static_cast<std::size_t>(offset + count));
    std::uint64_t* into = block.numbers.data() + offset;
    if (!source.Take(into, count)) {
        block.Shrink(before);
        return false;
    }
    if (fresh)
        slot = std::move(made);
    return true;
}

int CellColumn::WriteNumbersFrom(int row, int count, std::uint8_t format, std::uint8_t mark,
                                 NumberSource& source) {
    int done = 0;
    while (done < count) {
        const int at = row + done;
        const int offset = at % kBlockRows;
        const int n = std::min(count - done, kBlockRows - offset);
        if (!TakeNumbersInBlock(static_cast<std::size_t>(at / kBlockRows), offset, n, format, mark, source))
            break;
        done += n;
    }
    Trim();
    return done;
}

CellColumn::Stretch CellColumn::StretchAt(int row, int count) const {
    Stretch stretch;
    if (row < 0 || count <= 0)
        return stretch;
    // One run: the rows up to the end of the row's block.
    EachRun(row, std::min(count, kBlockRows - row % kBlockRows),
            [&](const Block* block, int offset, int, int stored, int n) {
                stretch.rows = n;
                stretch.stored = stored;
                if (block && block->numeric) {
                    stretch.numbers = block->numbers.data() + offset;
                    stretch.format = block->display.format;
                    stretch.mark = block->display.mark;
                }
            });
    return stretch;
}

void CellColumn::ClearInBlock(std::size_t index, int offset, int count) {
    if (index >= blocks_.size() || !blocks_[index] || offset >= blocks_[index]->Size())
        return;
    if (offset == 0 && count >= blocks_[index]->Size()) {
        blocks_[index] = nullptr;
        return;
    }
    Block& block = Own(index);
    const int end = std::min(offset + count, block.Size());
    for (int i = offset; i < end; ++i) {
        if (block.numeric)
            block.numbers[i] = kEmptyBits;
        else
            block.cells[i].SetEmpty();
    }
}

void CellColumn::Write(int row, const CellValue* cells, int count) {
    for (int i = 0; i < count;) {
        const int at = row + i;
        const int offset = at % kBlockRows;
        const int n = std::min(count - i, kBlockRows - offset);
        WriteInBlock(static_cast<std::size_t>(at / kBlockRows), offset, cells + i, n);
        i += n;
    }
    Trim();
}

void CellColumn::Clear(int row, int count) {
    const int end = std::min(row + count, length_);
    for (int at = row; at < end;) {
        const int offset = at % kBlockRows;
        const int n = std::min(end - at, kBlockRows - offset);
        ClearInBlock(static_cast<std::size_t>(at / kBlockRows), offset, n);
        at += n;
    }
    Trim();
}

void CellColumn::Shift(int row, int count, int limit) {
    if (row >= length_ || count == 0)
        return;
    const int tail = length_ - row;
    std::vector<CellValue> moved(static_cast<std::size_t>(tail));
    Read(row, moved.data(), tail);
    Clear(row, tail);
    if (count > 0) {
        const int kept = std::min(tail, limit - row - count);
        if (kept > 0)
            Write(row + count, moved.data(), kept);
    } else {
        const int dropped = std::min(-count, tail);
        Write(row, moved.data() + dropped, tail - dropped);
    }
}

CellColumn CellColumn::Rows(int firstRow, int lastRow) const {
    CellColumn kept;
    const int end = std::min(lastRow + 1, length_);
    if (firstRow >= end)
        return kept;
    const auto first = static_cast<std::size_t>(firstRow / kBlockRows);
    const auto last = static_cast<std::size_t>((end - 1) / kBlockRows);
    kept.blocks_.resize(last + 1);
    for (std::size_t index = first; index <= last; ++index)
        kept.blocks_[index] = blocks_[index];
    // The blocks stay as they are shared: empty cells at the copy's end are left in place.
    kept.DropEmptyEnd();
    kept.SetLength();
    return kept;
}

void CellColumn::RestoreRows(const CellColumn& kept, int firstRow, int lastRow) {
    const int end = std::min(lastRow + 1, std::max(length_, kept.length_));
    std::vector<CellValue> cells;
    for (int at = firstRow; at < end;) {
        const int offset = at % kBlockRows;
        const int n = std::min(end - at, kBlockRows - offset);
        const auto index = static_cast<std::size_t>(at / kBlockRows);
        const Block* live = index < blocks_.size() ? blocks_[index].get() : nullptr;
        const BlockPointer& before = index < kept.blocks_.size() ? kept.blocks_[index] : kNoBlock;
        // A block whose every stored row, now and as kept, lies in the rows goes back as it was
        // kept, shared.
        const int stored = std::max(live ? live->Size() : 0, before ? before->Size() : 0);
        if (offset == 0 && n >= stored) {
            if (index >= blocks_.size())
                blocks_.resize(index + 1);
            blocks_[index] = before;
        } else {
            cells.resize(static_cast<std::size_t>(n));
            kept.Read(at, cells.data(), n);
            WriteInBlock(index, offset, cells.data(), n);
        }
        at += n;
    }
    Trim();
}

void CellColumn::Trim() {
    DropEmptyEnd();
    const BlockPointer& last = blocks_.empty() ? kNoBlock : blocks_.back();
    int size = last ? last->Size() : 0;
    while (size > 0 && last->IsEmptyAt(size - 1))
        --size;
    if (last && size < last->Size()) {
        if (size == 0)
            blocks_.pop_back();
        else
            Own(blocks_.size() - 1).Shrink(size);
        Trim();
        return;
    }
    SetLength();
}

void CellColumn::DropEmptyEnd() {
    while (!blocks_.empty() && !blocks_.back())
        blocks_.pop_back();
}

void CellColumn::SetLength() {
    length_ =
        blocks_.empty() ? 0 : static_cast<int>(blocks_.size() - 1) * kBlockRows + blocks_.back()->Size();
}

std::size_t CellColumn::StoredBytes() const {
    std::size_t bytes = 0;
    for (const BlockPointer& block : blocks_)
        if (block)
            bytes += (block->numbers.capacity() * sizeof(std::uint64_t) +
                      block->cells.capacity() * sizeof(CellValue)) /
                     static_cast<std::size_t>(block.use_count());
    return bytes;
}

} // namespace sheetgrid
