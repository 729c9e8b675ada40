#pragma once
// The OLE classes the program serves, and the earlier version's classes it stands in for.

#include "platform/ole/guid.h"

// Graph pages embedded in other documents (template 133, "OstrelGraphicObject.2").
inline constexpr CLSID kEmbeddedPageClsid{
    0x6E73CA00, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};
// Notebook pages (template 137, "Ostrel.ONB.Page.2").
inline constexpr CLSID kNotebookPageClsid{
    0x6E73CA01, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};
// The earlier version's graph object and notebook page, treated as the current classes.
inline constexpr CLSID kEarlierGraphObjectClsid{
    0x3C4D90C0, 0x9B23, 0x11CE, {0xA2, 0xAB, 0x00, 0xAA, 0x00, 0x69, 0x1A, 0x3F}};
inline constexpr CLSID kEarlierNotebookPageClsid{
    0x3C4D90C1, 0x9B23, 0x11CE, {0xA2, 0xAB, 0x00, 0xAA, 0x00, 0x69, 0x1A, 0x3F}};
