/*
 * Checks loading addresses through foundation::loadURLNow, which answers directly, and
 * foundation::loadURL, which answers on the current process's run loop at virtual instants. A
 * LoopbackServer supplies paths that pick a status, delay the answer, redirect, send a given
 * number of bytes or hold the connection open. Results carry either a response or an error whose
 * localizedDescription the tests match exactly or by prefix. Tests that need the virtual clock,
 * the network profile or a run loop build a TestProcess first; loadURLNow tests need none.
 */
#include "LoopbackServer.h"
#include "TestProcess.h"

#include "foundation/NetworkProfile.h"
#include "foundation/URLLoading.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <memory>

namespace {

using foundation::URL;
using foundation::URLRequest;

// The address is dereferenced after parsing, so it must parse. The 5 second timeout and 1024-byte
// cap are defaults that the expected error texts below rely on.
URLRequest request(const std::string& address, double timeout = 5, std::size_t maximumBytes = 1024) {
    return URLRequest{*URL::fromString(address), timeout, maximumBytes};
}

// errorStart is matched as a prefix because some messages go on with details after it.
struct Failure {
    const char* name;
    // A plain function pointer works because each lambda in the list below captures nothing; it
    // builds the address from the server's port.
    std::string (*address)(const LoopbackServer&);
    const char* errorStart;
};

class URLLoadingFailureTest : public ::testing::TestWithParam<Failure> {};

// Each failure ends in one clear error, and no response.
TEST_P(URLLoadingFailureTest, EndsInOneClearError) {
    LoopbackServer server;
    // The 0.3 second timeout is shorter than the 700 ms the slow path waits, so that case times
    // out.
    auto result = foundation::loadURLNow(request(GetParam().address(server), 0.3));
    EXPECT_FALSE(result.response);
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->localizedDescription.starts_with(GetParam().errorStart)) << result.error->localizedDescription;
}

