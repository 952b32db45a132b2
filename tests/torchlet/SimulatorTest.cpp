#include "Simulator.h"
#include "main.h"
#include "TestProcess.h"

#include "foundation/NetworkProfile.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct SimFixture : ::testing::Test {
    std::filesystem::path dir = TestProcess::makeFolder();
    device::Device device{dir};
    std::ostringstream errors;
    torchlet::Simulator sim{device, errors};

    SimFixture() {
        torchlet::installDeliverables(device);
        torchlet::addAllCommands(sim);
    }
    ~SimFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    int play(const std::string& text) {
        std::istringstream in(text);
        return sim.run(in, "s.scenario");
    }
};

}  // namespace

TEST_F(SimFixture, MalformedLinesStopTheRunWithTheirLineNumber) {
    struct Case {
        const char* scenario;
        const char* error;
    };
    const Case cases[] = {
        {"fly away\n", "torchlet: s.scenario:1: unknown command 'fly'\n"},
        {"# comment\n\ndevice os=12.1\n", "torchlet: s.scenario:3: os takes 13.0 to 18.x, not '12.1'\n"},
        {"device camera=laser\n", "torchlet: s.scenario:1: camera takes no-torch|none|torch, not 'laser'\n"},
        {"device speed=3\n", "torchlet: s.scenario:1: unknown device setting 'speed'\n"},
        {"wait soon\n", "torchlet: s.scenario:1: wait takes a number, not 'soon'\n"},
        {"wait\n", "torchlet: s.scenario:1: usage: wait SECONDS\n"},
        {"settings startup_mode\n", "torchlet: s.scenario:1: 'startup_mode' is not KEY=VALUE\n"},
        {"launch link=torchlet://sos\n", "torchlet: s.scenario:1: launch takes url=, shortcut= and activity=, not 'link='\n"},
        {"launch url=torchlet-sos\n", "torchlet: s.scenario:1: 'torchlet-sos' is no URL\n"},
        {"quit\n", "torchlet: s.scenario:1: the app is not running (use launch first)\n"},
        {"wait 1e300\n", "torchlet: s.scenario:1: wait takes 0 to 86400 seconds, not '1e300'\n"},
        {"wait -1\n", "torchlet: s.scenario:1: wait takes 0 to 86400 seconds, not '-1'\n"},
        {"launch\ntap nosuchButton\n", "torchlet: s.scenario:2: LEDViewController has no outlet or element 'nosuchButton'\n"},
        {"launch\nquit\ntap powerButton\n", "torchlet: s.scenario:3: the app is not running (use launch first)\n"},
        {"device remote-config=${TORCHLET_NO_SUCH_VARIABLE}/c.json\n", "torchlet: s.scenario:1: ${TORCHLET_NO_SUCH_VARIABLE} is not set in the environment\n"},
        {"device remote-config=ftp://127.0.0.1/c.json\n", "torchlet: s.scenario:1: remote-config takes an http, https or file URL, not 'ftp://127.0.0.1/c.json'\n"},
        {"device consent-form=maybe\n", "torchlet: s.scenario:1: consent-form takes required|not-required, not 'maybe'\n"},
        {"device net-latency=-1\n", "torchlet: s.scenario:1: net-latency takes 0 to 3600 seconds, not '-1'\n"},
        {"weblink http://127.0.0.1/a\n", "torchlet: s.scenario:1: the app is not running (use launch first)\n"},
        {"launch\nweblink http://127.0.0.1/a\n", "torchlet: s.scenario:2: no web banner is on the screen in front\n"},
        {"launch\nweblink nowhere\n", "torchlet: s.scenario:2: 'nowhere' is no URL\n"},
        // What no phone is, or what the system would never hand the app.
        {"device camera=none flash=yes\n", "torchlet: s.scenario:1: no phone is built so: a phone without a camera has no flash\n"},
        {"device flash=no\n", "torchlet: s.scenario:1: no phone is built so: a camera with a torch has a flash: the torch is its LED\n"},
        {"launch\ndevice idiom=pad\n", "torchlet: s.scenario:2: idiom cannot change while the app runs (quit it first)\n"},
        {"launch shortcut=com.example.lamp\n",
         "torchlet: s.scenario:1: Torchlet declares no quick action 'com.example.lamp' in its property list\n"},
        {"launch\nactivity com.quorvane.torchlet.unknown\n",
         "torchlet: s.scenario:2: Torchlet declares no user-activity type 'com.quorvane.torchlet.unknown' in its property list\n"},
        {"launch\nshortcut com.quorvane.torchlethd.LEDMODE\n",
         "torchlet: s.scenario:2: Torchlet declares no quick action 'com.quorvane.torchlethd.LEDMODE' in its property list\n"},
        {"launch\nopen app-settings:\ntap powerButton\n",
         "torchlet: s.scenario:3: the app is in the background: nothing of it can be touched (use foreground first)\n"},
        {"launch\ncancel\n", "torchlet: s.scenario:2: usage: cancel NAME\n"},
    };
    for (const auto& c : cases) {
        errors.str("");
        EXPECT_EQ(play(c.scenario), 2) << c.scenario;
        EXPECT_EQ(errors.str(), c.error);
    }
}

