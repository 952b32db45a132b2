#pragma once
#include "foundation/Error.h"
#include "foundation/URL.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

namespace foundation {

// Lets another thread end an exchange under way at once, however long its server takes: a process that
// ends, or a load nobody waits for any more, does not wait for the server. Once abandoned, for good.
class Abandonment {
public:
    void abandon();
    bool isAbandoned() const { return abandoned_.load(); }

private:
    friend class ExchangeWaker;
    std::atomic<bool> abandoned_{false};
    std::mutex mutex_;
    void* waiting_ = nullptr;  // what wakes the exchange under way
};

// One HTTP request and its answer through libcurl, no redirect followed (`redirect` names where a 3xx
// answer points). Blocking; at most `timeoutMs`, a body of at most `maximumBytes`.
struct HTTPExchange {
    int status = 0;
    std::string body;
    std::optional<URL> redirect;
    std::optional<Error> error;
    bool timedOut = false;
};
HTTPExchange exchangeHTTP(const URL& url, std::size_t maximumBytes, long timeoutMs, Abandonment* abandonment);

// libcurl's set-up, once per program and before any worker thread uses it.
void initialiseCurlOnce();

}  // namespace foundation
