#pragma once
// String ids of the report editor's document types and file progress texts.

#include "platform/win/wintypes.h"

inline constexpr UINT IDS_PERCENT_FORMATTING = 5104; // "%d%% complete  Formatting ... please wait"
inline constexpr UINT IDS_PERCENT_COMPLETE = 5105;   // "%d%% complete"
inline constexpr UINT IDS_SAVING_FILE = 5113;        // "Saving File.  Please Wait."
inline constexpr UINT IDS_TEXT_DOC = 5129;
inline constexpr UINT IDS_RTF_DOC = 5130;
inline constexpr UINT IDS_WRITE_DOC = 5131;
inline constexpr UINT IDS_ALL_DOC = 5132;
inline constexpr UINT IDS_WORD6_DOC = 5133;
inline constexpr UINT IDS_WORD2_DOC = 5134;
inline constexpr UINT IDS_EXE_DOC = 5135;
inline constexpr UINT IDS_OEM_TEXT_DOC = 5137;
