// The column statistics engine's entries on statistics windows: which windows are ones, the
// walk of the statistics (id, name, position) and setting positions.

#include "engine_entry_call.h"
#include "engines/colmetrics/colmetrics_api.h"
#include "engines/colmetrics/statistics.h"
#include "engines/colmetrics/statistics_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

using colmetrics::kHidden;
using colmetrics::Ordinal;

namespace {

using engines_test::Call;

// A statistics window as the window-making entry registers it, gone with the fixture.
class ColumnStatistics : public ::testing::Test {
protected:
    HWND window = reinterpret_cast<HWND>(0x5150);
    HWND other = reinterpret_cast<HWND>(0x5151);
    void SetUp() override { colmetrics::AddStatisticsWindow(window); }
    void TearDown() override {
        colmetrics::RemoveStatisticsWindow(window);
        colmetrics::RemoveStatisticsWindow(other);
    }

    // The shown statistics in position order, by name.
    std::vector<std::string> Shown(HWND w) {
        std::vector<std::pair<WORD, std::string>> shown;
        char name[64];
        WORD position = 0;
        for (int id = 0; Call<Ordinal::GetStatistic>()(w, id, &position, name, sizeof name) == 0; ++id)
            if (position != kHidden)
                shown.emplace_back(position, name);
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& [p, n] : shown)
            names.push_back(n);
        return names;
    }
    WORD PositionOf(HWND w, int id) {
        WORD position = 0x1234;
        EXPECT_EQ(Call<Ordinal::GetStatistic>()(w, id, &position, nullptr, 0), colmetrics::kStatisticDone);
        return position;
    }
};

TEST_F(ColumnStatistics, OnlyTheEnginesStatisticsWindowsAreOnes) {
    auto isStatistics = Call<Ordinal::IsStatisticsWindow>();
    EXPECT_NE(isStatistics(window), 0);
    EXPECT_EQ(isStatistics(other), 0);
    EXPECT_EQ(isStatistics(nullptr), 0);
    colmetrics::RemoveStatisticsWindow(window);
    EXPECT_EQ(isStatistics(window), 0);
    char name[64];
    EXPECT_EQ(Call<Ordinal::GetStatistic>()(window, 0, nullptr, name, sizeof name),
              colmetrics::kNoStatisticsWindow);
    EXPECT_EQ(Call<Ordinal::SetStatisticPosition>()(window, 0, 1, nullptr), colmetrics::kNoStatisticsWindow);
}

TEST_F(ColumnStatistics, TheWalkOfIdsGivesEveryStatisticOnceAndEndsAfterTheLast) {
    const auto table = colmetrics::Statistics();
    ASSERT_GT(table.size(), 0u);
    ASSERT_LE(table.size(), 32u);
    std::set<std::string> names;
    std::set<WORD> positions;
    int id = 0;
    char name[64];
    WORD position = 0;
    while (Call<Ordinal::GetStatistic>()(window, id, &position, name, sizeof name) == 0) {
        SCOPED_TRACE(id);
        ASSERT_LT(id, 32);
        EXPECT_STREQ(name, table[id].name);
        EXPECT_LT(std::strlen(name), 32u); // fits the 32-byte buffer the preferences save with
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_TRUE(position == kHidden || position < 32);
        EXPECT_EQ(position, table[id].defaultPosition);
        if (position != kHidden) {
            EXPECT_TRUE(positions.insert(position).second);
        }
        ++id;
    }
    EXPECT_EQ(id, static_cast<int>(table.size()));
    EXPECT_EQ(Call<Ordinal::GetStatistic>()(window, id, &position, name, sizeof name),
              colmetrics::kNoSuchStatistic);
    EXPECT_EQ(Call<Ordinal::GetStatistic>()(window, -1, &position, name, sizeof name),
              colmetrics::kNoSuchStatistic);
    EXPECT_EQ(Call<Ordinal::GetStatistic>()(window, 0xFFFF, &position, name, sizeof name),
              colmetrics::kNoSuchStatistic);
}

