#include "LoopbackServer.h"
#include "TempFolder.h"
#include "TestPhone.h"

#include "foundation/NetworkProfile.h"
#include "foundation/PropertyList.h"
#include "services/AdServicesProfile.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <limits>

namespace {

using services::RemoteConfig;
using services::RemoteConfigFetchStatus;

// A phone whose remote configuration is served by a loopback server from a temporary folder.
class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() { useDocument("config.json"); }

    void serve(const std::string& name, const std::string& text) { std::ofstream(served.path / name) << text; }
    void useDocument(const std::string& path) {
        phone.profile.part<services::AdServicesProfile>().remoteConfigURL = server.url("/" + path);
    }
    std::shared_ptr<RemoteConfig> config() {
        auto c = RemoteConfig::remoteConfig();
        c->setDefaults({{"ad_network", "AdMob"}, {"ad_app_id", "1"}});
        return c;
    }
    // Fetches with the app's expiration and waits for the answer; the error text, if any.
    std::optional<std::string> fetch(RemoteConfig& c, double expiration = 3600) {
        std::optional<std::string> error;
        bool done = false;
        c.fetchWithExpirationDuration(expiration, [&](RemoteConfigFetchStatus status, std::optional<foundation::Error> e) {
            done = true;
            if (status != RemoteConfigFetchStatus::success) error = e ? e->localizedDescription : "no error text";
        });
        phone.process().runLoop().runFor(foundation::seconds(1));
        EXPECT_TRUE(done);
        return error;
    }
    std::string read(RemoteConfig& c, const std::string& key) { return c.configValueForKey(key).stringValue(); }

    TempFolder served;
    LoopbackServer server{served.path};
    TestPhone phone;
};

