/*
 * Implements the part of a block that does not depend on how cells are stored: the size fields,
 * the flags, the owned name table and the column loops. FillColumn and DrainColumn move one cell
 * at a time through the virtual WriteCells and ReadCells, so a derived block needs only those two
 * for both loops to work. Column names go to the name table, which is absent until SetNameTable
 * gives the block one.
 */
#include "worksheet/data_block.h"

DataBlock::~DataBlock() {
    delete names_;
}

DataBlock& DataBlock::Assign(DataBlock& source) {
    if (&source == this) {
        return *this;
    }
    // The counts come from the source's virtual methods, not its fields, so a derived source
    // decides what size it reports. The cells are not copied here.
    rows_ = source.GetRowCount();
    columns_ = source.GetColumnCount();
    NameBindingTable* from = source.GetNameTable();
    if (!names_ || !from) {
        return *this;
    }
    for (NameBindingEntry* entry = from->GetFirst(); entry; entry = from->GetNext(entry)) {
        // Bindings added before a failure stay, as do the new counts; only the cleared flag tells
        // the caller that the names are incomplete.
        if (names_->Add(entry->name, entry->key) != kDataOk) {
            valid_ = false;
            break;
        }
    }
    return *this;
}

int DataBlock::GetColumnLength(int column) {
    // With 3 columns, columns 0 to 2 answer the row count, while -1 and 3 answer 0.
    return column >= 0 && column < columns_ ? rows_ : 0;
}

DataResult DataBlock::FillColumn(int row, int column, CellSource& source, int start, int count) {
    if (source.Start(start) != 0) {
        return kDataOutOfRange;
    }
    CellValue cell;
    // Cells written before a failure stay written: with count 5 and a source that fails on its
    // third cell, two rows are filled and kDataSourceDry is returned.
    for (int i = 0; i < count; ++i, ++row) {
        if (source.Next(cell) != 0) {
            return kDataSourceDry;
        }
        if (DataResult result = WriteCells(row, column, &cell, 1); result != kDataOk) {
            return result;
        }
    }
    return kDataOk;
}

DataResult DataBlock::DrainColumn(int row, int column, CellSink& sink, int count) {
    CellValue cell;
    for (int i = 0; i < count; ++i, ++row) {
        if (DataResult result = ReadCells(row, column, &cell, 1); result != kDataOk) {
            return result;
        }
        if (sink.Put(cell) != 0) {
            return kDataOutOfMemory;
        }
    }
    return kDataOk;
}

void DataBlock::GetDimensions(int* rows, int* columns) const {
    if (rows) {
        *rows = rows_;
    }
    if (columns) {
        *columns = columns_;
    }
}

std::uint32_t DataBlock::SetAccessMode(std::uint32_t mode) {
    const std::uint32_t previous = accessMode_;
    accessMode_ = mode;
    return previous;
}

std::uint32_t DataBlock::GetAccessMode() const {
    return accessMode_;
}

int DataBlock::GetColumnName(int column, char* buffer, int size) {
    if (!names_) {
        if (buffer && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return names_->GetName(MakeColumnKey(column), buffer, size);
}

DataResult DataBlock::SetColumnName(int column, const char* name) {
    if (!name || !*name) {
        const DataResult result = RemoveColumnName(column);
        // The masked result can still be compared: 0x80000006 & 0x8000FFFF is 0x80000006.
        return result == kDataNotFound ? kDataOk : result;
    }
    if (!names_) {
        return kDataNotFound;
    }
    return names_->Add(name, MakeColumnKey(column)) & kColumnNameResultMask;
}

DataResult DataBlock::RemoveColumnName(int column) {
    if (!names_) {
        return kDataNotFound;
    }
    return names_->Remove(MakeColumnKey(column)) & kColumnNameResultMask;
}

void DataBlock::GetSize(int* rows, int* columns) {
    if (rows) {
        *rows = GetRowCount();
    }
    if (columns) {
        *columns = GetColumnCount();
    }
}

bool DataBlock::SetValid(bool valid) {
    const bool previous = valid_;
    valid_ = valid;
    return previous;
}

NameBindingTable* DataBlock::DetachNameTable() {
    NameBindingTable* table = names_;
    names_ = nullptr;
    return table;
}

void DataBlock::SetNameTable(NameBindingTable* table) {
    // Setting the table the block already has must do nothing, or the block would keep a pointer
    // to a deleted table.
    if (table != names_) {
        delete names_;
        names_ = table;
    }
}
