/*
 * Loads and saves the regression report's options in the application's profile. Two tables pair
 * each option's member with its key, and both functions walk the same tables, so a new row is both
 * read and written.
 */
#include "report/regression_report_options.h"

#include "platform/classlib/winapp.h"

#include <charconv>
#include <string>

namespace {

constexpr char kSection[] = "Regression Report";

// The profile key of each section's check.
struct FlagKey {
    // A pointer to member, so one loop can reach each flag in whichever options object it is
    // given.
    bool ORegressionReportOptions::*flag;
    const char* key;
};
constexpr FlagKey kFlagKeys[] = {
    {&ORegressionReportOptions::normality, "Normality"},
    {&ORegressionReportOptions::constantVariance, "ConstantVariance"},
    {&ORegressionReportOptions::durbinWatson, "DurbinWatson"},
    {&ORegressionReportOptions::press, "PRESS"},
    {&ORegressionReportOptions::power, "Power"},
    {&ORegressionReportOptions::residuals, "Residuals"},
    {&ORegressionReportOptions::influence, "Influence"},
    {&ORegressionReportOptions::intervals, "Intervals"},
};

// The levels, kept as text.
struct LevelKey {
    double ORegressionReportOptions::*level;
    const char* key;
};
constexpr LevelKey kLevelKeys[] = {
    {&ORegressionReportOptions::powerAlpha, "PowerAlpha"},
    {&ORegressionReportOptions::passLevel, "PassLevel"},
};

} // namespace

ORegressionReportOptions LoadRegressionReportOptions() {
    // Starts with the struct's own defaults, which remain for whatever the profile does not
    // supply.
    ORegressionReportOptions options;
    CWinApp* app = AfxGetApp();
    if (!app)
        return options;
    for (const FlagKey& flag : kFlagKeys)
        options.*flag.flag = app->GetProfileInt(kSection, flag.key, options.*flag.flag ? 1 : 0) != 0;
    for (const LevelKey& level : kLevelKeys) {
        const CString text = app->GetProfileString(kSection, level.key, "");
        const std::string value = text.GetString();
        double read = 0;
        // from_chars uses a point as decimal sign in every locale, as to_chars does when saving.
        // The whole text must be a number strictly between 0 and 1: "0.05" is taken, while "", "5"
        // and "0.05x" leave the default.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
        if (error == std::errc() && end == value.data() + value.size() && read > 0 && read < 1)
            options.*level.level = read;
    }
    return options;
}

void SaveRegressionReportOptions(const ORegressionReportOptions& options) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (const FlagKey& flag : kFlagKeys)
        app->WriteProfileInt(kSection, flag.key, options.*flag.flag ? 1 : 0);
    for (const LevelKey& level : kLevelKeys) {
        // The shortest text that reads back as the same level.
        char text[32];
        // to_chars writes no NUL, so one byte is held back for it. The shortest form of a double
        // needs at most 24 characters, which fits in the other 31.
        const auto end = std::to_chars(text, text + sizeof text - 1, options.*level.level).ptr;
        *end = '\0';
        app->WriteProfileString(kSection, level.key, text);
    }
}
