/*
 * Passes reads and writes on to CFile and reports them in the frame's status bar: a read as a
 * percentage of m_dwLength, which has to be set beforehand, a write as a fixed text.
 */
#include "report/pad_tracking_file.h"

#include "report/doc_type_ids.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"

#include <cstdio>

CPadTrackingFile::CPadTrackingFile(CFrameWnd* pFrameWnd) : m_pFrameWnd(pFrameWnd) {
    m_strComplete.LoadString(IDS_PERCENT_COMPLETE);
    m_strWait.LoadString(IDS_PERCENT_FORMATTING);
    m_strSaving.LoadString(IDS_SAVING_FILE);
}

CPadTrackingFile::~CPadTrackingFile() {
    SetPercent(100);
    if (m_pFrameWnd)
        m_pFrameWnd->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CPadTrackingFile::SetFilePath(const char* lpszNewName) {
    m_strFileName = lpszNewName;
}

UINT CPadTrackingFile::Read(void* lpBuf, UINT nCount) {
    const UINT read = CFile::Read(lpBuf, nCount);
    if (m_dwLength != 0)
        SetPercent(static_cast<int>(GetPosition() * 100 / m_dwLength));
    return read;
}

void CPadTrackingFile::Write(const void* lpBuf, UINT nCount) {
    CFile::Write(lpBuf, nCount);
    SetStatusBarText(m_strSaving);
}

void CPadTrackingFile::SetPercent(int nPercent) {
    // Many small reads give the same percentage; skipping those spares a repaint each. The
    // starting value -1 lets 0 through.
    if (!m_pFrameWnd || nPercent == m_nLastPercent)
        return;
    m_nLastPercent = nPercent;
    char text[64];
    // The loaded texts serve as format strings, so each may hold at most one %d.
    std::snprintf(text, sizeof text, nPercent == 100 ? m_strWait.GetString() : m_strComplete.GetString(),
                  nPercent);
    SetStatusBarText(text);
}

void CPadTrackingFile::SetStatusBarText(const char* pszText) {
    if (!m_pFrameWnd)
        return;
    m_pFrameWnd->SetMessageText(pszText);
    // Paints at once, without waiting for the message loop to deliver the paint.
    if (CWnd* bar = m_pFrameWnd->GetMessageBar())
        bar->UpdateWindow();
}
