/*
 * Tests the widget commands on a device whose folder outlives it. The fixture holds the device and
 * simulator in optionals, so boot() can rebuild both on the same folder, like a new run finding
 * what the last one stored. Tests place and change widgets with scenario lines. They then check
 * the widget trace lines, the host's widget list, and each configuration as the Intents
 * extension's process reads it. damage() and archiveIn() rewrite one widget's stored archive,
 * showing how unreadable, out-of-range or oversized configurations are read, logged and replaced.
 */
#include "Simulator.h"
#include "TestProcess.h"

#include "IntentTypesForApp/IntentTypesForApp.h"

#include "device/WidgetHost.h"

#include "intents/Archive.h"
#include "intents/Editing.h"

#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A device in a folder that outlives it, as `torchlet --device DIR` keeps one between runs.
struct WidgetEditor : ::testing::Test {
    std::filesystem::path dir = TestProcess::makeFolder();
    // Optional so boot() can destroy the device and make a new one on the same dir.
    std::optional<device::Device> device;
    std::ostringstream errors;
    // The simulator refers to the device, so the destructor and boot() reset it first and it never
    // outlives that device.
    std::optional<torchlet::Simulator> sim;

    WidgetEditor() { boot(); }
    ~WidgetEditor() override {
        sim.reset();
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Every process of the old device goes with it. The new device reads again only what was
    // stored in dir.
    void boot() {
        sim.reset();
        device.reset();
        device.emplace(dir);
        torchlet::installDeliverables(*device);
        sim.emplace(*device, errors);
        torchlet::addAllCommands(*sim);
    }
    int play(const std::string& text) {
        // Cleared here, so errors hold only this run's messages.
        errors.str("");
        std::istringstream in(text);
        return sim->run(in, "s.scenario");
    }
    device::WidgetHost& host() { return device->widgets(); }
    std::filesystem::path widgetFile() const { return dir / "System" / "Widgets.plist"; }
    std::vector<std::string> lines(const char* kind) { return device->trace().linesOfKind(kind); }
    // The configuration of widget N as the Intents extension's process reads it.
    std::string configuration(int number) {
        auto& process = *device->running("Torchlet_Intents");
        auto intent = host().configuration(number, process);
        return device->in(process, [&] { return intents::describeParameters(*intent); });
    }
};

TEST_F(WidgetEditor, placingStartsTheIntentsExtensionOnceAndStoresItsDefaults) {
    // The widget extension launches once, for the gallery, and the Intents extension once. Widgets
    // are numbered in the order placed, each with the same defaults.
    ASSERT_EQ(play("widget add medium\nwidget add small\n"), 0) << errors.str();
    // The gallery that offers the widget comes from the widget extension.
    EXPECT_EQ(lines("launch"), (std::vector<std::string>{"Torchlet_Widget_Extension", "Torchlet_Intents"}));
    EXPECT_EQ(lines("widget"),
              (std::vector<std::string>{"1 placed systemMedium: launchModes=0,3,5 backgroundColor=1 simpleLook=0",
                                        "2 placed systemSmall: launchModes=0,3,5 backgroundColor=1 simpleLook=0"}));
    ASSERT_EQ(host().widgets().size(), 2u);
    EXPECT_EQ(host().widget(2).family, device::WidgetHost::Family::systemSmall);
    EXPECT_EQ(host().widget(2).kind.kind, "Torchlet_Widget");
}

TEST_F(WidgetEditor, placedWidgetsAndTheirChangesOutliveTheDevice) {
    ASSERT_EQ(play("widget add medium\nwidget add circular\nwidget set 1 launchModes=12,99,3 backgroundColor=4 simpleLook=1\n"),
              0)
        << errors.str();
    // The widgets come back from the file, but the Intents extension runs only once a widget line
    // starts it.
    boot();
    EXPECT_EQ(device->running("Torchlet_Intents"), nullptr);
    ASSERT_EQ(host().widgets().size(), 2u);
    EXPECT_EQ(host().widget(2).family, device::WidgetHost::Family::accessoryCircular);
    // This line also starts the Intents extension that configuration() reads in.
    ASSERT_EQ(play("widget set 2 backgroundColor=7\n"), 0) << errors.str();
    // A medium widget keeps all three chosen modes in the order given.
    EXPECT_EQ(configuration(1), "launchModes=12,99,3 backgroundColor=4 simpleLook=1");
    // A circular widget holds one launch mode: the first of the three it was placed with.
    EXPECT_EQ(configuration(2), "launchModes=0 backgroundColor=7 simpleLook=0");
    EXPECT_TRUE(lines("log").empty());
}

// The editor keeps the offered launch mode it was given; an identifier it does not offer is kept too.
TEST_F(WidgetEditor, chosenLaunchModesKeepTheOptionsNamesAndImages) {
    // 12 is offered and comes back with its name and image. 99 is not offered and is kept with its
    // identifier as its display string and no image.
    ASSERT_EQ(play("widget add medium\nwidget set 1 launchModes=12,99\n"), 0) << errors.str();
    auto& process = *device->running("Torchlet_Intents");
    auto intent = host().configuration(1, process);
    auto modes = intent->objectsValue("launchModes");
    ASSERT_TRUE(modes);
    ASSERT_EQ(modes->size(), 2u);
    EXPECT_EQ((*modes)[0]->displayString(), "LED SOS");
    ASSERT_TRUE((*modes)[0]->displayImage());
    EXPECT_EQ((*modes)[0]->displayImage()->name(), "sosModeIcon");
    EXPECT_EQ((*modes)[1]->identifier(), "99");
    EXPECT_EQ((*modes)[1]->displayString(), "99");
    EXPECT_EQ((*modes)[1]->displayImage(), nullptr);
    // An empty value clears the list, which is then described as "(none)", not "-".
    ASSERT_EQ(play("widget set 1 launchModes=\n"), 0) << errors.str();
    EXPECT_EQ(configuration(1), "launchModes=(none) backgroundColor=1 simpleLook=0");
}

// The app compiles the definition's classes in its own lighter form, under the same plain names, so a
// stored configuration reads in its process too (though none of its code does so).
TEST_F(WidgetEditor, theAppsRuntimeKnowsTheConfigurationInItsOwnForm) {
    ASSERT_EQ(play("widget add medium\nwidget set 1 backgroundColor=6\nlaunch\n"), 0) << errors.str();
    auto& app = *device->running(torchlet::Simulator::kApp);
    auto intent = host().configuration(1, app);
    // Decoded in the app's process, the archive becomes the app's own ConfigurationIntent class.
    EXPECT_NE(std::dynamic_pointer_cast<shared::for_app::ConfigurationIntent>(intent), nullptr);
    EXPECT_EQ(device->in(app, [&] { return intents::describeParameters(*intent); }),
              "launchModes=0,3,5 backgroundColor=6 simpleLook=0");
    // No log line names WidgetHost, so reading in the app's process logged no unreadable
    // configuration.
    for (const auto& line : lines("log")) EXPECT_EQ(line.find("WidgetHost"), std::string::npos) << line;
}

TEST_F(WidgetEditor, aRefusedLineSaysWhyAndChangesNothing) {
    ASSERT_EQ(play("widget add small\nwidget add medium\n"), 0);
    const auto before = host().widget(1).configuration;
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"widget", "usage: widget add|gallery|options|preview|render|set|show|tap ..."},
        {"widget fly", "unknown widget command 'fly' (add|gallery|options|preview|render|set|show|tap)"},
        {"widget add", "usage: widget add small|medium|circular"},
        {"widget add big", "widget add takes small|medium|circular, not 'big'"},
        {"widget options now", "usage: widget options"},
        {"widget set 1", "usage: widget set N KEY=VALUE ..."},
        {"widget set one simpleLook=1", "widget set takes a widget number, not 'one'"},
        {"widget set 3 simpleLook=1", "no widget 3 is placed (there are 2)"},
        {"widget set 0 simpleLook=1", "no widget 0 is placed (there are 2)"},
        {"widget set 1 simpleLook", "'simpleLook' is not KEY=VALUE"},
        {"widget set 1 colour=1", "ConfigurationIntent has no parameter 'colour'"},
        {"widget set 1 simpleLook=1 backgroundColor=8", "backgroundColor takes 0 to 7, not '8'"},
        {"widget set 1 backgroundColor=-1", "backgroundColor takes 0 to 7, not '-1'"},
        {"widget set 1 backgroundColor=blue", "backgroundColor takes 0 to 7, not 'blue'"},
        {"widget set 1 simpleLook=2", "simpleLook takes 0 or 1, not '2'"},
        {"widget set 1 launchModes=1,,2", "launchModes takes identifiers separated by commas, not '1,,2'"},
        {"widget set 1 launchModes=1,2", "a systemSmall widget holds at most 1 of launchModes, not 2"},
        {"widget set 2 launchModes=1,2,3,4", "a systemMedium widget holds at most 3 of launchModes, not 4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(play(std::string(c.line) + "\n"), 2) << c.line;
        EXPECT_EQ(errors.str(), std::string("torchlet: s.scenario:1: ") + c.error + "\n");
    }
    EXPECT_EQ(host().widget(1).configuration, before);
    boot();
    // Unchanged after boot too, so no refused line wrote the file.
    EXPECT_EQ(host().widget(1).configuration, before);
}

