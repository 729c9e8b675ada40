/*
 * Answers automation calls from a workbook held in memory, with no Excel running. A call enters
 * through Object::Invoke, which passes the numeric member to the Answer of the application,
 * workbook, worksheet or range object, and turns a thrown Refused into an automation error with
 * its text. An answer is either a value read from the cells or a new object made for that call.
 * The objects share one Workbook, which they keep alive and through which tests set switches and
 * read what was asked. Values put through a range become doubles first, and the comparing in MATCH
 * and the sums in SUMPRODUCT count on that.
 */
#include "excel_stand_in/excel_stand_in.h"

#include "types/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>

namespace excel_stand_in {

namespace {

// The last valid row. ParseCell and the single-cell member refuse anything beyond it, and
// UsedRange starts its search for the smallest row here.
constexpr long kMostRows = 65536;
constexpr long kMostColumns = 256;

// Numbers are kept as doubles, as Excel keeps them.
VARIANT Stored(const VARIANT& value) {
    // Text, dates, errors and empty values pass through unchanged. An integer 7 becomes 7.0, so it
    // later equals a 7.0 that was given as a double.
    switch (value.vt) {
    case VT_I2:
        return VARIANT::Double(value.iVal);
    case VT_I4:
        return VARIANT::Double(value.lVal);
    case VT_R4:
        return VARIANT::Double(value.fltVal);
    default:
        return value;
    }
}

// Thrown inside Answer to refuse a call. Invoke catches it, so it does not reach the caller as a
// C++ exception.
struct Refused {
    std::string description;
};

// Counts references and live objects for the four automation objects, and leaves to Answer what a
// member does. It deletes itself on the last Release, so it must be created with new.
class Object : public IDispatch {
public:
    explicit Object(std::shared_ptr<Workbook> workbook) : workbook_(std::move(workbook)) {
        ++workbook_->liveObjects;
    }
    // The workbook_ member is destroyed after this body, so the count can still be reached even
    // when this object holds the last reference to the workbook.
    virtual ~Object() { --workbook_->liveObjects; }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *object = static_cast<IDispatch*>(this);
            // The pointer handed out is a reference of its own, which the caller must release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        // The count is copied first because the member can't be read once the object has deleted
        // itself.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT Invoke(DISPID member, WORD flags, const std::vector<VARIANT>& arguments, VARIANT* result,
                   std::string* description) override {
        // Checked before Answer, so a call that fails this way changes nothing in the workbook and
        // records no range request.
        if (workbook_->failCalls) {
            if (description)
                *description = "The stand-in refuses every call.";
            return DISP_E_EXCEPTION;
        }
        try {
            // Starts empty and stays so for members that only act, such as putting values. The
            // caller's result is written only on success.
            VARIANT answer;
            if (!Answer(member, flags, arguments, answer))
                return DISP_E_MEMBERNOTFOUND;
            if (result)
                *result = std::move(answer);
            return S_OK;
        } catch (const Refused& refused) {
            if (description)
                *description = refused.description;
            return DISP_E_EXCEPTION;
        }
    }

protected:
    // False for a member the object does not have; a refused call throws Refused.
    virtual bool Answer(DISPID member, WORD flags, const std::vector<VARIANT>& arguments,
                        VARIANT& answer) = 0;

    // Shared ownership also protects the Sheet references that ranges and worksheets hold, since
    // the workbook owns its sheets.
    std::shared_ptr<Workbook> workbook_;

private:
    // The creator holds this first reference: Handed gives it up, while NewApplication and its
    // siblings pass it to their caller.
    ULONG references_ = 1;
};

// The object a call hands out: the answer takes the only reference.
VARIANT Handed(IDispatch* object) {
    // The variant must hold the object before the release. The other way round, the count would
    // fall from 1 to 0 and the object would be gone.
    VARIANT answer = VARIANT::Dispatch(object);
    object->Release();
    return answer;
}

// Declared early because Worksheet answers its parent with a class that is defined further down.
IDispatch* NewWorkbookObject(const std::shared_ptr<Workbook>& workbook);

// Reads a numeric argument by position from 0. Missing arguments and other types are refused, and
// a double loses its fraction, so 2.9 gives 2.
long NumberArgument(const std::vector<VARIANT>& arguments, std::size_t at) {
    if (at >= arguments.size())
        throw Refused{"An argument is missing."};
    const VARIANT& v = arguments[at];
    switch (v.vt) {
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_R8:
        return static_cast<long>(v.dblVal);
    default:
        throw Refused{"A number was expected."};
    }
}

// Changes only what the count member answers; the cells covered stay the same.
enum class RangeKind { Cells, Rows, Columns };

// A rectangle of one sheet with both corners included, so row1_ must not exceed row2_, nor
// column1_ column2_. Worksheet sorts the corners before it makes one.
class Range : public Object {
public:
    Range(std::shared_ptr<Workbook> workbook, Sheet& sheet, long row1, long column1, long row2, long column2,
          RangeKind kind = RangeKind::Cells)
        : Object(std::move(workbook)), sheet_(sheet), row1_(row1), column1_(column1), row2_(row2),
          column2_(column2), kind_(kind) {}

