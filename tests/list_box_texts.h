#pragma once
// The texts of a list box in its order, as the user reads them.

#include "platform/win/winapi.h"

#include <string>
#include <vector>

namespace testing {

inline std::vector<std::string> ListBoxTexts(HWND list) {
    std::vector<std::string> texts;
    const auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        char text[256] = {};
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

} // namespace testing
