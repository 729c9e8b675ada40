#pragma once
// OStorageFormat: one native format of a stored page or notebook, named by its version, its
// user-type number, its class id and its clipboard format name. The three records below are
// the formats a graph page and a notebook are kept in; an embedded page document answers the
// page data format as its native format.

#include "notebook/item_version.h"
#include "notebook/native_format.h"

#include "platform/ole/guid.h"

// The class id of a page's data in the earlier format: {3C4D90C0-9B23-11CE-A2AB-00AA00691A3F},
// the notebook's class id less one in its first group.
inline constexpr CLSID CLSID_PageData28{
    0x3C4D90C0, 0x9B23, 0x11CE, {0xA2, 0xAB, 0x00, 0xAA, 0x00, 0x69, 0x1A, 0x3F}};

inline constexpr const char* kPageDataFormat = "Ostrel Internal Data Stream";
inline constexpr const char* kPageDataFormat2 = "Ostrel Internal Data Stream.2";

// User-type numbers of the records.
inline constexpr UINT IDS_PAGE_DATA_2_8 = 139; // "Corvida 3.0 Graph"
inline constexpr DWORD kOlderPageFormatNumber = 0x30000;

class OStorageFormat {
public:
    OStorageFormat(const OItemVersion& version, DWORD number, const CLSID* clsid, const char* formatName);
    OStorageFormat(const OStorageFormat& other) = default;
    OStorageFormat& operator=(const OStorageFormat& other) = default;

    const OItemVersion& GetVersion() const { return m_version; }
    DWORD GetNumber() const { return m_nNumber; }
    // Null for a format that has none.
    const CLSID* GetClassId() const { return m_pClsid; }
    const char* GetFormatName() const { return m_pszFormatName; }
    // The entry of a notebook's native-format table this record stands for; only records with
    // a class id and a format name have one.
    NativeFormat AsNativeFormat() const;

    // A page's data (class id CLSID_PageData28, "Ostrel Internal Data Stream").
    static const OStorageFormat& PageDataFormat();
    // A notebook of format 2.8 (CLSID_Notebook28, "Ostrel Notebook Format.1").
    static const OStorageFormat& NotebookFormat();
    // A page saved in the older format: neither class id nor format name.
    static const OStorageFormat& OlderPageFormat();

private:
    OItemVersion m_version;
    DWORD m_nNumber = 0;
    const CLSID* m_pClsid = nullptr;
    const char* m_pszFormatName = nullptr;
};
