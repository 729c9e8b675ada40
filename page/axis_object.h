#pragma once
// OAxisObject: the wrapper of an axis, with wrappers of its line and text attached to the
// axis's own line and text objects.

#include "page/facet_objects.h"

class OAxisObject : public OPageObject {
public:
    OAxisObject() = default;
    OAxisObject(pagewin::Handle handle, pagewin::Handle page) { Attach(handle, page); }

    // Wraps the handle and, when it is an axis, attaches the line and text members to the
    // axis's line and text objects.
    void Attach(pagewin::Handle handle, pagewin::Handle page) override;

    DWORD SetName(const char* text) { return SetText(pagewin::kAxisTitle, text); }
    DWORD Set0401(LONG value) { return SetLong(pagewin::kAxisType, value); }
    DWORD Set0403(DWORD value) { return SetDword(pagewin::kAxisScale, value); }
    LPARAM Get0403() { return GetAttr(pagewin::kAxisScale, 0); }
    // The automatic scale mode when the flag is non-zero, else the fixed one.
    DWORD SetScaleMode(BOOL automatic) {
        return Set0403(automatic ? pagewin::kScaleAutomatic : pagewin::kScaleFixed);
    }
    DWORD Set0410(DWORD value) { return SetDword(pagewin::kAxisShow, value); }
    LPARAM Get0410() { return GetAttr(pagewin::kAxisShow, 0); }
    OLineObject& GetLineObject() { return m_line; }
    OTextObject& GetTextObject() { return m_text; }

    // Gives the axis a fixed range from minimum to maximum; with autoStep the range is first
    // widened and rounded and a tick step chosen (ComputeAxisStep), which is written too. The
    // first failing write's result, 0 when all succeed. The engine refuses an end that is not
    // a finite number; nothing is then written.
    DWORD SetRange(double minimum, double maximum, BOOL autoStep);

private:
    OLineObject m_line;
    OTextObject m_text;
};
