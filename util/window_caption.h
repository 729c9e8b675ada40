#pragma once
// Window captions that show a name after the window's own title: "Results - NEW.FIT".

#include "platform/win/wintypes.h"

// Flags of ComposeWindowCaption.
constexpr UINT kCaptionSourceWindow = 0x0001; // the source is a window: its text is appended
constexpr UINT kCaptionSourceString = 0x0002; // the source is a string id of the window's module
constexpr UINT kCaptionNoDrive = 0x2000;      // the appended text loses a leading drive ("C:")
constexpr UINT kCaptionNoFolder = 0x4000;     // the appended text loses everything up to its last "\" or "/"
constexpr UINT kCaptionReplace = 0x8000;      // start from an empty caption, not the window's title

// The longest part of the window's caption that is kept, in bytes.
constexpr int kCaptionTitleLimit = 512;

// Sets the window's caption: its present caption (the first kCaptionTitleLimit bytes) cut at
// the first " - ", or nothing with kCaptionReplace; then, when a source is given, " - " (not
// after kCaptionReplace) and the source's text: the source text itself, or as the flags say the
// text of the window or the string resource the source stands for (pass them cast to LPCSTR).
void ComposeWindowCaption(HWND window, LPCSTR source, UINT flags);
