/*
 * Fills the descriptive texts of a notebook entry when it is made and carries them to and from
 * storage. The constructor gathers them from TypeText, TimeText and the application profile.
 * Serialize then either stamps a new modified time and stores the members, or overwrites them from
 * the archive. WritePropertySet changes nothing and exports the members as they stand at the call.
 */
#include "notebook/notebook_summary_info.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook/summary_property_set.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/winapp.h"
#include "platform/win/wallclock.h"

#include <ctime>

CNotebookSummaryInfo::CNotebookSummaryInfo(int kind, const CString& name) {
    m_strCreated = TimeText();
    // One TimeText call serves both fields, so a new entry starts with equal times even if the
    // clock ticks in between.
    m_strModified = m_strCreated;
    m_strType = TypeText(kind);
    m_strTitle = name;
    if (kind == kEntrySection) {
        m_strCreated.Empty();
        m_strModified.Empty();
        return;
    }
    if (CWinApp* app = AfxGetApp())
        m_strAuthor = app->GetProfileString(kProfileApplication, kProfileAuthor, kDefaultAuthor);
    else
        m_strAuthor = kDefaultAuthor;
    m_strDescription = m_strType;
}

CString CNotebookSummaryInfo::TypeText(int kind) {
    switch (kind) {
    case kEntryWorksheet:
    case kEntryExcelWorksheet:
        return CString::Loaded(IDS_TYPE_WORKSHEET);
    case kEntryGraphPage:
        return CString::Loaded(IDS_TYPE_GRAPH_PAGE);
    case kEntrySection:
        return CString::Loaded(IDS_SECTION);
    case kEntryReadOnlyReport:
    case kEntryReport:
        return CString::Loaded(IDS_TYPE_REPORT);
    case kEntryRegression:
        return CString::Loaded(IDS_TYPE_REGRESSION);
    case kEntryNotebook:
        return CString::Loaded(IDS_NOTEBOOK);
    default:
        return CString::Loaded(IDS_TYPE_UNKNOWN);
    }
}

CString CNotebookSummaryInfo::TimeText() {
    const std::tm local = win::WallClockLocalTime(win::WallClockTime());
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%c", &local);
    // strftime returns 0 when the text does not fit in the 128 bytes, and the buffer is then
    // undefined; building the string from the length gives an empty one.
    return CString(buffer, static_cast<int>(length));
}

void CNotebookSummaryInfo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_strModified = TimeText();
        ar << m_strTitle << m_strType << m_strCreated << m_strModified << m_strAuthor << m_strDescription;
        return;
    }
    const auto* doc = dynamic_cast<ONotebookDoc*>(ar.m_pDocument);
    // At minor version 3 one string is read and the other five members keep their earlier values;
    // at 4 all six are read, in the order the storing branch writes them.
    if (doc && doc->GetVersion().m_nMinor < kFirstFullSummaryMinor) {
        ar >> m_strDescription;
        return;
    }
    ar >> m_strTitle >> m_strType >> m_strCreated >> m_strModified >> m_strAuthor >> m_strDescription;
}

HRESULT CNotebookSummaryInfo::WritePropertySet(IStream* stream) const {
    CSummaryPropertySet set;
    set.SetString(PIDSI_AUTHOR, m_strAuthor.str());
    set.SetString(PIDSI_TITLE, m_strTitle.str());
    set.SetString(PIDSI_COMMENTS, m_strDescription.str());
    set.SetString(PIDSI_KEYWORDS, kSummaryKeywords);
    return set.WriteTo(stream);
}
