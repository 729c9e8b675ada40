// One run of the campaign over damaged files (scripts/damaged-campaign). The program starts
// with the file CORVIDA_DAMAGED_INPUT on its command line, as a double-click starts it; each
// item is opened, the notebook saved as CORVIDA_DAMAGED_SAVE, and what happened written to
// CORVIDA_DAMAGED_REPORT. A rich text file (.rtf) is instead read into a new report as
// File/Import reads it. With CORVIDA_DAMAGED_MAKE the program instead writes a notebook
// with an item of each kind to that path, the campaign's undamaged original.
#include "damaged_file_run.h"

#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class DamagedFileCampaign : public testing::Session {};

TEST_F(DamagedFileCampaign, OpensTheNamedFile) {
    const std::string make = Environment("CORVIDA_DAMAGED_MAKE");
    if (!make.empty()) {
        testing::AppSession app;
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(damaged::MakeEveryKindNotebook(make));
        damaged::AnsweringUi closing;
        app.close();
        return;
    }
    const std::string input = Environment("CORVIDA_DAMAGED_INPUT");
    const std::string report = Environment("CORVIDA_DAMAGED_REPORT");
    ASSERT_FALSE(input.empty()) << "CORVIDA_DAMAGED_INPUT names no file";
    ASSERT_FALSE(report.empty()) << "CORVIDA_DAMAGED_REPORT names no file";
    damaged::AnsweringUi answers;
    if (input.size() > 4 && input.compare(input.size() - 4, 4, ".rtf") == 0) {
        testing::AppSession app;
        ASSERT_TRUE(app.started());
        std::ofstream(report) << damaged::Describe(damaged::ImportIntoReport(input, answers));
        app.close();
        return;
    }
    testing::AppSession app({input});
    ASSERT_TRUE(app.started());
    testing::pump();
    const damaged::RunResult result =
        damaged::FinishStartedNotebook(Environment("CORVIDA_DAMAGED_SAVE"), answers);
    std::ofstream(report) << damaged::Describe(result);
    app.close();
}

} // namespace
