// The simulator run as its own program, its trace into a pipe.
#include "TestProcess.h"

#include "foundation/FileDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

extern char** environ;

namespace {

// The screen stroboscope at its fastest for a day: a line every 0.02 s, far more than is read here.
constexpr const char* kStrobeDay =
    "settings startup_mode=stroboscope stroboscopeMode-SpeedValue=0.02\n"
    "launch\n"
    "wait 86400\n";

// The simulator running on `scenario` (or, without one, on what is written to `input`), its trace into
// `output`.
struct Program {
    pid_t pid = -1;
    foundation::FileDescriptor input, output;

    // With `errorsToo`, standard error goes into the same pipe as the trace.
    explicit Program(const std::string& scenario, bool errorsToo = false) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        // The child's ends are closed here once the child holds them.
        const foundation::FileDescriptor childIn(in[0]), childOut(out[1]);
        input.reset(in[1]);
        output.reset(out[0]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (errorsToo) posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        const std::string exe = TORCHLET_EXECUTABLE;
        char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(scenario.c_str()), nullptr};
        if (scenario.empty()) argv[1] = nullptr;
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        input.reset();
        output.reset();
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
    void send(const std::string& line) const {
        EXPECT_EQ(::write(input.get(), line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    // Reads until `ending` ends what has come (or the output ends), and returns it; or to the output's end.
    std::string readUntil(const std::string& ending) const {
        std::string got;
        char c;
        while (!got.ends_with(ending) && ::read(output.get(), &c, 1) == 1) got.push_back(c);
        return got;
    }
    std::string readToTheEnd() const {
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(output.get(), buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
        return got;
    }
    // The exit status, once its output has ended.
    int wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

}  // namespace

// Ended by a signal in the middle of a long run: every line made before the signal is in the output, whole
// (LineWriterTest shows that none held is lost), and the process ends as that signal ends it.
TEST(SimulatorProgram, EveryLineMadeBeforeCtrlCATerminationOrAnAbortIsInTheOutputWhole) {
    const auto folder = TestProcess::makeFolder();
    const auto scenario = folder / "strobe.scenario";
    std::ofstream(scenario) << kStrobeDay;
    const std::regex line(R"(\d+\.\d{3} [a-z-]+( .*)?)");
    for (int signal : {SIGINT, SIGTERM, SIGABRT}) {
        Program program(scenario.string());
        ASSERT_GT(program.pid, 0);
        std::string output = program.readUntil("2.000 light #000000\n");
        ::kill(program.pid, signal);
        output += program.readToTheEnd();
        const int status = program.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": status " << status;
        ASSERT_TRUE(output.ends_with("\n")) << signal;
        // Whole lines, and the strobe's steps without a gap: none lost between batches.
        std::istringstream lines(output);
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
        EXPECT_GT(steps, 100) << signal;
    }
    std::filesystem::remove_all(folder);
}

// A program that feeds commands one by one, and waits for what each prints before it sends the next, gets
// it: what is held is written out before the simulator waits for more.
TEST(SimulatorProgram, FedLineByLineItPrintsEachCommandsTraceBeforeWaitingForTheNext) {
    Program program("");
    ASSERT_GT(program.pid, 0);
    program.send("launch\n");
    EXPECT_TRUE(program.readUntil("screen LEDViewController\n0.000 light #000000\n").starts_with("0.000 launch Torchlet\n"));
    program.send("wait 1\nquit\n");
    EXPECT_EQ(program.readUntil("quit Torchlet\n"), "1.000 quit Torchlet\n");
    program.input.reset();
    EXPECT_EQ(program.readToTheEnd(), "");
    EXPECT_EQ(program.wait(), 0);
}

// Standard output and standard error into one file keep their order: the trace held goes out before the
// line that says why the run stopped.
TEST(SimulatorProgram, TheTraceMadeBeforeABadLineComesBeforeItsMessageInOneFile) {
    const auto folder = TestProcess::makeFolder();
    const auto scenario = folder / "bad.scenario";
    std::ofstream(scenario) << "launch\nwait 1\nfly away\n";
    Program program(scenario.string(), true);
    ASSERT_GT(program.pid, 0);
    const std::string output = program.readToTheEnd();
    EXPECT_EQ(WEXITSTATUS(program.wait()), 2);
    const auto message = output.find("torchlet: " + scenario.string() + ":3: unknown command 'fly'");
    ASSERT_NE(message, std::string::npos) << output;
    EXPECT_TRUE(output.starts_with("0.000 launch Torchlet\n")) << output;
    EXPECT_EQ(output.find('\n', message), output.size() - 1) << output;  // the last line
    std::filesystem::remove_all(folder);
}
