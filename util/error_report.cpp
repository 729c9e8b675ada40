#include "util/error_report.h"

#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"

#include <optional>
#include <string>
#include <string_view>

ErrorReport::ErrorReport(LONG code, const char* sourceFile, LONG line) : m_code(code) {
    // The entries after the last code belong to other texts: they are no error messages.
    std::string text;
    if (code >= kErrorNone && code <= kLastErrorCode) {
        if (std::optional<std::string_view> found =
                win::FindStringResource(AfxGetInstanceHandle(), kErrorTextBase + static_cast<UINT>(code)))
            text = *found;
    }
    const std::string caption = AfxGetAppName();
    MessageBoxA(GetFocus(), text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

ErrorReport::~ErrorReport() = default;
