#pragma once
// OPageObject: the program's wrapper of one page-engine object. A wrapper holds the object's
// handle and the page it lives on, knows whether it owns the object (and then deletes it when
// it goes), and turns every read and write into the engine's generic attribute entries with
// a 16-bit attribute code (kind x 256 + number). The derived wrappers give the attributes
// of one kind of object names of their own.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "platform/classlib/object.h"
#include "platform/win/wintypes.h"

#include <string>

class OPageObject : public CObject {
public:
    // An empty wrapper: it holds nothing and owns nothing.
    OPageObject();
    // Wraps the existing handle, or (with a handle of 0) makes a new object of the kind on
    // the page shown by the page window, which the wrapper then owns (see Create).
    OPageObject(int kind, HWND pageWindow, pagewin::Handle existing);
    // The same, and keeps the two caller words.
    OPageObject(int kind, DWORD word1, DWORD word2, HWND pageWindow, pagewin::Handle existing);
    ~OPageObject() override;
    OPageObject(const OPageObject&) = delete;
    OPageObject& operator=(const OPageObject&) = delete;

    // Sets an attribute (engine ordinal 39); the engine's result, 0 on success.
    virtual DWORD SetAttr(UINT code, LPARAM value);
    // Reads an attribute (engine ordinal 49) with an index, a position or an out-pointer as the
    // code demands; the value.
    virtual LPARAM GetAttr(UINT code, LPARAM index);
    virtual LPARAM Get0016(LPARAM argument);
    // The object's rectangle, a pointer to a pagewin::Rectangle.
    virtual DWORD Set000B(LPARAM rectangle);
    virtual DWORD Set0004(LPARAM value);
    virtual BOOL IsValid() const;
    // Wraps another handle of the page (ownership stays as it was).
    virtual void Attach(pagewin::Handle handle, pagewin::Handle page);

    DWORD SetLong(UINT code, LONG value) { return SetAttr(code, value); }
    // Typed writes and reads (pagewin::SetReal and its siblings): the engine checks the value
    // by the attribute's rule and marks the page for redrawing.
    DWORD SetReal(UINT code, double value) { return pagewin::SetReal(m_hObject, code, value); }
    // A null text is refused.
    DWORD SetText(UINT code, const char* text) {
        return text ? pagewin::SetText(m_hObject, code, text) : pagewin::kErrorBadValue;
    }
    DWORD SetColour(UINT code, COLORREF colour) { return pagewin::SetColour(m_hObject, code, colour); }
    bool GetReal(UINT code, double& value) const { return pagewin::GetReal(m_hObject, code, value); }
    bool GetText(UINT code, std::string& text) const { return pagewin::GetText(m_hObject, code, text); }
    DWORD SetDword(UINT code, DWORD value) { return SetAttr(code, static_cast<LPARAM>(value)); }
    DWORD SetInt(UINT code, int value) { return SetAttr(code, value); }
    DWORD SetValue(UINT code, LPARAM value) { return SetAttr(code, value); }
    DWORD SetWord(UINT code, DWORD value) { return SetAttr(code, static_cast<LPARAM>(value & 0xFFFF)); }
    LPARAM GetLong(UINT code, LPARAM index) { return GetAttr(code, index); }
    LPARAM GetWord(UINT code) { return GetAttr(code & 0xFFFF, 0); }

    pagewin::Handle GetHandle() const { return m_hObject; }
    pagewin::Handle GetPage() const { return m_hPage; }
    // Gives up (0) or takes (non-zero) ownership of the object; the previous flag.
    BOOL SetOwns(BOOL owns);
    // The object's kind (engine ordinal 67); 0 when the wrapper holds nothing the engine knows.
    int GetKind() const;
    DWORD GetWord1() const { return m_word1; }
    DWORD GetWord2() const { return m_word2; }

protected:
    // Makes or wraps the object: with no window and no handle, nothing; with a handle, wraps it
    // without owning it; with a window, asks it for its page and wraps the page itself (kind
    // 1) or makes a new object of the kind (2-14) there. A window without a page, or a kind
    // out of range, is reported as an internal error and makes nothing.
    void Create(int kind, HWND pageWindow, pagewin::Handle existing);
    // Deletes an owned object (reporting an internal error when the engine refuses), then
    // holds nothing.
    void Destroy();

private:
    pagewin::Handle m_hObject = 0;
    pagewin::Handle m_hPage = 0;
    BOOL m_bOwns = FALSE;
    DWORD m_word1 = 0;
    DWORD m_word2 = 0xFFFFFFFF;
};
