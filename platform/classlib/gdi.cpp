/*
 * Wraps drawing handles and device contexts in objects and keeps one registry that maps handles
 * back to those objects. Creation calls end in Attach, which records the object under its handle;
 * Detach removes that record, and the destructors delete whatever handle is still held. FromHandle
 * looks for an attached object first and otherwise hands out a cached wrapper, which must be
 * emptied before it is destroyed because it does not own its handle. State changes on a context
 * run through ToBoth, so the output and the attribute context stay in step, while drawing uses
 * m_hDC and measuring uses m_hAttribDC. The window contexts at the end pair their begin and end
 * calls through constructor and destructor.
 */
#include "platform/classlib/gdi.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/mul_div.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// The class of wrapper a handle is answered with.
enum class Wrapper { Base, Pen, Brush, Font, Bitmap };

// Objects attached to handles, and the wrappers made for handles nobody attached. Wrappers
// are dropped once their handle is gone; handles are never reused, so a wrapper never
// stands for another object.
struct Registry {
    // Borrowed pointers: Attach enters an object and Detach, which the destructor reaches too,
    // takes it out, so an entry does not outlive its object.
    std::unordered_map<DWORD, CGdiObject*> attached;
    // The kind is part of the key because one handle can be asked for both as a plain CGdiObject
    // and as, say, a CPen. Each needs a wrapper of its own class.
    std::map<std::pair<DWORD, Wrapper>, std::unique_ptr<CGdiObject>> wrappers;
    // Number of wrappers at which the next miss sweeps out dead ones; PurgeWrappers moves it.
    std::size_t purgeAt = 64;
    std::unordered_map<DWORD, CDC*> attachedDcs;
    // Contexts have a single wrapper class, so the handle number alone is the key.
    std::unordered_map<DWORD, std::unique_ptr<CDC>> dcWrappers;
    std::size_t dcPurgeAt = 64;
};

// Never destroyed: objects with static lifetime may detach while statics go away.
Registry& TheRegistry() {
    // Made on first use, so an object with static lifetime in another source file can attach
    // before this file's own statics would have been set up.
    static Registry* r = new Registry;
    return *r;
}

// Sweeps only once the map has reached the threshold, then sets the next threshold to twice the
// survivors but at least 64. With 64 entries of which 50 survive, the next sweep waits for 100;
// with 20 survivors it waits for 64. This keeps the cost of sweeping small per wrapper made.
void PurgeWrappers(Registry& r) {
    if (r.wrappers.size() < r.purgeAt)
        return;
    for (auto it = r.wrappers.begin(); it != r.wrappers.end();) {
        if (GetObjectType(it->second->m_hObject) == 0) {
            // Must come before erase: the wrapper's destructor calls DeleteObject on any handle it
            // still holds.
            it->second->m_hObject = nullptr; // a wrapper owns nothing
            it = r.wrappers.erase(it);
        } else {
            ++it;
        }
    }
    r.purgeAt = std::max<std::size_t>(64, r.wrappers.size() * 2);
}

// Finds the object for a handle in three steps: the attached object, a cached wrapper, a new
// wrapper. T and kind have to name the same class, since the cached entry is cast back to T on the
// strength of kind alone. A null handle gives nullptr and makes no entry.
template <typename T>
T* WrapperFor(HGDIOBJ handle, Wrapper kind) {
    if (!handle)
        return nullptr;
    Registry& r = TheRegistry();
    const DWORD number = HandleNumber(handle);
    // An attached object of another class is passed over. If a plain CGdiObject holds a pen
    // handle, asking for a CPen fails the cast and goes on to a wrapper, so the caller still gets
    // a real CPen.
    if (const auto it = r.attached.find(number); it != r.attached.end())
        if (T* object = dynamic_cast<T*>(it->second))
            return object;
    const auto key = std::make_pair(number, kind);
    if (const auto it = r.wrappers.find(key); it != r.wrappers.end())
        return static_cast<T*>(it->second.get());
    // Sweeping before the new wrapper is made leaves the pointer returned below untouched by this
    // sweep.
    PurgeWrappers(r);
    auto wrapper = std::make_unique<T>();
    // The field is set directly and not through Attach, so the wrapper does not enter the attached
    // map and a later owner of the handle is found first.
    wrapper->m_hObject = handle;
    T* result = wrapper.get();
    r.wrappers.emplace(key, std::move(wrapper));
    return result;
}