TEST_F(WidgetEditor, theLaunchModeLimitNamesTheFamilyWithItsArticle) {
    ASSERT_EQ(play("widget add circular\n"), 0) << errors.str();
    EXPECT_EQ(play("widget set 1 launchModes=1,2\n"), 2);
    // "an" here, where a systemSmall widget takes "a".
    EXPECT_EQ(errors.str(), "torchlet: s.scenario:1: an accessoryCircular widget holds at most 1 of launchModes, not 2\n");
}

TEST_F(WidgetEditor, theSystemOffersWidgetsFromSystem14AndLockScreenWidgetsFrom16) {
    // Below 14 no widget is offered. On 15.4 the circular family is refused, and the message lists
    // the families that are offered.
    EXPECT_EQ(play("device os=13.7\nwidget add small\n"), 2);
    EXPECT_EQ(errors.str(), "torchlet: s.scenario:2: widgets need system 14 or later\n");
    EXPECT_EQ(play("device os=15.4\nwidget add circular\n"), 2);
    EXPECT_EQ(errors.str(),
              "torchlet: s.scenario:2: Torchlet_Widget is not offered as accessoryCircular on system 15.4 "
              "(it offers systemSmall, systemMedium)\n");
    // os can change within one run: the small widget is placed at 14.0 and the circular one after
    // moving to 16.0.
    EXPECT_EQ(play("device os=14.0\nwidget add small\ndevice os=16.0\nwidget add circular\n"), 0) << errors.str();
}

