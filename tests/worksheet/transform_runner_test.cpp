// The transform runner over an evaluator that records its calls: the evaluator is started for
// the first open runner and stopped with the last, a runner that failed to open neither
// counts nor stops the evaluator under the others, and a run is bracketed by the worksheet's
// batch of writes.
#include "worksheet/transform_runner.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/xformeval/transform_api.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using xformeval::TransformOrdinal;

// A made-up value that is never dereferenced here. Stop compares against it, so the log shows
// whether a runner stops the evaluator with the instance it was made with.
const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(0x400000);

// What the recording evaluator was asked, in order, and how it answers.
std::vector<std::string> calls;
// While true, Open answers 5 and writes no handle. These globals outlive a test, so SetUp puts
// this one back to false.
bool refuseOpen = false;
// SetUp does not reset this, so a test that looks at the result of a run has to set it first.
int runAnswer = 0;

BOOL Start(HINSTANCE) {
    calls.push_back("start");
    return TRUE;
}
BOOL Stop(HINSTANCE instance) {
    calls.push_back(instance == kInstance ? "stop" : "stop with another instance");
    return TRUE;
}
int Open(DWORD* handle, HINSTANCE, HWND, int) {
    calls.push_back("open");
    if (refuseOpen)
        return 5;
    // The counter lasts for the whole process: the first handle is 41 and later tests carry on
    // from there. That is why the tests compare the start or end of a log entry and not the handle
    // in it.
    static DWORD next = 40;
    *handle = ++next;
    return 0;
}
int Close(DWORD handle, int) {
    calls.push_back("close " + std::to_string(handle));
    return 0;
}
int RunDialog(DWORD handle, HWND, HWND, DWORD help, int) {
    calls.push_back("run " + std::to_string(handle) + " help " + std::to_string(help));
    return runAnswer;
}

// Registers the recording functions as the evaluator's module for the length of one test. The
// registration is made after the session is set up and dropped before the session is torn down.
class TransformRunner : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        calls.clear();
        refuseOpen = false;
        evaluator_ = std::make_unique<win::ModuleRegistration>(win::ModuleDefinition{
            xformeval::kModuleName,
            "",
            {engines::Export<TransformOrdinal::Start>(&Start), engines::Export<TransformOrdinal::Stop>(&Stop),
             engines::Export<TransformOrdinal::Open>(&Open), engines::Export<TransformOrdinal::Close>(&Close),
             engines::Export<TransformOrdinal::Run>(&RunDialog)}});
    }
    void TearDown() override {
        evaluator_.reset();
        Session::TearDown();
    }

private:
    std::unique_ptr<win::ModuleRegistration> evaluator_;
};

TEST_F(TransformRunner, TheEvaluatorRunsFromTheFirstOpenRunnerToTheLast) {
    auto first = std::make_unique<OTransformRunner>(kInstance, nullptr);
    auto second = std::make_unique<OTransformRunner>(kInstance, nullptr);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
    EXPECT_EQ(OTransformRunner::GetUseCount(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "open", "open"}));

    // Drops the start and open entries, so the sizes below count only what the closings add.
    calls.clear();
    first.reset();
    EXPECT_EQ(calls.size(), 1u) << "closed, and the evaluator keeps running";
    EXPECT_EQ(calls[0].rfind("close ", 0), 0u);
    second.reset();
    // The first closing left one entry; the second adds its own close and then the stop, which
    // makes three. The check is fatal because calls[2] is read next.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], "stop");
    EXPECT_EQ(OTransformRunner::GetUseCount(), 0);
}

TEST_F(TransformRunner, ARunnerThatFailedToOpenNeitherCountsNorStops) {
    auto open = std::make_unique<OTransformRunner>(kInstance, nullptr);
    // Set after the first runner has opened, so only the runners made from here on are refused.
    refuseOpen = true;
    {
        OTransformRunner failed(kInstance, nullptr);
        EXPECT_FALSE(failed.IsOpen());
        EXPECT_EQ(OTransformRunner::GetUseCount(), 1);
        // Its runs are refused with a report.
        ui.expectMessageBox("Internal error", IDOK);
        EXPECT_EQ(failed.Run(nullptr, nullptr, kTransformHelpContext), kTransformRunnerClosed);
    }
    EXPECT_EQ(OTransformRunner::GetUseCount(), 1) << "the failed runner's end leaves the open one counted";
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "open", "open"})) << "and the evaluator running";
    calls.clear();
    open.reset();
    // Only the last entry is compared, because the close before it carries a handle that varies.
    EXPECT_EQ(calls.back(), "stop");

    // The first runner of all failing stops the evaluator it has just started.
    calls.clear();
    { OTransformRunner alone(kInstance, nullptr); }
    // No close is logged, since the refused open gave no handle to close.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "open", "stop"}));
    EXPECT_EQ(OTransformRunner::GetUseCount(), 0);
}

TEST_F(TransformRunner, NoInstanceIsReportedAndLeavesTheRunnerClosed) {
    // The expectation has to stand before the runner is made, because the report comes from its
    // constructor.
    ui.expectMessageBox("Internal error", IDOK);
    OTransformRunner runner(nullptr, nullptr);
    EXPECT_FALSE(runner.IsOpen());
    EXPECT_TRUE(calls.empty());
}

TEST_F(TransformRunner, ARunIsOneBatchOfTheWorksheetsWrites) {
    testing::RecordingWnd worksheet;
    OTransformRunner runner(kInstance, nullptr);
    // An arbitrary value: getting 7 back from Run shows that the evaluator's answer is passed on
    // unchanged.
    runAnswer = 7;
    EXPECT_EQ(runner.Run(worksheet.hwnd(), worksheet.hwnd(), kTransformHelpContext), 7);
    // Other messages sent to the window are left out, so the comparison covers just the grid
    // requests and their order.
    std::vector<std::pair<WPARAM, LPARAM>> requests;
    for (const auto& message : worksheet.log())
        if (message.message == grid::kRequestMessage)
            requests.emplace_back(message.wParam, message.lParam);
    // The undo name comes first, then the batch request with 255, and the same request with 0 ends
    // the batch.
    EXPECT_EQ(requests, (std::vector<std::pair<WPARAM, LPARAM>>{
                            {grid::kSetUndoName, 0}, {grid::kBatchWrite, 255}, {grid::kBatchWrite, 0}}));
    // The entry reads "run N help 22240"; N varies, so only the tail is searched for.
    EXPECT_NE(calls.back().find("help 22240"), std::string::npos) << calls.back();
}

} // namespace
