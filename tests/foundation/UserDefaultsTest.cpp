#include "TempFolder.h"
#include "TestProcess.h"

#include "foundation/PropertyList.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <bit>

using namespace foundation;

namespace {

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

}  // namespace

TEST(UserDefaults, FloatsReadBackBitExactInANewStoreOnTheSameFile) {
    for (float f : {0.555f, 0.1f, 0.2f, 0.9f}) {
        SCOPED_TRACE(f);
        TempFolder tmp;
        auto file = tmp.path / "Library" / "Preferences" / "app.plist";
        {
            UserDefaults store(file);
            store.setFloat("brightness", f);
            ASSERT_TRUE(store.synchronize());
        }
        UserDefaults reopened(file);
        EXPECT_EQ(bits(reopened.floatForKey("brightness")), bits(f));
        EXPECT_EQ(reopened.objectForKey("brightness"), Value(f));
    }
}

TEST(UserDefaults, FloatsReadBitExactFromAnXmlStoreFile) {
    for (float f : {0.555f, 0.1f, 0.2f, 0.9f}) {
        SCOPED_TRACE(f);
        TempFolder tmp;
        auto written = tmp.path / "written.plist";
        ASSERT_TRUE(writePropertyList(written, Value(Dictionary{{"level", Value(f)}}), PlistFormat::xml));
        EXPECT_EQ(bits(UserDefaults(written).floatForKey("level")), bits(f));
        // A file edited by hand carries the short text.
        auto byHand = tmp.write("hand.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                              "<key>level</key><real>" + Value(f).description() + "</real></dict></plist>");
        EXPECT_EQ(bits(UserDefaults(byHand).floatForKey("level")), bits(f));
    }
}

TEST(UserDefaults, DoublesStayDoubles) {
    TempFolder tmp;
    auto file = tmp.path / "app.plist";
    {
        UserDefaults store(file);
        store.setDouble("precise", 0.1);
        store.setDouble("round", 2.0);
        ASSERT_TRUE(store.synchronize());
    }
    UserDefaults reopened(file);
    EXPECT_EQ(reopened.objectForKey("precise"), Value(0.1));
    EXPECT_EQ(reopened.objectForKey("round"), Value(2.0));
}

TEST(UserDefaults, RegisteredDefaultsNeverReachTheFileNorOverrideStoredValues) {
    TempFolder tmp;
    auto file = tmp.path / "app.plist";
    {
        UserDefaults store(file);
        store.setObject("mode", Value("stored"));
        ASSERT_TRUE(store.synchronize());
    }
    UserDefaults store(file);
    store.registerDefaults({{"mode", Value("registered")}, {"speed", Value(3)}});
    EXPECT_EQ(store.stringForKey("mode"), "stored");
    EXPECT_EQ(store.integerForKey("speed"), 3);

    store.setBool("touched", true);
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(readPropertyList(file), Value(Dictionary{{"mode", Value("stored")}, {"touched", Value(true)}}));

    store.removeObjectForKey("mode");
    EXPECT_EQ(store.stringForKey("mode"), "registered");
}

TEST(UserDefaults, LaterRegistrationReplacesEarlierOne) {
    TempFolder tmp;
    UserDefaults store(tmp.path / "app.plist");
    store.registerDefaults({{"a", Value(1)}, {"b", Value(1)}});
    store.registerDefaults({{"b", Value(2)}});
    EXPECT_EQ(store.registeredDefaults(), (Dictionary{{"a", Value(1)}, {"b", Value(2)}}));
}

TEST(UserDefaults, TypedGettersConvertOrFallBackToZero) {
    TempFolder tmp;
    UserDefaults store(tmp.path / "app.plist");
    store.registerDefaults({
        {"yesText", Value("YES")},
        {"numberText", Value("2.5")},
        {"word", Value("bright")},
        {"flag", Value(true)},
        {"real", Value(0.75f)},
        {"list", Value(Array{Value(1)})},
    });
    struct Case {
        const char* key;
        float asFloat;
        std::int64_t asInteger;
        bool asBool;
        std::optional<std::string> asString;
    };
    const Case cases[] = {
        {"missing", 0, 0, false, std::nullopt},
        {"yesText", 0, 0, true, "YES"},
        {"numberText", 2.5f, 2, true, "2.5"},
        {"word", 0, 0, false, "bright"},
        {"flag", 1, 1, true, "1"},
        {"real", 0.75f, 0, true, "0.75"},
        {"list", 0, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.floatForKey(c.key), c.asFloat);
        EXPECT_EQ(store.doubleForKey(c.key), static_cast<double>(c.asFloat));
        EXPECT_EQ(store.integerForKey(c.key), c.asInteger);
        EXPECT_EQ(store.boolForKey(c.key), c.asBool);
        EXPECT_EQ(store.stringForKey(c.key), c.asString);
    }
}

TEST(UserDefaults, SynchronizeWritesOnlyWhatChanged) {
    TempFolder tmp;
    auto file = tmp.path / "app.plist";
    UserDefaults store(file);
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing changed, nothing written

    store.setInteger("launches", 1);
    ASSERT_TRUE(store.synchronize());
    std::filesystem::remove(file);
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(std::filesystem::exists(file));  // already written once
    store.setInteger("launches", 1);
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(std::filesystem::exists(file));  // the value it already held

    store.setInteger("launches", 2);
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(UserDefaults(file).integerForKey("launches"), 2);
}

TEST(UserDefaults, SynchronizeReportsAFailedWrite) {
    TempFolder tmp;
    auto blocker = tmp.write("blocker", "a file where a folder should be");
    UserDefaults store(blocker / "app.plist");
    store.setBool("k", true);
    EXPECT_FALSE(store.synchronize());
}

TEST(UserDefaults, DamagedFileIsLoggedOnceKeptAsideAndTheStoreRunsOnDefaults) {
    const std::string damaged[] = {
        "this is no property list",
        serializePropertyList(Value(Array{Value(1)}), PlistFormat::binary),  // not a dictionary at the top
        "",
    };
    for (const auto& bytes : damaged) {
        TestProcess t;  // the log line goes to its trace
        auto file = t.storage / "Library" / "Preferences" / "app.plist";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file.string() + ".damaged-1") << "an earlier damaged file";
        std::ofstream(file, std::ios::binary) << bytes;

        UserDefaults store(file);
        auto logs = t.trace.linesOfKind("log");
        ASSERT_EQ(logs.size(), 1u);
        auto aside = file.string() + ".damaged-2";
        EXPECT_EQ(logs[0], "UserDefaults: damaged settings file " + file.string() + " kept aside as " + aside +
                               "; starting from empty");
        EXPECT_EQ(TempFolder::read(aside), bytes);
        EXPECT_EQ(TempFolder::read(file.string() + ".damaged-1"), "an earlier damaged file");
        EXPECT_FALSE(std::filesystem::exists(file));

        store.registerDefaults({{"speed", Value(4)}});
        EXPECT_EQ(store.integerForKey("speed"), 4);
        EXPECT_TRUE(store.persistentDomain().empty());
        store.setInteger("speed", 5);
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(UserDefaults(file).integerForKey("speed"), 5);
        EXPECT_EQ(t.trace.linesOfKind("log").size(), 1u);
    }
}

TEST(UserDefaults, StandardIsTheCurrentProcessStoreInItsStorage) {
    TempFolder bundle;
    auto root = bundle.path / "Torchlet.bundle";
    std::filesystem::create_directories(root);
    TestProcess t(root);
    auto& store = UserDefaults::standard();
    EXPECT_EQ(&store, &t.process.userDefaults());
    EXPECT_EQ(store.file(), t.storage / "Library" / "Preferences" / "Torchlet.plist");
}