TEST_F(RemoteConfigTest, FetchedValuesCountFromTheirActivationOn) {
    serve("config.json", R"({"ad_network": "Glintcast", "ad_network_url": "http://127.0.0.1/b"})");
    auto c = config();
    EXPECT_EQ(read(*c, "ad_network"), "AdMob");
    EXPECT_EQ(fetch(*c), std::nullopt);
    EXPECT_EQ(read(*c, "ad_network"), "AdMob") << "fetched, not yet active";
    c->activateWithCompletion();
    EXPECT_EQ(read(*c, "ad_network"), "Glintcast");
    EXPECT_EQ(read(*c, "ad_app_id"), "1") << "a key the document lacks keeps its default";
    EXPECT_EQ(read(*c, "unknown"), "");
}

struct BadFetch {
    const char* name;
    const char* document;  // served as config.json; null: fetch from `path` instead
    const char* path;
    const char* error;
};
class RemoteConfigFailureTest : public RemoteConfigTest, public ::testing::WithParamInterface<BadFetch> {};

// A failed fetch reports why, and the values activated before stay in force.
TEST_P(RemoteConfigFailureTest, KeepsTheActivatedValues) {
    serve("config.json", R"({"ad_network": "SKBanner"})");
    auto c = config();
    ASSERT_EQ(fetch(*c), std::nullopt);
    c->activateWithCompletion();

    if (GetParam().document) serve("config.json", GetParam().document);
    else useDocument(GetParam().path);
    EXPECT_EQ(fetch(*c, 0), std::optional<std::string>(GetParam().error));
    EXPECT_EQ(c->lastFetchStatus(), RemoteConfigFetchStatus::failure);
    c->activateWithCompletion();
    EXPECT_EQ(read(*c, "ad_network"), "SKBanner");
}

INSTANTIATE_TEST_SUITE_P(
    , RemoteConfigFailureTest,
    ::testing::Values(BadFetch{"not_json", "{\"ad_network\": ", nullptr, "The configuration is not valid JSON."},
                      BadFetch{"no_object", "[\"AdMob\"]", nullptr, "The configuration is no JSON object."},
                      BadFetch{"number_value", "{\"ad_network\": \"AdMob\", \"ad_app_id\": 12}", nullptr,
                               "The value of \"ad_app_id\" is no string."},
                      BadFetch{"server_error", nullptr, "status/500", "The server answered HTTP 500."},
                      BadFetch{"missing_document", nullptr, "nothing.json", "The server answered HTTP 404."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, ATooLargeDocumentAndAServerThatIsDownFail) {
    auto c = config();
    useDocument("large/300000");
    auto error = fetch(*c);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with("The response is larger than 262144 bytes")) << *error;
    server.stop();
    useDocument("config.json");
    EXPECT_EQ(fetch(*c), "Could not connect to the server: " + server.url("/config.json"));
}

// Within the expiration the last fetch answers, without the network; past it the network is asked again.
TEST_F(RemoteConfigTest, AFetchWithinTheExpirationIsAnsweredFromTheLastOne) {
    serve("config.json", R"({"ad_network": "Glintcast"})");
    auto c = config();
    ASSERT_EQ(fetch(*c), std::nullopt);
    server.stop();
    phone.process().runLoop().runFor(foundation::seconds(3000));
    EXPECT_EQ(fetch(*c), std::nullopt);
    phone.process().runLoop().runFor(foundation::seconds(600));
    EXPECT_TRUE(fetch(*c).has_value());
}

// The phone keeps fetched and activated values and the fetch time: a relaunch starts with them.
TEST_F(RemoteConfigTest, ActivatedValuesAndTheLastFetchSurviveARelaunch) {
    serve("config.json", R"({"ad_network": "Glintcast"})");
    ASSERT_EQ(fetch(*config()), std::nullopt);
    config()->activateWithCompletion();
    phone.relaunch();
    server.stop();
    auto c = config();
    EXPECT_EQ(read(*c, "ad_network"), "Glintcast");
    EXPECT_EQ(fetch(*c), std::nullopt) << "answered from the last fetch";
}

TEST_F(RemoteConfigTest, ADamagedStoreIsKeptAsideAndTheClientStartsAfresh) {
    const auto store = services::RemoteConfigStore::pathFor(phone.storage(), "");
    std::filesystem::create_directories(store.parent_path());
    std::ofstream(store) << "not a property list";
    auto c = config();
    EXPECT_EQ(read(*c, "ad_network"), "AdMob");
    EXPECT_TRUE(std::filesystem::exists(store.string() + ".damaged-1"));
    EXPECT_EQ(phone.trace.linesOfKind("log").size(), 1u);
}

// Two processes of the app: one fetches, the other activates what it had fetched before; neither undoes the other.
TEST_F(RemoteConfigTest, EachProcessSavesItsOwnFetchOrActivation) {
    const auto file = services::RemoteConfigStore::pathFor(phone.storage(), "app");
    auto a = services::RemoteConfigStore::load(file);
    auto b = services::RemoteConfigStore::load(file);
    a.fetched = {{"ad_network", "Glintcast"}};
    a.lastFetch = 5;
    ASSERT_TRUE(a.save(file));
    b.active = {{"ad_network", "SKBanner"}};
    ASSERT_TRUE(b.save(file));
    const auto both = [](const services::RemoteConfigStore& store) {
        EXPECT_EQ(store.fetched, (services::ConfigValues{{"ad_network", "Glintcast"}}));
        EXPECT_EQ(store.lastFetch, 5);
        EXPECT_EQ(store.active, (services::ConfigValues{{"ad_network", "SKBanner"}}));
    };
    both(services::RemoteConfigStore::load(file));
    both(b);  // the later saver holds the other's fetch too
}

// Without an address the client reads RemoteConfig/config.json in the device's storage.
TEST_F(RemoteConfigTest, ByDefaultTheDocumentIsAFileInTheDevicesStorage) {
    phone.profile.part<services::AdServicesProfile>().remoteConfigURL.clear();
    auto c = config();
    // Nothing published yet: an empty document, so the defaults stay.
    EXPECT_EQ(fetch(*c), std::nullopt);
    c->activateWithCompletion();
    EXPECT_EQ(read(*c, "ad_network"), "AdMob");
    std::ofstream(phone.storage() / "RemoteConfig" / "config.json") << R"({"ad_network": "SKBanner"})";
    EXPECT_EQ(fetch(*c, 0), std::nullopt);
    c->activateWithCompletion();
    EXPECT_EQ(read(*c, "ad_network"), "SKBanner");
}

// A last fetch the clock cannot have seen (before its start, after now, the edge of its range) counts
// as none: the fetch goes to the network.
TEST_F(RemoteConfigTest, ALastFetchOutsideTheClocksRangeCountsAsNone) {
    serve("config.json", R"({"ad_network": "Glintcast"})");
    phone.process().runLoop().runFor(foundation::seconds(10));
    const foundation::Value stored[] = {
        foundation::Value(std::numeric_limits<long long>::min()),
        foundation::Value(std::string("-9223372036854775808")),
        foundation::Value(-1LL),
        foundation::Value(std::numeric_limits<long long>::max()),
    };
    for (const auto& lastFetch : stored) {
        SCOPED_TRACE(lastFetch.description());
        const auto store = services::RemoteConfigStore::pathFor(phone.storage(), "");
        std::filesystem::create_directories(store.parent_path());
        foundation::Dictionary d{
            {"fetched", foundation::Dictionary{}}, {"active", foundation::Dictionary{}}, {"lastFetch", lastFetch}};
        ASSERT_TRUE(foundation::writePropertyList(store, foundation::Value(d), foundation::PlistFormat::binary));
        phone.relaunch();
        auto c = config();
        EXPECT_EQ(fetch(*c), std::nullopt);
        c->activateWithCompletion();
        EXPECT_EQ(read(*c, "ad_network"), "Glintcast") << "answered from a last fetch that cannot have been";
    }
}

// Values that cannot be kept (a full disk, here a file where the store's folder goes) still count for
// this run; the failure is logged once, not at every save.
TEST_F(RemoteConfigTest, AStoreThatCannotBeSavedIsLoggedOnce) {
    serve("config.json", R"({"ad_network": "Glintcast"})");
    const auto store = services::RemoteConfigStore::pathFor(phone.storage(), "");
    std::filesystem::create_directories(store.parent_path().parent_path());
    std::ofstream(store.parent_path()) << "in the folder's way";
    auto c = config();
    EXPECT_EQ(fetch(*c, 0), std::nullopt);
    c->activateWithCompletion();
    EXPECT_EQ(fetch(*c, 0), std::nullopt);
    EXPECT_EQ(read(*c, "ad_network"), "Glintcast");
    const auto logs = phone.trace.linesOfKind("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].starts_with("RemoteConfig: cannot save the fetched values to " + store.string() + ": ")) << logs[0];
}

class DefaultDocumentTest : public RemoteConfigTest {
protected:
    DefaultDocumentTest() {
        phone.profile.part<services::AdServicesProfile>().remoteConfigURL.clear();
        std::filesystem::create_directories(document.parent_path());
    }
    const std::filesystem::path document = phone.storage() / "RemoteConfig" / "config.json";
};

// What stands in the document's place fails the fetch at once, rather than hanging the launch.
TEST_F(DefaultDocumentTest, AFifoOrFolderInItsPlaceFailsTheFetch) {
    ASSERT_EQ(::mkfifo(document.c_str(), 0644), 0);
    auto c = config();
    EXPECT_EQ(fetch(*c), "The file config.json is a FIFO, not a file.");
    std::filesystem::remove(document);
    std::filesystem::create_directory(document);
    EXPECT_EQ(fetch(*c), "The file config.json is a folder, not a file.");
}

// The empty document is made new, never through a link: a dangling link leaves nothing made elsewhere.
TEST_F(DefaultDocumentTest, ADanglingLinkInItsPlaceMakesNoFileElsewhere) {
    TempFolder elsewhere;
    std::filesystem::create_symlink(elsewhere.path / "config.json", document);
    auto c = config();
    EXPECT_EQ(fetch(*c), "The file config.json could not be read.");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path / "config.json"));
}

// A device folder named relative to the working folder still gives the document's address.
TEST_F(DefaultDocumentTest, ARelativeDeviceFolderGivesAnAbsoluteAddress) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(phone.storage());
    {
        foundation::System relative{phone.clock, phone.trace, "device", phone.profile};
        foundation::Process process(relative, {});
        foundation::Process::Scope scope(process);
        EXPECT_EQ(RemoteConfig::fetchAddress(),
                  "file://" + (phone.storage() / "device" / "RemoteConfig" / "config.json").string());
    }
    std::filesystem::current_path(before);
}

}  // namespace
