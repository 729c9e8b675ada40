#pragma once
// String ids of the nonlinear regression.

#include "platform/win/wintypes.h"

inline constexpr UINT IDS_FIT_SECTION_CONFLICT = 149; // "Can't add entry due to section name conflict."
inline constexpr UINT IDS_FIT_SECTION_FAILED = 150;   // "Couldn't create a section for the new fit entry."
inline constexpr UINT IDS_NO_DATA_WORKSHEET = 494;    // "There is no data worksheet associated with..."
inline constexpr UINT IDS_FIT_USER_SECTION = 617;     // "User-Defined"
inline constexpr UINT IDS_UNREADABLE_FIT_ITEM = 619;  // "The regression equation could not be read..."
inline constexpr UINT IDS_NO_FIT_TEXT = 10051;        // "Error getting fit text."
inline constexpr UINT IDS_FIT_STORAGE_FAILED = 10052; // "Error creating storage."
