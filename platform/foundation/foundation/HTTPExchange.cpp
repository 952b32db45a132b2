/*
 * Runs one HTTP exchange through libcurl: exchangeHTTP configures an easy handle, perform drives
 * it in its own multi handle, and the outcome becomes a status, body, redirect or Error.
 * appendBody gathers the body into a Body that ends the transfer past its limit. ExchangeWaker
 * publishes the multi handle to an Abandonment, under its mutex, only while perform loops, so
 * abandon() can wake the poll at once.
 */
#include "foundation/HTTPExchange.h"

#include <curl/curl.h>

#include <algorithm>

namespace foundation {

// Tells the abandonment what to wake while an exchange waits for its server.
class ExchangeWaker {
public:
    ExchangeWaker(Abandonment* abandonment, CURLM* multi) : abandonment_(abandonment) { set(multi); }
    // Cleared before perform's multi handle is cleaned up, since the waker lives in an inner
    // scope.
    ~ExchangeWaker() { set(nullptr); }
    ExchangeWaker(const ExchangeWaker&) = delete;
    ExchangeWaker& operator=(const ExchangeWaker&) = delete;

private:
    void set(CURLM* multi) {
        if (!abandonment_) return;
        std::lock_guard lock(abandonment_->mutex_);
        abandonment_->waiting_ = multi;
    }
    Abandonment* abandonment_;
};

// The flag goes first: a loop whose waker is not yet set finds it at its next check.
void Abandonment::abandon() {
    abandoned_.store(true);
    std::lock_guard lock(mutex_);
    if (waiting_) curl_multi_wakeup(static_cast<CURLM*>(waiting_));
}

namespace {

struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t n = size * count;
    // Example: limit 100, 80 bytes held, a 30-byte chunk: 110 exceeds 100, so returning 0 makes
    // libcurl fail the write.
    if (body.text.size() + n > body.limit) {
        body.tooLarge = true;
        return 0;  // ends the transfer
    }
    body.text.append(data, n);
    return n;
}

struct EasyHandle {
    CURL* curl = curl_easy_init();
    ~EasyHandle() { curl_easy_cleanup(curl); }
};

struct MultiHandle {
    CURLM* multi = curl_multi_init();
    ~MultiHandle() { curl_multi_cleanup(multi); }
};

std::optional<Error> exchangeError(CURLcode code, const Body& body, const URL& url) {
    // Checked before the code, which for a body cut off by appendBody is a write error.
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Error{"The response is larger than " + std::to_string(body.limit) + " bytes: " + url.absoluteString()};
    switch (code) {
        case CURLE_OK: return std::nullopt;
        case CURLE_OPERATION_TIMEDOUT: return Error{"The request timed out."};
        case CURLE_COULDNT_CONNECT: return Error{"Could not connect to the server: " + url.absoluteString()};
        default: return Error{std::string(curl_easy_strerror(code)) + ": " + url.absoluteString()};
    }
}

// Runs the transfer, waking at least once a second and at once when it is abandoned.
CURLcode perform(CURL* curl, Abandonment* abandonment) {
    MultiHandle m;
    curl_multi_add_handle(m.multi, curl);
    CURLcode code = CURLE_OK;
    {
        ExchangeWaker waker(abandonment, m.multi);
        for (int running = 1;;) {
            // Checked after the waker is in place: an abandonment from now on wakes the poll below.
            if (abandonment && abandonment->isAbandoned()) {
                code = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (curl_multi_perform(m.multi, &running) != CURLM_OK) {
                // A multi-handle failure has no easy code; this one makes exchangeError report
                // libcurl's out-of-memory text.
                code = CURLE_OUT_OF_MEMORY;
                break;
            }
            if (!running) {
                int left = 0;
                const CURLMsg* message = curl_multi_info_read(m.multi, &left);
                // Without a done message the code stays CURLE_OK.
                code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_OK;
                break;
            }
            // Waits at most a second for socket activity or abandon's wakeup.
            curl_multi_poll(m.multi, nullptr, 0, 1000, nullptr);
        }
    }
    curl_multi_remove_handle(m.multi, curl);
    return code;
}

}  // namespace

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HTTPExchange exchangeHTTP(const URL& url, std::size_t maximumBytes, long timeoutMs, Abandonment* abandonment) {
    initialiseCurlOnce();
    EasyHandle h;
    Body body;
    body.limit = maximumBytes;
    curl_easy_setopt(h.curl, CURLOPT_URL, url.absoluteString().c_str());
    curl_easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h.curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h.curl, CURLOPT_NOPROXY, "*");  // a proxy from the environment would leave the machine
    curl_easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
    // A zero timeout means none to libcurl, so at least one millisecond.
    curl_easy_setopt(h.curl, CURLOPT_TIMEOUT_MS, std::max(timeoutMs, 1L));
    // A size the server announces above the limit ends the exchange early, with
    // CURLE_FILESIZE_EXCEEDED.
    curl_easy_setopt(h.curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maximumBytes));
    curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &body);

    HTTPExchange exchange;
    const CURLcode code = perform(h.curl, abandonment);
    // The code alone does not show that the flag was set.
    if (code == CURLE_ABORTED_BY_CALLBACK && abandonment && abandonment->isAbandoned()) {
        exchange.error = Error{"The load was abandoned: " + url.absoluteString()};
        return exchange;
    }
    exchange.error = exchangeError(code, body, url);
    exchange.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    // A failed exchange keeps status 0 and an empty body.
    if (exchange.error) return exchange;
    long status = 0;
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &status);
    exchange.status = static_cast<int>(status);
    char* next = nullptr;
    // FOLLOWLOCATION is off, so libcurl only reports a 3xx answer's target here.
    if (status >= 300 && status < 400 && curl_easy_getinfo(h.curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next)
        exchange.redirect = URL::fromString(next);
    exchange.body = std::move(body.text);
    return exchange;
}

}  // namespace foundation
