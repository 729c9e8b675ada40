// The page-object wrapper: creation, deletion and the generic attribute calls.

#include "page/page_object.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/last_error.h"
#include "platform/win/winapi.h"
#include "util/error_report.h"

namespace {

constexpr char kSource[] = "OGROBJ";
constexpr int kFirstKind = static_cast<int>(pagewin::Kind::Page);
constexpr int kLastKind = static_cast<int>(pagewin::Kind::LinkedData);

// The page shown by a page window; 0 when it shows none.
pagewin::Handle PageOf(HWND pageWindow) {
    return static_cast<pagewin::Handle>(SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
}

} // namespace

OPageObject::OPageObject() = default;

// Ownership is assumed first, because Create clears the flag when it wraps something and does not
// set it when it makes a new object.
OPageObject::OPageObject(int kind, HWND pageWindow, pagewin::Handle existing) : m_bOwns(TRUE) {
    Create(kind, pageWindow, existing);
}

OPageObject::OPageObject(int kind, DWORD word1, DWORD word2, HWND pageWindow, pagewin::Handle existing)
    : m_bOwns(TRUE) {
    Create(kind, pageWindow, existing);
    m_word1 = word1;
    m_word2 = word2;
}

OPageObject::~OPageObject() {
    Destroy();
}

void OPageObject::Create(int kind, HWND pageWindow, pagewin::Handle existing) {
    if (!pageWindow && !existing)
        return;
    // An existing handle wins over the window and the kind, and neither is checked. Its page is
    // not looked up, so GetPage gives 0 for such a wrapper.
    if (existing) {
        m_hObject = existing;
        m_bOwns = FALSE;
        m_hPage = 0;
        return;
    }
    const pagewin::Handle page = PageOf(pageWindow);
    if (kind == static_cast<int>(pagewin::Kind::Page)) {
        if (!page) {
            ErrorReport report(kErrorInternal, kSource, __LINE__);
            return;
        }
        // The page is both object and page here, and it is not owned, so the wrapper's end leaves
        // it alive.
        m_hObject = page;
        m_bOwns = FALSE;
        m_hPage = page;
        return;
    }
    if (!page || kind < kFirstKind || kind > kLastKind) {
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        return;
    }
    m_hPage = page;
    // If the entry is missing or gives 0, the wrapper keeps the page but stays invalid, which
    // callers find out with IsValid.
    if (auto create = pagewin::Entry<pagewin::Ordinal::CreateObject>())
        m_hObject = create(page, kind);
}

void OPageObject::Destroy() {
    if (m_hObject && m_bOwns) {
        auto remove = pagewin::Entry<pagewin::Ordinal::DeleteObject>();
        if (!remove || remove(m_hObject) != pagewin::kResultOk) {
            ErrorReport report(kErrorInternal, kSource, __LINE__);
        }
    }
    // Cleared even after a refusal, so a second call does not try again.
    m_hObject = 0;
    m_hPage = 0;
}

DWORD OPageObject::SetAttr(UINT code, LPARAM value) {
    return pagewin::SetRaw(m_hObject, code, value);
}

LPARAM OPageObject::GetAttr(UINT code, LPARAM index) {
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    // A missing entry reads like a value of 0, so 0 alone does not tell failure from an attribute
    // that holds 0.
    if (!get)
        return 0;
    return get(m_hObject, code & 0xFFFF, index);
}

LPARAM OPageObject::Get0016(LPARAM argument) {
    return GetAttr(pagewin::kObjectState, argument);
}

DWORD OPageObject::Set000B(LPARAM rectangle) {
    return SetAttr(pagewin::kRectangle, rectangle);
}

DWORD OPageObject::Set0004(LPARAM value) {
    return SetAttr(pagewin::kColour, value);
}

BOOL OPageObject::IsValid() const {
    return m_hObject != 0;
}

void OPageObject::Attach(pagewin::Handle handle, pagewin::Handle page) {
    // The earlier handle is dropped without being deleted, and an ownership flag that is set now
    // covers the new handle.
    m_hObject = handle;
    m_hPage = page;
}

BOOL OPageObject::SetOwns(BOOL owns) {
    // Handing back the old flag lets a caller restore it later.
    const BOOL previous = m_bOwns;
    m_bOwns = owns;
    return previous;
}

int OPageObject::GetKind() const {
    auto kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    return kind ? kind(m_hObject) : 0;
}
