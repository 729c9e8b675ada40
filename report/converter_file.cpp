#include "report/converter_file.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/thread.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cstring>

CConverterFile* CConverterFile::m_pThis = nullptr;

namespace {

// Module handles below this are the loader's error codes, never modules.
constexpr DWORD kFirstValidModule = 32;

// A text in moveable, zero-filled global memory of twice its length plus one bytes; no text
// gives no handle.
HGLOBAL StringToHGLOBAL(const char* pszText) {
    if (!pszText)
        return nullptr;
    const std::size_t length = std::strlen(pszText);
    HGLOBAL memory = GlobalAlloc(GHND, length * 2 + 1);
    if (auto* bytes = static_cast<char*>(GlobalLock(memory))) {
        std::memcpy(bytes, pszText, length);
        GlobalUnlock(memory);
    }
    return memory;
}

// Waits for the event while letting messages sent to this thread's windows through.
void WaitPumpingSent(HANDLE event) {
    while (MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
}

} // namespace

CConverterFile::CConverterFile(const char* pszConverter, CFrameWnd* pFrameWnd) : CPadTrackingFile(pFrameWnd) {
    LoadConverter(pszConverter);
}

void CConverterFile::LoadConverter(const char* pszConverter) {
    if (win::FilterModulePath(pszConverter).empty())
        return;
    const HMODULE module = LoadLibrary(pszConverter);
    if (HandleNumber(module) < kFirstValidModule)
        return;
    m_hLibCnv = module;
    m_pInitConverter = reinterpret_cast<InitConverter32Proc>(GetProcAddress(module, "InitConverter32"));
    m_pIsFormatCorrect = reinterpret_cast<IsFormatCorrect32Proc>(GetProcAddress(module, "IsFormatCorrect32"));
    m_pForeignToRtf = reinterpret_cast<ForeignToRtf32Proc>(GetProcAddress(module, "ForeignToRtf32"));
    m_pRtfToForeign = reinterpret_cast<RtfToForeign32Proc>(GetProcAddress(module, "RtfToForeign32"));
    if (m_pInitConverter) {
        CString application = AfxGetAppName();
        application.MakeUpper();
        CWnd* main = AfxGetMainWnd();
        m_pInitConverter(main ? main->GetSafeHwnd() : nullptr, application);
    }
}

CConverterFile::~CConverterFile() {
    EndConversion();
    // The worker may still be returning through the converter's code: it must be gone before
    // the module is unloaded.
    if (m_pThread) {
        WaitForSingleObject(m_pThread->m_hThread, INFINITE);
        delete m_pThread;
    }
    if (m_pThis == this)
        m_pThis = nullptr;
    if (m_hEventFile)
        CloseHandle(m_hEventFile);
    if (m_hEventConv)
        CloseHandle(m_hEventConv);
    if (m_hLibCnv)
        FreeLibrary(m_hLibCnv);
    if (m_hFileName)
        GlobalFree(m_hFileName);
}

BOOL CConverterFile::IsFormatCorrect(const char* pszFileName) {
    if (!m_hLibCnv || !m_pIsFormatCorrect)
        return FALSE;
    HGLOBAL hFileName = StringToHGLOBAL(pszFileName);
    HGLOBAL hClass = GlobalAlloc(GHND, 256);
    const LONG answer = m_pIsFormatCorrect(hFileName, hClass);
    GlobalFree(hClass);
    GlobalFree(hFileName);
    return answer == 1;
}

BOOL CConverterFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName = lpszFileName;
    // The class library's own open tells why a file cannot be read or written.
    ULONGLONG length = 0;
    {
        CFile file;
        if (!file.Open(lpszFileName, nOpenFlags, pError))
            return FALSE;
        length = file.GetLength();
        file.Abort();
    }
    m_bForeignToRtf = (nOpenFlags & (CFile::modeWrite | CFile::modeReadWrite)) == 0;
    if (m_bForeignToRtf && length == 0)
        return TRUE;

