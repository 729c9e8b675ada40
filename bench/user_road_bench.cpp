// The user's road from a CSV file of a million points to a picture, measured as the user meets
// it: each run is a new process of the program (the user road probe) that opens the file
// through File/Open, makes the graph of its 16 column pairs with the Graph Wizard's own
// choices, waits until the page is painted and exports the page as a PNG file at the export's
// own resolution. In the same loop, right after each run, matplotlib's whole process
// (Debian's python3-matplotlib: numpy.loadtxt, a scatter of the pairs, its PNG file) runs on the
// same file, at its own figure size ("ratio") and at the size of the program's picture
// ("ratio_same_size"), so that the ratios are measured under the same load.
//
// Each repetition is one run of each. Its time is the program's, from its launch to its exit;
// the counters give each step's wall-clock and processor seconds as the probe measured them,
// matplotlib's seconds and the ratio; the aggregates give their minimum, median and maximum.
// Two sizes, 100 000 and 1 000 000 points, show how the road grows.
//
// Three repetitions by default, since a road of a million points takes minutes on a busy
// machine; --benchmark_repetitions=N or the environment's BENCHMARK_REPETITIONS asks for
// another number.

#include "bench/bench_support.h"
#include "bench/road_csv.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string& Folder() {
    return bench::Folder("corvida-user-road");
}

struct Run {
    bool ok = false;
    double seconds = 0;
    std::string output;
    // Why the run failed: how it ended and what it wrote to its standard error.
    std::string cause;
};

// The file's text without the line ends at its end.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// How the process ended, when not with status 0.
std::string EndOf(int status) {
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "ended with status " + std::to_string(WEXITSTATUS(status));
}

// Runs the program and waits for its end: its standard output, its seconds from launch to
// exit, and on failure the cause.
Run Spawn(const std::vector<std::string>& command) {
    Run run;
    run.cause = command.front() + " could not be started";
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return run;
    const std::string errors = Folder() + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return run;
    }
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cause = run.ok ? std::string() : command.front() + " " + EndOf(status) + ": " + FileText(errors);
    return run;
}

// The probe's lines "<step> <wall> <cpu>".
std::map<std::string, std::pair<double, double>> Steps(const std::string& output) {
    std::map<std::string, std::pair<double, double>> steps;
    std::istringstream lines(output);
    std::string name;
    double wall = 0, cpu = 0;
    while (lines >> name && name != "done" && lines >> wall >> cpu)
        steps[name] = {wall, cpu};
    return steps;
}

// The steps the probe times, each reported as a counter of its seconds and of its processor
// seconds.
constexpr const char* kSteps[] = {"open", "wizard", "finish", "export"};

// A failed run fails every later repetition of its size too, so that the repetitions kept are
// the first ones (a failed first repetition followed by sound ones upsets the statistics of
// the benchmark library).
std::map<int, std::string> failures;

// Fails the repetition with the cause, for this one and the later ones of its size.
void Failed(benchmark::State& state, int points, const std::string& cause) {
    failures.emplace(points, cause);
    state.SkipWithError(failures[points].c_str());
}

void BM_UserRoadCsvToPng(benchmark::State& state) {
    const auto points = static_cast<int>(state.range(0));
    const std::string csv = bench::RoadCsv(Folder(), points);
    const std::string png = Folder() + "/corvida.png";
    const std::string reference = Folder() + "/matplotlib.png";
    const std::string config = Folder() + "/config";
    std::filesystem::create_directories(config);
    ::setenv("CORVIDA_CONFIG", config.c_str(), 1);
    if (!::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // USER_ROAD_PROBE names another build's probe, to compare builds on the same machine.
    const char* probe = ::getenv("USER_ROAD_PROBE");
    const std::vector<std::string> corvida{probe ? probe : CORVIDA_USER_ROAD_PROBE, csv, png};
    const std::vector<std::string> matplotlib{"/usr/bin/python3", CORVIDA_MATPLOTLIB_ROAD, csv, reference};
    // Every counter is set on every repetition, failed or not: the statistics take their names
    // from the first repetition.
    std::map<std::string, double> sums;
    for (const char* step : kSteps) {
        sums[std::string(step) + "_s"] = 0;
        sums[std::string(step) + "_cpu_s"] = 0;
    }
    for (const char* name : {"matplotlib_s", "ratio", "matplotlib_same_size_s", "ratio_same_size"})
        sums[name] = 0;
    QImage picture;
    // The loop is always entered, so that a failed repetition counts the iterations of a
    // sound one, as the statistics require.
    for (auto _ : state) {
        if (failures.count(points)) {
            state.SkipWithError(("an earlier run of this size failed: " + failures[points]).c_str());
            break;
        }
        // Warm: the first run puts the files in the page cache and writes the profile.
        state.PauseTiming();
        const Run warm = Spawn(corvida);
        picture = QImage(QString::fromStdString(png));
        const Run theirsWarm = Spawn(matplotlib);
        state.ResumeTiming();
        if (!warm.ok || picture.isNull() || Steps(warm.output).count("export") == 0) {
            Failed(state, points,
                   "the program's road failed: " +
                       (warm.ok ? "it wrote no picture; its steps: " + warm.output : warm.cause));
            break;
        }
        if (!theirsWarm.ok) {
            Failed(state, points,
                   "matplotlib's road failed (is python3-matplotlib installed?): " + theirsWarm.cause);
            break;
        }
        // matplotlib writes its own picture, and one of the same size as the program's.
        std::vector<std::string> sameSize = matplotlib;
        sameSize.push_back(std::to_string(picture.width()));
        sameSize.push_back(std::to_string(picture.height()));
        const Run ours = Spawn(corvida);
        const Run theirs = Spawn(matplotlib);
        const Run theirsSameSize = Spawn(sameSize);
        const Run* failed = !ours.ok             ? &ours
                            : !theirs.ok         ? &theirs
                            : !theirsSameSize.ok ? &theirsSameSize
                                                 : nullptr;
        if (failed) {
            Failed(state, points, "a road failed: " + failed->cause);
            break;
        }
        state.SetIterationTime(ours.seconds);
        for (const auto& [step, times] : Steps(ours.output)) {
            sums[step + "_s"] += times.first;
            sums[step + "_cpu_s"] += times.second;
        }
        sums["matplotlib_s"] += theirs.seconds;
        sums["ratio"] += ours.seconds / theirs.seconds;
        sums["matplotlib_same_size_s"] += theirsSameSize.seconds;
        sums["ratio_same_size"] += ours.seconds / theirsSameSize.seconds;
    }
    for (const auto& [name, sum] : sums)
        state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
    state.counters["width"] = picture.width();
    state.counters["height"] = picture.height();
}
BENCHMARK(BM_UserRoadCsvToPng)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

} // namespace

int main(int argc, char** argv) {
    // The default goes first, so that a count on the command line, read after it, wins.
    std::string repetitions = "--benchmark_repetitions=3";
    std::vector<char*> arguments(argv, argv + argc);
    if (!::getenv("BENCHMARK_REPETITIONS"))
        arguments.insert(arguments.begin() + 1, repetitions.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
