/*
 * Carries the regression report's options from the profile to the dialog's controls and back. The
 * constructor fills m_options from the profile, DoDataExchange copies between it and the controls
 * in either direction, and OnOK saves it once the exchange succeeds.
 */
#include "report/report_options_dialog.h"

#include "report/report_ids.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/globals.h"

namespace {

// Each check box and the section it chooses.
struct SectionCheck {
    int id;
    bool ORegressionReportOptions::*flag;
};
constexpr SectionCheck kChecks[] = {
    {IDC_REPORT_NORMALITY, &ORegressionReportOptions::normality},
    {IDC_REPORT_CONSTANT_VARIANCE, &ORegressionReportOptions::constantVariance},
    {IDC_REPORT_DURBIN_WATSON, &ORegressionReportOptions::durbinWatson},
    {IDC_REPORT_PRESS, &ORegressionReportOptions::press},
    {IDC_REPORT_POWER, &ORegressionReportOptions::power},
    {IDC_REPORT_RESIDUALS, &ORegressionReportOptions::residuals},
    {IDC_REPORT_INFLUENCE, &ORegressionReportOptions::influence},
    {IDC_REPORT_INTERVALS, &ORegressionReportOptions::intervals},
};

// A level of the edit control: a number strictly between 0 and 1, or the dialog stays.
void DDX_Level(CDataExchange* pDX, int nIDC, double& value) {
    DDX_Text(pDX, nIDC, value);
    // Checked only when reading the controls. The negated form refuses NaN as well as the ends:
    // 0.05 passes, 0 and 1 do not.
    if (pDX->m_bSaveAndValidate && !(value > 0 && value < 1)) {
        AfxMessageBox(IDS_REPORT_BAD_LEVEL, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

} // namespace

CReportOptionsDialog::CReportOptionsDialog(CWnd* pParent)
    : CDialog(IDD_REPORT_OPTIONS, pParent), m_options(LoadRegressionReportOptions()) {}

void CReportOptionsDialog::DoDataExchange(CDataExchange* pDX) {
    for (const SectionCheck& check : kChecks) {
        // One body serves both directions: when the controls are being filled, state goes back
        // into the flag unchanged.
        int state = m_options.*check.flag ? 1 : 0;
        DDX_Check(pDX, check.id, state);
        m_options.*check.flag = state != 0;
    }
    DDX_Level(pDX, IDC_REPORT_POWER_ALPHA, m_options.powerAlpha);
    DDX_Level(pDX, IDC_REPORT_PASS_LEVEL, m_options.passLevel);
}

void CReportOptionsDialog::OnOK() {
    // A refused level ends here with the profile untouched, though m_options may already hold the
    // new check box states.
    if (!UpdateData(TRUE))
        return;
    SaveRegressionReportOptions(m_options);
    EndDialog(IDOK);
}
