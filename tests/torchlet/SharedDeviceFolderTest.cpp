// Two `torchlet --device DIR` on one folder at once, played a line at a time in turn: what each saves
// stays saved.
#include "Simulator.h"
#include "TestProcess.h"

#include "device/WidgetHost.h"

#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <sstream>

namespace {

// A process of its own that plays the lines it is sent on a device in `dir`, one at a time, and answers
// each with the trace lines it made (or the scenario error).
class DeviceProcess {
public:
    // Forks a child that runs serve() on its own device in dir. Commands go down one pipe and
    // answers come back on the other, each end wrapped in a stdio stream.
    explicit DeviceProcess(const std::filesystem::path& dir) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("no pipe");
        // Flushes every stdio stream before the fork, so output still held in the test process is
        // not written a second time by the child.
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("no fork");
        // The child keeps only its ends of the two pipes, so it sees end of input once the parent
        // closes to_. _exit then ends it without running the test process's exit handlers or
        // destructors.
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            serve(dir, toChild[0], fromChild[1]);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        to_ = ::fdopen(toChild[1], "w");
        from_ = ::fdopen(fromChild[0], "r");
    }
    // Closing to_ ends the child's read loop, and waitpid then reaps the child. A DeviceProcess
    // forked later also holds this one's command write end. With `a, b` declared in that order, b
    // is destroyed first, and its child has exited before a waits.
    ~DeviceProcess() {
        std::fclose(to_);
        std::fclose(from_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    DeviceProcess(const DeviceProcess&) = delete;
    DeviceProcess& operator=(const DeviceProcess&) = delete;

    // The lines of `kind` (without their time) that playing `line` traced.
    std::vector<std::string> play(const std::string& line, const std::string& kind = "") {
        // Flushes so the child gets the line now, then reads answer lines until the marker line
        // that serve() writes after each answer.
        std::fprintf(to_, "%s\n", line.c_str());
        std::fflush(to_);
        std::vector<std::string> lines;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, from_)) {
            std::string got(buffer);
            if (got == "\x04\n") return lines;
            // Drops the newline and then the first word, which is the time. When there is no
            // space, npos + 1 wraps to 0 and the whole line is kept. With kind "widget", "1.000
            // widget 1 placed ..." gives "1 placed ...", and lines of other kinds are dropped.
            got.pop_back();
            auto space = got.find(' ');
            auto text = got.substr(space + 1);
            if (kind.empty() || text.starts_with(kind + " ")) lines.push_back(kind.empty() ? text : text.substr(kind.size() + 1));
        }
        ADD_FAILURE() << "the device process ended at: " << line;
        return lines;
    }

private:
    // Runs in the child. One device and simulator serve the whole session, so state carries from
    // line to line as in a single run.
    static void serve(const std::filesystem::path& dir, int in, int out) {
        std::FILE* commands = ::fdopen(in, "r");
        std::FILE* answers = ::fdopen(out, "w");
        {
            device::Device device(dir);
            torchlet::installDeliverables(device);
            std::ostringstream errors;
            torchlet::Simulator sim(device, errors);
            torchlet::addAllCommands(sim);
            char line[4096];
            while (std::fgets(line, sizeof line, commands)) {
                // Cleared first so each answer holds only what this line traced.
                device.trace().clear();
                std::string text(line);
                text.pop_back();
                try {
                    sim.play(text);
                } catch (const std::exception& e) {
                    // The "0" stands in the time's place, so play() cuts it like a trace line and
                    // the caller sees "error ...".
                    std::fprintf(answers, "0 error %s\n", e.what());
                }
                for (const auto& traced : device.trace().lines()) std::fprintf(answers, "%s\n", traced.c_str());
                std::fprintf(answers, "\x04\n");
                std::fflush(answers);
            }
        }
        // The device and simulator are gone by here. This flush comes before the return to _exit,
        // which does not flush stdio buffers.
        std::fflush(answers);
    }

    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

// Each test gets a fresh folder that both processes share. stored() gives an empty dictionary when
// the file is missing, unreadable or not a dictionary.
struct SharedDeviceFolder : ::testing::Test {
    std::filesystem::path dir = TestProcess::makeFolder();
    ~SharedDeviceFolder() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    foundation::Dictionary stored(const std::filesystem::path& relative) {
        auto value = foundation::readPropertyList(dir / relative);
        return value && value->asDictionary() ? *value->asDictionary() : foundation::Dictionary{};
    }
};

// b's app is already running when a saves a setting. b's later settings save, made on going to the
// background, must leave a's value in the file.
TEST_F(SharedDeviceFolder, aSettingOneProcessSavedOutlivesTheOtherProcesssSave) {
    DeviceProcess a(dir), b(dir);
    a.play("launch");
    b.play("launch");
    a.play("settings startup_mode=sos");
    b.play("tap screenModeButton");
    b.play("wait 1");
    b.play("background");
    const auto settings = stored("Library/Preferences/com.quorvane.torchlethd.plist");
    ASSERT_NE(foundation::find(settings, "startup_mode"), nullptr);
    EXPECT_EQ(*foundation::find(settings, "startup_mode"), foundation::Value("sos"));
    // The other process's own saves are there too: its launch counted, its screen light's brightness.
    ASSERT_NE(foundation::find(settings, "appStarts"), nullptr);
    // Two launches, one per process, both counted in the one stored value.
    EXPECT_EQ(foundation::find(settings, "appStarts")->integerValue(), 2);
    EXPECT_NE(foundation::find(settings, "DefaultScreenBrightness"), nullptr);
}

// Placements from either process are numbered in one sequence, so each process sees the other's
// widgets.
TEST_F(SharedDeviceFolder, aWidgetOneProcessPlacedOutlivesTheOtherProcesssPlacing) {
    DeviceProcess a(dir), b(dir);
    EXPECT_EQ(a.play("widget add small", "widget"),
              std::vector<std::string>{"1 placed systemSmall: launchModes=0,3,5 backgroundColor=1 simpleLook=0"});
    EXPECT_EQ(b.play("widget add medium", "widget"),
              std::vector<std::string>{"2 placed systemMedium: launchModes=0,3,5 backgroundColor=1 simpleLook=0"});
    EXPECT_EQ(a.play("widget add circular", "widget"),
              std::vector<std::string>{"3 placed accessoryCircular: launchModes=0,3,5 backgroundColor=1 simpleLook=0"});
    // A change to one widget leaves the others as the other process placed and changed them.
    b.play("widget set 2 backgroundColor=5");
    a.play("widget set 1 simpleLook=1");
    // Widget 3 is circular, so after a set it holds one launch mode, the first of the three it was
    // placed with.
    EXPECT_EQ(b.play("widget set 3 backgroundColor=2", "widget"),
              std::vector<std::string>{"3 set: launchModes=0 backgroundColor=2 simpleLook=0"});
    // a sees the backgroundColor=5 that b gave widget 2, and the medium widget keeps all three
    // modes.
    EXPECT_EQ(a.play("widget set 2 simpleLook=1", "widget"),
              std::vector<std::string>{"2 set: launchModes=0,3,5 backgroundColor=5 simpleLook=1"});
    EXPECT_EQ(b.play("widget set 1 backgroundColor=7", "widget"),
              std::vector<std::string>{"1 set: launchModes=0 backgroundColor=7 simpleLook=1"});
}

}  // namespace
