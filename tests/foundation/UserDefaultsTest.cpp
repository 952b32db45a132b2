/*
 * Checks UserDefaults, a key-value store kept in a property list file: values set in memory,
 * registered defaults that are never saved, typed getters that convert or fall back, and
 * synchronize, which writes only the keys this store changed and merges them into what the file
 * holds. A store that finds its file damaged or something else in its place moves that aside with
 * a numbered suffix, logs one line to the process trace and starts empty. TestProcess is used
 * where a test reads that trace or needs the process's own store; TempFolder where a plain folder
 * is enough.
 */
#include "TempFolder.h"
#include "TestProcess.h"

#include "foundation/PropertyList.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <bit>
#include <fstream>
#include <functional>

using namespace foundation;

namespace {

// Comparing bits, not values, shows a float came back exactly, not merely within rounding.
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
        // The file written as XML must read back to the same float, not to a nearby double rounded
        // differently.
        EXPECT_EQ(bits(UserDefaults(written).floatForKey("level")), bits(f));
        // A file edited by hand carries the short text.
        auto byHand = tmp.write("hand.plist",
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                "<key>level</key><real>" +
                                    Value(f).description() + "</real></dict></plist>");
        // description() gives the float's short text, such as 0.555 rather than the longer double
        // expansion.
        EXPECT_EQ(bits(UserDefaults(byHand).floatForKey("level")), bits(f));
    }
}

// A double is stored as a double, so 0.1 is not narrowed to a float on the way back.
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
    // The file holds only stored values: the registered speed stays out even though the store was
    // saved.
    EXPECT_EQ(readPropertyList(file), Value(Dictionary{{"mode", Value("stored")}, {"touched", Value(true)}}));

    store.removeObjectForKey("mode");
    // Removing a stored key lets the registered default show through again.
    EXPECT_EQ(store.stringForKey("mode"), "registered");
}

