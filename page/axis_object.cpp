// The axis wrapper: its members and its range.

#include "page/axis_object.h"

#include "page/axis_range.h"

void OAxisObject::Attach(pagewin::Handle handle, pagewin::Handle page) {
    OPageObject::Attach(handle, page);
    if (GetKind() != static_cast<int>(pagewin::Kind::Axis))
        return;
    m_line.Attach(static_cast<pagewin::Handle>(GetAttr(pagewin::kAxisLine, 0)), page);
    m_text.Attach(static_cast<pagewin::Handle>(GetAttr(pagewin::kAxisTextObject, 0)), page);
}

DWORD OAxisObject::SetRange(double minimum, double maximum, BOOL autoStep) {
    double step = 0;
    if (autoStep)
        ComputeAxisStep(minimum, maximum, step);
    // The engine checks each value; when one is refused the ends written before go back.
    double oldMinimum = 0;
    GetReal(pagewin::kAxisFrom, oldMinimum);
    DWORD result = SetReal(pagewin::kAxisFrom, minimum);
    if (result == pagewin::kResultOk) {
        result = SetReal(pagewin::kAxisTo, maximum);
        if (result != pagewin::kResultOk)
            SetReal(pagewin::kAxisFrom, oldMinimum);
    }
    if (result != pagewin::kResultOk)
        return result;
    result = SetScaleMode(FALSE);
    if (autoStep && result == pagewin::kResultOk)
        result = SetReal(pagewin::kAxisStep, step);
    return result;
}
