/*
 * Moves a picker between steps and gathers a page's texts and picture through virtual calls, so a
 * derived picker supplies the content.
 */
#include "graph/column_picker.h"

UINT OColumnPicker::Advance(int direction) {
    UINT step = m_nStep;
    if (direction > 0)
        step = GetNextStep();
    else if (direction < 0)
        step = GetPreviousStep();
    if (step != 0)
        m_nStep = step;
    return m_nStep;
}

void OColumnPicker::GetPageTexts(CString& heading, CString& instruction, CBitmap& picture, LPARAM value) {
    GetStepHeading(heading, value);
    GetStepInstruction(instruction, value);
    LoadStepPicture(picture, value);
}
