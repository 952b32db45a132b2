#pragma once
#include "foundation/Error.h"
#include "foundation/URLRequest.h"

#include <atomic>
#include <functional>
#include <optional>

namespace foundation {

// Either a response or an error, never both.
using URLCompletion = std::move_only_function<void(std::optional<URLResponse>, std::optional<Error>)>;

// Loads `request` through libcurl on a worker thread, so the main loop never blocks on the network.
// The completion runs on the current process's main queue at a virtual instant: the device's network
// latency after the start, or the timeout after it when the load timed out (a latency at or past the
// timeout times out without loading). The run loop waits for the worker when that instant comes, so
// traces do not depend on how fast the machine is.
//
// Only http, https and file are loaded; redirects follow at most five hops and never change the scheme.
// The simulated phone reaches this machine only: http and https go to loopback hosts (127.0.0.0/8,
// localhost, ::1), any other host is not found, without a lookup.
void loadURL(URLRequest request, URLCompletion completion);

// The load itself, blocking: what the worker thread runs (tests and benchmarks call it directly). It ends
// early, as failed, once `abandoned` is set.
struct URLLoadResult {
    std::optional<URLResponse> response;
    std::optional<Error> error;
    bool timedOut = false;
};
URLLoadResult loadURLNow(const URLRequest& request, const std::atomic<bool>* abandoned = nullptr);

}  // namespace foundation
