#pragma once
// The report editor's Options dialog: the measurement unit and automatic word selection,
// kept by the editor services (and in the profile when the report closes).

#include "platform/classlib/dialog.h"

class CPadServices;

class COptionsDialog : public CDialog {
public:
    COptionsDialog(CPadServices& services, CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CPadServices& m_services;
    int m_nUnits = 0;
    int m_bWordSel = 0;
};
