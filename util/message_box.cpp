/*
 * Shows message boxes whose text and caption may come from string resources, and filters them by
 * severity. A call settles the module first, then tests the severity, loads and formats the
 * strings, and publishes the help context around the box. The default module, the one-shot module
 * and the threshold are shared by all callers and persist between calls.
 */
#include "util/message_box.h"

#include "platform/win/text_encoding.h"
#include "platform/win/wsprintf.h"
#include "util/process_property.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <new>

namespace {

HINSTANCE defaultModule = nullptr;
HINSTANCE oneShotModule = nullptr;
BYTE promptThreshold = 0;

constexpr std::size_t kTextBlockSize = 2048;
constexpr std::size_t kCaptionBlockSize = 80;
// The style bits that choose an icon, and the sound.
constexpr UINT kIconBits = 0x70;

constexpr const char* kNoMemory = "<<No Memory>>";
constexpr const char* kNoResource = "<<No Resource 0x%x,0x%x>>";

std::unique_ptr<char[]> Block(std::size_t size) {
    // The parentheses zero the block, and nothrow makes a failed allocation null instead of an
    // exception.
    return std::unique_ptr<char[]>(new (std::nothrow) char[size]());
}

bool IsStringId(LPCSTR text) {
    // A null pointer counts as id 0 too, so ResMessageBox tests the caption for null before
    // asking.
    return IS_INTRESOURCE(text);
}

UINT StringId(LPCSTR text) {
    return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text));
}

// The string `id` of the module in a block of its own, or a placeholder for what failed.
// Answers the text to use; `block` keeps it.
LPCSTR LoadText(HINSTANCE module, UINT id, std::size_t size, std::unique_ptr<char[]>& block) {
    block = Block(size);
    if (!block)
        return kNoMemory;
    if (!module || LoadStringA(module, id, block.get(), static_cast<int>(size)) == 0) {
        // The result later serves as a format itself, so the numbers are filled in here and no
        // conversion is left to consume the caller's arguments.
        char placeholder[WSPRINTF_MAX];
        wsprintfA(placeholder, kNoResource, HandleNumber(module), id);
        win::CopyTextCut(placeholder, block.get(), size);
    }
    return block.get();
}

} // namespace

int ResMessageBox(HWND owner, LPCSTR caption, UINT level, UINT style, DWORD helpContext, LPCSTR text, ...) {
    HINSTANCE module = oneShotModule;
    // Cleared before the severity test, so a silenced box uses up the one-shot module as well.
    oneShotModule = nullptr;
    if (!module)
        module = defaultModule;
    if (!module && owner)
        module = reinterpret_cast<HINSTANCE>(GetWindowLongA(owner, GWL_HINSTANCE));

    // With level 0x0664 the severity is 100: a threshold of 100 shows the box, while 101 returns 6
    // at once. Severity 255 cannot fall below a byte threshold.
    if (LOBYTE(level) < promptThreshold)
        return HIBYTE(level);
    if (style & kIconBits)
        MessageBeep(style & kIconBits);

    std::unique_ptr<char[]> textBlock = Block(kTextBlockSize);
    if (!textBlock) {
        MessageBoxA(owner, kNoMemory, kNoMemory, style);
        return 0;
    }
    // The block is declared outside the LoadText call because format may point into it until the
    // formatting is done; captionBlock does the same until the box closes.
    std::unique_ptr<char[]> formatBlock;
    LPCSTR format = IsStringId(text) ? LoadText(module, StringId(text), kTextBlockSize, formatBlock) : text;
    std::unique_ptr<char[]> captionBlock;
    LPCSTR captionText = caption;
    if (caption && IsStringId(caption))
        captionText = LoadText(module, StringId(caption), kCaptionBlockSize, captionBlock);

    va_list args;
    va_start(args, text);
    wvsprintfA(textBlock.get(), format, args);
    va_end(args);

    const DWORD previous = SwapHelpContextProperty(helpContext);
    const int result = MessageBoxA(owner, textBlock.get(), captionText, style) & 0xFFFF;
    // Putting the previous context back lets a box opened while another is up leave the outer
    // one's context intact.
    SwapHelpContextProperty(previous);
    return result;
}

void SetMessageBoxModule(HINSTANCE module) {
    oneShotModule = module;
}

HINSTANCE SetMessageBoxInstance(HINSTANCE module) {
    HINSTANCE previous = defaultModule;
    defaultModule = module;
    return previous;
}

BYTE SetPromptLevel(WORD value) {
    const BYTE previous = promptThreshold;
    // The whole word is compared, so 0x00FF sets the threshold to 255 while 0xFFFF changes
    // nothing.
    if (value != kPromptLevelQuery)
        promptThreshold = LOBYTE(value);
    return previous;
}
