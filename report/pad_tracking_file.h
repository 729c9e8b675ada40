#pragma once
// A file of the report editor that shows how far reading or writing has got in the status
// bar of the frame it is given.

#include "platform/classlib/file.h"

class CFrameWnd;

class CPadTrackingFile : public CFile {
public:
    explicit CPadTrackingFile(CFrameWnd* pFrameWnd);
    ~CPadTrackingFile() override; // shows 100% and then the frame's idle message

    void SetFilePath(const char* lpszNewName) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;

    // Shows "%d%% complete", or the formatting text at 100; nothing without a frame or when
    // the percentage is the one shown last.
    void SetPercent(int nPercent);
    void SetStatusBarText(const char* pszText);

    int m_nLastPercent = -1;
    DWORD m_dwLength = 0; // the length the percentage is of; 0 shows none (writing)

protected:
    CFrameWnd* m_pFrameWnd;
    CString m_strComplete;
    CString m_strWait;
    CString m_strSaving;
};
