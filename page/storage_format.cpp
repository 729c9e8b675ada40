/*
 * Builds the fixed native-format records of pages and notebooks, each made on the first call for
 * it and shared by reference afterwards.
 */
#include "page/storage_format.h"

#include "notebook/notebook_ids.h"

namespace {

OItemVersion Version28() {
    return OItemVersion(2, 8, 2, 8);
}

} // namespace

// Only the two pointers are kept, not what they point to, so the class id and the name must
// outlive the record and its copies.
OStorageFormat::OStorageFormat(const OItemVersion& version, DWORD number, const CLSID* clsid,
                               const char* formatName)
    : m_version(version), m_nNumber(number), m_pClsid(clsid), m_pszFormatName(formatName) {}

NativeFormat OStorageFormat::AsNativeFormat() const {
    return NativeFormat{m_version, m_pClsid, m_pszFormatName, static_cast<UINT>(m_nNumber)};
}

const OStorageFormat& OStorageFormat::PageDataFormat() {
    static const OStorageFormat format(Version28(), IDS_PAGE_DATA_2_8, &CLSID_PageData28, kPageDataFormat);
    return format;
}

const OStorageFormat& OStorageFormat::NotebookFormat() {
    static const OStorageFormat format(Version28(), IDS_NOTEBOOK_PAGE_2_8, &CLSID_Notebook28,
                                       kNotebookFormat28);
    return format;
}

const OStorageFormat& OStorageFormat::OlderPageFormat() {
    static const OStorageFormat format(Version28(), kOlderPageFormatNumber, nullptr, nullptr);
    return format;
}
