/*
 * Drives a simulator over scenario text against a freshly installed device, and checks what the
 * widget and control commands report, draw and trace. The WidgetScreens fixture feeds each
 * scenario through play, which clears the captured errors first, so every expectation sees only
 * that run's messages. Results are read back from the device trace by kind. The tests cover
 * refused lines and their messages, the gallery by system version, PNG renders and previews, how
 * often drawing asks the extension's bundle for widgets, drawing after the extension quits, and a
 * tap that opens the app on a link.
 */
#include "Simulator.h"
#include "TestProcess.h"

#include "device/WidgetHost.h"

#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The home and lock screens through the simulator, on a fresh device.
struct WidgetScreens : ::testing::Test {
    // Declared before device because members are initialised in declaration order, and the device
    // lives in a folder under this path.
    TempFolder folder;
    device::Device device{folder.path / "device"};
    // Receives the simulator's error messages; it is declared ahead of sim, which is built with
    // it.
    std::ostringstream errors;
    torchlet::Simulator sim{device, errors};

    // Installs the deliverables before any scenario runs so the widget commands find the
    // extension, and registers every command with the simulator.
    WidgetScreens() {
        torchlet::installDeliverables(device);
        torchlet::addAllCommands(sim);
    }
    int play(const std::string& text) {
        // Emptying the stream keeps messages from an earlier play out of the next check.
        errors.str("");
        std::istringstream in(text);
        // The name given here prefixes each error with its line, as in "torchlet: s.scenario:1:
        // ...". Status 0 means the scenario ran, and the refusal tests expect 2.
        return sim.run(in, "s.scenario");
    }
    // Picks the trace lines of one kind, such as "widget" or "gallery", in the order they were
    // traced.
    std::vector<std::string> lines(const char* kind) { return device.trace().linesOfKind(kind); }
};

TEST_F(WidgetScreens, badLinesSayWhy) {
    // Places three widgets numbered from 1: the medium one is 1 and draws three buttons, the small
    // one is 2 and draws one, the circular one is 3 and draws none, as the tap messages below
    // show. System 17.4 is what makes the tinted and control lines fail.
    ASSERT_EQ(play("device os=17.4\nwidget add medium\nwidget add small\nwidget add circular\n"), 0) << errors.str();
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"widget show 4", "no widget 4 is placed (there are 3)"},
        {"widget show one", "widget show takes a widget number, not 'one'"},
        {"widget show 1 appearance=dim", "appearance is light|dark|tinted, not 'dim'"},
        {"widget show 1 scale=2", "usage: widget show N [appearance=light|dark|tinted]"},
        {"widget render 1", "usage: widget render N FILE.png [appearance=light|dark|tinted] [scale=3]"},
        {"widget render 1 x.png scale=0", "the scale must be above 0 and at most 10"},
        {"widget render 1 /nonexistent/folder/x.png", "cannot write /nonexistent/folder/x.png: No such file or directory"},
        {"widget tap 2 button=2", "widget 2 draws 1 button, so there is no button 2"},
        {"widget tap 1 button=4", "widget 1 draws 3 buttons, so there is no button 4"},
        {"widget tap 1 button=0", "widget 1 draws 3 buttons, so there is no button 0"},
        {"widget tap 3 button=1", "widget 3 draws no buttons: a tap anywhere on it opens its link"},
        {"widget tap 1 inside", "usage: widget tap N [button=K|outside]"},
        {"widget preview large", "widget preview takes small|medium|circular, not 'large'"},
        {"widget preview small scale=2",
         "usage: widget preview small|medium|circular [FILE.png] [appearance=light|dark|tinted] [scale=3]"},
        {"widget render 1 x.png appearance=tinted", "the tinted appearance needs system 18 or later"},
        {"control tap", "no control is offered on system 17.4"},
        {"control push", "usage: control tap"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(play(std::string(c.line) + "\n"), 2) << c.line;
        EXPECT_EQ(errors.str(), std::string("torchlet: s.scenario:1: ") + c.error + "\n");
    }
    // None of the refused taps may leave the app running.
    EXPECT_EQ(device.running(torchlet::Simulator::kApp), nullptr) << "no refused tap opened the app";
}

TEST_F(WidgetScreens, theGalleryFollowsTheSystemVersion) {
    // The two gallery calls give three lines: at 15.4 only the small and medium families, and at
    // 18.1 the circular family as well, plus a control line.
    ASSERT_EQ(play("device os=15.4\nwidget gallery\ndevice os=18.1\nwidget gallery\n"), 0) << errors.str();
    const auto gallery = lines("gallery");
    ASSERT_EQ(gallery.size(), 3u);
    EXPECT_TRUE(gallery[0].ends_with(": systemSmall, systemMedium")) << gallery[0];
    EXPECT_TRUE(gallery[1].ends_with(": systemSmall, systemMedium, accessoryCircular")) << gallery[1];
    EXPECT_EQ(gallery[2],
              "control com.quorvane.torchlethd.widget.launch \"Open Torchlet\": button \"Open Torchlet\" "
              "image torchlet.logo runs SimpleOpenIntent");
    EXPECT_EQ(play("device os=13.7\nwidget gallery\n"), 2);
    EXPECT_EQ(errors.str(), "torchlet: s.scenario:2: widgets need system 14 or later\n");
}