    // The range's values column by column, empty cells included.
    std::vector<VARIANT> CellValues() const {
        // A1:B2 gives A1, A2, B1, B2. MATCH answers positions in this order.
        std::vector<VARIANT> values;
        for (long c = column1_; c <= column2_; ++c)
            for (long r = row1_; r <= row2_; ++r) {
                const VARIANT* v = sheet_.Find(r, c);
                values.push_back(v ? *v : VARIANT());
            }
        return values;
    }

protected:
    bool Answer(DISPID member, WORD flags, const std::vector<VARIANT>& arguments, VARIANT& answer) override {
        const long rows = row2_ - row1_ + 1;
        const long columns = column2_ - column1_ + 1;
        switch (member) {
        case 0x101:
            answer = VARIANT::Long(row1_);
            return true;
        case 0xF0:
            answer = VARIANT::Long(column1_);
            return true;
        case 0x76:
            // For B2:D5 the rows give 4, the columns 3 and the cells 12.
            answer = VARIANT::Long(kind_ == RangeKind::Rows      ? rows
                                   : kind_ == RangeKind::Columns ? columns
                                                                 : rows * columns);
            return true;
        case 0xF7:
        case 0xF6:
            if (member == 0xF7 && workbook_->refuseRows)
                throw Refused{"Rows is refused."};
            answer = Handed(new Range(workbook_, sheet_, row1_, column1_, row2_, column2_,
                                      member == 0xF7 ? RangeKind::Rows : RangeKind::Columns));
            return true;
        case 0x6:
            answer = Values(rows, columns);
            return true;
        case 0x105:
            // A read of this member is refused too, since only the put flag is accepted.
            if (!(flags & DISPATCH_PROPERTYPUT) || arguments.size() != 1)
                throw Refused{"Value takes one value."};
            Put(arguments[0], rows, columns);
            return true;
        case 0x130:
            // Only the position is kept, not the sheet.
            workbook_->activeCell = {row1_, column1_};
            return true;
        case 0x1F4:
            // Any other direction is refused, so a test can't pass on an answer that was never
            // worked out.
            if (NumberArgument(arguments, 0) != -4162)
                throw Refused{"Only the upward end is known here."};
            answer = Handed(new Range(workbook_, sheet_, EndUp(), column1_, EndUp(), column1_));
            return true;
        default:
            return false;
        }
    }

private:
    VARIANT Values(long rows, long columns) const {
        // One cell answers its bare value and a larger range an array, so callers have to handle
        // both forms.
        if (rows == 1 && columns == 1) {
            const VARIANT* v = sheet_.Find(row1_, column1_);
            return v ? *v : VARIANT();
        }
        SAFEARRAY array;
        array.Create(rows, columns, 1, 1);
        // Only filled cells are put; the others stay as the new array has them. The array counts
        // from 1 and the loops from 0, hence the added 1.
        for (long r = 0; r < rows; ++r)
            for (long c = 0; c < columns; ++c)
                if (const VARIANT* v = sheet_.Find(row1_ + r, column1_ + c))
                    array.PutElement(r + 1, c + 1, *v);
        return VARIANT::Array(std::move(array));
    }

    void Put(const VARIANT& value, long rows, long columns) {
        for (long r = 0; r < rows; ++r)
            for (long c = 0; c < columns; ++c) {
                // A single value is repeated over the whole range, while an array is spread over
                // it by position.
                VARIANT v = value;
                if (value.vt == (VT_ARRAY | VT_VARIANT)) {
                    const SAFEARRAY& array = *value.parray;
                    // Clears the copy of the whole array, so that a position GetElement does not
                    // fill can't store the array itself in a cell.
                    v = VARIANT();
                    // Offsets start from the array's own lower bounds, so arrays that count from 0
                    // and from 1 land on the same cells.
                    array.GetElement(array.GetLBound(1) + r, array.GetLBound(2) + c, &v);
                }
                // An empty value removes the cell, so putting empties clears the range.
                sheet_.Set(row1_ + r, column1_ + c, Stored(v));
            }
    }

