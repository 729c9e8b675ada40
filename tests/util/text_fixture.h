/*
 * Gives a test fixed surroundings, so that the expected number, date and time text can be written
 * out as literals. SetUp runs the base fixture first and then installs the locale and the clock;
 * TearDown takes these away before the base fixture ends. A test can call SetClock again to move
 * to another moment.
 */
#pragma once
// A fresh configuration folder, a fixed locale (U.S. English conventions) and a fixed wall
// clock for each test of the number, date and time text.

#include "platform/win/locale.h"
#include "platform/win/scratch_config.h"
#include "platform/win/wallclock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class TextTest : public testing::WithScratchConfig<::testing::Test> {
protected:
    void SetUp() override {
        WithScratchConfig::SetUp();
        // config_ comes from the base fixture, so its folder is asked for after the base SetUp.
        folder_ = config_->folder();
        win::SetLocaleOverride(UsLocale());
        win::ResetMonthDayNames();
        SetClock(1997, 6, 15, 10, 0, 0);
    }

    void TearDown() override {
        win::ClearLocaleOverride();
        // Reset here as in SetUp, so that names used under the override do not carry over into the
        // next test.
        win::ResetMonthDayNames();
        win::ClearFixedWallClock();
        WithScratchConfig::TearDown();
    }

    static win::LocaleSettings UsLocale() {
        win::LocaleSettings s;
        s.decimal = ".";
        s.list = ",";
        s.leadingZero = 1;
        s.dateSeparator = "/";
        s.dateOrder = 0;
        s.timeSeparator = ":";
        s.shortDate = "M/d/yyyy";
        s.timeFormat = "h:mm:ss tt";
        s.am = "AM";
        s.pm = "PM";
        return s;
    }

    static void SetClock(int year, int month, int day, int hour, int minute, int second) {
        SYSTEMTIME t;
        t.wYear = static_cast<WORD>(year);
        t.wMonth = static_cast<WORD>(month);
        t.wDay = static_cast<WORD>(day);
        t.wHour = static_cast<WORD>(hour);
        t.wMinute = static_cast<WORD>(minute);
        t.wSecond = static_cast<WORD>(second);
        win::SetFixedWallClock(t);
    }

    std::string folder_;
};
