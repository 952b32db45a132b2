#include "Simulator.h"
#include "TestProcess.h"

#include "foundation/NetworkProfile.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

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