    // The nearest end of a block of data above the first cell, row 1 when there is none.
    long EndUp() const {
        // Row 0 counts as empty, which stops the walk upward at row 1.
        const auto filled = [&](long row) { return row >= 1 && sheet_.Find(row, column1_) != nullptr; };
        long row = row1_;
        // Inside a block the walk ends at its top: with rows 3 to 7 filled, row 7 gives 3.
        if (filled(row) && filled(row - 1)) {
            while (filled(row - 1))
                --row;
            return row;
        }
        // From an empty cell, or from the top of a block, the next filled cell above is the
        // answer. With rows 3 to 7 filled, row 10 gives 7, and row 3 gives 1.
        for (--row; row >= 1; --row)
            if (filled(row))
                return row;
        return 1;
    }

    Sheet& sheet_;
    long row1_, column1_, row2_, column2_;
    RangeKind kind_;
};

// "B7" into (7, 2); false for anything else.
bool ParseCell(const std::string& text, long& row, long& column) {
    // For "B7" the letters end at 1, ColumnOfLetters turns "B" into 2, and the digits build row 7.
    std::size_t at = 0;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])))
        ++at;
    column = ColumnOfLetters(text.substr(0, at));
    // At most six digits are let through, so the row stays below a million and can't overflow
    // before the last check.
    if (column == 0 || at == text.size() || at + 6 < text.size())
        return false;
    row = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        row = row * 10 + (text[i] - '0');
    }
    // Refuses "A0" and "A65537", which are well formed but lie outside the sheet.
    return row >= 1 && row <= kMostRows;
}

// Hands out ranges over one sheet and leads back to the workbook object.
class Worksheet : public Object {
public:
    Worksheet(std::shared_ptr<Workbook> workbook, Sheet& sheet)
        : Object(std::move(workbook)), sheet_(sheet) {}

protected:
    bool Answer(DISPID member, WORD /*flags*/, const std::vector<VARIANT>& arguments,
                VARIANT& answer) override {
        switch (member) {
        case 0x6E:
            answer = VARIANT::Text(sheet_.name);
            return true;
        case 0xC5:
            answer = RangeOf(arguments);
            return true;
        case 0xEE: {
            // The row comes first, then the column, both from 1.
            const long row = NumberArgument(arguments, 0);
            const long column = NumberArgument(arguments, 1);
            if (row < 1 || row > kMostRows || column < 1 || column > kMostColumns)
                throw Refused{"No such cell."};
            answer = Handed(new Range(workbook_, sheet_, row, column, row, column));
            return true;
        }
        case 0x19C:
            answer = UsedRange();
            return true;
        case 0x96:
            answer = Handed(NewWorkbookObject(workbook_));
            return true;
        default:
            return false;
        }
    }

private:
    VARIANT RangeOf(const std::vector<VARIANT>& arguments) {
        if (arguments.empty() || arguments[0].vt != VT_BSTR)
            throw Refused{"Range takes an address."};
        const std::string text = Utf16ToUtf8(arguments[0].bstrVal);
        // Recorded before parsing, so tests also see addresses that are then refused.
        workbook_->rangeRequests.push_back(text);
        const std::size_t colon = text.find(':');
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        // Without a colon, substr takes the whole text and the second corner stays equal to the
        // first.
        if (!ParseCell(text.substr(0, colon), r1, c1))
            throw Refused{"Not an address: " + text};
        r2 = r1;
        c2 = c1;
        if (colon != std::string::npos && !ParseCell(text.substr(colon + 1), r2, c2))
            throw Refused{"Not an address: " + text};
        // Corners may come in any order: "C5:A2" becomes rows 2 to 5 and columns 1 to 3.
        return Handed(new Range(workbook_, sheet_, std::min(r1, r2), std::min(c1, c2), std::max(r1, r2),
                                std::max(c1, c2)));
    }

