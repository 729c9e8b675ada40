/*
 * Runs a metafile recording: Create attaches its context, Close detaches it and hands out the
 * picture, and the destructor discards an unclosed one.
 */
#include "platform/classlib/metafile_dc.h"

CMetaFileDC::~CMetaFileDC() {
    if (m_hDC)
        ::DeleteMetaFile(Close());
}

BOOL CMetaFileDC::Create(LPCSTR lpszFilename) {
    if (m_hDC || lpszFilename)
        return FALSE;
    return Attach(::CreateMetaFile(nullptr));
}

HMETAFILE CMetaFileDC::Close() {
    if (!m_hDC)
        return nullptr;
    return ::CloseMetaFile(Detach());
}

void CMetaFileDC::SetAttribDC(HDC hDC) {
    m_hAttribDC = hDC ? hDC : m_hDC;
}
