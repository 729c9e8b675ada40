/*
 * Converts the character set of the bytes on their way through the tracking file, one byte to one
 * byte, so that counts stay the same in both directions.
 */
#include "report/oem_text_file.h"

#include "platform/win/code_pages.h"

#include <vector>

UINT COemTextFile::Read(void* lpBuf, UINT nCount) {
    const UINT read = CPadTrackingFile::Read(lpBuf, nCount);
    auto* bytes = static_cast<char*>(lpBuf);
    OemToCharBuff(bytes, bytes, read);
    return read;
}

void COemTextFile::Write(const void* lpBuf, UINT nCount) {
    std::vector<char> oem(nCount);
    CharToOemBuff(static_cast<const char*>(lpBuf), oem.data(), nCount);
    CPadTrackingFile::Write(oem.data(), nCount);
}
