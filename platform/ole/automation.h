#pragma once
// Automation values and the dispatch interface: the tagged VARIANT that carries one value of
// an automation call, the two-dimensional safe array of variants that carries a block of
// them, and IDispatch, through which a program calls a property or method of another
// program's object by its dispatch identifier.
//
// Text travels as UTF-16 (the automation string); the program's own text is UTF-8.

#include "platform/ole/unknown.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using VARTYPE = std::uint16_t;
using DISPID = LONG;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_ARRAY = 0x2000;

// The kinds of a dispatch call.
inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;

// The object raised an exception while it carried out the call.
inline constexpr HRESULT DISP_E_EXCEPTION = MakeResult(0x80020009u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeResult(0x80020003u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeResult(0x8002000Eu);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeResult(0x80020005u);
// The error value that stands for a left-out optional argument.
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeResult(0x80020004u);

struct IDispatch;
struct SAFEARRAY;

// A counted reference to a dispatch object.
class DispatchRef {
public:
    DispatchRef() = default;
    // Takes a reference of its own.
    explicit DispatchRef(IDispatch* dispatch);
    DispatchRef(const DispatchRef& other);
    DispatchRef& operator=(const DispatchRef& other);
    DispatchRef(DispatchRef&& other) noexcept;
    DispatchRef& operator=(DispatchRef&& other) noexcept;
    ~DispatchRef();

    IDispatch* get() const { return dispatch_; }
    explicit operator bool() const { return dispatch_ != nullptr; }
    void reset();

private:
    IDispatch* dispatch_ = nullptr;
};

// One automation value. The fields that do not belong to the type are left at their defaults.
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    std::int16_t iVal = 0;  // VT_I2
    std::int32_t lVal = 0;  // VT_I4; the code of VT_ERROR
    float fltVal = 0;       // VT_R4
    double dblVal = 0;      // VT_R8; VT_DATE (days from 30 December 1899)
    bool boolVal = false;   // VT_BOOL
    std::u16string bstrVal; // VT_BSTR
    DispatchRef pdispVal;   // VT_DISPATCH
    // VT_ARRAY | VT_VARIANT; an array once placed in a variant is not changed again.
    std::shared_ptr<const SAFEARRAY> parray;

    static VARIANT Short(std::int16_t value);
    static VARIANT Long(std::int32_t value);
    static VARIANT Double(double value);
    static VARIANT Date(double value);
    static VARIANT Bool(bool value);
    static VARIANT String(std::u16string value);
    // A UTF-8 text as an automation string.
    static VARIANT Text(const std::string& utf8);
    static VARIANT Error(HRESULT code);
    // The value of a left-out optional argument.
    static VARIANT Missing() { return Error(DISP_E_PARAMNOTFOUND); }
    static VARIANT Dispatch(IDispatch* dispatch);
    static VARIANT Array(SAFEARRAY array);
};

// A two-dimensional array of variants with a lower bound per dimension. Elements are kept
// column by column, as automation keeps them.
struct SAFEARRAY {
    // Rows by columns, each with its lower bound; FALSE when a count is negative or the
    // array would be too large.
    BOOL Create(LONG rows, LONG columns, LONG rowLowerBound = 0, LONG columnLowerBound = 0);

    LONG GetLBound(int dimension) const { return lower_[dimension - 1]; }
    LONG GetUBound(int dimension) const { return lower_[dimension - 1] + counts_[dimension - 1] - 1; }
    LONG Count(int dimension) const { return counts_[dimension - 1]; }
    // The element at (row, column) in the array's own bounds; FALSE outside them.
    BOOL PutElement(LONG row, LONG column, const VARIANT& value);
    BOOL GetElement(LONG row, LONG column, VARIANT* value) const;
    // The elements in storage order (column by column).
    const std::vector<VARIANT>& Elements() const { return elements_; }

private:
    // The storage index of an element, or -1 outside the bounds.
    long IndexOf(LONG row, LONG column) const;

    LONG lower_[2] = {0, 0};
    LONG counts_[2] = {0, 0};
    std::vector<VARIANT> elements_;
};

inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// An object whose properties and methods are called by number. A call that the object
// carries out but that fails inside answers DISP_E_EXCEPTION with the object's description in
// description; a member it does not have answers DISP_E_MEMBERNOTFOUND.
struct IDispatch : IUnknown {
    virtual HRESULT Invoke(DISPID member, WORD flags, const std::vector<VARIANT>& arguments, VARIANT* result,
                           std::string* description) = 0;

protected:
    ~IDispatch() = default;
};
using LPDISPATCH = IDispatch*;
