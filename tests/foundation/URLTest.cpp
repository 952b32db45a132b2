/*
 * Checks how URL::fromString parses text into scheme, host and path while absoluteString keeps the
 * text exactly, how URLs compare, how hostIsLoopback reads numeric loopback hosts, and how file
 * URLs encode and decode their paths. Parsing returns an empty optional for text that is no link;
 * the accessors are then called on the parsed value.
 */
#include "foundation/URL.h"

#include <gtest/gtest.h>

using foundation::URL;

TEST(URL, ValidLinksKeepTheirTextAndSplitIntoParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        const char* path;
    };
    // The host leaves out user info, port and brackets, and the path leaves out query and fragment
    // and stays percent-encoded; only hosts are decoded, as the later cases show.
    const Case cases[] = {
        {"torchlet://screen-light", "torchlet", "screen-light", ""},
        {"torchlet://LED/Strobe?speed=3#top", "torchlet", "LED", "/Strobe"},
        {"HTTPS://Example.COM:8080/Path", "HTTPS", "Example.COM", "/Path"},
        {"http://user:pw@127.0.0.1:8000/config.plist", "http", "127.0.0.1", "/config.plist"},
        {"http://[::1]:80/x", "http", "::1", "/x"},
        {"file:///tmp/remote%20config.plist", "file", "", "/tmp/remote%20config.plist"},
        {"mailto:someone@example.com", "mailto", "", "someone@example.com"},
        {"app-settings:", "app-settings", "", ""},
        {"x.y+z-1://h", "x.y+z-1", "h", ""},
        // Hosts as the loader reads them: decoded, after one to three slashes for http and https.
        {"http://%31%32%37.0.0.1/x", "http", "127.0.0.1", "/x"},
        {"http:/127.0.0.1/x", "http", "127.0.0.1", "/x"},
        {"https:///127.0.0.1", "https", "127.0.0.1", ""},
        {"torchlet:/sos", "torchlet", "", "/sos"},
        {"http://[::1%25en0]:8/", "http", "::1%25en0", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = URL::fromString(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->path(), c.path);
    }
}

// Rejected: no scheme, a scheme starting with a digit or underscore or holding a space or tab,
// spaces or control characters after the scheme.
TEST(URL, TextsThatAreNoLinkGiveNothing) {
    for (const char* text : {"", "no scheme here", "screen-light", "://host", "1abc://x", "torch let://x",
                             "torchlet://screen light", "torchlet://x\n", "torchlet://\x7f", "tab\t:x", "_x:y"}) {
        EXPECT_FALSE(URL::fromString(text)) << text;
    }
}

// Equality compares the whole text, so a letter's case or a trailing slash makes two URLs differ.
TEST(URL, ComparisonIsExactAndCaseSensitive) {
    EXPECT_EQ(URL::fromString("torchlet://strobe"), URL::fromString("torchlet://strobe"));
    EXPECT_NE(URL::fromString("torchlet://strobe"), URL::fromString("torchlet://Strobe"));
    EXPECT_NE(URL::fromString("torchlet://strobe"), URL::fromString("torchlet://strobe/"));
}

// The system tells whose link it is by the scheme alone, without letter case; the text itself stays.
TEST(URL, TheSchemeComparesWithoutLetterCase) {
    auto url = URL::fromString("TorchLet://Strobe");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->hasScheme("torchlet"));
    EXPECT_TRUE(url->hasScheme("TORCHLET"));
    EXPECT_FALSE(url->hasScheme("torchlets"));
    EXPECT_FALSE(url->hasScheme("torch"));
    EXPECT_EQ(url->absoluteString(), "TorchLet://Strobe");
}

// Loopback as the resolver would reach it: numbers in every form it reads, never a name that would need
// a lookup.
TEST(URL, LoopbackHostsAreThisMachineInEveryFormTheResolverReads) {
    for (const char* text :
         {"http://127.0.0.1/", "http://localhost:8080/", "http://LocalHost/", "http://[::1]:80/", "http://127.1/",
          "http://127.0.1/", "http://0x7f.1/", "http://0177.0.0.1/", "http://2130706433/", "http://user@127.255.255.255/"}) {
        EXPECT_TRUE(URL::fromString(text)->hostIsLoopback()) << text;
    }
    // Rejected: a host that merely starts with loopback numbers, a part over 255, a trailing dot,
    // an empty part, five parts, a last part too large for its 24 bits, a number past 32 bits, an
    // invalid octal digit, a fragment whose @ does not change the host, a non-loopback IPv6
    // address, and an address without a host.
    for (const char* text : {"http://128.0.0.1/", "http://127.0.0.1.evil.example/", "http://127.999.0.1/", "http://127.0.0.1./",
                             "http://127..1/", "http://127.0.0.1.1/", "http://0x7f.0x1000000/", "http://4294967296/",
                             "http://0128.0.0.1/", "http://evil.example#@127.0.0.1/", "http://[::2]/", "mailto:127.0.0.1"}) {
        EXPECT_FALSE(URL::fromString(text)->hostIsLoopback()) << text;
    }
}

TEST(URL, FileLinksCarryTheirPathPercentEncoded) {
    // Space, percent, hash, question mark and non-ASCII bytes are percent-encoded in the link, and
    // filePath() decodes them back to the same bytes.
    const auto link = URL::fileURLWithPath("/tmp/a b%#?\xc3\xa9.json");
    EXPECT_EQ(link.absoluteString(), "file:///tmp/a%20b%25%23%3F%C3%A9.json");
    EXPECT_EQ(link.filePath(), "/tmp/a b%#?\xc3\xa9.json");
    EXPECT_EQ(URL::fromString("file://localhost/etc/hostname")->filePath(), "/etc/hostname");
    EXPECT_EQ(URL::fromString("file:///a%2")->filePath(), "/a%2") << "a '%' without two hex digits stands for itself";
    // filePath() gives nothing for another host, a relative path, a path decoding to a NUL byte,
    // or a scheme other than file.
    for (const char* text : {"file://elsewhere/etc/hostname", "file:relative", "file:///a%00b", "http://127.0.0.1/x"})
        EXPECT_FALSE(URL::fromString(text)->filePath()) << text;
}
