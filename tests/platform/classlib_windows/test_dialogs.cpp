/*
 * Serves five dialog templates, written as an inline resource script, from a module that exists
 * only while a test runs. SetUp starts the session, adds the script, registers the module over it,
 * makes that module the current resource source and creates the owner window. TearDown goes back
 * through these steps in the opposite order, so nothing outlives what it relies on.
 */
#include "test_dialogs.h"

#include "platform/classlib/globals.h"
#include "platform/win/resources.h"

namespace classlib_test {
namespace {

// Ties the steps together: the script is added, named by the module and removed again under this
// one key.
constexpr const char* kResourceSet = "classlib_dialog_test";

// WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME; the third adds WS_VISIBLE; the
// property pages are WS_CHILD | DS_CONTROL.
constexpr const char* kScript = R"(
9100 DIALOGEX 0, 0, 220, 150
STYLE 0x80C80080
CAPTION "Exchange"
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL "", 1000, "EDIT", 0x50810080, 7, 7, 100, 14
    CONTROL "", 1001, "EDIT", 0x50810080, 7, 24, 100, 14
    CONTROL "", 1002, "EDIT", 0x50810080, 7, 41, 100, 14
    CONTROL "", 1003, "EDIT", 0x50810080, 7, 58, 100, 14
    CONTROL "&Check", 1004, "BUTTON", 0x50010003, 7, 75, 60, 10
    CONTROL "Radio &A", 1005, "BUTTON", 0x50030009, 7, 88, 60, 10
    CONTROL "Radio &B", 1006, "BUTTON", 0x50000009, 7, 100, 60, 10
    CONTROL "Radio &C", 1007, "BUTTON", 0x50000009, 7, 112, 60, 10
    CONTROL "", 1008, "COMBOBOX", 0x50230003, 110, 7, 50, 60
    CONTROL "", 1009, "LISTBOX", 0x50A10001, 110, 30, 50, 40
    CONTROL "OK", 1, "BUTTON", 0x50030001, 163, 7, 50, 14
    CONTROL "Cancel", 2, "BUTTON", 0x50010000, 163, 24, 50, 14
END

9101 DIALOGEX 0, 0, 120, 40
STYLE 0x80C80080
CAPTION "Plain"
BEGIN
    CONTROL "OK", 1, "BUTTON", 0x50030001, 7, 7, 50, 14
    CONTROL "Cancel", 2, "BUTTON", 0x50010000, 63, 7, 50, 14
END

9102 DIALOGEX 0, 0, 180, 40
STYLE 0x90C80080
CAPTION "Modeless"
BEGIN
    CONTROL "", 1100, "EDIT", 0x50810080, 7, 7, 50, 14
    CONTROL "OK", 1, "BUTTON", 0x50030001, 63, 7, 50, 14
    CONTROL "Cancel", 2, "BUTTON", 0x50010000, 119, 7, 50, 14
END

9103 DIALOGEX 0, 0, 160, 60
STYLE 0x40000400
CAPTION "First"
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL "", 1200, "EDIT", 0x50810080, 7, 7, 60, 14
END

9104 DIALOGEX 0, 0, 200, 80
STYLE 0x40000400
CAPTION "Second"
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL "", 1201, "EDIT", 0x50810080, 7, 7, 60, 14
END
)";

} // namespace

void DialogTest::SetUp() {
    testing::Session::SetUp();
    win::AddResourceScript(kResourceSet, "dialogs.rc", kScript);
    resources_ = std::make_unique<win::ModuleRegistration>(
        win::ModuleDefinition{"CLASSLIBDIALOGTEST", kResourceSet, {}});
    AfxSetResourceHandle(resources_->handle());
    // A failure here skips the test body, but TearDown still runs, so it also has to cope with an
    // owner that has no window.
    ASSERT_TRUE(owner.CreateTopLevel());
}

void DialogTest::TearDown() {
    owner.DestroyWindow();
    testing::pump();
    // The global handle is cleared before the registration is released, so the class library is
    // never left with the handle of a module that is gone.
    AfxSetResourceHandle(nullptr);
    resources_.reset();
    win::RemoveResourceScripts(kResourceSet);
    testing::Session::TearDown();
}

} // namespace classlib_test
