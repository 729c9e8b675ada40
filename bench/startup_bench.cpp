// Start-up of the program to its main frame shown, warm (the program's files in the page
// cache after a first run), beside a bare Qt main window started the same way. Each run is a
// new process on the offscreen platform with a configuration folder of its own; the time is
// taken from the launch to the "shown" line the probe writes once its loop runs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Launches the probe and answers the seconds until it said "shown"; negative on failure.
double TimeToShown(const char* probe, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv{const_cast<char*>(probe)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, probe, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return -1;
    }
    std::string seen;
    char buffer[64];
    double seconds = -1;
    while (seen.find("shown\n") == std::string::npos) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof(buffer));
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    if (seen.find("shown\n") != std::string::npos)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return seconds;
}

void RunProbe(benchmark::State& state, const char* probe, const std::vector<std::string>& arguments) {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("corvida-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(config);
    ::setenv("CORVIDA_CONFIG", config.c_str(), 1);
    // The desktop registration of every start goes there too.
    ::setenv("XDG_DATA_HOME", (config / "data").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Warm: the first run loads the files into the page cache, writes the profile and
    // registers the program with the desktop.
    if (TimeToShown(probe, arguments) < 0) {
        state.SkipWithError("the probe did not start");
        return;
    }
    for (auto _ : state) {
        const double seconds = TimeToShown(probe, arguments);
        if (seconds < 0) {
            state.SkipWithError("the probe failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(config);
}

void BM_StartupToMainFrame(benchmark::State& state) {
    // The shell's DDE start opens no document, so nothing but the start-up is measured.
    RunProbe(state, CORVIDA_STARTUP_PROBE, {"/dde"});
}
BENCHMARK(BM_StartupToMainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareQtMainWindow(benchmark::State& state) {
    RunProbe(state, CORVIDA_BARE_WINDOW_PROBE, {});
}
BENCHMARK(BM_BareQtMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