    SECURITY_ATTRIBUTES attributes;
    attributes.bInheritHandle = TRUE;
    m_hEventFile = CreateEvent(&attributes, TRUE, FALSE, nullptr);
    m_hEventConv = CreateEvent(&attributes, TRUE, FALSE, nullptr);
    m_hFileName = StringToHGLOBAL(lpszFileName);
    m_pThis = this;
    m_nLastPercent = -1;
    m_bDone = FALSE;
    m_bConvErr = FALSE;
    m_nBytesAvail = 0;
    m_hBuff = GlobalAlloc(GHND, kConverterBufferSize);
    // Kept (not auto-deleted) so that the destructor can wait for the thread to end.
    m_pThread = AfxBeginThread(ConverterThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    m_pThread->m_bAutoDelete = FALSE;
    m_pThread->ResumeThread();
    return TRUE;
}

UINT CConverterFile::ConverterThread(LPVOID pParam) {
    static_cast<CConverterFile*>(pParam)->DoConversion();
    return 0;
}

BOOL CConverterFile::DoConversion() {
    m_nPercentComplete = 0;
    HGLOBAL hClass = StringToHGLOBAL("");
    HGLOBAL hSubset = StringToHGLOBAL("");
    // A converter without the entry fails the conversion like one that reports an error.
    LONG nRet = -1;
    if (m_bForeignToRtf) {
        if (m_pForeignToRtf)
            nRet = m_pForeignToRtf(m_hFileName, nullptr, m_hBuff, hClass, hSubset, &WriteOutStatic);
        // The end is handed over when the reader asks for more.
        WaitForConverter();
        ResetEvent(m_hEventConv);
    } else if (m_pRtfToForeign) {
        nRet = m_pRtfToForeign(m_hFileName, nullptr, m_hBuff, hClass, &ReadInStatic);
    }
    GlobalFree(hClass);
    GlobalFree(hSubset);
    GlobalFree(m_hBuff);
    m_hBuff = nullptr;
    if (nRet != 0)
        m_bConvErr = TRUE;
    m_nPercentComplete = 100;
    m_bDone = TRUE;
    // From here the object belongs to the user-interface side again.
    SetEvent(m_hEventFile);
    return nRet == 0;
}

LONG CConverterFile::WriteOutStatic(LONG cch, LONG nPercentComplete) {
    return m_pThis->WriteOut(cch, nPercentComplete);
}

LONG CConverterFile::ReadInStatic(LONG cch, LONG nPercentComplete) {
    return m_pThis->ReadIn(cch, nPercentComplete);
}

LONG CConverterFile::WriteOut(LONG cch, LONG nPercentComplete) {
    m_nPercentComplete = nPercentComplete;
    // More than the buffer holds would be read past its end.
    if (!m_hBuff || cch < 0 || cch > static_cast<LONG>(kConverterBufferSize))
        return -9;
    if (cch == 0)
        return 0;
    WaitForConverter();
    ResetEvent(m_hEventConv);
    m_nBytesAvail = cch;
    SetEvent(m_hEventFile);
    WaitForConverter();
    return 0;
}

LONG CConverterFile::ReadIn(LONG, LONG) {
    if (!m_hBuff)
        return -8;
    SetEvent(m_hEventFile);
    WaitForConverter();
    ResetEvent(m_hEventConv);
    return m_nBytesAvail;
}

UINT CConverterFile::Read(void* lpBuf, UINT nCount) {
    if (m_bDone)
        return 0;
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT copied = 0;
    while (nCount > 0) {
        if (m_nBytesAvail == 0) {
            HandOverToConverter();
            if (m_bConvErr)
                ThrowConversionError();
            if (m_bDone) {
                m_nLastPercent = -1;
                break;
            }
            m_pBuf = static_cast<BYTE*>(GlobalLock(m_hBuff));
        }
        const UINT n = std::min(static_cast<UINT>(m_nBytesAvail), nCount);
        std::memcpy(out, m_pBuf, n);
        out += n;
        m_pBuf += n;
        nCount -= n;
        m_nBytesAvail -= static_cast<LONG>(n);
        copied += n;
        SetPercent(m_nPercentComplete);
    }
    return copied;
}

void CConverterFile::EndConversion() {
    if (m_bDone)
        return;
    // Writing: the last portion is taken once the converter asks for more.
    if (!m_bForeignToRtf) {
        WaitForFile();
        ResetEvent(m_hEventFile);
    }
    // Then the converter is let go on with nothing more to read or write until it ends,
    // whichever side it waits on (a read may have stopped before the end).
    while (!m_bDone) {
        m_nBytesAvail = 0;
        HandOverToConverter();
    }
}

void CConverterFile::Finish() {
    EndConversion();
    if (m_bConvErr)
        ThrowConversionError();
}

void CConverterFile::Write(const void* lpBuf, UINT nCount) {
    const auto* in = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        WaitForFile();
        ResetEvent(m_hEventFile);
        // A converter that ended before taking all the text has lost the rest.
        if (m_bConvErr || m_bDone)
            ThrowConversionError();
        const UINT n = std::min(nCount, kConverterBufferSize);
        if (auto* buffer = static_cast<BYTE*>(GlobalLock(m_hBuff))) {
            std::memcpy(buffer, in, n);
            GlobalUnlock(m_hBuff);
        }
        m_nBytesAvail = static_cast<LONG>(n);
        in += n;
        nCount -= n;
        SetEvent(m_hEventConv);
    }
    SetStatusBarText(m_strSaving);
}

void CConverterFile::HandOverToConverter() {
    if (m_pBuf) {
        GlobalUnlock(m_hBuff);
        m_pBuf = nullptr;
    }
    SetEvent(m_hEventConv);
    WaitForFile();
    ResetEvent(m_hEventFile);
}

void CConverterFile::WaitForConverter() {
    WaitPumpingSent(m_hEventConv);
}

void CConverterFile::WaitForFile() {
    WaitPumpingSent(m_hEventFile);
}

void CConverterFile::ThrowConversionError() {
    AfxThrowFileException(CFileException::generic, -1, m_strFileName);
}

ULONGLONG CConverterFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (lOff != 0 && nFrom != current)
        AfxThrowNotSupportedException();
    return 0;
}

ULONGLONG CConverterFile::GetPosition() const {
    return 0;
}

ULONGLONG CConverterFile::GetLength() const {
    return 1;
}

void CConverterFile::SetLength(ULONGLONG) {
    AfxThrowNotSupportedException();
}

void CConverterFile::Flush() {}

void CConverterFile::Close() {}

void CConverterFile::Abort() {}
