#pragma once
// COleDispatchDriver: the caller's side of an automation object. It holds a reference to the
// object's IDispatch and calls its members by dispatch identifier; a call the object refuses
// or fails raises a COleDispatchException with the object's result and description.

#include "platform/classlib/exception.h"
#include "platform/ole/automation.h"

#include <string>
#include <vector>

class COleDispatchException : public CException {
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(SCODE sc, std::string description)
        : m_scError(sc), m_strDescription(std::move(description)) {}

    SCODE m_scError;
    std::string m_strDescription;

protected:
    bool Message(CString& text) const override;
};

// Raises a COleDispatchException (on the heap, as every class-library exception).
[[noreturn]] void AfxThrowOleDispatchException(SCODE sc, std::string description);

class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    // Takes a reference of its own.
    explicit COleDispatchDriver(IDispatch* dispatch) : m_lpDispatch(dispatch) {}
    COleDispatchDriver(const COleDispatchDriver&) = default;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = default;
    COleDispatchDriver(COleDispatchDriver&&) noexcept = default;
    COleDispatchDriver& operator=(COleDispatchDriver&&) noexcept = default;
    virtual ~COleDispatchDriver() = default;

    void AttachDispatch(IDispatch* dispatch) { m_lpDispatch = DispatchRef(dispatch); }
    void ReleaseDispatch() { m_lpDispatch.reset(); }
    IDispatch* GetDispatch() const { return m_lpDispatch.get(); }
    bool IsAttached() const { return static_cast<bool>(m_lpDispatch); }

    // Calls the member; the object's failure, or a call without an object, raises
    // COleDispatchException.
    VARIANT InvokeHelper(DISPID member, WORD flags, const std::vector<VARIANT>& arguments = {});
    VARIANT GetProperty(DISPID member) { return InvokeHelper(member, DISPATCH_PROPERTYGET); }
    void SetProperty(DISPID member, const VARIANT& value) {
        InvokeHelper(member, DISPATCH_PROPERTYPUT, {value});
    }

private:
    DispatchRef m_lpDispatch;
};
