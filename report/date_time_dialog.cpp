/*
 * Offers the present date and time in several written forms and keeps the one picked. OnInitDialog
 * puts the texts into the list box, and DoDataExchange turns the selected index back into a text,
 * so the list box must keep the order of m_choices.
 */
#include "report/date_time_dialog.h"

#include "report/report_ids.h"

#include "platform/classlib/data_exchange.h"
#include "platform/win/dialogs.h"
#include "platform/win/wallclock.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

CDateDialog::CDateDialog(CWnd* pParent) : CDialog(IDD_DATE_TIME, pParent) {}

std::vector<CString> CDateDialog::Choices() {
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const SYSTEMTIME now = win::WallClockNow();
    const QDate date(now.wYear, now.wMonth, now.wDay);
    const QTime time(now.wHour, now.wMinute, now.wSecond);
    const QLocale locale;
    const QString texts[] = {
        locale.toString(date, QLocale::ShortFormat),
        locale.toString(date, QLocale::LongFormat),
        date.toString(Qt::ISODate),
        locale.toString(time, QLocale::ShortFormat),
        locale.toString(time, QLocale::LongFormat),
        locale.toString(QDateTime(date, time), QLocale::ShortFormat),
    };
    std::vector<CString> choices;
    for (const QString& text : texts)
        choices.emplace_back(text.toStdString().c_str());
    return choices;
}

BOOL CDateDialog::OnInitDialog() {
    m_choices = Choices();
    for (const CString& choice : m_choices)
        ::SendDlgItemMessage(m_hWnd, IDC_DATE_TIME_LIST, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(choice.GetString()));
    // Called after the list is filled, so that the initial selection finds its entry.
    return CDialog::OnInitDialog();
}

void CDateDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_LBIndex(pDX, IDC_DATE_TIME_LIST, m_nChoice);
    // A negative index means no selection.
    if (pDX->m_bSaveAndValidate && !m_choices.empty())
        m_strChoice = m_choices.at(m_nChoice >= 0 ? static_cast<std::size_t>(m_nChoice) : 0);
}