    VARIANT UsedRange() {
        // An empty sheet answers A1. The search below would otherwise end with its corners
        // reversed.
        if (sheet_.cells.empty())
            return Handed(new Range(workbook_, sheet_, 1, 1, 1, 1));
        // The limits start crossed over, so the first cell sets all four. Cells B3 and D1 give
        // rows 1 to 3 and columns 2 to 4.
        long r1 = kMostRows, c1 = kMostColumns, r2 = 1, c2 = 1;
        for (const auto& [key, value] : sheet_.cells) {
            r1 = std::min(r1, key.first);
            r2 = std::max(r2, key.first);
            c1 = std::min(c1, key.second);
            c2 = std::max(c2, key.second);
        }
        return Handed(new Range(workbook_, sheet_, r1, c1, r2, c2));
    }

    Sheet& sheet_;
};

// Excel's #N/A and #VALUE! errors.
constexpr std::int32_t kNotAvailable = static_cast<std::int32_t>(0x800A07FA);
constexpr std::int32_t kWrongValue = static_cast<std::int32_t>(0x800A07DF);

// The values a worksheet function is given: a range's cells, an array's elements, or one value.
std::vector<VARIANT> ValuesOf(const VARIANT& argument) {
    // An object that is not a Range falls through and counts as one value, which equals nothing
    // and adds 0.
    if (argument.vt == VT_DISPATCH)
        if (const auto* range = dynamic_cast<const Range*>(argument.pdispVal.get()))
            return range->CellValues();
    if (argument.vt == (VT_ARRAY | VT_VARIANT))
        return argument.parray->Elements();
    return {argument};
}

bool SameValue(const VARIANT& a, const VARIANT& b) {
    // A date equals a number with the same double. Text must match exactly, case included, and
    // empty cells and errors equal nothing, not even each other.
    if ((a.vt == VT_R8 || a.vt == VT_DATE) && (b.vt == VT_R8 || b.vt == VT_DATE))
        return a.dblVal == b.dblVal;
    return a.vt == VT_BSTR && b.vt == VT_BSTR && a.bstrVal == b.bstrVal;
}

// MATCH(lookup, array, 0): the position (from 1) of each lookup value's first equal in array.
VARIANT Match(const std::vector<VARIANT>& arguments) {
    if (arguments.size() != 3)
        throw Refused{"MATCH takes three arguments."};
    const std::vector<VARIANT> lookup = ValuesOf(arguments[0]);
    const std::vector<VARIANT> array = ValuesOf(arguments[1]);
    SAFEARRAY positions;
    // One row for each lookup value in a single column, whatever shape the lookup had.
    positions.Create(static_cast<LONG>(lookup.size()), 1, 1, 1);
    for (std::size_t i = 0; i < lookup.size(); ++i) {
        // Stays #N/A unless an equal is found. Looking up 5 and "x" in 3, 5, 5 gives 2 and #N/A.
        VARIANT position = VARIANT::Error(kNotAvailable);
        for (std::size_t k = 0; k < array.size(); ++k)
            if (SameValue(lookup[i], array[k])) {
                position = VARIANT::Double(static_cast<double>(k + 1));
                break;
            }
        positions.PutElement(static_cast<LONG>(i + 1), 1, position);
    }
    return VARIANT::Array(std::move(positions));
}

// SUMPRODUCT(a, b): text and empty cells count as 0; any error gives the error.
VARIANT SumProduct(const std::vector<VARIANT>& arguments) {
    if (arguments.size() != 2)
        throw Refused{"SUMPRODUCT takes two arguments here."};
    const std::vector<VARIANT> a = ValuesOf(arguments[0]);
    const std::vector<VARIANT> b = ValuesOf(arguments[1]);
    // Values are paired by position, so the counts must agree before b is indexed with a's
    // positions.
    if (a.size() != b.size())
        return VARIANT::Error(kWrongValue);
    const auto number = [](const VARIANT& v) { return v.vt == VT_R8 || v.vt == VT_DATE ? v.dblVal : 0.0; };
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The error at the lowest position wins, and a's goes before b's. Without errors, 2, "x",
        // 3 with 10, 5, 4 gives 20 + 0 + 12 = 32.
        if (a[i].vt == VT_ERROR)
            return a[i];
        if (b[i].vt == VT_ERROR)
            return b[i];
        sum += number(a[i]) * number(b[i]);
    }
    return VARIANT::Double(sum);
}

