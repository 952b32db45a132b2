// The table as the widget extension reads it (this test is built as the widget extension is, with allModes).
#include "TempFolder.h"
#include "TestProcess.h"

#include "LaunchModes/WidgetLaunchMode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <thread>

using shared::WidgetLaunchMode;

namespace {

// Each test's process starts on this bundle, and the fixture's separate string bundle reads the
// same texts from it.
const std::filesystem::path kIntentsBundle = std::filesystem::path(TORCHLET_BUNDLE_ROOT) / "Torchlet_Intents.bundle";

// Keeps the identifiers in their original order, so the comparisons below check order as well as
// membership.
std::vector<std::string> ids(const std::vector<WidgetLaunchMode>& modes) {
    std::vector<std::string> out;
    for (const auto& m : modes) out.push_back(m.id);
    return out;
}

// A fresh extension process on the Intents extension's bundle (or another one).
struct LaunchModeTable : ::testing::Test {
    // Held in an optional so a test can end the process with reset() or swap in a fresh one with
    // emplace(); in_place builds it as the fixture is built.
    std::optional<TestProcess> process{std::in_place, kIntentsBundle};

    // The texts are read from a bundle object of their own, so reading them counts no lookup of the process's.
    foundation::Bundle strings{kIntentsBundle, "en"};

    // The count of localized-string lookups made by the current process's main bundle, used below
    // as the number of entry names built so far.
    std::size_t lookups() { return process->process.mainBundle().localizedStringLookups(); }
    std::string text(const char* key) { return strings.localizedString(key); }
};

TEST_F(LaunchModeTable, everyEntryHasItsIdentifierImageAndLink) {
    struct Row {
        const char* id;
        const char* key;
        const char* image;
        const char* url;
    };
    // Listed in the order allModes() returns its nine entries, followed by the open-app entry
    // appended after them.
    const Row rows[] = {
        {"1", "mode.Simple", "simpleModeIcon", "torchlet://simple"},
        {"2", "mode.Color", "colorModeIcon", "torchlet://color"},
        {"3", "mode.LightChanging", "colorChangingModeIcon", "torchlet://colorchanginglamp"},
        {"4", "mode.LightGraffiti", "graffitiModeIcon", "torchlet://graffiti"},
        {"5", "mode.Strobe", "strobeModeIcon", "torchlet://stroboscope"},
        {"6", "mode.SOS", "sosModeIcon", "torchlet://sos"},
        {"10", "mode.Simple.LED", "simpleModeIcon", "torchlet://simple-led"},
        {"11", "mode.Strobe.LED", "strobeModeIcon", "torchlet://stroboscope-led"},
        {"12", "mode.SOS.LED", "sosModeIcon", "torchlet://sos-led"},
        {"0", "mode.OpenApp", "simpleModeIcon", "torchlet://"},
    };
    auto entries = shared::allModes();
    entries.push_back(shared::openAppMode());
    // Fails here rather than letting the loop index past the end of rows when the table's length
    // differs.
    ASSERT_EQ(entries.size(), std::size(rows));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(entries[i].id, rows[i].id);
        EXPECT_EQ(entries[i].name, text(rows[i].key));
        // A key with no text in the table shows as the key itself (see
        // aMissingStringTableKeyShowsTheKey), so this catches an untranslated name.
        EXPECT_NE(entries[i].name, rows[i].key);
        EXPECT_EQ(entries[i].imageName, rows[i].image);
        EXPECT_EQ(entries[i].launchURL.absoluteString(), rows[i].url);
    }
}

TEST_F(LaunchModeTable, allModesFirstBuildsTheNineLightModesAndNotTheOpenAppEntry) {
    auto all = shared::allModes();
    EXPECT_EQ(ids(all), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "10", "11", "12"}));
    // One build of the nine light modes looks up nine names.
    EXPECT_EQ(lookups(), 9u);
    EXPECT_EQ(ids(shared::screenModes()), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(ids(shared::ledModes()), (std::vector<std::string>{"10", "11", "12"}));
    // Still 9, so screenModes() and ledModes() reuse the names that allModes() already built.
    EXPECT_EQ(lookups(), 9u);
    shared::openAppMode();
    // The open-app entry is built on its own the first time it is asked for, which makes the tenth
    // lookup.
    EXPECT_EQ(lookups(), 10u);
}