// Damages the stored archive of widget N in the file.
void damage(const std::filesystem::path& file, int number, const std::function<void(foundation::Data&)>& edit) {
    // Each level is a copy. After edit(), the data goes back into its entry, the entry into the
    // list and the list into the top dictionary before the XML write. number counts from 1, and
    // that entry must hold Data under "configuration", or std::get throws.
    auto stored = *foundation::readPropertyList(file);
    auto top = *stored.asDictionary();
    auto list = *top["widgets"].asArray();
    auto entry = *list[static_cast<std::size_t>(number - 1)].asDictionary();
    auto data = std::get<foundation::Data>(entry["configuration"].storage());
    edit(data);
    entry["configuration"] = data;
    list[static_cast<std::size_t>(number - 1)] = entry;
    top["widgets"] = list;
    ASSERT_TRUE(foundation::writePropertyList(file, top, foundation::PlistFormat::xml));
}

// An archive of `object` made in the Intents extension's process.
foundation::Data archiveIn(device::Device& device, const std::function<std::shared_ptr<intents::Codable>()>& make) {
    // The archive is encoded in the Intents extension's process, which must be running.
    return device.in(*device.running("Torchlet_Intents"), [&] { return intents::archivedData(*make()); });
}

TEST_F(WidgetEditor, aDamagedArchiveIsLoggedOnceAndReadsFreshWhileTheOthersKeepTheirs) {
    ASSERT_EQ(play("widget add small\nwidget add small\nwidget add small\nwidget add medium\n"
                   "widget set 4 backgroundColor=5 launchModes=11\n"),
              0)
        << errors.str();
    // A LaunchMode object where a ConfigurationIntent is expected.
    auto wrongClass = archiveIn(*device, [] { return intents::makeObject("LaunchMode", "3", "Lamp"); });
    auto badColour = archiveIn(*device, [] {
        auto intent = intents::makeIntent("ConfigurationIntent");
        intent->setParameterValue("backgroundColor", std::int64_t{9});
        return intent;
    });
    // Widget 1 is cut to half its bytes, widget 2 gets the wrong class and widget 3 the colour 9.
    // Widget 4 keeps what was set.
    damage(widgetFile(), 1, [](foundation::Data& d) { d.resize(d.size() / 2); });
    damage(widgetFile(), 2, [&](foundation::Data& d) { d = wrongClass; });
    damage(widgetFile(), 3, [&](foundation::Data& d) { d = badColour; });
    // The file's bytes, kept to show later that reading damaged widgets does not rewrite the file.
    const auto damagedFile = TempFolder::read(widgetFile());
    boot();
    // Played after the reboot so the Intents extension runs before configuration() reads.
    ASSERT_EQ(play("widget options\n"), 0);
    // Each widget is read twice, yet only three log lines appear, so each damaged widget is logged
    // on its first read only. "-" marks a parameter with no value.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(configuration(n), "launchModes=- backgroundColor=- simpleLook=-") << n;
        EXPECT_EQ(configuration(4), "launchModes=11 backgroundColor=5 simpleLook=0");
    }
    EXPECT_EQ(
        lines("log"),
        (std::vector<std::string>{
            "WidgetHost: widget 1: the stored configuration cannot be read (the archive is no property list (cut short?)); it shows a fresh one",
            "WidgetHost: widget 2: the stored configuration cannot be read (the archive holds an object of another class); it shows a fresh one",
            "WidgetHost: widget 3: the stored configuration cannot be read (backgroundColor 9 is outside 0 to 7); it shows a fresh one"}));
    EXPECT_EQ(TempFolder::read(widgetFile()), damagedFile);

    // Editing a damaged widget starts from the fresh configuration and stores a sound one.
    ASSERT_EQ(play("widget set 3 simpleLook=1\n"), 0) << errors.str();
    // Editing starts from the fresh configuration, so only simpleLook has a value.
    EXPECT_EQ(lines("widget").back(), "3 set: launchModes=- backgroundColor=- simpleLook=1");
    // Still three lines: storing and reading widget 3's sound configuration logs nothing.
    EXPECT_EQ(lines("log").size(), 3u);
}