// Typed handles such as HPEN and HBRUSH are turned into the general handle that Attach and
// WrapperFor take.
template <typename H>
HGDIOBJ AsObject(H handle) {
    return reinterpret_cast<HGDIOBJ>(handle);
}

// Changes go to the output context and, when it differs, to the attribute context; the
// answer is the attribute context's.
template <typename Result, typename Change>
Result ToBoth(const CDC& dc, Result failed, Change&& change) {
    // What the caller gets when the context holds neither handle.
    Result result = failed;
    // When both handles are the same the change must run once only. A second SetTextColor would
    // answer the colour just set instead of the previous one, and a second SaveDC would push an
    // extra level.
    if (dc.m_hDC && dc.m_hDC != dc.m_hAttribDC)
        result = change(dc.m_hDC);
    // Runs last so that its answer overwrites the output context's. If there is no attribute
    // context, the output context's answer stands.
    if (dc.m_hAttribDC)
        result = change(dc.m_hAttribDC);
    return result;
}

// Selects into both contexts and answers the handle selected before, which the SelectObject
// overloads turn into an object through FromHandle. A null handle changes nothing.
HGDIOBJ SelectInto(const CDC& dc, HGDIOBJ handle) {
    if (!handle)
        return nullptr;
    return ToBoth<HGDIOBJ>(dc, nullptr, [&](HDC hdc) { return ::SelectObject(hdc, handle); });
}

} // namespace

// ---- CGdiObject

CGdiObject::~CGdiObject() {
    // An object that has been detached, or a wrapper emptied by the sweep, holds null here and
    // deletes nothing.
    DeleteObject();
}

// Picks the wrapper class from the kind of object the handle stands for, so the answer can be cast
// to CPen, CBrush, CFont or CBitmap. Other kinds get a plain CGdiObject, and null ends as nullptr
// in WrapperFor.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
    switch (::GetObjectType(handle)) {
    case OBJ_PEN:
        return WrapperFor<CPen>(handle, Wrapper::Pen);
    case OBJ_BRUSH:
        return WrapperFor<CBrush>(handle, Wrapper::Brush);
    case OBJ_FONT:
        return WrapperFor<CFont>(handle, Wrapper::Font);
    case OBJ_BITMAP:
        return WrapperFor<CBitmap>(handle, Wrapper::Bitmap);
    default:
        return WrapperFor<CGdiObject>(handle, Wrapper::Base);
    }
}

// Takes over the handle and makes this object the one FromHandle answers. A null handle, as from a
// failed create call, returns FALSE and leaves the current handle in place, so the create methods
// can pass their result straight in.
BOOL CGdiObject::Attach(HGDIOBJ handle) {
    if (!handle)
        return FALSE;
    // The earlier handle is let go, not deleted; call DeleteObject first when it is no longer
    // wanted.
    if (m_hObject)
        Detach();
    m_hObject = handle;
    TheRegistry().attached[HandleNumber(handle)] = this;
    return TRUE;
}

// Gives the handle back to the caller, who then owns it. The object is empty afterwards, and its
// destructor leaves the handle alone.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = std::exchange(m_hObject, nullptr);
    if (handle) {
        Registry& r = TheRegistry();
        const auto it = r.attached.find(HandleNumber(handle));
        // If two objects attached the same handle, the map holds the later one. Comparing with
        // this keeps the earlier object from removing the other's entry.
        if (it != r.attached.end() && it->second == this)
            r.attached.erase(it);
    }
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detach runs first, so the registry entry is gone before the handle dies, and the object is
    // empty whatever the call returns.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
    return ::GetObject(m_hObject, size, buffer);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int index) {
    return Attach(::GetStockObject(index));
}

