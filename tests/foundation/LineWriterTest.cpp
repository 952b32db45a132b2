#include "foundation/FileDescriptor.h"
#include "foundation/LineWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <string>

using foundation::FileDescriptor;
using foundation::LineWriter;

namespace {

// A pipe whose reading end takes what is there without waiting.
struct Pipe {
    FileDescriptor read, write;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
        read.reset(ends[0]);
        write.reset(ends[1]);
        ::fcntl(read.get(), F_SETFL, O_NONBLOCK);
    }
    std::string available() const {
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = ::read(read.get(), buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }
};

std::string numbered(int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) out += "0.020 light " + std::to_string(i) + "\n";
    return out;
}

}  // namespace

TEST(LineWriter, IntoAPipeLinesGoOutFiftyInOneWrite) {
    Pipe pipe;
    LineWriter out(pipe.write.get());
    for (int i = 0; i < 49; ++i) out.write("0.020 light " + std::to_string(i));
    EXPECT_EQ(pipe.available(), "");
    out.write("0.020 light 49");
    EXPECT_EQ(pipe.available(), numbered(0, 50));
    for (int i = 50; i < 120; ++i) out.write("0.020 light " + std::to_string(i));
    out.flush();
    EXPECT_EQ(pipe.available(), numbered(50, 120));
    EXPECT_EQ(out.writes(), 3);
}

TEST(LineWriter, AtATerminalEachLineShowsAsItIsMade) {
    const FileDescriptor owned(::posix_openpt(O_RDWR | O_NOCTTY));
    const int terminal = owned.get();
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const FileDescriptor ownedScreen(::open(::ptsname(terminal), O_RDWR | O_NOCTTY));
    const int screen = ownedScreen.get();
    ASSERT_GE(screen, 0);
    termios mode{};
    ::tcgetattr(screen, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(screen, TCSANOW, &mode);
    {
        LineWriter out(screen);
        for (int i = 0; i < 3; ++i) {
            out.write("0.020 light " + std::to_string(i));
            char shown[64] = {};
            const ssize_t n = ::read(terminal, shown, sizeof shown);
            EXPECT_EQ(std::string(shown, n > 0 ? static_cast<std::size_t>(n) : 0), numbered(i, i + 1));
        }
        EXPECT_EQ(out.writes(), 3);
    }
}

// A line longer than the writer holds goes out at once, after the lines before it.
TEST(LineWriter, ALineLongerThanItHoldsIsWrittenWholeInItsPlace) {
    Pipe pipe;
    ::fcntl(pipe.write.get(), F_SETPIPE_SZ, 4 * LineWriter::kCapacity);
    LineWriter out(pipe.write.get());
    const std::string longLine(LineWriter::kCapacity + 10, 'x');
    out.write("0.020 light 0");
    out.write(longLine);
    out.write("0.020 light 1");
    out.flush();
    EXPECT_EQ(pipe.available(), numbered(0, 1) + longLine + "\n" + numbered(1, 2));
}

TEST(LineWriter, AFailedWriteIsKeptAndTheLinesAfterItAreDropped) {
    const FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full);
    LineWriter out(full.get());
    for (int i = 0; i < 120; ++i) out.write("0.020 light " + std::to_string(i));
    out.flush();
    EXPECT_EQ(out.error(), ENOSPC);
    EXPECT_EQ(out.writes(), 1);
}

namespace {

// Each frame keeps a kilobyte, and the depth has no end any stack could reach.
[[gnu::noinline]] std::size_t recurse(std::size_t depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == std::numeric_limits<std::size_t>::max()) return 0;
    return recurse(depth + 1) + static_cast<std::size_t>(frame[0]);
}

}  // namespace

// Whatever ends the process, every line made before it is in the output, whole, and the process still
// ends as that signal ends it. The writer on standard output holds 73 lines (a batch and part of one)
// when the end comes.
TEST(LineWriterDeathTest, NoLineIsLostToAnAbortACrashOrCtrlC) {
    struct Case {
        const char* what;
        void (*end)();
        int signal;  // 0: a crash, which a sanitizer may report and end in its own way
    };
    const Case cases[] = {
        {"abort", [] { std::abort(); }, SIGABRT},
        {"Ctrl-C", [] { std::raise(SIGINT); }, SIGINT},
        {"termination", [] { std::raise(SIGTERM); }, SIGTERM},
        {"stack overflow", [] { recurse(0); }, 0},
    };
    for (const auto& c : cases) {
        Pipe pipe;
        ::fcntl(pipe.write.get(), F_SETFL, 0);
        auto ended = [&c](int status) { return c.signal ? WIFSIGNALED(status) && WTERMSIG(status) == c.signal : status != 0; };
        EXPECT_EXIT(
            {
                ::dup2(pipe.write.get(), STDOUT_FILENO);
                LineWriter& out = LineWriter::standardOutput();
                for (int i = 0; i < 73; ++i) out.write("0.020 light " + std::to_string(i));
                c.end();
            },
            ended, "")
            << c.what;
        pipe.write.reset();
        EXPECT_EQ(pipe.available(), numbered(0, 73)) << c.what;
    }
}
