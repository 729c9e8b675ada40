#pragma once
// The program's message boxes: texts and captions given as string ids or as texts, formatted
// with the arguments, silenced by the user's prompt level, with the box's help context
// published while it is up (process_property.h).
//
// The level word every caller passes: its low byte is the box's severity (0-255), its high
// byte the answer given without showing the box when the severity is below the prompt
// threshold (a button id such as IDYES or IDNO; 0 for plain notices).

#include "platform/ui/message_box.h"
#include "platform/win/winapi.h"

// The level word of a severity and the answer given when the box is not shown.
constexpr UINT MakeMessageLevel(BYTE severity, BYTE silentAnswer) {
    return static_cast<UINT>(severity) | (static_cast<UINT>(silentAnswer) << 8);
}
// The levels in use.
constexpr UINT kLevelYes100 = 0x0664;  // severity 100, silent answer yes
constexpr UINT kLevelNo100 = 0x0764;   // severity 100, silent answer no
constexpr UINT kLevelYes200 = 0x06C8;  // severity 200, silent answer yes
constexpr UINT kLevelClose80 = 0x0850; // severity 80, silent answer 8
constexpr UINT kLevelAlways = 0x00FF;  // severity 255: shown whatever the threshold

// The prompt threshold the user's preferences start with ("Application"/"PromptLevel").
constexpr WORD kDefaultPromptLevel = 100;
// SetPromptLevel's value that only asks.
constexpr WORD kPromptLevelQuery = 0xFFFF;

// Shows a message box and answers the button chosen; the level's high byte when the
// severity is below the prompt threshold (nothing shown, nothing sounded); 0 when no memory
// could be had for the text. The caption is a string id when it lies between 1 and 0xFFFF
// (MAKEINTRESOURCE), else a text (null: the system's default caption). The text is a string
// id when below 0x10000, else a text; either way it is a wsprintfA format for the remaining
// arguments. A missing string shows "<<No Resource 0x%x,0x%x>>" with the module and the id.
// The help context is published while the box is up; kHelpContextUnchanged (-3) leaves the
// published one. Strings come from the one-shot module when set (it is then cleared), else
// the default module, else the owner's module.
int ResMessageBox(HWND owner, LPCSTR caption, UINT level, UINT style, DWORD helpContext, LPCSTR text, ...);

// The module the next ResMessageBox call, and only that one, takes its strings from.
void SetMessageBoxModule(HINSTANCE module);
// The module ResMessageBox takes its strings from; answers the previous one.
HINSTANCE SetMessageBoxInstance(HINSTANCE module);
// kPromptLevelQuery only asks; any other value makes its low byte the threshold. Answers the
// previous threshold.
BYTE SetPromptLevel(WORD value);