TEST_F(SimFixture, ScenarioLinesTakeEnvironmentVariables) {
    ::setenv("TORCHLET_TEST_LATENCY", "0.7", 1);
    EXPECT_EQ(play("device net-latency=${TORCHLET_TEST_LATENCY}\n"), 0) << errors.str();
    EXPECT_EQ(device.profile().part<foundation::NetworkProfile>().latency, 0.7);
    EXPECT_EQ(torchlet::expandEnvironment("$5 and ${ unclosed"), "$5 and ${ unclosed");
}

TEST_F(SimFixture, NothingAfterABadLineRuns) {
    EXPECT_EQ(play("wait 1\nbogus\nwait 5\n"), 2);
    EXPECT_EQ(device.clock().now(), foundation::seconds(1));
}

TEST_F(SimFixture, ACompleteRunExitsZeroAndSettingsSurviveRelaunch) {
    EXPECT_EQ(play("settings startup_mode=sos led_taptolight=true\nlaunch\nwait 0.5\nquit\nlaunch\n"), 0);
    EXPECT_EQ(errors.str(), "");
    auto& process = *device.running(torchlet::Simulator::kApp);
    foundation::Process::Scope scope(process);
    EXPECT_EQ(process.userDefaults().stringForKey("startup_mode"), "sos");
    EXPECT_TRUE(process.userDefaults().boolForKey("led_taptolight"));
    EXPECT_EQ(device.trace().linesOfKind("launch").size(), 2u);
}

TEST_F(SimFixture, LowPowerChangeWhileRunningPostsThePowerStateNotification) {
    ASSERT_EQ(play("launch\n"), 0);
    auto& process = *device.running(torchlet::Simulator::kApp);
    int posts = 0;
    auto token = std::make_shared<int>(0);
    process.notificationCenter().addObserver(token, foundation::ProcessInfo::powerStateDidChangeNotification, nullptr,
                                             [&](const foundation::Notification&) { ++posts; });
    EXPECT_EQ(play("device low-power=on\ndevice low-power=on\ndevice low-power=off\n"), 0);
    EXPECT_EQ(posts, 2);
}

// The simulator's trace goes out line by line: what was traced before an abort is already written.
TEST_F(SimFixture, TraceLinesAreWrittenThroughAtOnce) {
    const auto file = dir / "trace.txt";
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    device.trace().setSink(torchlet::writeThrough(out));
    ASSERT_EQ(play("launch\n"), 0);
    std::ifstream written(file);
    std::string first;
    std::getline(written, first);
    EXPECT_EQ(first, "0.000 launch Torchlet");
    device.trace().setSink(nullptr);
    std::fclose(out);
}

// A deliverable whose property list is damaged does not start: one line names the file, the run ends.
TEST_F(SimFixture, ADamagedPropertyListStopsTheLaunchWithOneLine) {
    const auto copy = dir / "Torchlet.bundle";
    std::filesystem::copy(device.deliverable(torchlet::Simulator::kApp)->bundle, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "Info.plist", std::ios::trunc) << "<plist><dict><key>CFBundleIdentifier</key>";
    device.install({torchlet::Simulator::kApp, copy, app::main});
    EXPECT_EQ(play("launch\n"), 2);
    EXPECT_EQ(errors.str(), "torchlet: s.scenario:1: " + (copy / "Info.plist").string() + ": the property list is damaged\n");
    EXPECT_EQ(device.running(torchlet::Simulator::kApp), nullptr);
}
