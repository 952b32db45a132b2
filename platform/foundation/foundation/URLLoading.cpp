#include "foundation/URLLoading.h"

#include "foundation/Ascii.h"
#include "foundation/NetworkProfile.h"
#include "foundation/Process.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>

namespace foundation {

namespace {

constexpr int kMaxRedirects = 5;

using SteadyClock = std::chrono::steady_clock;

Error timedOut() { return {"The request timed out."}; }

bool isLoopbackHost(const std::string& host) {
    const std::string h = asciiLowercased(host);
    if (h == "localhost" || h == "::1") return true;
    if (!h.starts_with("127.")) return false;
    return std::ranges::all_of(h, [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// Why `url` may not be loaded, or nothing when it may.
std::optional<Error> refusal(const URL& url, const std::string& requiredScheme) {
    const std::string scheme = asciiLowercased(url.scheme());
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return Error{"The URL scheme " + url.scheme() + " is not supported: " + url.absoluteString()};
    if (!requiredScheme.empty() && scheme != requiredScheme)
        return Error{"A redirect to another scheme was refused: " + url.absoluteString()};
    if (scheme != "file" && !isLoopbackHost(url.host()))
        return Error{"A server with the specified hostname could not be found: " + url.host()};
    return std::nullopt;
}

std::string fileName(const URL& url) {
    const std::string path = url.path();
    return path.substr(path.rfind('/') + 1);
}

struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t n = size * count;
    if (body.text.size() + n > body.limit) {
        body.tooLarge = true;
        return 0;  // ends the transfer
    }
    body.text.append(data, n);
    return n;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Ends the transfer once its process has gone.
int abandonCheck(void* abandoned, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(abandoned)->load() ? 1 : 0;
}

struct EasyHandle {
    CURL* curl = curl_easy_init();
    ~EasyHandle() { curl_easy_cleanup(curl); }
};

// One hop: no redirect is followed here.
struct Hop {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::optional<URL> redirect;
    Body body;
};

Hop loadOneHop(const URL& url, std::size_t limit, long timeoutMs, const std::atomic<bool>* abandoned) {
    EasyHandle h;
    Hop hop;
    hop.body.limit = limit;
    curl_easy_setopt(h.curl, CURLOPT_URL, url.absoluteString().c_str());
    curl_easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(h.curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h.curl, CURLOPT_NOPROXY, "*");  // a proxy from the environment would leave the machine
    curl_easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.curl, CURLOPT_TIMEOUT_MS, std::max(timeoutMs, 1L));
    curl_easy_setopt(h.curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &hop.body);
    if (abandoned) {
        curl_easy_setopt(h.curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h.curl, CURLOPT_XFERINFOFUNCTION, abandonCheck);
        curl_easy_setopt(h.curl, CURLOPT_XFERINFODATA, abandoned);
    }
    hop.code = curl_easy_perform(h.curl);
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &hop.status);
    char* next = nullptr;
    if (hop.code == CURLE_OK && hop.status >= 300 && hop.status < 400 &&
        curl_easy_getinfo(h.curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next)
        hop.redirect = URL::fromString(next);
    return hop;
}

std::optional<Error> hopError(const Hop& hop, const URL& url, std::size_t limit) {
    if (hop.body.tooLarge || hop.code == CURLE_FILESIZE_EXCEEDED)
        return Error{"The response is larger than " + std::to_string(limit) + " bytes: " + url.absoluteString()};
    switch (hop.code) {
    case CURLE_OK: return std::nullopt;
    case CURLE_OPERATION_TIMEDOUT: return timedOut();
    case CURLE_COULDNT_CONNECT: return Error{"Could not connect to the server: " + url.absoluteString()};
    case CURLE_FILE_COULDNT_READ_FILE: return Error{"The file " + fileName(url) + " could not be read."};
    default: return Error{std::string(curl_easy_strerror(hop.code)) + ": " + url.absoluteString()};
    }
}

// A load whose answer is not yet due. A process that ends first drops it: the transfer is abandoned, as the
// phone ends a process's connections with it, so the process does not wait for the server; the future still
// waits for the worker, so no thread is left behind.
struct PendingLoad {
    std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
    std::future<URLLoadResult> worker;

    explicit PendingLoad(URLRequest request) {
        worker = std::async(std::launch::async, [request = std::move(request), abandoned = abandoned] {
            return loadURLNow(request, abandoned.get());
        });
    }
    PendingLoad(PendingLoad&&) = default;
    ~PendingLoad() {
        if (worker.valid()) abandoned->store(true);
    }
};

}  // namespace

URLLoadResult loadURLNow(const URLRequest& request, const std::atomic<bool>* abandoned) {
    initialiseCurlOnce();
    const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                   std::chrono::duration<double>(request.timeoutInterval));
    URL url = request.url;
    const std::string scheme = asciiLowercased(url.scheme());
    for (int hops = 0;; ++hops) {
        if (auto refused = refusal(url, hops == 0 ? "" : scheme)) return {std::nullopt, refused, false};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0) return {std::nullopt, timedOut(), true};
        Hop hop = loadOneHop(url, request.maximumBytes, static_cast<long>(left), abandoned);
        if (auto error = hopError(hop, url, request.maximumBytes))
            return {std::nullopt, error, hop.code == CURLE_OPERATION_TIMEDOUT};
        if (!hop.redirect) return {URLResponse{url, static_cast<int>(hop.status), std::move(hop.body.text)}, std::nullopt, false};
        if (hops == kMaxRedirects) return {std::nullopt, Error{"Too many redirects: " + request.url.absoluteString()}, false};
        url = *hop.redirect;
    }
}

void loadURL(URLRequest request, URLCompletion completion) {
    initialiseCurlOnce();  // before any worker thread
    auto& process = Process::current();
    RunLoop& loop = process.runLoop();
    const Nanos start = loop.now();
    const Nanos timeout = seconds(request.timeoutInterval);
    const Nanos latency = seconds(process.profile().part<NetworkProfile>().latency);
    if (latency >= timeout) {
        loop.dispatchAt(start + timeout, [completion = std::move(completion)]() mutable { completion(std::nullopt, timedOut()); });
        return;
    }
    loop.dispatchAt(start + latency, [&loop, start, timeout, pending = PendingLoad(std::move(request)),
                                      completion = std::move(completion)]() mutable {
        URLLoadResult result = pending.worker.get();
        if (result.timedOut) {
            loop.dispatchAt(start + timeout, [completion = std::move(completion), error = result.error]() mutable {
                completion(std::nullopt, error);
            });
            return;
        }
        completion(std::move(result.response), std::move(result.error));
    });
}

}  // namespace foundation
