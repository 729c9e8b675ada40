#pragma once
// File/Save As as the user gives it: the command from a window of the program, the file
// dialog answered with the path.

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/scripted_ui.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <string>

namespace testing {

inline void SaveAsFile(CCmdTarget* window, const std::string& path) {
    scriptedUi().expectFile(path);
    EXPECT_TRUE(runCommand(window, ID_FILE_SAVE_AS));
    pump();
}

} // namespace testing
