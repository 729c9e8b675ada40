#pragma once
// Command ids and resources of the report editor.

#include "platform/win/wintypes.h"

// The report template's resources (title string, frame).
inline constexpr UINT IDR_REPORT = 136;

// File/Import: a file's text replaces the report's.
inline constexpr UINT kFileImportCommand = 32773;

// Format commands of the report view (string ids give their prompts).
inline constexpr UINT ID_CHAR_BOLD = 36000;
inline constexpr UINT ID_CHAR_ITALIC = 36001;
inline constexpr UINT ID_CHAR_UNDERLINE = 36002;
inline constexpr UINT ID_PARA_LEFT = 36003;
inline constexpr UINT ID_PARA_CENTER = 36004;
inline constexpr UINT ID_PARA_RIGHT = 36005;
inline constexpr UINT ID_INSERT_BULLET = 36006;
inline constexpr UINT ID_CHAR_COLOR = 36007;

// The report frame's bars.
inline constexpr UINT ID_VIEW_RULER = 36008;
inline constexpr UINT ID_VIEW_FORMATBAR = 36009;