TEST_F(WidgetScreens, aRenderIsAPngOfTheFamilysSizeAtTheScale) {
    const auto file = folder.path / "w.png";
    // A medium widget at scale 2 gives 728×340 pixels, that is 364×170 points doubled.
    ASSERT_EQ(play("widget add medium\nwidget render 1 " + file.string() + " scale=2 appearance=dark\n"), 0) << errors.str();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header must hold the 8-byte signature and the IHDR chunk's length, type, width and
    // height, which ends at byte 24.
    ASSERT_GT(bytes.size(), 24u);
    // Bytes 1 to 3 of the PNG signature spell PNG; byte 0 is not a letter.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The header's width and height, big-endian.
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Shifts each byte in from the most significant end. The cast to unsigned char keeps bytes
        // above 127 from sign-extending into the word.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // Offset 16 is the IHDR width: it follows the 8-byte signature, the 4-byte chunk length and
    // the 4-byte chunk type. The height follows at 20.
    EXPECT_EQ(word(16), 728u);
    EXPECT_EQ(word(20), 340u);
    EXPECT_EQ(lines("widget").back(), "1 drawn systemMedium dark at scale 2, 728×340 pixels, into " + file.string());
}

TEST_F(WidgetScreens, aPreviewWithAFileDrawsThePlaceholderRedacted) {
    const auto file = folder.path / "p.png";
    // System 18.0 is set because the tinted appearance is refused below 18, as badLinesSayWhy
    // checks.
    ASSERT_EQ(play("device os=18.0\nwidget preview circular " + file.string() + " appearance=tinted scale=2\n"), 0)
        << errors.str();
    const auto traced = lines("widget");
    ASSERT_EQ(traced.size(), 2u);
    // Two lines are traced: the placeholder content being built, then its drawing, which with a
    // file is redacted and in tinted adds vibrant.
    EXPECT_EQ(traced[0], "preview accessoryCircular tinted: placeholder dated 0.000");
    EXPECT_EQ(traced[1],
              "preview drawn accessoryCircular tinted vibrant redacted at scale 2, 152×152 pixels, into " + file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
}

// The widget extension's bundle, counting how often the host asks it for its widgets: once a gallery walk, once
// a content built.
struct CountedBundle : widgets::WidgetBundle {
    // The bundle whose body is forwarded. The counter is held by reference, so it must outlive
    // this object.
    std::shared_ptr<const widgets::WidgetBundle> bundle;
    int& asked;
    CountedBundle(std::shared_ptr<const widgets::WidgetBundle> b, int& n) : bundle(std::move(b)), asked(n) {}
    widgets::WidgetList body() const override {
        // Counts every call before forwarding, so each widget list the host asks for is seen.
        ++asked;
        return bundle->body();
    }
};

TEST_F(WidgetScreens, drawingWhatIsShownBuildsItOnce) {
    int asked = 0;
    auto extension = *device.deliverable(torchlet::Simulator::kWidgetExtension);
    // Wraps the extension's start. The original entry starts its own bundle, then the wrapper
    // replaces it with a counting one over that running bundle and returns the original status.
    extension.entry = [start = extension.entry, &asked](int argc, char** argv) {
        const int status = start(argc, argv);
        widgets::startBundle(std::make_shared<const CountedBundle>(widgets::runningBundle(), asked));
        return status;
    };
    // Installing the changed deliverable replaces the one the fixture installed, so the extension
    // starts through the wrapper from then on.
    device.install(std::move(extension));
    ASSERT_EQ(play("widget add medium\n"), 0) << errors.str();
    struct Case {
        std::string shown, drawn;
    };
    const Case cases[] = {
        {"widget preview medium", "widget preview medium " + (folder.path / "p.png").string()},
        {"widget show 1", "widget render 1 " + (folder.path / "r.png").string()},
    };
    // For each pair, counts the bundle calls made by showing, then those made by the matching
    // draw, and expects the same number.
    for (const auto& c : cases) {
        asked = 0;
        ASSERT_EQ(play(c.shown + "\n"), 0) << errors.str();
        const int shown = asked;
        asked = 0;
        ASSERT_EQ(play(c.drawn + "\n"), 0) << errors.str();
        EXPECT_EQ(asked, shown) << c.drawn << ": drawing builds nothing more than showing";
    }
}

TEST_F(WidgetScreens, contentWhoseExtensionQuitCannotBeDrawn) {
    auto& host = device.widgets();
    // The placeholder is built by the running widget extension, before that extension is quit.
    const auto placeholder = host.placeholder(device::WidgetHost::Family::systemSmall, widgets::Appearance::light);
    device.quit(torchlet::Simulator::kWidgetExtension);
    try {
        // Drawing needs the extension that built the content. With that extension gone, draw
        // throws WidgetError, and the check after the catch confirms that no file was written.
        host.draw(placeholder, 1, folder.path / "p.png", "preview");
        ADD_FAILURE() << "drawn";
    } catch (const device::WidgetError& e) {
        EXPECT_STREQ(e.what(), "the widget extension Torchlet_Widget_Extension that built the content no longer runs");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path / "p.png"));
}

TEST_F(WidgetScreens, aTapOpensTheButtonsLinkInTheApp) {
    // wait 1 lets simulated time pass so the app opened by the tap can launch and show the linked
    // screen before the checks.
    ASSERT_EQ(play("widget add small\nwidget set 1 launchModes=2\nwidget tap 1 button=1\nwait 1\n"), 0) << errors.str();
    EXPECT_EQ(lines("widget").back(), "1 tapped button 1: torchlet://color");
    ASSERT_NE(device.running(torchlet::Simulator::kApp), nullptr);
    EXPECT_EQ(lines("screen").back(), "ScreenViewController");
    const auto events = lines("event");
    EXPECT_NE(std::find(events.begin(), events.end(), "view_item item_name=screen-color"), events.end());
}

}  // namespace
