// The axis wrapper: its members and its range.

#include "page/axis_object.h"

#include "page/axis_range.h"

#include <cmath>

void OAxisObject::Attach(pagewin::Handle handle, pagewin::Handle page) {
    OPageObject::Attach(handle, page);
    if (GetKind() != static_cast<int>(pagewin::Kind::Axis))
        return;
    m_line.Attach(static_cast<pagewin::Handle>(GetAttr(pagewin::kAxisLine, 0)), page);
    m_text.Attach(static_cast<pagewin::Handle>(GetAttr(pagewin::kAxisTextObject, 0)), page);
}

DWORD OAxisObject::SetRange(double minimum, double maximum, BOOL autoStep) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return pagewin::kErrorBadValue;
    double step = 0;
    if (autoStep)
        ComputeAxisStep(minimum, maximum, step);
    DWORD result = SetPtr(pagewin::kAxisFrom, &minimum);
    const auto keep = [&result](DWORD next) {
        if (result == pagewin::kResultOk)
            result = next;
    };
    keep(SetPtr(pagewin::kAxisTo, &maximum));
    keep(SetScaleMode(FALSE));
    if (autoStep)
        keep(SetPtr(pagewin::kAxisStep, &step));
    return result;
}
