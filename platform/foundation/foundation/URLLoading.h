#pragma once
#include "foundation/Error.h"
#include "foundation/URLRequest.h"

#include <functional>
#include <memory>
#include <optional>

namespace foundation {

class Abandonment;

// Either a response or an error, never both.
using URLCompletion = std::move_only_function<void(std::optional<URLResponse>, std::optional<Error>)>;

// Asked on the main queue before a redirect is followed, with the request it would make; `follow(true)`
// follows it, `follow(false)` ends the load as a cancelled one. The answer may come later.
using RedirectDecision = std::move_only_function<void(bool follow)>;
using RedirectHandler = std::function<void(const URLRequest& next, RedirectDecision follow)>;

// A load under way. Cancelling it ends it at once: its transfer stops, nothing waits for its server, and
// its completion is not called.
class URLLoadTask {
public:
    URLLoadTask();
    ~URLLoadTask();
    void cancel();
    bool isCancelled() const { return cancelled_; }

private:
    friend class URLLoad;
    bool cancelled_ = false;
    std::shared_ptr<Abandonment> abandonment_;
};

// Loads `request` on a worker thread, so the main loop never blocks on the network. The completion runs
// on the current process's main queue at a virtual instant: the device's network latency after the
// start, or the timeout after it when the load timed out (a latency at or past the timeout times out
// without loading). The run loop waits for the worker only when that instant comes, so traces do not
// depend on how fast the machine is; and it waits for a server at most the network profile's
// `unansweredAfter` real seconds: a server silent that long is taken for one that never answers, and the
// load times out at its virtual timeout, as on a phone that waited the whole timeout. A process that
// ends, or a task cancelled, abandons its load without waiting.
//
// Only http, https and file are loaded; redirects follow at most five hops and never change the scheme.
// With `onRedirect`, each hop is a load of its own (its own latency) and is put to it first; without,
// redirects are followed within the one load. The simulated phone reaches this machine only: http and
// https go to loopback hosts (127.0.0.0/8, localhost, ::1), any other host is not found, without a
// lookup. A file address is read as the device reads its stored files (regular files only, never opened
// into a wait), without the network.
std::shared_ptr<URLLoadTask> loadURL(URLRequest request, URLCompletion completion, RedirectHandler onRedirect = {});

// The load itself, blocking and following redirects: what the worker thread runs (tests and benchmarks
// call it directly).
struct URLLoadResult {
    std::optional<URLResponse> response;
    std::optional<Error> error;
    bool timedOut = false;
};
URLLoadResult loadURLNow(const URLRequest& request);

}  // namespace foundation