TEST_F(LaunchModeTable, defaultsAreOpenAppLampAndStroboscopeWithTheirNamesLookedUpOnce) {
    auto defaults = shared::defaultModes();
    EXPECT_EQ(ids(defaults), (std::vector<std::string>{"0", "3", "5"}));
    EXPECT_EQ(defaults[0].name, text("mode.OpenApp"));
    EXPECT_EQ(defaults[1].name, text("mode.LightChanging"));
    EXPECT_EQ(defaults[2].name, text("mode.Strobe"));
    const auto afterDefaults = lookups();

    // Three lookups, one for each of "0", "3" and "5".
    EXPECT_EQ(afterDefaults, 3u);

    // "3" and "5" are in both lists: read through the screen modes they are not looked up again.
    auto screen = shared::screenModes();
    EXPECT_EQ(screen[2].name, defaults[1].name);
    // Only ids 1, 2, 4 and 6 are new, giving 3 + 4 = 7 lookups.
    EXPECT_EQ(lookups(), afterDefaults + 4);
    for (int i = 0; i < 3; ++i) {
        shared::allModes();
        shared::defaultModes();
        shared::openAppMode();
    }
    // Further reads look nothing up: nine light modes plus the open-app entry make 10.
    EXPECT_EQ(lookups(), 10u);
}

TEST_F(LaunchModeTable, readersGetCopies) {
    auto all = shared::allModes();
    // Changing and clearing the returned vector must leave the table as built, which the last two
    // checks confirm.
    all[0].name = "changed";
    all.clear();
    auto entry = shared::openAppMode();
    entry.id = "7";
    EXPECT_EQ(shared::allModes()[0].name, text("mode.Simple"));
    EXPECT_EQ(shared::openAppMode().id, "0");
}

// What the widget extension does with a stored identifier: exact, whole-text equality with allModes.
TEST_F(LaunchModeTable, identifiersMatchOnlyAsWholeTexts) {
    auto all = shared::allModes();
    // Returns the matched entry's launch URL, or an empty text when no identifier is exactly
    // equal.
    auto match = [&](const std::string& id) -> std::string {
        for (const auto& m : all)
            if (m.id == id) return m.launchURL.absoluteString();
        return "";
    };
    EXPECT_EQ(match("10"), "torchlet://simple-led");
    EXPECT_EQ(match("1"), "torchlet://simple");
    // Near misses: "0" is not in allModes() because the open-app entry is kept apart, and padded,
    // leading-zero, decimal, empty and unknown ids all fail.
    for (const char* id : {"0", "01", "1 ", " 1", "010", "1.0", "", "13"}) EXPECT_EQ(match(id), "") << "'" << id << "'";
}

TEST_F(LaunchModeTable, aMissingStringTableKeyShowsTheKey) {
    TempFolder copy;
    std::filesystem::copy(kIntentsBundle, copy.path, std::filesystem::copy_options::recursive);
    auto strings = copy.path / "en.lproj" / "Localizable.strings";
    std::string kept;
    std::ifstream in(strings);
    for (std::string line; std::getline(in, line);)
        if (line.find("\"mode.SOS.LED\"") == std::string::npos) kept += line + "\n";
    std::ofstream(strings) << kept;

    // Replaces the process with one on the copied bundle, so the table is built from the damaged
    // strings.
    process.emplace(copy.path);
    auto led = shared::ledModes();
    // Index 2 of the LED modes is id "12", whose key is now missing.
    EXPECT_EQ(led[2].name, "mode.SOS.LED");
    // The other entries still match, because text() reads the unaltered bundle.
    EXPECT_EQ(led[1].name, text("mode.Strobe.LED"));
}

// Each process builds its own table: a relaunched extension looks the names up afresh.
TEST_F(LaunchModeTable, eachProcessBuildsItsOwnTable) {
    shared::allModes();
    process.reset();
    process.emplace(kIntentsBundle);
    // The new process starts with no lookups, so nothing carried over from the first process's
    // table.
    EXPECT_EQ(lookups(), 0u);
    shared::defaultModes();
    EXPECT_EQ(lookups(), 3u);
}

// The system may call an extension on several threads at once; the first readers race to build.
TEST_F(LaunchModeTable, concurrentFirstReadersBuildEachEntryOnce) {
    constexpr int kThreads = 8;
    // Every thread waits at the latch until all eight have arrived, so their first reads overlap.
    std::latch start(kThreads);
    std::vector<std::vector<std::string>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            std::vector<WidgetLaunchMode> modes;
            // Threads t and t + 4 run the same reader, which lets their results be compared
            // pairwise at the end.
            switch (t % 4) {
                case 0: modes = shared::allModes(); break;
                case 1: modes = shared::defaultModes(); break;
                case 2:
                    modes = shared::screenModes();
                    modes.push_back(shared::openAppMode());
                    break;
                default: modes = shared::ledModes(); break;
            }
            for (const auto& m : modes) seen[t].push_back(m.id + "=" + m.name);
        });
    }
    for (auto& thread : threads) thread.join();
    // Ten lookups in total means each of the nine light modes and the open-app entry was named
    // exactly once, despite the race.
    EXPECT_EQ(lookups(), 10u);
    for (int t = 4; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[t - 4]) << t;
    EXPECT_EQ(seen[0].size(), 9u);
}

}  // namespace
