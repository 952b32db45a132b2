// Links: any text as a URL. The loopback rule and the web banner's host test read the URL's host, while
// libcurl connects to the host its own parser finds, so the two must agree.
// - A URL keeps its text; scheme and path are pieces of it.
// - For every http or https link that curl's parser takes, the host found is the one curl connects to
//   (both as curl writes a host standing alone: an IPv4 number dotted, an IPv6 address shortened).
// - A host taken for loopback is one curl, when it takes the link, reaches without a lookup: 127.x.y.z,
//   localhost or ::1.
// - A file link made from a path gives that path back.
#include "FuzzSupport.h"

#include "foundation/Ascii.h"
#include "foundation/URL.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct CurlURL {
    CURLU* handle = curl_url();
    ~CurlURL() { curl_url_cleanup(handle); }
};

// The host curl would connect to for `text` (brackets of an IPv6 address taken off), or nothing when
// curl does not take the link.
std::optional<std::string> curlHost(const std::string& text) {
    CurlURL url;
    if (curl_url_set(url.handle, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    char* host = nullptr;
    if (curl_url_get(url.handle, CURLUPART_HOST, &host, 0) != CURLUE_OK) return std::string();
    std::string found(host);
    curl_free(host);
    if (found.size() >= 2 && found.front() == '[' && found.back() == ']') found = found.substr(1, found.size() - 2);
    return found;
}

// A host name for a link: every byte but letters, digits, '.' and '-' percent-encoded.
std::string encoded(const std::string& host) {
    std::string out;
    for (unsigned char c : host) {
        if (std::isalnum(c) || c == '.' || c == '-') {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// A host as curl writes it when it stands alone in a link: an IPv4 number in its dotted form, an IPv6
// address shortened and without its zone (which curl keeps apart).
std::optional<std::string> canonical(const std::string& host) {
    const bool ipv6 = host.find(':') != std::string::npos;
    return curlHost("http://" + (ipv6 ? "[" + host.substr(0, host.find('%')) + "]" : encoded(host)) + "/");
}

bool isLoopbackAsCurlWritesIt(const std::string& host) {
    if (foundation::equalsIgnoringCase(host, "localhost") || host == "::1") return true;
    unsigned a = 0, b = 0, c = 0, d = 0;
    char end = 0;
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end) != 4) return false;
    return a == 127 && b <= 255 && c <= 255 && d <= 255 &&
           host == std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (auto url = foundation::URL::fromString(text)) {
        fuzz::require(url->absoluteString() == text, "a URL does not keep its text");
        fuzz::require(text.starts_with(url->scheme() + ":"), "the scheme is not the text's start");
        fuzz::require(text.find(url->path()) != std::string::npos, "the path is not in the text");
        if (url->hasScheme("http") || url->hasScheme("https")) {
            if (const auto host = curlHost(text)) {
                const auto connected = canonical(*host);
                const auto found = canonical(url->host());
                fuzz::require(connected && found && foundation::equalsIgnoringCase(*connected, *found),
                              "curl connects to " + *host + ", the URL names " + url->host());
                if (url->hostIsLoopback())
                    fuzz::require(isLoopbackAsCurlWritesIt(*connected), "a loopback host curl reaches otherwise: " + *host);
            }
        }
    }

    // Any path without a NUL, as a file link and back.
    if (text.find('\0') == std::string::npos) {
        const std::string path = "/" + text;
        const auto link = foundation::URL::fileURLWithPath(path);
        fuzz::require(foundation::URL::fromString(link.absoluteString()) == link, "a file link is no URL");
        fuzz::require(link.filePath() == path, "a file link does not give its path back");
    }
    return 0;
}
