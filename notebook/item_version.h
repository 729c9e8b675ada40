#pragma once
// OItemVersion: the version record that a notebook, its entries and its items carry. It
// holds a 16-bit major and minor number and a 32-bit copy of each; the copies are what the
// program compares. Stored as 12 bytes: major and minor (16 bits each), then the two 32-bit
// copies. A record written before minor version 5 holds only its two 16-bit numbers, so
// loading reads the copies only when the minor number just read is 5 or more.

#include "platform/classlib/object.h"

class CArchive;

// The version this program writes.
inline constexpr WORD kCurrentMajorVersion = 9;
inline constexpr WORD kCurrentMinorVersion = 9;
// The first minor number whose record carries the 32-bit copies.
inline constexpr WORD kFirstLongVersionMinor = 5;
// A stored major number above this one was written by a newer program and is refused.
inline constexpr DWORD kHighestReadableMajor = 9;

class OItemVersion : public CObject {
    DECLARE_SERIAL(OItemVersion)
public:
    // All four numbers 0.
    OItemVersion() = default;
    OItemVersion(WORD major, WORD minor, DWORD majorLong, DWORD minorLong);
    // The item form: the 16-bit numbers are the current version, the copies the arguments.
    OItemVersion(DWORD majorLong, DWORD minorLong);
    OItemVersion(const OItemVersion& other);
    OItemVersion& operator=(const OItemVersion& other);

    // Compares the 32-bit copies only.
    bool operator==(const OItemVersion& other) const;
    bool operator!=(const OItemVersion& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;

    // The current version, 9.9 in all four numbers.
    static OItemVersion Current();

    WORD m_nMajor = 0;
    WORD m_nMinor = 0;
    DWORD m_nMajorLong = 0;
    DWORD m_nMinorLong = 0;
};
