#pragma once
// The Report Options dialog (View/Report Options...): the sections the regression report
// writes beside its fixed ones (the tests of the residuals, PRESS, Durbin-Watson, the power of
// the test and the per-row tables) and the levels its tests use. OK keeps them in the profile
// for the reports that follow.

#include "report/regression_report_options.h"

#include "platform/classlib/dialog.h"

class CReportOptionsDialog : public CDialog {
public:
    explicit CReportOptionsDialog(CWnd* pParent = nullptr);

    const ORegressionReportOptions& GetOptions() const { return m_options; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    ORegressionReportOptions m_options;
};
