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

TEST(URL, TextsThatAreNoLinkGiveNothing) {
    for (const char* text : {"", "no scheme here", "screen-light", "://host", "1abc://x", "torch let://x",
                             "torchlet://screen light", "torchlet://x\n", "torchlet://\x7f", "tab\t:x", "_x:y"}) {
        EXPECT_FALSE(URL::fromString(text)) << text;
    }
}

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
