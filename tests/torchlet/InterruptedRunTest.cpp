// The simulator as a person runs it, into a pipe, ended by a signal in the middle of a long run: every line
// made before the signal is in the output, whole, and the process ends as that signal ends it.
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The screen stroboscope at its fastest for a day: a line every 0.02 s, far more than is read here.
constexpr const char* kStrobeDay =
    "settings startup_mode=stroboscope stroboscopeMode-SpeedValue=0.02\n"
    "launch\n"
    "wait 86400\n";

struct Ended {
    std::string output;
    int status = 0;
};

// Runs the simulator on `scenario`, reads its output until `before` lines have come, sends `signal`, and
// reads what else comes.
Ended interrupt(const std::filesystem::path& scenario, int signal, int before) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const std::string exe = TORCHLET_EXECUTABLE, file = scenario.string();
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    Ended run;
    if (spawned != 0) {
        ::close(ends[0]);
        return run;
    }
    char buffer[4096];
    bool sent = false;
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(n));
        if (!sent && std::count(run.output.begin(), run.output.end(), '\n') >= before) {
            ::kill(pid, signal);
            sent = true;
        }
    }
    ::close(ends[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

}  // namespace

TEST(InterruptedRun, EveryLineMadeBeforeCtrlCATerminationOrAnAbortIsInTheOutputWhole) {
    const auto folder = TestProcess::makeFolder();
    const auto scenario = folder / "strobe.scenario";
    std::ofstream(scenario) << kStrobeDay;
    const std::regex line(R"(\d+\.\d{3} [a-z-]+( .*)?)");
    for (int signal : {SIGINT, SIGTERM, SIGABRT}) {
        const Ended run = interrupt(scenario, signal, 2000);
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == signal) << signal << ": status " << run.status;
        ASSERT_TRUE(run.output.ends_with("\n")) << signal;
        // Whole lines, and the strobe's steps without a gap: none lost between batches.
        std::istringstream lines(run.output);
        long steps = 0, last = -1;
        for (std::string text; std::getline(lines, text);) {
            ASSERT_TRUE(std::regex_match(text, line)) << signal << ": '" << text << "'";
            if (text.find(" light #") == std::string::npos) continue;
            const long at = std::lround(std::stod(text) * 1000);
            if (last >= 0) {
                ASSERT_EQ(at - last, 20) << signal << ": after " << last << " ms";
            }
            last = at, ++steps;
        }
        EXPECT_GT(steps, 1900) << signal;
    }
    std::filesystem::remove_all(folder);
}
