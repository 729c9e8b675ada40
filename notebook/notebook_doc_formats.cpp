// The notebook's native format: which class id, clipboard format and user-type name its file
// records.

#include "notebook/notebook_doc.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/ole_server.h"
#include "platform/win/winapi.h"

COleObjectFactory* ONotebookDoc::GetClassFactory() const {
    // The document's own factory takes precedence over the one attached to its template; the
    // result is null when neither exists.
    if (m_pFactory)
        return m_pFactory;
    CDocTemplate* docTemplate = GetDocTemplate();
    return docTemplate ? docTemplate->m_pAttachedFactory : nullptr;
}

CLIPFORMAT ONotebookDoc::RegisterNotebookFormat() {
    // Windows returns the same number for the same name, so repeated calls are harmless.
    // Registered formats fit in 16 bits, and the cast loses nothing.
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(kNotebookFormatCurrent));
}

const std::vector<NativeFormat>& ONotebookDoc::GetNativeFormatTable() {
    return NativeFormatTable();
}

const NativeFormat& ONotebookDoc::GetFormatEntry(int index) {
    // at() throws for an index outside the table. That includes the table size, which the find
    // methods return for no match, so callers must compare with the size first.
    return GetNativeFormatTable().at(static_cast<std::size_t>(index));
}

int ONotebookDoc::FindFormatForVersion(const OItemVersion& version) {
    const std::vector<NativeFormat>& table = GetNativeFormatTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
        // Takes the first entry whose major version is not below the one asked for, which relies
        // on the table rising by version. If the majors were 2, 4 and 6, version 3 would give
        // index 1 and version 7 would give 3, the table size.
        if (table[index].version.m_nMajorLong >= version.m_nMajorLong)
            return static_cast<int>(index);
    }
    return static_cast<int>(table.size());
}

int ONotebookDoc::FindFormatEntry(const CLSID& clsid) {
    const std::vector<NativeFormat>& table = GetNativeFormatTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (*table[index].clsid == clsid)
            return static_cast<int>(index);
    }
    return static_cast<int>(table.size());
}

void ONotebookDoc::RegisterNativeFormat(const OItemVersion& version) {
    const int index = FindFormatForVersion(version);
    // A version newer than every table entry takes the class id and type name from the factory and
    // template instead.
    if (index >= static_cast<int>(GetNativeFormatTable().size())) {
        SetDefaultNativeFormat();
        return;
    }
    const NativeFormat& format = GetFormatEntry(index);
    m_cfNative = static_cast<CLIPFORMAT>(RegisterClipboardFormat(format.formatName));
    m_clsid = *format.clsid;
    m_strUserType = CString::Loaded(format.userTypeId);
}

void ONotebookDoc::SetDefaultNativeFormat() {
    if (COleObjectFactory* factory = GetClassFactory())
        m_clsid = factory->GetClassID();
    // Emptied first so that, without a template, no type name from an earlier format remains. The
    // class id, by contrast, keeps its former value when there is no factory.
    m_strUserType.Empty();
    if (CDocTemplate* docTemplate = GetDocTemplate())
        docTemplate->GetDocString(m_strUserType, CDocTemplate::regFileTypeName);
    m_cfNative = RegisterNotebookFormat();
}

int ONotebookDoc::FindExportFormat(LPCSTR lpszName) {
    const CString name = lpszName ? lpszName : "";
    for (const ExportFormat& format : ExportFormatList()) {
        // The name is compared with the text loaded from the resources, case included, so the
        // caller must pass that same loaded text.
        if (CString::Loaded(format.nameId) == name)
            return format.formatIndex;
    }
    return static_cast<int>(GetNativeFormatTable().size());
}
