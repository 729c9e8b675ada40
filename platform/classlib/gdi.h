#pragma once
// The class library's drawing wrappers: drawing objects (pens, brushes, fonts, bitmaps,
// palettes, regions) and device contexts over the handles of platform/win/gdi.h.
//
// An object owns the handle it created or attached and deletes it when destroyed.
// FromHandle answers the object attached to a handle, or else a wrapper that the library
// keeps for that handle (it owns nothing and lives as long as the handle does), so a
// pointer from FromHandle stays valid until the handle is deleted.

#include "platform/classlib/geometry.h"
#include "platform/win/gdi.h"
#include "platform/win/winapi.h"

class CDC;

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ handle);
    template <win::GdiObjectHandle H>
    static CGdiObject* FromHandle(H handle) {
        return FromHandle(reinterpret_cast<HGDIOBJ>(handle));
    }

    BOOL Attach(HGDIOBJ handle);
    template <win::GdiObjectHandle H>
    BOOL Attach(H handle) {
        return Attach(reinterpret_cast<HGDIOBJ>(handle));
    }
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);

    static CPen* FromHandle(HPEN pen);
    operator HPEN() const { return reinterpret_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int style, int width, COLORREF color);
};

class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    explicit CBrush(CBitmap* bitmap);

    static CBrush* FromHandle(HBRUSH brush);
    operator HBRUSH() const { return reinterpret_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreatePatternBrush(CBitmap* bitmap);
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT font);
    operator HFONT() const { return reinterpret_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* logFont);
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP bitmap);
    operator HBITMAP() const { return reinterpret_cast<HBITMAP>(m_hObject); }

    // The bitmap resource of the resource module (or of the program); FALSE when there is none.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* bitmap) const;
};

// A device context. Output goes to m_hDC; attributes are read from m_hAttribDC, which is
// the same context unless a derived class says otherwise. Changes of selection, colours,
// modes and mapping go to both.
class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hdc);
    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL IsPrinting() const { return m_bPrinting; }

    BOOL CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    virtual int SaveDC();
    virtual BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const;

    // Selection answers the object that was selected before.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    virtual CGdiObject* SelectStockObject(int index);

    virtual COLORREF SetBkColor(COLORREF color);
    virtual COLORREF SetTextColor(COLORREF color);
    int SetBkMode(int mode);

    int GetMapMode() const;
    virtual int SetMapMode(int mode);
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CSize GetViewportExt() const;
    virtual CSize SetViewportExt(int x, int y);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int x, int y);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    // Sizes convert as magnitudes along each axis.
    void DPtoLP(LPSIZE size) const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const;

    virtual int GetClipBox(LPRECT rect) const;
    virtual BOOL RectVisible(const RECT* rect) const;

    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* rect);
    void FillRect(const RECT* rect, CBrush* brush);
    // Fills with a colour through an opaque empty text output; the background colour stays
    // set to that colour afterwards.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // A one-pixel frame: top and left edges in topLeft, bottom and right edges in bottomRight.
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);

    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    virtual BOOL TextOut(int x, int y, LPCSTR text, int count);
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                            const INT* dx);
    virtual int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    CSize GetTextExtent(LPCSTR text, int count) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
};

class CWnd;

// The context of a window's paint (BeginPaint and EndPaint): it draws only inside the
// window's paint event; for a WM_PAINT sent by code it draws nowhere.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd = nullptr;
};

// A window's context outside its paint event (GetDC and ReleaseDC): it answers device
// capabilities and text metrics and draws nowhere.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
