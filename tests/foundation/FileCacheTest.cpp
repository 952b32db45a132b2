/*
 * Tests FileCache, which keeps an object made from a file and hands out the same pointer while the
 * file is unchanged. Counting maker calls shows when a cached object is reused. The cases vary the
 * change: the size, the modification time, or the whole file replaced with both of those kept. A
 * missing file or a maker that throws leaves nothing cached. The last test runs two processes on
 * one System.
 */
#include "TempFolder.h"

#include "foundation/Bundle.h"
#include "foundation/FileCache.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// A cache with a maker that counts what it made.
struct CountingCache {
    FileCache cache;
    int made = 0;

    // The maker runs only when the cache has nothing usable, and made counts those runs.
    std::shared_ptr<const std::string> get(const fs::path& file) {
        return cache.get<std::string>(file, [this](const fs::path& f) {
            ++made;
            return std::make_shared<const std::string>(TempFolder::read(f));
        });
    }
};

}  // namespace

TEST(FileCache, KeepsWhatWasMadeWhileTheFileStaysAsItWas) {
    TempFolder folder;
    const auto file = folder.write("a.txt", "one");
    CountingCache c;
    const auto first = c.get(file);
    // A hit returns the same shared pointer, not an equal copy.
    EXPECT_EQ(c.get(file), first);
    EXPECT_EQ(*first, "one");
    EXPECT_EQ(c.made, 1);
}

TEST(FileCache, MakesItAgainWhenTheFileChanged) {
    struct Case {
        const char* change;
        std::function<void(const TempFolder&, const fs::path&)> apply;
        const char* now;
    };
    const Case cases[] = {
        {"rewritten at another size", [](const TempFolder& f, const fs::path&) { f.write("a.txt", "three"); }, "three"},
        {"rewritten at the same size, later",
         [](const TempFolder& f, const fs::path& file) {
             const auto before = fs::last_write_time(file);
             f.write("a.txt", "two");
             // A same-size rewrite within the resolution of modification times could keep the old
             // stamp, so moving it on by one second makes the change visible.
             fs::last_write_time(file, before + std::chrono::seconds(1));
         },
         "two"},
        {"replaced by another file of the same size and time",
         [](const TempFolder& f, const fs::path& file) {
             // "owt" has the size of "one" and is given its modification time, so after the rename
             // only the file itself differs; the cache must still notice.
             const auto other = f.write("b.txt", "owt");
             fs::last_write_time(other, fs::last_write_time(file));
             fs::rename(other, file);
         },
         "owt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        TempFolder folder;
        const auto file = folder.write("a.txt", "one");
        CountingCache cache;
        cache.get(file);
        c.apply(folder, file);
        EXPECT_EQ(*cache.get(file), c.now);
        EXPECT_EQ(cache.made, 2);
    }
}

TEST(FileCache, KeepsNothingOfAMissingFileOrOfAFailedMaking) {
    TempFolder folder;
    CountingCache missing;
    // The maker runs for the missing file on each call, so its result was not kept.
    missing.get(folder.path / "missing.txt");
    missing.get(folder.path / "missing.txt");
    EXPECT_EQ(missing.made, 2);

    const auto file = folder.write("a.txt", "one");
    FileCache cache;
    int tries = 0;
    auto refuse = [&](const fs::path&) -> std::shared_ptr<const std::string> {
        ++tries;
        throw std::runtime_error("refused");
    };
    // The exception reaches the caller, and the second call runs the maker again, so a failure is
    // not cached.
    EXPECT_THROW(cache.get<std::string>(file, refuse), std::runtime_error);
    EXPECT_THROW(cache.get<std::string>(file, refuse), std::runtime_error);
    EXPECT_EQ(tries, 2);
}

// Launches of one device: texts and property lists of the bundle come from what an earlier launch read while
// the files are unchanged; a changed one is read afresh, and files outside the bundle are read each time.
TEST(FileCache, LaterProcessesOfADeviceReadWhatChangedInTheirBundle) {
    TempFolder folder;
    VirtualClock clock;
    Trace trace{clock};
    DeviceProfile profile;
    // Both launches run on this one System, so anything one launch keeps for the next must be kept
    // there.
    System system{clock, trace, folder.path / "storage", profile};
    const auto bundle = folder.path / "App.bundle";
    folder.write("App.bundle/Info.plist", "<plist><dict></dict></plist>");
    folder.write("App.bundle/en.lproj/Localizable.strings", "\"greeting\" = \"Hello\";\n");
    const auto list = folder.write("App.bundle/List.plist", "<plist><string>first</string></plist>");
    const auto stored = folder.write("storage/Stored.plist", "<plist><string>kept</string></plist>");

    struct Seen {
        std::string greeting, list, stored;
    };
    auto launch = [&] {
        Process process(system, bundle);
        // The scope makes process the current one, so Bundle::main inside the lambda refers to its
        // bundle.
        Process::Scope scope(process);
        return Seen{Bundle::main().localizedString("greeting"), *readPropertyList(list)->asString(),
                    *readPropertyList(stored)->asString()};
    };
    launch();
    folder.write("App.bundle/en.lproj/Localizable.strings", "\"greeting\" = \"Hello again\";\n");
    folder.write("App.bundle/List.plist", "<plist><string>second</string></plist>");
    // A program's own file, rewritten within one tick of the clock that stamps modification times.
    const auto stamp = fs::last_write_time(stored);
    folder.write("storage/Stored.plist", "<plist><string>sent</string></plist>");
    // "sent" has the size of "kept" and the old stamp is restored, so size and time both match the
    // first read, and only reading the file afresh can show "sent".
    fs::last_write_time(stored, stamp);

    const Seen seen = launch();
    // Both edited bundle files show their new contents; the bundle's reads reuse what the first
    // launch made only while a file is unchanged.
    EXPECT_EQ(seen.greeting, "Hello again");
    EXPECT_EQ(seen.list, "second");
    EXPECT_EQ(seen.stored, "sent");
}
