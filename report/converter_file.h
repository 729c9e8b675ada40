#pragma once
// A file whose bytes a text converter module produces (reading a foreign document as rich
// text) or consumes (writing rich text as a foreign document). The converter runs on a worker
// thread; it and the user-interface thread hand one 4096-byte buffer to each other through
// two events, so each side touches the buffer only while the other waits.

#include "report/pad_tracking_file.h"

#include "filters/text_converter_api.h"
#include "platform/win/sync.h"

#include <atomic>

class CWinThread;

class CConverterFile : public CPadTrackingFile {
public:
    // Loads the converter module when its file is found; usable for IsFormatCorrect either way.
    CConverterFile(const char* pszConverter, CFrameWnd* pFrameWnd);
    // Ends a conversion that is still running and unloads the converter.
    ~CConverterFile() override;

    // Starts the conversion of the file: reading (foreign to rich text) unless the flags ask
    // for writing. FALSE, with the cause in pError, when the file cannot be opened so.
    BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    // Rich text from the converter; 0 at the end. A converter error throws a file exception.
    UINT Read(void* lpBuf, UINT nCount) override;
    // Rich text to the converter in portions of at most 4096 bytes.
    void Write(const void* lpBuf, UINT nCount) override;

    // Waits until the converter has ended (a writer has handed it all its text); a converter
    // that failed, even after taking all the text, throws the file exception of its errors.
    void Finish();

    // TRUE only when the module answers 1 from "IsFormatCorrect32".
    BOOL IsFormatCorrect(const char* pszFileName);

    // The converter is a stream: its position is always 0 and its length 1.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override; // not supported
    void Flush() override;
    void Close() override;
    void Abort() override;

protected:
    static UINT ConverterThread(LPVOID pParam);
    static LONG WriteOutStatic(LONG cch, LONG nPercentComplete);
    static LONG ReadInStatic(LONG cch, LONG nPercentComplete);
    LONG WriteOut(LONG cch, LONG nPercentComplete);
    LONG ReadIn(LONG cch, LONG nPercentComplete);
    BOOL DoConversion();
    // Lets the converter run to its end with nothing more to read or write.
    void EndConversion();
    void LoadConverter(const char* pszConverter);
    // Gives the buffer back to the converter and waits until it hands over again or ends.
    void HandOverToConverter();
    void WaitForConverter();
    void WaitForFile();
    [[noreturn]] void ThrowConversionError();

    std::atomic<int> m_nPercentComplete{0};
    std::atomic<BOOL> m_bDone{TRUE};
    std::atomic<BOOL> m_bConvErr{FALSE};
    std::atomic<LONG> m_nBytesAvail{0};
    BYTE* m_pBuf = nullptr; // the shared buffer while this side has it locked
    HANDLE m_hEventFile = nullptr;
    HANDLE m_hEventConv = nullptr;
    BOOL m_bForeignToRtf = FALSE;
    HGLOBAL m_hBuff = nullptr;
    HGLOBAL m_hFileName = nullptr;
    HMODULE m_hLibCnv = nullptr;
    CWinThread* m_pThread = nullptr;
    InitConverter32Proc m_pInitConverter = nullptr;
    IsFormatCorrect32Proc m_pIsFormatCorrect = nullptr;
    ForeignToRtf32Proc m_pForeignToRtf = nullptr;
    RtfToForeign32Proc m_pRtfToForeign = nullptr;

    // The one conversion running; the converter's callbacks reach it through this.
    static CConverterFile* m_pThis;
};
