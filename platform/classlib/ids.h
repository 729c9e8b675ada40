#pragma once
// The class library's well-known ids. Its strings live in the program's string table
// (resources/cvd32/classlib.rc).

#include "platform/win/wintypes.h"

// Strings.
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;          // "Ready": the status bar's idle prompt
constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 61700; // 0xF104

// Texts of the exceptions' GetErrorMessage.
constexpr UINT AFX_IDP_NO_ERROR_AVAILABLE = 0xF1C0;
constexpr UINT AFX_IDS_MEMORY_EXCEPTION = 0xF1C1;
constexpr UINT AFX_IDS_NOT_SUPPORTED_EXCEPTION = 0xF1C2;
constexpr UINT AFX_IDS_RESOURCE_EXCEPTION = 0xF1C3;
constexpr UINT AFX_IDS_UNNAMED_FILE = 0xF1C4;
constexpr UINT AFX_IDS_OLE_EXCEPTION = 0xF1C5;
// File exception texts: this base plus the cause (CFileException::none ... endOfFile).
constexpr UINT AFX_IDP_FILE_EXCEPTION_BASE = 0xF1A0;
// Archive exception texts: this base plus the cause (CArchiveException::none ... badSchema).
constexpr UINT AFX_IDP_ARCHIVE_EXCEPTION_BASE = 0xF1B0;
