/*
 * Moves a length between an edit control and a variable, in the direction the exchange object
 * gives. When saving, only a text that differs from the formatted old value is parsed and stored.
 */
#include "report/ddx_measurement.h"

#include "report/pad_services.h"
#include "report/report_ids.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/globals.h"
#include "platform/win/dialogs.h"

#include <string>

void DDX_Measurement(CDataExchange* pDX, int nIDC, int& twips) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    const CPadServices* services = GetPadServices();
    if (!pDX->m_bSaveAndValidate) {
        if (services)
            ::SetWindowText(control, services->FormatMeasurement(twips, 2).GetString());
        return;
    }
    // The extra byte makes room for the terminating NUL, which the resize below cuts off again.
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(control)) + 1, '\0');
    ::GetWindowText(control, text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    // A field left as it was shown keeps its exact value, which the shown text has rounded.
    if (services && services->FormatMeasurement(twips, 2).str() == text)
        return;
    int value = 0;
    // Without services no text can be parsed, so an edited field fails as well. Fail leaves by an
    // exception, so twips keeps its old value.
    if (!services || !services->ParseMeasurement(text.c_str(), value)) {
        AfxMessageBox(IDS_BAD_MEASUREMENT, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    twips = value;
}
