/*
 * Builds automation values, counts references to dispatch objects and stores blocks of variants.
 * The static makers of VARIANT set the type and one field through Holding; a dispatch pointer is
 * wrapped in a DispatchRef, so a copied variant holds a reference of its own. A SAFEARRAY is sized
 * with Create, filled with PutElement and then moved into a variant, whose copies share it.
 * PutElement and GetElement both find their element through IndexOf.
 */
#include "platform/ole/automation.h"

#include "types/utf8.h"

#include <limits>
#include <utility>

DispatchRef::DispatchRef(IDispatch* dispatch) : dispatch_(dispatch) {
    if (dispatch_)
        dispatch_->AddRef();
}

DispatchRef::DispatchRef(const DispatchRef& other) : DispatchRef(other.dispatch_) {}

DispatchRef& DispatchRef::operator=(const DispatchRef& other) {
    if (this != &other) {
        // The copy takes its reference before the old one is given up; after the swap its
        // destructor releases what this object held.
        DispatchRef copy(other);
        std::swap(dispatch_, copy.dispatch_);
    }
    return *this;
}

DispatchRef::DispatchRef(DispatchRef&& other) noexcept : dispatch_(std::exchange(other.dispatch_, nullptr)) {}

DispatchRef& DispatchRef::operator=(DispatchRef&& other) noexcept {
    if (this != &other) {
        reset();
        dispatch_ = std::exchange(other.dispatch_, nullptr);
    }
    return *this;
}

DispatchRef::~DispatchRef() {
    reset();
}

void DispatchRef::reset() {
    // The member is already null when Release runs, so code reached from there does not meet the
    // old pointer, and a second reset does nothing.
    if (IDispatch* dispatch = std::exchange(dispatch_, nullptr))
        dispatch->Release();
}

namespace {

// A variant of the type holding the value in its field.
template <class Field, class Value>
VARIANT Holding(VARTYPE type, Field VARIANT::*field, Value&& value) {
    VARIANT v;
    v.vt = type;
    v.*field = std::forward<Value>(value);
    return v;
}

} // namespace

VARIANT VARIANT::Short(std::int16_t value) {
    return Holding(VT_I2, &VARIANT::iVal, value);
}

VARIANT VARIANT::Long(std::int32_t value) {
    return Holding(VT_I4, &VARIANT::lVal, value);
}

VARIANT VARIANT::Double(double value) {
    return Holding(VT_R8, &VARIANT::dblVal, value);
}

VARIANT VARIANT::Date(double value) {
    return Holding(VT_DATE, &VARIANT::dblVal, value);
}

VARIANT VARIANT::Bool(bool value) {
    return Holding(VT_BOOL, &VARIANT::boolVal, value);
}

VARIANT VARIANT::String(std::u16string value) {
    return Holding(VT_BSTR, &VARIANT::bstrVal, std::move(value));
}

VARIANT VARIANT::Text(const std::string& utf8) {
    return String(Utf8ToUtf16Units(utf8));
}

VARIANT VARIANT::Error(HRESULT code) {
    return Holding(VT_ERROR, &VARIANT::lVal, code);
}

VARIANT VARIANT::Dispatch(IDispatch* dispatch) {
    return Holding(VT_DISPATCH, &VARIANT::pdispVal, DispatchRef(dispatch));
}

VARIANT VARIANT::Array(SAFEARRAY array) {
    return Holding(static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT), &VARIANT::parray,
                   std::make_shared<const SAFEARRAY>(std::move(array)));
}

BOOL SAFEARRAY::Create(LONG rows, LONG columns, LONG rowLowerBound, LONG columnLowerBound) {
    // Caps the elements' own storage at 2^31 - 1 bytes, which also keeps an index within a 32-bit
    // long. The product is formed in 64 bits, where two LONG counts cannot overflow. A refused
    // call leaves the array as it was.
    constexpr long long kMostElements = std::numeric_limits<std::int32_t>::max() / sizeof(VARIANT);
    if (rows < 0 || columns < 0 || static_cast<long long>(rows) * columns > kMostElements)
        return FALSE;
    lower_[0] = rowLowerBound;
    lower_[1] = columnLowerBound;
    counts_[0] = rows;
    counts_[1] = columns;
    elements_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), VARIANT());
    return TRUE;
}

long SAFEARRAY::IndexOf(LONG row, LONG column) const {
    // Widened first, since the difference of two LONG values may not fit in a LONG. With 3 rows, 2
    // columns and both lower bounds 1, element (2, 2) gives r = 1, c = 1 and index 1 * 3 + 1 = 4.
    const long long r = static_cast<long long>(row) - lower_[0];
    const long long c = static_cast<long long>(column) - lower_[1];
    if (r < 0 || r >= counts_[0] || c < 0 || c >= counts_[1])
        return -1;
    return static_cast<long>(c * counts_[0] + r);
}

BOOL SAFEARRAY::PutElement(LONG row, LONG column, const VARIANT& value) {
    const long index = IndexOf(row, column);
    if (index < 0)
        return FALSE;
    elements_[static_cast<std::size_t>(index)] = value;
    return TRUE;
}

BOOL SAFEARRAY::GetElement(LONG row, LONG column, VARIANT* value) const {
    const long index = IndexOf(row, column);
    if (index < 0 || !value)
        return FALSE;
    *value = elements_[static_cast<std::size_t>(index)];
    return TRUE;
}