TEST_F(ColumnStatistics, NamesAreCutToTheBuffer) {
    const std::string full = colmetrics::Statistics()[1].name;
    ASSERT_GT(full.size(), 4u);
    char name[8];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(Call<Ordinal::GetStatistic>()(window, 1, nullptr, name, 5), 0);
    EXPECT_EQ(std::string(name), full.substr(0, 4));
    EXPECT_EQ(name[5], 'x'); // nothing written past the size
    EXPECT_EQ(Call<Ordinal::GetStatistic>()(window, 1, nullptr, name, 0), 0);
}

TEST_F(ColumnStatistics, SettingPositions) {
    auto set = Call<Ordinal::SetStatisticPosition>();
    const WORD zeroAt = PositionOf(window, 0);
    const int shownAtOne = colmetrics::StatisticsLayout().IdAt(1);
    ASSERT_NE(shownAtOne, kHidden);
    ASSERT_NE(shownAtOne, 0);

    // Moving onto a taken position gives the holder the mover's old one.
    EXPECT_EQ(set(window, 0, 1, nullptr), colmetrics::kStatisticDone);
    EXPECT_EQ(PositionOf(window, 0), 1);
    EXPECT_EQ(PositionOf(window, shownAtOne), zeroAt);

    // Hiding and showing again at a free position.
    EXPECT_EQ(set(window, 0, kHidden, nullptr), colmetrics::kStatisticDone);
    EXPECT_EQ(PositionOf(window, 0), kHidden);
    EXPECT_EQ(set(window, 0, 31, colmetrics::Statistics()[0].name), colmetrics::kStatisticDone);
    EXPECT_EQ(PositionOf(window, 0), 31);

    // A hidden statistic moved onto a shown one's position hides that one.
    const int lastId = static_cast<int>(colmetrics::Statistics().size()) - 1;
    ASSERT_EQ(PositionOf(window, lastId), kHidden);
    EXPECT_EQ(set(window, lastId, 31, nullptr), colmetrics::kStatisticDone);
    EXPECT_EQ(PositionOf(window, lastId), 31);
    EXPECT_EQ(PositionOf(window, 0), kHidden);

    // Refused: nothing changes.
    const std::vector<std::string> before = Shown(window);
    const struct {
        int id;
        int position;
        int result;
    } refused[] = {
        {0, 32, colmetrics::kBadPosition},     {0, -1, colmetrics::kBadPosition},
        {0, 0xFFFE, colmetrics::kBadPosition}, {lastId + 1, 0, colmetrics::kNoSuchStatistic},
        {-1, 0, colmetrics::kNoSuchStatistic},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(set(window, c.id, c.position, nullptr), c.result) << c.id << " at " << c.position;
        EXPECT_EQ(Shown(window), before);
    }
}

// Saving walks the ids and keeps each position; loading sets them again in id order on a
// window with the default layout: the same statistics come back in the same order.
TEST_F(ColumnStatistics, PositionsSavedAndSetAgainInIdOrderGiveTheSameLayout) {
    auto set = Call<Ordinal::SetStatisticPosition>();
    const int count = static_cast<int>(colmetrics::Statistics().size());
    // A layout unlike the default: every other statistic shown, in reverse id order.
    for (int id = 0; id < count; ++id)
        ASSERT_EQ(set(window, id, kHidden, nullptr), 0);
    int next = 0;
    for (int id = count - 1; id >= 0; id -= 2)
        ASSERT_EQ(set(window, id, next++, nullptr), 0);
    std::vector<WORD> saved;
    for (int id = 0; id < count; ++id)
        saved.push_back(PositionOf(window, id));

    colmetrics::AddStatisticsWindow(other);
    for (int id = 0; id < count; ++id)
        ASSERT_EQ(set(other, id, saved[id], nullptr), 0);
    for (int id = 0; id < count; ++id)
        EXPECT_EQ(PositionOf(other, id), saved[id]) << id;
    EXPECT_EQ(Shown(other), Shown(window));
}

} // namespace
