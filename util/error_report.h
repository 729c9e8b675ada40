#pragma once
// ErrorReport: the coded error message. Code that meets a failure it cannot recover from
// builds one on the spot, and building it shows string 10000 + code to the user at once:
//
//     ErrorReport report(kErrorMemory, "DWDOCITM", __LINE__);
//     return report.GetCode();

#include "platform/classlib/object.h"
#include "platform/win/winapi.h"

// The message of code c is string kErrorTextBase + c of the program's table.
constexpr UINT kErrorTextBase = 10000;

// The codes; their texts follow them in the string table.
constexpr LONG kErrorNone = 0;              // "No problem."
constexpr LONG kErrorInternal = 1;          // "Internal error"
constexpr LONG kErrorWorksheetModule = 2;   // "Unable to load Data Worksheet DLL."
constexpr LONG kErrorOpenFile = 3;          // "Unable to open file."
constexpr LONG kErrorLoadModule = 4;        // "Unable to load a DLL."
constexpr LONG kErrorCanceled = 5;          // "Canceled at your request."
constexpr LONG kErrorFatal = 6;             // "Fatal error"
constexpr LONG kErrorWarning = 7;           // "Warning"
constexpr LONG kErrorEndOfFile = 8;         // "End of file"
constexpr LONG kErrorPending = 9;           // "Operation pending"
constexpr LONG kErrorInvalidData = 10;      // "Invalid data"
constexpr LONG kErrorMemory = 11;           // "A memory-related error has occurred. ..."
constexpr LONG kErrorDifferentTest = 12;    // "Try a different test."
constexpr LONG kErrorNumeric = 13;          // "A numeric failure has occurred."
constexpr LONG kErrorInternalOccurred = 14; // "An internal error has occurred."
constexpr LONG kLastErrorCode = 14;

class ErrorReport : public CObject {
public:
    // Stores the code and shows its message in an OK box with the exclamation icon, owned by
    // the window with the keyboard focus (none when no window has it) and captioned with the
    // application's name; returns when the user has closed it. A code without a text (one
    // outside 0-14 included) shows an empty message. The source file and line of the caller
    // are accepted for the record and not shown.
    ErrorReport(LONG code, const char* sourceFile, LONG line);
    ~ErrorReport() override;

    BOOL IsNoError() const { return m_code == kErrorNone; }
    LONG GetCode() const { return m_code; }

private:
    LONG m_code;
};
