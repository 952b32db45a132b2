/*
 * Tests the scenario simulator inside the test process. The fixture builds a device on a fresh
 * folder, installs the deliverables and registers every command. play() then runs a text as a
 * scenario named s.scenario and returns the run's exit status, while messages go to errors. A
 * refused line gives status 2 and one message naming the file and line. The tests check that
 * wording, what ran before the refusal, and the terminal mode in which refusals are reported and
 * the run goes on. Others cover line reading, comments, environment expansion, help layout and a
 * damaged app property list.
 */
#include "Simulator.h"
#include "TestProcess.h"
#include "main.h"

#include "foundation/NetworkProfile.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Members are built in declaration order: the folder before the device made on it, and errors
// before the simulator that writes to it.
struct SimFixture : ::testing::Test {
    std::filesystem::path dir = TestProcess::makeFolder();
    device::Device device{dir};
    std::ostringstream errors;
    torchlet::Simulator sim{device, errors};

    SimFixture() {
        torchlet::installDeliverables(device);
        torchlet::addAllCommands(sim);
    }
    // The error_code overload of remove_all does not throw, so a folder that cannot be removed
    // does not throw out of the destructor.
    ~SimFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Returns 0 when every line played and 2 when a line was refused.
    int play(const std::string& text) {
        std::istringstream in(text);
        return sim.run(in, "s.scenario");
    }
};

}  // namespace

// All cases run one after another on the same device, so state carries over. The lone "weblink"
// fails as "not running" because the case before it quit the app, and no case before "quit" gets a
// launch through.
TEST_F(SimFixture, MalformedLinesStopTheRunWithTheirLineNumber) {
    struct Case {
        const char* scenario;
        const char* error;
    };
    const Case cases[] = {
        {"# comment\n\ndevice os=12.1\n", "torchlet: s.scenario:3: os takes 13.0 to 18.x, not '12.1'\n"},
        {"device camera=laser\n", "torchlet: s.scenario:1: camera takes no-torch|none|torch, not 'laser'\n"},
        {"wait soon\n", "torchlet: s.scenario:1: wait takes a number, not 'soon'\n"},
        {"wait\n", "torchlet: s.scenario:1: usage: wait SECONDS\n"},
        {"settings startup_mode\n", "torchlet: s.scenario:1: 'startup_mode' is not KEY=VALUE\n"},
        {"launch link=torchlet://sos\n", "torchlet: s.scenario:1: launch takes url=, shortcut= and activity=, not 'link='\n"},
        {"launch url=torchlet-sos\n", "torchlet: s.scenario:1: 'torchlet-sos' is no URL\n"},
        {"quit\n", "torchlet: s.scenario:1: the app is not running (use launch first)\n"},
        {"wait 1e300\n", "torchlet: s.scenario:1: wait takes 0 to 86400 seconds, not '1e300'\n"},
        {"wait -1\n", "torchlet: s.scenario:1: wait takes 0 to 86400 seconds, not '-1'\n"},
        {"launch\nquit\ntap powerButton\n", "torchlet: s.scenario:3: the app is not running (use launch first)\n"},
        {"device os=17.4.1.2\n", "torchlet: s.scenario:1: os takes a version such as 17.4 or 17.4.1, not '17.4.1.2'\n"},
        {"device os=17.x\n", "torchlet: s.scenario:1: os takes a version such as 17.4 or 17.4.1, not '17.x'\n"},
        {"device remote-config=${TORCHLET_NO_SUCH_VARIABLE}/c.json\n",
         "torchlet: s.scenario:1: ${TORCHLET_NO_SUCH_VARIABLE} is not set in the environment\n"},
        {"device remote-config=ftp://127.0.0.1/c.json\n",
         "torchlet: s.scenario:1: remote-config takes an http, https or file URL, not 'ftp://127.0.0.1/c.json'\n"},
        {"device consent-form=maybe\n", "torchlet: s.scenario:1: consent-form takes required|not-required, not 'maybe'\n"},
        {"device net-latency=-1\n", "torchlet: s.scenario:1: net-latency takes 0 to 3600 seconds, not '-1'\n"},
        {"weblink http://127.0.0.1/a\n", "torchlet: s.scenario:1: the app is not running (use launch first)\n"},
        {"launch\nweblink http://127.0.0.1/a\n", "torchlet: s.scenario:2: no web banner is on the screen in front\n"},
        {"launch\nweblink nowhere\n", "torchlet: s.scenario:2: 'nowhere' is no URL\n"},
        // What no phone is, or what the system would never hand the app.
        {"device camera=none flash=yes\n",
         "torchlet: s.scenario:1: no phone is built so: a phone without a camera has no flash\n"},
        {"device flash=no\n",
         "torchlet: s.scenario:1: no phone is built so: a camera with a torch has a flash: the torch is its LED\n"},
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
        {"launch\nrelease powerButton\n", "torchlet: s.scenario:2: 'powerButton' is not pressed (press it first)\n"},
    };
    for (const auto& c : cases) {
        // Emptied for each case. Comparing the whole text also shows exactly one line is written
        // per refusal.
        errors.str("");
        EXPECT_EQ(play(c.scenario), 2) << c.scenario;
        EXPECT_EQ(errors.str(), c.error);
    }
}