// ---- objects

CPen::CPen(int style, int width, COLORREF color) {
    CreatePen(style, width, color);
}

CPen* CPen::FromHandle(HPEN pen) {
    return WrapperFor<CPen>(AsObject(pen), Wrapper::Pen);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(AsObject(::CreatePen(style, width, color)));
}

CBrush::CBrush(COLORREF color) {
    CreateSolidBrush(color);
}

CBrush::CBrush(CBitmap* bitmap) {
    CreatePatternBrush(bitmap);
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return WrapperFor<CBrush>(AsObject(brush), Wrapper::Brush);
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(AsObject(::CreateSolidBrush(color)));
}

// The brush is made from the bitmap's handle; the CBitmap object stays the owner of that handle.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    if (!bitmap)
        return FALSE;
    return Attach(AsObject(::CreatePatternBrush(*bitmap)));
}

CFont* CFont::FromHandle(HFONT font) {
    return WrapperFor<CFont>(AsObject(font), Wrapper::Font);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    return Attach(AsObject(::CreateFontIndirect(logFont)));
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return WrapperFor<CBitmap>(AsObject(bitmap), Wrapper::Bitmap);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    // Only the low 16 bits of the id are kept, as resource ids travel inside the name pointer:
    // 65546 would be looked up as 10.
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(nIDResource));
    return Attach(::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(AsObject(::CreateBitmap(width, height, planes, bitsPerPixel, bits)));
}

// The bitmap is matched to the output context, and it is not selected into it; that takes a
// separate SelectObject.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    if (!dc)
        return FALSE;
    return Attach(AsObject(::CreateCompatibleBitmap(dc->m_hDC, width, height)));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const {
    return ::GetObject(m_hObject, static_cast<int>(sizeof(BITMAP)), bitmap);
}

// ---- CDC

CDC::~CDC() {
    if (m_hDC)
        ::DeleteDC(Detach());
}

// Works like WrapperFor, with the sweep written out in place: attached context first, then the
// cached wrapper, then a new one. No class check is needed because both maps hold CDC pointers.
CDC* CDC::FromHandle(HDC hdc) {
    if (!hdc)
        return nullptr;
    Registry& r = TheRegistry();
    const DWORD number = HandleNumber(hdc);
    if (const auto it = r.attachedDcs.find(number); it != r.attachedDcs.end())
        return it->second;
    if (const auto it = r.dcWrappers.find(number); it != r.dcWrappers.end())
        return it->second.get();
    if (r.dcWrappers.size() >= r.dcPurgeAt) {
        for (auto it = r.dcWrappers.begin(); it != r.dcWrappers.end();) {
            if (GetObjectType(it->second->m_hDC) == 0) {
                // Emptied before erase, or the destructor would call DeleteDC on the handle.
                it->second->m_hDC = it->second->m_hAttribDC = nullptr;
                it = r.dcWrappers.erase(it);
            } else {
                ++it;
            }
        }
        r.dcPurgeAt = std::max<std::size_t>(64, r.dcWrappers.size() * 2);
    }
    auto wrapper = std::make_unique<CDC>();
    wrapper->m_hDC = wrapper->m_hAttribDC = hdc;
    CDC* result = wrapper.get();
    r.dcWrappers.emplace(number, std::move(wrapper));
    return result;
}

// Sets both handles to the same context. A derived class that wants a separate attribute context
// must set m_hAttribDC after this call, as attaching overwrites it. A context held before is
// released without being deleted.
BOOL CDC::Attach(HDC hdc) {
    if (!hdc)
        return FALSE;
    if (m_hDC)
        Detach();
    m_hDC = m_hAttribDC = hdc;
    TheRegistry().attachedDcs[HandleNumber(hdc)] = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hdc = std::exchange(m_hDC, nullptr);
    // Both handles are cleared, so later state changes through ToBoth find no context and answer
    // their failure value.
    m_hAttribDC = nullptr;
    if (hdc) {
        Registry& r = TheRegistry();
        const auto it = r.attachedDcs.find(HandleNumber(hdc));
        if (it != r.attachedDcs.end() && it->second == this)
            r.attachedDcs.erase(it);
    }
    return hdc;
}

BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    return Attach(::CreateIC(driver, device, output, initData));
}

// A null dc is allowed and is passed on as a null handle.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

// The level returned is the attribute context's, and RestoreDC hands that one number to both
// contexts, so saves and restores have to be made through this class to keep the two levels equal.
int CDC::SaveDC() {
    return ToBoth<int>(*this, 0, [](HDC hdc) { return ::SaveDC(hdc); });
}

BOOL CDC::RestoreDC(int savedDC) {
    return ToBoth<BOOL>(*this, FALSE, [&](HDC hdc) { return ::RestoreDC(hdc, savedDC); });
}

int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hAttribDC, index);
}

// The pointer returned is usually kept and selected back after drawing. It may be a registry
// wrapper, so the caller must not delete it.
CPen* CDC::SelectObject(CPen* pen) {
    return pen ? CPen::FromHandle(reinterpret_cast<HPEN>(SelectInto(*this, pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? CBrush::FromHandle(reinterpret_cast<HBRUSH>(SelectInto(*this, brush->m_hObject)))
                 : nullptr;
}

CFont* CDC::SelectObject(CFont* font) {
    return font ? CFont::FromHandle(reinterpret_cast<HFONT>(SelectInto(*this, font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // A bitmap goes into the output context only.
    if (!bitmap || !m_hDC)
        return nullptr;
    return CBitmap::FromHandle(reinterpret_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

// The static type says nothing about the object here, so CGdiObject::FromHandle works out the
// class of the answer from the previous handle.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return object ? CGdiObject::FromHandle(SelectInto(*this, object->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(SelectInto(*this, ::GetStockObject(index)));
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return ToBoth<COLORREF>(*this, CLR_INVALID, [&](HDC hdc) { return ::SetBkColor(hdc, color); });
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return ToBoth<COLORREF>(*this, CLR_INVALID, [&](HDC hdc) { return ::SetTextColor(hdc, color); });
}

int CDC::SetBkMode(int mode) {
    return ToBoth<int>(*this, 0, [&](HDC hdc) { return ::SetBkMode(hdc, mode); });
}

int CDC::GetMapMode() const {
    return ::GetMapMode(m_hAttribDC);
}

int CDC::SetMapMode(int mode) {
    return ToBoth<int>(*this, 0, [&](HDC hdc) { return ::SetMapMode(hdc, mode); });
}

// The lambda writes previous on each call. As ToBoth visits the attribute context last, the origin
// returned is that context's; the other origin and extent setters below work the same way.
CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint previous;
    ToBoth<BOOL>(*this, FALSE, [&](HDC hdc) { return ::SetViewportOrgEx(hdc, x, y, &previous); });
    return previous;
}

CSize CDC::SetViewportExt(int x, int y) {
    CSize previous;
    ToBoth<BOOL>(*this, FALSE, [&](HDC hdc) { return ::SetViewportExtEx(hdc, x, y, &previous); });
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint previous;
    ToBoth<BOOL>(*this, FALSE, [&](HDC hdc) { return ::SetWindowOrgEx(hdc, x, y, &previous); });
    return previous;
}

CSize CDC::SetWindowExt(int x, int y) {
    CSize previous;
    ToBoth<BOOL>(*this, FALSE, [&](HDC hdc) { return ::SetWindowExtEx(hdc, x, y, &previous); });
    return previous;
}

CSize CDC::GetViewportExt() const {
    CSize size;
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::GetWindowExt() const {
    CSize size;
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

void CDC::DPtoLP(LPPOINT points, int count) const {
    ::DPtoLP(m_hAttribDC, points, count);
}

// Reads the rectangle as two points, left/top and right/bottom, which lie next to each other in
// RECT. If the mapping flips an axis the edges come back in reverse order; CRect::NormalizeRect
// puts them right.
void CDC::DPtoLP(LPRECT rect) const {
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const {
    if (!size)
        return;
    // Only the extents matter, since a size has no position and the origins drop out. Signs are
    // removed because a flipped axis has a negative extent: with window 1000 and viewport -500, a
    // device width of 50 becomes 50 * 1000 / 500 = 100.
    const CSize window = GetWindowExt();
    const CSize viewport = GetViewportExt();
    size->cx = win::MulDivRound(size->cx, std::abs(window.cx), std::abs(viewport.cx));
    size->cy = win::MulDivRound(size->cy, std::abs(window.cy), std::abs(viewport.cy));
}

void CDC::LPtoDP(LPPOINT points, int count) const {
    ::LPtoDP(m_hAttribDC, points, count);
}

void CDC::LPtoDP(LPRECT rect) const {
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const {
    if (!size)
        return;
    const CSize window = GetWindowExt();
    const CSize viewport = GetViewportExt();
    // The inverse ratio of DPtoLP: with window 1000 and viewport -500, a logical width of 100
    // becomes 100 * 500 / 1000 = 50. Rounding means a trip there and back need not give the exact
    // starting size.
    size->cx = win::MulDivRound(size->cx, std::abs(viewport.cx), std::abs(window.cx));
    size->cy = win::MulDivRound(size->cy, std::abs(viewport.cy), std::abs(window.cy));
}

// Clipping is a matter of where output lands, so this and RectVisible ask m_hDC and not the
// attribute context.
int CDC::GetClipBox(LPRECT rect) const {
    return ::GetClipBox(m_hDC, rect);
}

BOOL CDC::RectVisible(const RECT* rect) const {
    return ::RectVisible(m_hDC, rect);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(const RECT* rect) {
    return rect ? ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    return ::Ellipse(m_hDC, left, top, right, bottom);
}

BOOL CDC::Ellipse(const RECT* rect) {
    return rect ? ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    if (brush)
        ::FillRect(m_hDC, rect, *brush);
}

// Calls the platform functions directly, so overrides of SetBkColor and ExtTextOut in a derived
// class are not run, and the attribute context keeps its background colour.
void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // Edges come from adding the extent, so a negative one gives right < left or bottom < top;
    // Draw3dRect passes -1 on purpose.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
}

// Draws four one-pixel fills. For x 10, y 20, cx 5, cy 4 the top edge covers columns 10 to 13 and
// the left edge rows 20 to 22. The right edge goes from 15 back to 14 and the bottom edge from 24
// back to 23, both at full length, so the top right and bottom left corners take bottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

// src may be null for raster operations that use no source. Otherwise the pixels are read from its
// output context.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
    return ::TextOut(m_hDC, x, y, text, count);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, count, rect, format);
}

// Measured on the attribute context. This matches the drawn text because SelectObject puts a font
// into both contexts.
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
    CSize size;
    ::GetTextExtentPoint32(m_hAttribDC, text, count, &size);
    return size;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
    return ::GetTextMetrics(m_hAttribDC, metrics);
}

// ---------------------------------------------------------------------------------------------
// Window contexts. A window is reached through its handle only, so gdi.h needs no CWnd.

namespace {

// A null window becomes a null handle, which the constructors below pass on to the platform call.
HWND HandleOf(CWnd* pWnd) {
    return pWnd ? pWnd->m_hWnd : nullptr;
}

} // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(HandleOf(pWnd)) {
    // When BeginPaint gives no context the constructor throws, so the destructor below does not
    // run and EndPaint is not called; the base destructor finds m_hDC null.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

// EndPaint needs the m_ps that BeginPaint filled. Without the Detach after it, the base destructor
// would call DeleteDC on a context that has already ended.
CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has ended the context.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(HandleOf(pWnd)) {
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

// Detach runs first, as the argument, so the context goes back through ReleaseDC and the base
// destructor has nothing left to delete.
CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
