#pragma once
// Dialog templates for the class library's dialog tests, in a resource module of their own
// that the fixture makes the resource module for each test, and an owner window.

#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include "test_windows.h"

#include <memory>

namespace classlib_test {

// A dialog with a control of every kind data exchange serves, OK and Cancel (hidden).
constexpr UINT kExchangeDialog = 9100;
// A dialog with only OK and Cancel (hidden).
constexpr UINT kPlainDialog = 9101;
// A visible dialog with an edit, OK and Cancel, for modeless use.
constexpr UINT kVisibleDialog = 9102;

// Controls of kExchangeDialog.
constexpr int kNameEdit = 1000;  // text, at most 8 characters
constexpr int kCountEdit = 1001; // an integer from 1 to 100
constexpr int kSizeEdit = 1002;  // an unsigned integer
constexpr int kRatioEdit = 1003; // a double
constexpr int kCheckBox = 1004;
constexpr int kRadioFirst = 1005; // three radio buttons 1005-1007, one group
constexpr int kRadioLast = 1007;
constexpr int kCombo = 1008;
constexpr int kList = 1009;
// Two property pages ("First", "Second") with an edit each.
constexpr UINT kFirstPage = 9103;
constexpr UINT kSecondPage = 9104;
constexpr int kFirstPageEdit = 1200;
constexpr int kSecondPageEdit = 1201;
// The edit of kVisibleDialog.
constexpr int kVisibleEdit = 1100;

class DialogTest : public testing::Session {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level window that owns the dialogs.
    LoggingWnd owner;

private:
    std::unique_ptr<win::ModuleRegistration> resources_;
};

} // namespace classlib_test