// A name that is not there: the error lists the names that are.
TEST_F(SimFixture, ANameThatIsNotThereListsTheNamesThatAre) {
    // error holds the message up to the list. listed holds a few entries with their comma or
    // ending, since the full list is not pinned.
    struct Case {
        const char* scenario;
        const char* error;                // up to the list
        std::vector<std::string> listed;  // some of what the list holds
    };
    const Case cases[] = {
        {"fly away\n", "torchlet: s.scenario:1: unknown command 'fly'; the commands: activity, answer, ", {" tap,", " wait,"}},
        {"device speed=3\n",
         "torchlet: s.scenario:1: unknown device setting 'speed'; the settings: alternate-icons, ",
         {" camera,", " os,"}},
        {"launch\ntap nosuchButton\n",
         "torchlet: s.scenario:2: LEDViewController has no outlet or element 'nosuchButton'; it has: ",
         {" brightnessSlider,", " powerButton,", " selectSOSModeButton,"}},
        // The front screen is the screen light's from here on.
        {"settings startup_mode=simple\nlaunch\ntap nothing.x\n",
         "torchlet: s.scenario:3: ScreenViewController has nothing called 'nothing'; it has: ",
         {" onOffSwitch,", " settingsButton,", " menu.NAME, settings.NAME\n"}},
    };
    for (const auto& c : cases) {
        errors.str("");
        EXPECT_EQ(play(c.scenario), 2) << c.scenario;
        const std::string error = errors.str();
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        for (const auto& name : c.listed) EXPECT_NE(error.find(name), std::string::npos) << name << " in " << error;
        // Exactly one newline, so the whole list stays on the message's single line.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

TEST_F(SimFixture, ScenarioLinesTakeEnvironmentVariables) {
    ::setenv("TORCHLET_TEST_LATENCY", "0.7", 1);
    EXPECT_EQ(play("device net-latency=${TORCHLET_TEST_LATENCY}\n"), 0) << errors.str();
    EXPECT_EQ(device.profile().part<foundation::NetworkProfile>().latency, 0.7);
    // Text that is no variable reference, a digit after "$" or "${" with no closing brace, is left
    // as it stands.
    EXPECT_EQ(torchlet::expandEnvironment("$5 and ${ unclosed"), "$5 and ${ unclosed");
}

TEST_F(SimFixture, NothingAfterABadLineRuns) {
    // "wait 5" comes after the refused line, so the clock stops at the 1 s the first line added.
    EXPECT_EQ(play("wait 1\nbogus\nwait 5\n"), 2);
    EXPECT_EQ(device.clock().now(), foundation::seconds(1));
}

// At a terminal a person sees why a line was not taken and goes on typing; the lines after it run.
TEST_F(SimFixture, AtATerminalABadLineIsReportedAndTheSessionGoesOn) {
    std::istringstream in("wait 1\nwait\nwait x\nwait 5\n");
    EXPECT_EQ(sim.run(in, "<stdin>", torchlet::Simulator::BadLine::isReported), 0);
    EXPECT_EQ(errors.str(), "torchlet: <stdin>:2: usage: wait SECONDS\ntorchlet: <stdin>:3: wait takes a number, not 'x'\n");
    EXPECT_EQ(device.clock().now(), foundation::seconds(6));
}

// A line without an end (a scenario read from /dev/zero) is refused before it fills memory; a line up to
// the cap is taken, whatever its length against the pieces it is read in.
TEST_F(SimFixture, ALineLongerThanAMebibyteIsRefused) {
    // "wait 1" is 6 characters, so padding it with kLongestLine - 6 spaces makes it exactly
    // kLongestLine long, and it is taken. The second line is one character over and is refused, so
    // the clock holds only 1 s.
    const std::string longest = "wait 1" + std::string(torchlet::kLongestLine - 6, ' ');
    EXPECT_EQ(play(longest + "\n" + longest + " \nwait 5\n"), 2);
    EXPECT_EQ(errors.str(), "torchlet: s.scenario:2: the line is longer than 1 MiB\n");
    EXPECT_EQ(device.clock().now(), foundation::seconds(1));
    // At a terminal the rest of that line is skipped, and the session goes on.
    errors.str("");
    // One "x" over the cap: the line is reported, the rest of it up to its newline is skipped, and
    // "wait 5" adds to the 1 s already there, giving 6 s.
    std::istringstream in(longest + "x\nwait 5\n");
    EXPECT_EQ(sim.run(in, "<stdin>", torchlet::Simulator::BadLine::isReported), 0);
    EXPECT_EQ(errors.str(), "torchlet: <stdin>:1: the line is longer than 1 MiB\n");
    EXPECT_EQ(device.clock().now(), foundation::seconds(6));
}

TEST(ScenarioLine, LinesAreReadWholeWhateverTheirLengthAndEnd) {
    // The lengths sit just before, on and after 4096 and 8192, so a line can end on either side of
    // a boundary of the pieces it is read in.
    for (std::size_t length : {0, 1, 4094, 4095, 4096, 4097, 8190, 8191, 8192, 100'000}) {
        for (const char* end : {"\n", ""}) {
            std::string line(length, 'a');
            // A NUL in the middle must not end the line: the text read back still equals the whole
            // string.
            if (length > 2) line[length / 2] = '\0';
            std::istringstream in(line + end + "next");
            std::string text;
            ASSERT_TRUE(torchlet::readLine(in, text)) << length;
            if (*end) {
                EXPECT_EQ(text, line) << length;
                ASSERT_TRUE(torchlet::readLine(in, text));
                EXPECT_EQ(text, "next");
            } else {
                // With no newline, "next" joins the same line.
                EXPECT_EQ(text, line + "next") << length;
            }
            // Either way, one further read fails at the end of input.
            EXPECT_FALSE(torchlet::readLine(in, text)) << length;
        }
    }
}

TEST_F(SimFixture, ACompleteRunExitsZeroAndSettingsSurviveRelaunch) {
    // Settings given before the first launch are stored, and the relaunch after quit reads them
    // back.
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
    // The repeated low-power=on posts nothing, since the state did not change, so on, on, off
    // gives 2 posts.
    EXPECT_EQ(play("device low-power=on\ndevice low-power=on\ndevice low-power=off\n"), 0);
    EXPECT_EQ(posts, 2);
}

TEST_F(SimFixture, ANulInsideAWordIsShownAndDoesNotCutTheMessageShort) {
    // The length argument keeps the embedded NUL that a C string would end at. The message escapes
    // it and goes on past it.
    EXPECT_EQ(play(std::string("launch\ntap pow\0er\n", 19)), 2);
    EXPECT_TRUE(
        errors.str().starts_with("torchlet: s.scenario:2: LEDViewController has no outlet or element 'pow\\x00er'; it has: "))
        << errors.str();
}

TEST_F(SimFixture, AByteOrderMarkAndVersionsWithAPatchAreTaken) {
    // The byte order mark does not stop the first line being read as a comment, and a three-part
    // version is taken.
    EXPECT_EQ(play("\xEF\xBB\xBF# saved by an editor that marks its files\ndevice os=17.4.1\nlaunch\n"), 0) << errors.str();
    EXPECT_EQ(device.profile().osVersion, "17.4.1");
}

// What each command and device setting does starts in one column, or on a line of its own under it.
TEST_F(SimFixture, HelpLinesUpWhatEachCommandDoes) {
    // A line that starts with two spaces and has a later two-space gap must have its description
    // begin at index 34. Descriptions on a line of their own have no such gap and are skipped.
    std::ostringstream help;
    sim.writeHelp(help);
    std::istringstream lines(help.str());
    int described = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  ")) continue;
        const auto gap = line.find("  ", 2);
        if (gap == std::string::npos) continue;
        EXPECT_EQ(line.find_first_not_of(' ', gap), 34u) << line;
        ++described;
    }
    // More than 20 lines are checked, so the test cannot pass by finding none.
    EXPECT_GT(described, 20);
}

TEST(ScenarioLine, AHashStartsACommentOnlyAtTheStartOfAWord) {
    // "#frag" sits inside a word and stays in the URL. The "#" after spaces starts a comment that
    // drops the rest.
    auto c = torchlet::parseLine("open torchlet://sos#frag   # the fragment stays", 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->verb, "open");
    EXPECT_EQ(c->words, std::vector<std::string>{"torchlet://sos#frag"});
    // A first word starting with "#" makes the whole line a comment, which parses to nothing.
    EXPECT_FALSE(torchlet::parseLine("   #open torchlet://sos", 2));
}

// A deliverable whose property list is damaged does not start: one line names the file, the run ends.
// (Its folder's name holds a line break, which the line shows escaped.)
TEST_F(SimFixture, ADamagedPropertyListStopsTheLaunchWithOneLine) {
    // Copies the installed app bundle into a folder whose name holds a newline, then truncates its
    // Info.plist to an unfinished property list.
    const auto copy = dir / "Torchlet\n.bundle";
    std::filesystem::copy(device.deliverable(torchlet::Simulator::kApp)->bundle, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "Info.plist", std::ios::trunc) << "<plist><dict><key>CFBundleIdentifier</key>";
    // Installs the copy under the app's name with the same main, so launch uses the damaged
    // bundle.
    device.install({torchlet::Simulator::kApp, copy, app::main});
    EXPECT_EQ(play("launch\n"), 2);
    // The newline in the path shows as \x0A, so the message stays one line.
    EXPECT_EQ(errors.str(), "torchlet: s.scenario:1: " + (dir / "Torchlet\\x0A.bundle/Info.plist").string() +
                                ": the property list is damaged\n");
    EXPECT_EQ(device.running(torchlet::Simulator::kApp), nullptr);
}
