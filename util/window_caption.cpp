/*
 * Rebuilds a window's caption from its title and an optional name. The present caption is cut at
 * the first separator before the new name is added, so repeated calls replace the name: "Results -
 * OLD.FIT" becomes "Results - NEW.FIT". SourceText turns the source into text as the flags say,
 * and ShortenName then trims it.
 */
#include "util/window_caption.h"

#include "platform/win/winapi.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTitleSeparator = " - ";

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string WindowTextOf(HWND window, int limit) {
    if (limit <= 0) {
        return std::string();
    }
    // The limit leaves out the terminator, which GetWindowText writes into the extra byte.
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1);
    const int length = GetWindowText(window, buffer.data(), limit + 1);
    return std::string(buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string SourceText(HWND window, LPCSTR source, UINT flags) {
    // With either source flag the pointer is really a handle or an id and must not be read as
    // text. The window flag wins when both are set.
    if (flags & kCaptionSourceWindow) {
        const auto other = reinterpret_cast<HWND>(const_cast<char*>(source));
        return WindowTextOf(other, GetWindowTextLength(other));
    }
    if (flags & kCaptionSourceString) {
        const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(source));
        const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(window, GWLP_HINSTANCE));
        const std::optional<std::string_view> text = win::FindStringResource(module, id);
        return text ? std::string(*text) : std::string();
    }
    return source;
}

std::string ShortenName(std::string name, UINT flags) {
    std::size_t start = 0;
    const bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(name[0])) &&
                          static_cast<unsigned char>(name[0]) < 0x80;
    if ((flags & kCaptionNoDrive) && hasDrive) {
        start = 2;
    }
    // "C:\DATA\NEW.FIT" gives "NEW.FIT" here, but "\DATA\NEW.FIT" with kCaptionNoDrive alone.
    // Without a separator start stays as it was, so "C:NEW.FIT" loses its drive only through
    // kCaptionNoDrive.
    if (flags & kCaptionNoFolder) {
        for (std::size_t i = hasDrive ? 2 : 0; i < name.size(); ++i) {
            if (IsSeparator(name[i])) {
                start = i + 1;
            }
        }
    }
    return name.substr(start);
}

} // namespace

void ComposeWindowCaption(HWND window, LPCSTR source, UINT flags) {
    std::string caption;
    if (!(flags & kCaptionReplace)) {
        caption = WindowTextOf(window, kCaptionTitleLimit);
        if (const std::size_t cut = caption.find(kTitleSeparator); cut != std::string::npos) {
            caption.erase(cut);
        }
        // Without a source no separator is added, so the call just takes off an earlier name.
        if (source != nullptr) {
            caption += kTitleSeparator;
        }
    }
    if (source != nullptr) {
        caption += ShortenName(SourceText(window, source, flags), flags);
    }
    SetWindowText(window, caption.c_str());
}