TEST(UserDefaults, LaterRegistrationReplacesEarlierOne) {
    TempFolder tmp;
    UserDefaults store(tmp.path / "app.plist");
    store.registerDefaults({{"a", Value(1)}, {"b", Value(1)}});
    // Registering again replaces only the keys it names; "a" from the first call stays.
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
    // Text converts as numbers read it, so "2.5" gives 2 as an integer and "YES" gives true; true
    // reads as 1 and "1"; a list or missing key gives zero, false and no string.
    const Case cases[] = {
        {"missing", 0, 0, false, std::nullopt}, {"yesText", 0, 0, true, "YES"}, {"numberText", 2.5f, 2, true, "2.5"},
        {"word", 0, 0, false, "bright"},        {"flag", 1, 1, true, "1"},      {"real", 0.75f, 0, true, "0.75"},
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
    // With nothing changed, synchronize succeeds without creating the file.
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing changed, nothing written

    store.setInteger("launches", 1);
    ASSERT_TRUE(store.synchronize());
    // Deleting the file after a save shows that later saves write nothing unless something
    // changes.
    std::filesystem::remove(file);
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(std::filesystem::exists(file));  // already written once
    // Setting the value a key already holds is not a change, so nothing is written.
    store.setInteger("launches", 1);
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(std::filesystem::exists(file));  // the value it already held

    store.setInteger("launches", 2);
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(UserDefaults(file).integerForKey("launches"), 2);
}

// Two processes hold the same store: each saves the keys it set or removed, never its stale copy of the rest.
TEST(UserDefaults, StoresOfOneFileSaveOnlyTheirOwnChanges) {
    TempFolder tmp;
    auto file = tmp.path / "app.plist";
    ASSERT_TRUE(writePropertyList(file, Value(Dictionary{{"kept", Value(1)}, {"removedByA", Value(2)}, {"setByB", Value(3)}}),
                                  PlistFormat::binary));
    // Both stores load the same file before either saves, so each holds a stale copy of what the
    // other changes.
    UserDefaults a(file), b(file);
    a.removeObjectForKey("removedByA");
    a.setInteger("addedByA", 4);
    ASSERT_TRUE(a.synchronize());
    b.setInteger("setByB", 30);
    ASSERT_TRUE(b.synchronize());
    const Dictionary expected{{"kept", Value(1)}, {"addedByA", Value(4)}, {"setByB", Value(30)}};
    EXPECT_EQ(readPropertyList(file), Value(expected));
    // Saving reloads the file, so after b's save its domain includes a's added key and lacks the
    // one a removed.
    EXPECT_EQ(b.persistentDomain(), expected);  // and the later saver sees the other's keys
    a.setInteger("addedByA", 5);
    ASSERT_TRUE(a.synchronize());
    // a's second save writes only addedByA and keeps b's 30 rather than its own stale 3.
    EXPECT_EQ(UserDefaults(file).integerForKey("setByB"), 30);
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
        // An existing .damaged-1 makes the store take the next free suffix, 2, and leave the
        // earlier file untouched.
        std::ofstream(file.string() + ".damaged-1") << "an earlier damaged file";
        std::ofstream(file, std::ios::binary) << bytes;

        UserDefaults store(file);
        auto logs = t.trace.linesOfKind("log");
        ASSERT_EQ(logs.size(), 1u);
        auto aside = file.string() + ".damaged-2";
        EXPECT_EQ(logs[0],
                  "UserDefaults: damaged settings file " + file.string() + " kept aside as " + aside + "; starting from empty");
        EXPECT_EQ(TempFolder::read(aside), bytes);
        EXPECT_EQ(TempFolder::read(file.string() + ".damaged-1"), "an earlier damaged file");
        // The damaged file is moved aside, so nothing remains at the store's own path.
        EXPECT_FALSE(std::filesystem::exists(file));

        store.registerDefaults({{"speed", Value(4)}});
        EXPECT_EQ(store.integerForKey("speed"), 4);
        EXPECT_TRUE(store.persistentDomain().empty());
        store.setInteger("speed", 5);
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(UserDefaults(file).integerForKey("speed"), 5);
        // Saving over the moved file causes no second log line.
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
    // Without an Info.plist the file is named after the bundle folder's stem, Torchlet from
    // Torchlet.bundle.
    EXPECT_EQ(store.file(), t.storage / "Library" / "Preferences" / "Torchlet.plist");
}

namespace {

// TORCHLET_TEST_DATA is a path to the test data folder, defined when the tests are built.
const std::filesystem::path kData = TORCHLET_TEST_DATA;

// A store file in a test process's storage, with the folder made.
std::filesystem::path storeFile(const TestProcess& t) {
    auto file = t.storage / "Library" / "Preferences" / "app.plist";
    std::filesystem::create_directories(file.parent_path());
    return file;
}

}  // namespace

TEST(UserDefaults, NulsAndIllFormedTextReadBackAtTheNextLaunchAsTheStoreHeldThem) {
    TestProcess t;
    auto file = storeFile(t);
    // Made by hand, with NULs in a key and in two values: the earlier library aborted on it.
    std::filesystem::copy_file(kData / "nul-in-text.plist", file);
    Dictionary held;
    {
        UserDefaults store(file);
        // The length constructor lets the key and value hold NUL bytes that a C string would cut
        // short.
        ASSERT_EQ(store.stringForKey(std::string("a\0key", 5)), std::string("a\0b", 3));
        store.setObject("typed\xff", Value("caf\xc3 \xed\xa0\x80"));
        store.setObject("list", Value(Array{Value(std::string("\0", 1)), Value(Dictionary{{"\xfe", Value(1)}})}));
        // Ill-formed UTF-8 is replaced on setting with U+FFFD: one for the lone \xff and one for
        // \xc3 before the space, and three for the surrogate's three bytes.
        EXPECT_EQ(store.stringForKey("typed\xEF\xBF\xBD"), "caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
        ASSERT_TRUE(store.synchronize());
        held = store.persistentDomain();
    }
    UserDefaults next(file);
    EXPECT_EQ(next.persistentDomain(), held);
    // An empty log shows the file with NULs was read as valid, not kept aside.
    EXPECT_TRUE(t.trace.linesOfKind("log").empty());
}

TEST(UserDefaults, SomethingElseInTheStoresPlaceIsKeptAsideWithOneLineAndTheStoreRunsOnDefaults) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Each case puts something other than a regular file at the store's path; a link is kept aside
    // even though it points at a device.
    const Case cases[] = {
        {"is a folder, not a file", [](const auto& p) { std::filesystem::create_directories(p / "inside"); }},
        {"is a FIFO, not a file", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"is a link, not a file", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestProcess t;
        auto file = storeFile(t);
        c.make(file);
        UserDefaults store(file);
        EXPECT_EQ(t.trace.linesOfKind("log"),
                  std::vector<std::string>{"UserDefaults: settings file " + file.string() + " " + c.what + "; kept aside as " +
                                           file.string() + ".damaged-1; starting from empty"});
        // symlink_status does not follow links, so it finds the moved entry itself even when that
        // entry is a link.
        EXPECT_TRUE(std::filesystem::symlink_status(file.string() + ".damaged-1").type() !=
                    std::filesystem::file_type::not_found);
        store.setInteger("appStarts", 1);
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(UserDefaults(file).integerForKey("appStarts"), 1);
    }
}

TEST(UserDefaults, AStoreNestedTooDeeplyIsKeptAsideAsDamaged) {
    TestProcess t;
    auto file = storeFile(t);
    std::string text = "<plist><dict><key>k</key>";
    // 100,000 nested arrays is deep enough that the reader gives up on the file as damaged.
    for (int i = 0; i < 100'000; ++i) text += "<array>";
    for (int i = 0; i < 100'000; ++i) text += "</array>";
    std::ofstream(file, std::ios::binary) << text + "</dict></plist>";
    UserDefaults store(file);
    EXPECT_EQ(t.trace.linesOfKind("log"),
              std::vector<std::string>{"UserDefaults: damaged settings file " + file.string() + " kept aside as " +
                                       file.string() + ".damaged-1; starting from empty"});
}

TEST(UserDefaults, AFailedSaveIsLoggedOnceWithItsReasonAndTheChangesAreKeptForTheNextSave) {
    TestProcess t;
    auto blocked = t.storage / "Preferences";
    // A regular file where the Preferences folder belongs makes creating that folder fail.
    std::ofstream(blocked) << "a file where the store's folder should be";
    UserDefaults store(blocked / "app.plist");
    store.setInteger("appStarts", 7);
    EXPECT_FALSE(store.synchronize());
    store.setBool("more", true);
    // The second failure is not logged again, and the unsaved changes are still kept.
    EXPECT_FALSE(store.synchronize());
    auto logs = t.trace.linesOfKind("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].starts_with("UserDefaults: cannot save the settings to " + (blocked / "app.plist").string() +
                                    ": cannot make the folder " + blocked.string() + ": "))
        << logs[0];

    std::filesystem::remove(blocked);
    // Once the folder can be made, the next save writes the changes held since the first failure.
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(UserDefaults(blocked / "app.plist").integerForKey("appStarts"), 7);
    EXPECT_EQ(t.trace.linesOfKind("log").size(), 1u);
}

TEST(UserDefaults, ABundleIdentifierNamesAFileThatCannotLeaveTheStoresFolder) {
    TempFolder bundle;
    ASSERT_TRUE(writePropertyList(bundle.path / "Info.plist", Value(Dictionary{{"CFBundleIdentifier", Value("../../escape")}}),
                                  PlistFormat::xml));
    TestProcess t(bundle.path);
    auto& store = t.process.userDefaults();
    EXPECT_EQ(store.file().parent_path(), t.storage / "Library" / "Preferences");
    // The leading dot and both slashes are percent-encoded, so the identifier cannot name a path
    // outside the Preferences folder.
    EXPECT_EQ(store.file().filename(), "%2E.%2F..%2Fescape.plist");
    store.setBool("k", true);
    ASSERT_TRUE(store.synchronize());
    EXPECT_TRUE(std::filesystem::is_regular_file(store.file()));
}