// What the editor would refuse, a stored archive may hold: as many launch modes as it likes and a boolean
// of 5. The system reads it as the editor holds it: the family's cap, true or false.
TEST_F(WidgetEditor, aStoredConfigurationReadsAsTheEditorHoldsIt) {
    ASSERT_EQ(play("widget add medium\nwidget add small\n"), 0) << errors.str();
    auto excessive = archiveIn(*device, [] {
        auto intent = intents::makeIntent("ConfigurationIntent");
        intents::ObjectList modes;
        for (int i = 1; i <= 50; ++i) modes.push_back(intents::makeObject("LaunchMode", std::to_string(i), "mode"));
        intent->setParameterValue("launchModes", modes);
        intent->setParameterValue("simpleLook", std::make_shared<const foundation::Value>(5));
        return intent;
    });
    // Both widgets get the same 50-mode archive. Medium widget 1 reads it capped at 3 modes, small
    // widget 2 at 1, and a simpleLook of 5 reads as 1.
    for (int n : {1, 2}) damage(widgetFile(), n, [&](foundation::Data& d) { d = excessive; });
    boot();
    ASSERT_EQ(play("widget options\n"), 0);
    EXPECT_EQ(configuration(1), "launchModes=1,2,3 backgroundColor=- simpleLook=1");
    EXPECT_EQ(configuration(2), "launchModes=1 backgroundColor=- simpleLook=1");
    ASSERT_EQ(play("widget set 1 backgroundColor=2\n"), 0) << errors.str();
    // The set keeps the capped modes and simpleLook=1, and adds backgroundColor 2.
    EXPECT_EQ(lines("widget").back(), "1 set: launchModes=1,2,3 backgroundColor=2 simpleLook=1");
    EXPECT_TRUE(lines("log").empty());
}

TEST_F(WidgetEditor, aDamagedWidgetListIsKeptAsideAndPlacingStartsAgain) {
    // One file that is no property list, and one that parses but names a family the host does not
    // accept.
    const std::string damaged[] = {
        "not a property list",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>widgets</key><array><dict>"
        "<key>family</key><string>huge</string></dict></array></dict></plist>",
    };
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        // Creates the System folder if it is not there yet; create_directories does nothing when
        // it is.
        std::filesystem::create_directories(widgetFile().parent_path());
        std::ofstream(widgetFile()) << damaged[i];
        boot();
        EXPECT_TRUE(host().widgets().empty());
        auto aside = widgetFile();
        // The first pass leaves .damaged-1 in the folder, and the second file is expected as
        // .damaged-2.
        aside += ".damaged-" + std::to_string(i + 1);
        EXPECT_EQ(lines("log"), std::vector<std::string>{"WidgetHost: damaged widget list " + widgetFile().string() +
                                                         " kept aside as " + aside.string() + "; no widgets are placed"});
        EXPECT_EQ(TempFolder::read(aside), damaged[i]);
        // Placing after a damaged list writes a new list, which the next boot reads with one
        // widget.
        ASSERT_EQ(play("widget add small\n"), 0) << errors.str();
        boot();
        EXPECT_EQ(host().widgets().size(), 1u);
    }
}

}  // namespace
