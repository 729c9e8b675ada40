#pragma once
// The paragraph format the report editor's ruler, format bar and dialogs exchange with the
// view, in the rich edit control's terms: indents and tab stops in twips.
//   start indent   where the paragraph's first line starts, from the left margin;
//   offset         where the following lines start, relative to the first line;
//   right indent   from the right margin.

#include "platform/win/wintypes.h"

#include <array>

inline constexpr int MAX_TAB_STOPS = 32;

inline constexpr DWORD PFM_STARTINDENT = 0x00000001;
inline constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
inline constexpr DWORD PFM_OFFSET = 0x00000004;
inline constexpr DWORD PFM_ALIGNMENT = 0x00000008;
inline constexpr DWORD PFM_TABSTOPS = 0x00000010;
inline constexpr DWORD PFM_NUMBERING = 0x00000020;

inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;

inline constexpr WORD PFN_BULLET = 1;

struct CParaFormat {
    // The fields that hold one value over the whole selection (PFM_ bits).
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = PFA_LEFT;
    SHORT cTabCount = 0;
    std::array<LONG, MAX_TAB_STOPS> rgxTabs{};
};
