// Titles of a wide import made unique: 16 000 columns whose titles are all the same (as
// instruments write them), beside 16 000 distinct titles. The work grows with the number of
// titles alone, however many are equal.

#include "filters/impfilter/column_titles.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxTitleBytes = 60;

void Titles(benchmark::State& state, const std::vector<std::string>& titles) {
    for (auto _ : state)
        benchmark::DoNotOptimize(impfilter::UniqueTitles(titles, kMaxTitleBytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * titles.size()));
}

void BM_EqualTitles(benchmark::State& state) {
    Titles(state, std::vector<std::string>(static_cast<std::size_t>(state.range(0)), "t"));
}
BENCHMARK(BM_EqualTitles)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_DistinctTitles(benchmark::State& state) {
    std::vector<std::string> titles;
    for (int64_t i = 0; i < state.range(0); ++i)
        titles.push_back("t" + std::to_string(i));
    Titles(state, titles);
}
BENCHMARK(BM_DistinctTitles)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