// The empty first argument leaves the suite name without a prefix, and the last lambda names each
// case by its name field.
INSTANTIATE_TEST_SUITE_P(
    , URLLoadingFailureTest,
    ::testing::Values(
        Failure{"larger_than_the_cap", [](const LoopbackServer& s) { return s.url("/large/1025"); },
                "The response is larger than 1024 bytes"},
        Failure{"slow_past_the_timeout", [](const LoopbackServer& s) { return s.url("/slow/700/status/200"); },
                "The request timed out."},
        Failure{"redirect_to_another_scheme", [](const LoopbackServer& s) { return s.url("/redirect/file:///etc/hostname"); },
                "A redirect to another scheme was refused: file:///etc/hostname"},
        Failure{"redirect_off_the_machine", [](const LoopbackServer& s) { return s.url("/redirect/http://example.com/"); },
                "A server with the specified hostname could not be found: example.com"},
        Failure{"loopback_lookalike_that_needs_a_lookup",
                [](const LoopbackServer&) { return std::string("http://127.999.0.1/x"); },
                "A server with the specified hostname could not be found: 127.999.0.1"},
        Failure{"host_off_the_machine", [](const LoopbackServer&) { return std::string("https://banner.glintcast.example/x"); },
                "A server with the specified hostname could not be found: banner.glintcast.example"},
        Failure{"unsupported_scheme", [](const LoopbackServer&) { return std::string("ftp://127.0.0.1/x"); },
                "The URL scheme ftp is not supported"},
        Failure{"missing_file", [](const LoopbackServer&) { return std::string("file:///nonexistent-torchlet/config.json"); },
                "The file config.json could not be read."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(URLLoadingTest, AnswersStatusBodyAndTheAddressAfterRedirects) {
    LoopbackServer server;
    // A 503 is still a response with its status, not an error.
    auto error = foundation::loadURLNow(request(server.url("/status/503")));
    ASSERT_TRUE(error.response);
    EXPECT_EQ(error.response->statusCode, 503);

    auto redirected = foundation::loadURLNow(request(server.url("/redirect/large/10")));
    ASSERT_TRUE(redirected.response);
    EXPECT_EQ(redirected.response->statusCode, 200);
    // The response reports the address it ended at after the redirect, not the one asked for.
    EXPECT_EQ(redirected.response->url.absoluteString(), server.url("/large/10"));
    EXPECT_EQ(redirected.response->body, std::string(10, 'x'));
}

TEST(URLLoadingTest, ARefusedConnectionIsAnError) {
    LoopbackServer server;
    const std::string address = server.url("/status/200");
    // Stopping the server before loading leaves its port refusing connections.
    server.stop();
    auto result = foundation::loadURLNow(request(address));
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->localizedDescription, "Could not connect to the server: " + address);
}

TEST(URLLoadingTest, ReadsAFile) {
    TempFolder folder;
    std::ofstream(folder.path / "page.json") << "{}";
    auto result = foundation::loadURLNow(request("file://" + (folder.path / "page.json").string()));
    ASSERT_TRUE(result.response);
    // A file read has no HTTP status, so the status code is 0.
    EXPECT_EQ(result.response->statusCode, 0);
    EXPECT_EQ(result.response->body, "{}");
}

// A file address is read as the device's stored files are: what stands in a file's place fails at once
// (a FIFO would wait for a writer forever), the cap holds, and the path is percent-decoded.
TEST(URLLoadingTest, AFileAddressReadsRegularFilesOnly) {
    TempFolder folder;
    const std::string at = "file://" + folder.path.string();
    // mkfifo returns 0 on success; a FIFO opened for reading would block, which the loader must
    // not do.
    ASSERT_EQ(::mkfifo((folder.path / "fifo.json").c_str(), 0644), 0);
    std::filesystem::create_directories(folder.path / "folder.json");
    // 1025 bytes is one over the 1024-byte cap that request() sets.
    folder.write("large.json", std::string(1025, ' '));
    folder.write("with blank.json", "{}");
    struct Case {
        std::string address;
        const char* bodyOrError;
    };
    const Case cases[] = {
        {at + "/fifo.json", "The file fifo.json is a FIFO, not a file."},
        {at + "/folder.json", "The file folder.json is a folder, not a file."},
        {"file:///dev/zero", "The file zero is a device, not a file."},
        {at + "/large.json", "The response is larger than 1024 bytes: "},
        {at + "/with%20blank.json", "{}"},
        {"file://localhost" + folder.path.string() + "/with%20blank.json", "{}"},
        {"file://elsewhere/etc/hostname", "A server with the specified hostname could not be found: elsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto result = foundation::loadURLNow(request(c.address));
        if (result.response) EXPECT_EQ(result.response->body, c.bodyOrError);
        else EXPECT_TRUE(result.error->localizedDescription.starts_with(c.bodyOrError)) << result.error->localizedDescription;
    }
}

// The answer comes on the main queue at the latency's virtual instant, however fast the machine is.
TEST(URLLoadingTest, DeliversAtTheVirtualInstantOfTheLatency) {
    TestProcess p;
    LoopbackServer server;
    // Latency is virtual: the answer is held back until the clock reaches 0.5 s.
    p.profile.part<foundation::NetworkProfile>().latency = 0.5;
    std::optional<foundation::Nanos> deliveredAt;
    int status = 0;
    foundation::loadURL(request(server.url("/status/204")), [&](auto response, auto) {
        deliveredAt = p.clock.now();
        status = response ? response->statusCode : -1;
    });
    // 0.49 s is just short of the latency, and the next 0.02 s passes it; the callback still sees
    // exactly 0.5 s, not 0.51 s.
    p.process.runLoop().runFor(foundation::seconds(0.49));
    EXPECT_FALSE(deliveredAt);
    p.process.runLoop().runFor(foundation::seconds(0.02));
    EXPECT_EQ(deliveredAt, foundation::seconds(0.5));
    EXPECT_EQ(status, 204);
}

TEST(URLLoadingTest, ALatencyPastTheTimeoutTimesOutAtTheTimeout) {
    TestProcess p;
    // A 10 s latency against a 3 s timeout: the load answers with a timeout at 3 s, before the
    // latency would end.
    p.profile.part<foundation::NetworkProfile>().latency = 10;
    std::optional<foundation::Nanos> deliveredAt;
    std::string error;
    foundation::loadURL(request("http://127.0.0.1:1/never", 3), [&](auto, auto e) {
        deliveredAt = p.clock.now();
        error = e ? e->localizedDescription : "";
    });
    p.process.runLoop().runFor(foundation::seconds(20));
    EXPECT_EQ(deliveredAt, foundation::seconds(3));
    EXPECT_EQ(error, "The request timed out.");
}

// A real timeout is reported at the request's timeout, not at the latency.
TEST(URLLoadingTest, ASlowServerTimesOutAtTheTimeoutsInstant) {
    TestProcess p;
    LoopbackServer server;
    std::optional<foundation::Nanos> deliveredAt;
    // The server waits 700 ms before answering, past the 0.3 s timeout, and the virtual delivery
    // instant is the timeout, not the real time waited.
    foundation::loadURL(request(server.url("/slow/700/status/200"), 0.3), [&](auto, auto) { deliveredAt = p.clock.now(); });
    p.process.runLoop().runFor(foundation::seconds(1));
    EXPECT_EQ(deliveredAt, foundation::seconds(0.3));
}

// A process that ends while its load waits for the server does not wait with it: the phone ends the
// process's connections along with it.
TEST(URLLoadingTest, AProcessThatEndsAbandonsItsLoad) {
    LoopbackServer server;
    // Held by unique_ptr so reset() can destroy the process while its load is still pending.
    auto p = std::make_unique<TestProcess>();
    bool completed = false;
    foundation::loadURL(request(server.url("/hold/status/200"), 60), [&](auto, auto) { completed = true; });
    // Waiting until the server holds the request makes sure the load has really reached it before
    // the process ends.
    server.waitForHold();
    p.reset();
    // holdEnded() staying false means destroying the process did not wait for the held connection
    // to finish.
    EXPECT_FALSE(server.holdEnded()) << "the process waited for the server's answer";
    EXPECT_FALSE(completed);
}

// A server that accepts and never answers costs the run the network's `unansweredAfter` real seconds,
// not the timeout's: the load times out at its virtual instant all the same.
TEST(URLLoadingTest, AServerThatNeverAnswersTimesOutWithoutTheWholeWait) {
    TestProcess p;
    LoopbackServer server;
    // After 0.2 real seconds without an answer the connection is given up, while the virtual clock
    // still reports the timeout at 60 s.
    p.profile.part<foundation::NetworkProfile>().unansweredAfter = 0.2;
    std::optional<foundation::Nanos> deliveredAt;
    std::string error;
    foundation::loadURL(request(server.url("/hold/status/200"), 60), [&](auto, auto e) {
        deliveredAt = p.clock.now();
        error = e ? e->localizedDescription : "";
    });
    // 61 virtual seconds runs just past the 60 second timeout.
    p.process.runLoop().runFor(foundation::seconds(61));
    EXPECT_EQ(deliveredAt, foundation::seconds(60));
    EXPECT_EQ(error, "The request timed out.");
    EXPECT_FALSE(server.holdEnded()) << "the run waited for the server";
}

// A load nobody waits for any more is dropped at once: no answer, and no wait for its server.
TEST(URLLoadingTest, ACancelledLoadNeitherWaitsNorAnswers) {
    TestProcess p;
    LoopbackServer server;
    bool completed = false;
    // loadURL returns a task whose cancel() drops the load; cancelling after the hold means the
    // request is already at the server.
    auto task = foundation::loadURL(request(server.url("/hold/status/200"), 60), [&](auto, auto) { completed = true; });
    server.waitForHold();
    task->cancel();
    p.process.runLoop().runFor(foundation::seconds(61));
    EXPECT_FALSE(completed);
    EXPECT_FALSE(server.holdEnded()) << "the run waited for the server";
}

// With a redirect handler each redirect is put to it before it is followed, and each hop takes its own
// latency; a redirect declined ends the load without an answer.
TEST(URLLoadingTest, ARedirectHandlerDecidesEachHop) {
    TestProcess p;
    LoopbackServer server;
    std::vector<std::string> asked;
    std::optional<foundation::Nanos> deliveredAt;
    int status = 0;
    // Builds a redirect handler that records each proposed address and answers with the fixed
    // decision; answer is captured by value because the handler outlives this call.
    auto follow = [&](bool answer) {
        return [&asked, answer](const URLRequest& next, foundation::RedirectDecision decide) {
            asked.push_back(next.url.absoluteString());
            decide(answer);
        };
    };
    foundation::loadURL(
        request(server.url("/redirect/redirect/status/204")),
        [&](auto response, auto) {
            deliveredAt = p.clock.now();
            status = response ? response->statusCode : -1;
        },
        follow(true));
    p.process.runLoop().runFor(foundation::seconds(1));
    EXPECT_EQ(asked, (std::vector<std::string>{server.url("/redirect/status/204"), server.url("/status/204")}));
    // The first request and the two redirects it follows each take their own latency, which adds
    // up to 0.6 s here.
    EXPECT_EQ(deliveredAt, foundation::seconds(0.6));
    EXPECT_EQ(status, 204);

    bool completed = false;
    foundation::loadURL(
        request(server.url("/redirect/status/204")), [&](auto, auto) { completed = true; }, follow(false));
    p.process.runLoop().runFor(foundation::seconds(1));
    EXPECT_FALSE(completed);
}

}  // namespace
