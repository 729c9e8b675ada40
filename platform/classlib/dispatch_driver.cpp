/*
 * Calls members of an automation object through InvokeHelper and turns a failed result into a
 * thrown COleDispatchException that carries the result code and the description.
 */
#include "platform/classlib/dispatch_driver.h"

IMPLEMENT_DYNAMIC(COleDispatchException, CException)

bool COleDispatchException::Message(CString& text) const {
    if (m_strDescription.empty())
        return false;
    text = CString(m_strDescription.c_str());
    return true;
}

void AfxThrowOleDispatchException(SCODE sc, std::string description) {
    throw new COleDispatchException(sc, std::move(description));
}

VARIANT COleDispatchDriver::InvokeHelper(DISPID member, WORD flags, const std::vector<VARIANT>& arguments) {
    // Without an object there is no description, so Message answers false for this exception.
    if (!m_lpDispatch)
        AfxThrowOleDispatchException(E_UNEXPECTED, {});
    VARIANT result;
    std::string description;
    const HRESULT hr = m_lpDispatch.get()->Invoke(member, flags, arguments, &result, &description);
    if (FAILED(hr))
        AfxThrowOleDispatchException(hr, std::move(description));
    return result;
}