// Gives access to sheets, the active cell and the selection, and computes the two worksheet
// functions.
class Application : public Object {
public:
    using Object::Object;

private:
    // Worksheets(name) or Worksheets(index from 1).
    VARIANT SheetOf(const std::vector<VARIANT>& arguments) {
        if (arguments.size() != 1)
            throw Refused{"Worksheets takes one argument."};
        const auto& sheets = workbook_->sheets;
        // Text is taken as a name and compared with case; anything else must be a number.
        if (arguments[0].vt == VT_BSTR) {
            const std::string name = Utf16ToUtf8(arguments[0].bstrVal);
            for (const auto& sheet : sheets)
                if (sheet->name == name)
                    return Handed(NewWorksheet(workbook_, *sheet));
            throw Refused{"No sheet is named " + name};
        }
        const long index = NumberArgument(arguments, 0);
        if (index < 1 || index > static_cast<long>(sheets.size()))
            throw Refused{"No such sheet."};
        return Handed(NewWorksheet(workbook_, *sheets[static_cast<std::size_t>(index - 1)]));
    }

protected:
    bool Answer(DISPID member, WORD /*flags*/, const std::vector<VARIANT>& arguments,
                VARIANT& answer) override {
        switch (member) {
        case 0x131: {
            if (workbook_->sheets.empty())
                throw Refused{"There is no sheet."};
            // The position is applied to the first sheet, which is why a workbook without sheets
            // is refused above.
            const auto [row, column] = workbook_->activeCell;
            answer = Handed(new Range(workbook_, *workbook_->sheets.front(), row, column, row, column));
            return true;
        }
        case 0x93: {
            // With no cells selected, Excel answers another kind of object; here, nothing.
            const auto [first, last] = std::pair(workbook_->selectionFirst, workbook_->selectionLast);
            // Returning true with the answer untouched makes the call succeed with an empty
            // result, not fail.
            if (first.first == 0 || workbook_->sheets.empty())
                return true;
            answer = Handed(new Range(workbook_, *workbook_->sheets.front(), first.first, first.second,
                                      last.first, last.second));
            return true;
        }
        case 0x1EE:
            answer = SheetOf(arguments);
            return true;
        case 0x4040:
            answer = Match(arguments);
            return true;
        case 0x40E4:
            answer = SumProduct(arguments);
            return true;
        default:
            return false;
        }
    }
};

// The workbook: its parent is the application.
class WorkbookObject : public Object {
public:
    using Object::Object;

protected:
    bool Answer(DISPID member, WORD /*flags*/, const std::vector<VARIANT>& /*arguments*/,
                VARIANT& answer) override {
        // The same member number leads from a sheet to its workbook and from there to the
        // application, so a caller can climb step by step.
        if (member != 0x96)
            return false;
        answer = Handed(NewApplication(workbook_));
        return true;
    }
};

IDispatch* NewWorkbookObject(const std::shared_ptr<Workbook>& workbook) {
    return new WorkbookObject(workbook);
}

} // namespace

// Null means an empty cell. The pointer leads into the map, so it holds only until that cell is
// erased.
const VARIANT* Sheet::Find(long row, long column) const {
    const auto it = cells.find({row, column});
    return it == cells.end() ? nullptr : &it->second;
}

void Sheet::Set(long row, long column, VARIANT value) {
    // Erasing keeps empty values out of the map, so that Find answers null for them and UsedRange
    // does not count them.
    if (value.vt == VT_EMPTY)
        cells.erase({row, column});
    else
        cells[{row, column}] = std::move(value);
}

Sheet& Workbook::AddSheet(const std::string& name) {
    // Each sheet has its own allocation, so references returned earlier stay valid when the vector
    // grows.
    sheets.push_back(std::make_unique<Sheet>());
    sheets.back()->name = name;
    return *sheets.back();
}

IDispatch* NewApplication(std::shared_ptr<Workbook> workbook) {
    return new Application(std::move(workbook));
}

IDispatch* NewWorkbook(std::shared_ptr<Workbook> workbook) {
    return NewWorkbookObject(workbook);
}

IDispatch* NewWorksheet(std::shared_ptr<Workbook> workbook, Sheet& sheet) {
    return new Worksheet(std::move(workbook), sheet);
}

long ColumnOfLetters(const std::string& letters) {
    if (letters.empty() || letters.size() > 2)
        return 0;
    long column = 0;
    for (const char ch : letters) {
        const int c = std::toupper(static_cast<unsigned char>(ch));
        if (c < 'A' || c > 'Z')
            return 0;
        // Letters are digits in base 26 from 1 to 26: "IV" gives 9 * 26 + 22 = 256, the last
        // column, and "IW" gives 257, which becomes 0.
        column = column * 26 + (c - 'A' + 1);
    }
    return column <= kMostColumns ? column : 0;
}

} // namespace excel_stand_in
