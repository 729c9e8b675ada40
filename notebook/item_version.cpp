/*
 * Builds, copies, compares and serializes the version record. The 16-bit pair and the 32-bit pair
 * may differ in memory, and comparison looks only at the latter. Loading brings the two pairs into
 * step, whichever stored form it finds.
 */
#include "notebook/item_version.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(OItemVersion, CObject, 1)

OItemVersion::OItemVersion(WORD major, WORD minor, DWORD majorLong, DWORD minorLong)
    : m_nMajor(major), m_nMinor(minor), m_nMajorLong(majorLong), m_nMinorLong(minorLong) {}

// OItemVersion(7, 2) holds 9, 9, 7, 2.
OItemVersion::OItemVersion(DWORD majorLong, DWORD minorLong)
    : m_nMajor(kCurrentMajorVersion), m_nMinor(kCurrentMinorVersion), m_nMajorLong(majorLong),
      m_nMinorLong(minorLong) {}

// The base is started afresh, not copied. A new field has to be added here and in the assignment.
OItemVersion::OItemVersion(const OItemVersion& other)
    : CObject(), m_nMajor(other.m_nMajor), m_nMinor(other.m_nMinor), m_nMajorLong(other.m_nMajorLong),
      m_nMinorLong(other.m_nMinorLong) {}

OItemVersion& OItemVersion::operator=(const OItemVersion& other) {
    m_nMajor = other.m_nMajor;
    m_nMinor = other.m_nMinor;
    m_nMajorLong = other.m_nMajorLong;
    m_nMinorLong = other.m_nMinorLong;
    return *this;
}

bool OItemVersion::operator==(const OItemVersion& other) const {
    return m_nMajorLong == other.m_nMajorLong && m_nMinorLong == other.m_nMinorLong;
}

OItemVersion OItemVersion::Current() {
    return OItemVersion(kCurrentMajorVersion, kCurrentMinorVersion, kCurrentMajorVersion,
                        kCurrentMinorVersion);
}

void OItemVersion::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nMajor << m_nMinor << static_cast<unsigned>(m_nMajorLong)
           << static_cast<unsigned>(m_nMinorLong);
        return;
    }
    ar >> m_nMajor >> m_nMinor;
    // The minor number alone tells the form: a 3.2 record ends after 4 bytes, and reading on would
    // consume the data that follows it.
    if (m_nMinor >= kFirstLongVersionMinor) {
        unsigned majorLong = 0;
        unsigned minorLong = 0;
        ar >> majorLong >> minorLong;
        m_nMajorLong = majorLong;
        m_nMinorLong = minorLong;
        // The 16-bit numbers just read are replaced by the low halves of the copies, so a record
        // stored as 9, 9, 7, 2 loads as 7, 2, 7, 2.
        m_nMajor = static_cast<WORD>(majorLong & 0xFFFFu);
        m_nMinor = static_cast<WORD>(minorLong & 0xFFFFu);
    } else {
        m_nMajorLong = m_nMajor;
        m_nMinorLong = m_nMinor;
    }
}
