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

// The editor's dialogs and the commands that open them.
inline constexpr UINT ID_FORMAT_PARAGRAPH = 36010;
inline constexpr UINT ID_FORMAT_TABS = 36011;
inline constexpr UINT ID_INSERT_DATE_TIME = 36012;
inline constexpr UINT ID_VIEW_OPTIONS = 36013;
// View/Report Options...: the sections of the regression report.
inline constexpr UINT ID_VIEW_REPORT_OPTIONS = 36014;

inline constexpr UINT IDD_PARAGRAPH = 5200;
inline constexpr UINT IDD_TABS = 5201;
inline constexpr UINT IDD_DATE_TIME = 5202;
inline constexpr UINT IDD_OPTIONS = 5203;
inline constexpr UINT IDD_PAGE_SETUP = 5204;
// The editor's question box: a text and up to four buttons.
inline constexpr UINT IDD_PAD_MESSAGE = 5205;
inline constexpr UINT IDD_REPORT_OPTIONS = 5206;

// Controls.
inline constexpr int IDC_PARA_LEFT = 5300;
inline constexpr int IDC_PARA_RIGHT = 5301;
inline constexpr int IDC_PARA_FIRST = 5302;
inline constexpr int IDC_PARA_ALIGN = 5303;
inline constexpr int IDC_TAB_POSITION = 5310;
inline constexpr int IDC_TAB_LIST = 5311;
inline constexpr int IDC_TAB_SET = 5312;
inline constexpr int IDC_TAB_CLEAR = 5313;
inline constexpr int IDC_TAB_CLEAR_ALL = 5314;
inline constexpr int IDC_DATE_TIME_LIST = 5320;
inline constexpr int IDC_UNITS_INCHES = 5330; // then centimetres, points, picas
inline constexpr int IDC_WORD_SELECTION = 5334;
inline constexpr int IDC_MARGIN_LEFT = 5340;
inline constexpr int IDC_MARGIN_RIGHT = 5341;
inline constexpr int IDC_MARGIN_TOP = 5342;
inline constexpr int IDC_MARGIN_BOTTOM = 5343;
inline constexpr int IDC_PAD_MESSAGE_TEXT = 5350;
inline constexpr int IDC_PAD_MESSAGE_BUTTON = 5351; // the first of kPadMessageButtons
inline constexpr int kPadMessageButtons = 4;
// The Report Options dialog: a check box per section, then the two levels.
inline constexpr int IDC_REPORT_NORMALITY = 5360;
inline constexpr int IDC_REPORT_CONSTANT_VARIANCE = 5361;
inline constexpr int IDC_REPORT_DURBIN_WATSON = 5362;
inline constexpr int IDC_REPORT_PRESS = 5363;
inline constexpr int IDC_REPORT_POWER = 5364;
inline constexpr int IDC_REPORT_RESIDUALS = 5365;
inline constexpr int IDC_REPORT_INFLUENCE = 5366;
inline constexpr int IDC_REPORT_INTERVALS = 5367;
inline constexpr int IDC_REPORT_POWER_ALPHA = 5368;
inline constexpr int IDC_REPORT_PASS_LEVEL = 5369;

// "Please enter a measurement, such as 1.5" or 2 cm."
inline constexpr UINT IDS_BAD_MEASUREMENT = 5194;
// "No more tab stops can be set in this paragraph."
inline constexpr UINT IDS_TOO_MANY_TABS = 5195;
// "Please enter a level between 0 and 1, such as 0.05."
inline constexpr UINT IDS_REPORT_BAD_LEVEL = 5198;
