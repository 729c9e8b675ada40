#pragma once
// The program's private window messages and what they carry. Every part of the program that
// sends, posts or maps one of them takes its number from here.

#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/win/winapi.h"

// Sent by the application's message pre-filter to the active item's window when the left
// button is released inside it: a range pick. wParam 0, lParam 0.
inline constexpr UINT OVM_ITEMPICK = WM_USER + 23; // 1047
// Posted by a wizard's Cancel to the view it works on. 0, 0.
inline constexpr UINT OVM_WIZARDCANCELLED = WM_USER + 200; // 1224
// Posted by a wizard's Finish to the view it works on, which carries out the wizard's job.
inline constexpr UINT OVM_WIZARDFINISHED = WM_USER + 201; // 1225
// A graph request to a data view, posted through PostActiveItemMessage. wParam 0, lParam
// GraphRequestParam(mode).
inline constexpr UINT OVM_GRAPHREQUEST = WM_USER + 202; // 1226
// A graph-style request posted through PostActiveItemMessage: wParam kGraphStyleRequest with
// a graph style code, or kAddAxisRequest with kAddAxisCode. With no current data view the
// notebook's tree view takes it.
inline constexpr UINT OVM_GRAPHSTYLE = WM_USER + 203; // 1227
// Range picking between an open wizard and a data view; also sent by the pre-filter when
// Delete or Backspace is released. 0, 0.
inline constexpr UINT OVM_RANGEPICK = WM_USER + 204; // 1228
// Posted when a regression entry opens while no wizard picks: to the view of the current
// graph page, and to the view of the current data item. wParam 0, lParam the regression item.
inline constexpr UINT OVM_STARTFIT = WM_USER + 205;  // 1229
inline constexpr UINT OVM_STARTFIT2 = WM_USER + 206; // 1230
// Sent by a wizard to the view it picks from before the wizard's window exists: the view
// prepares for picking. 0, 0.
inline constexpr UINT OVM_PREPAREPICKING = WM_USER + 217; // 1241
// Requests to a grid window of the worksheet engine: wParam the sub-code, lParam its argument.
inline constexpr UINT OVM_WORKSHEET = grid::kRequestMessage; // 3328

// The modes of OVM_GRAPHREQUEST.
inline constexpr int kGraphRequestCreate = 0;
inline constexpr int kGraphRequestAddPlot = 1;
inline constexpr int kGraphRequestThird = 2;
inline constexpr LPARAM kGraphRequestBase = 2000;
constexpr LPARAM GraphRequestParam(int mode) {
    return kGraphRequestBase + static_cast<LPARAM>(mode) * 65536;
}

// The wParam kinds of OVM_GRAPHSTYLE.
inline constexpr WPARAM kAddAxisRequest = 4;
inline constexpr WPARAM kGraphStyleRequest = 5;
// The lParam of kAddAxisRequest, and the style code of the Graph Wizard command.
inline constexpr LPARAM kAddAxisCode = 2000;
inline constexpr LPARAM kGraphWizardStyle = 2000;
