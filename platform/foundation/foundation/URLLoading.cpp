/*
 * Loads http, https and file addresses for the simulated phone. loadURL builds a URLLoad, whose
 * start runs loadSteps on a std::async worker and schedules a step on the process's run loop at
 * the virtual latency instant; that step collects the worker's Steps and then finishes, waits for
 * the virtual timeout, or asks the redirect handler. loadSteps checks each hop with refusal before
 * any network use, reads file addresses through loadFile, and sends http hops to exchangeHTTP
 * under one real-time deadline. The task's Abandonment is shared with every worker, so cancel or a
 * dropped PendingHop stops the transfer.
 */
#include "foundation/URLLoading.h"

#include "foundation/Ascii.h"
#include "foundation/HTTPExchange.h"
#include "foundation/NetworkProfile.h"
#include "foundation/Process.h"
#include "foundation/StoredFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>

namespace foundation {

namespace {

// Compared with hops, which is 0 for the first request: redirects met at hops 0 to 4 are followed,
// so five are allowed and the sixth fails the load. With a redirect handler the count carries
// across starts, since each followed redirect restarts at hops + 1.
constexpr int kMaxRedirects = 5;

using SteadyClock = std::chrono::steady_clock;

// Only the error text; whether a result counts as timed out is the separate timedOut flag of
// URLLoadResult, which start uses to defer the failure to the virtual timeout.
Error timedOut() { return {"The request timed out."}; }

// Why `url` may not be loaded in a load that began with `requiredScheme` (empty for the first hop), or
// nothing when it may. Only what the address says counts: nothing is looked up.
std::optional<Error> schemeRefusal(const URL& url, const std::string& requiredScheme) {
    const std::string scheme = asciiLowercased(url.scheme());
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return Error{"The URL scheme " + url.scheme() + " is not supported: " + url.absoluteString()};
    if (!requiredScheme.empty() && scheme != requiredScheme)
        return Error{"A redirect to another scheme was refused: " + url.absoluteString()};
    return std::nullopt;
}

std::optional<Error> refusal(const URL& url, const std::string& requiredScheme) {
    if (auto refused = schemeRefusal(url, requiredScheme)) return refused;
    const std::string host = url.host();
    const bool onThisMachine =
        url.hasScheme("file") ? host.empty() || equalsIgnoringCase(host, "localhost") : url.hostIsLoopback();
    if (!onThisMachine) return Error{"A server with the specified hostname could not be found: " + host};
    return std::nullopt;
}

URLLoadResult failed(std::string text) { return {std::nullopt, Error{std::move(text)}, false}; }

// A file address read as a stored file: a FIFO, folder or device in its place fails rather than waits.
URLLoadResult loadFile(const URL& url, std::size_t maximumBytes) {
    const auto path = url.filePath();
    if (!path) return failed("The file address names no file: " + url.absoluteString());
    auto read = readRegularFile(*path, Links::follow, maximumBytes);
    // For "/" the file name is empty, so the message names the whole path instead.
    const auto name = std::filesystem::path(*path).filename().string();
    const std::string file = "The file " + (name.empty() ? *path : name);
    // An EFBIG failure is reported as a body over maximumBytes rather than as a generic read
    // error.
    if (!read && read.error().error == EFBIG)
        return failed("The response is larger than " + std::to_string(maximumBytes) + " bytes: " + url.absoluteString());
    if (!read) return failed(file + " " + read.error().what + ".");
    switch (read->found) {
        // A file answers with status 0 and never a redirect, so a file hop always ends loadSteps.
        case Found::file: return {URLResponse{url, 0, std::move(read->bytes)}, std::nullopt, false};
        case Found::nothing: return failed(file + " could not be read.");
        case Found::other: break;
    }
    return failed(file + " " + read->other + ".");
}

// The hops of a load from `url` on, `hops` redirects into a load that began at `first`. Stopped before a
// redirect when asked to, with where it points.
struct Steps {
    URLLoadResult result;
    std::optional<URL> redirect;
};

Steps loadSteps(const URL& first, URL url, int hops, const URLRequest& request, double realSeconds, Abandonment* abandonment,
                bool stopAtRedirect) {
    // One real-time budget for the whole call: every redirect followed inside it draws on the same
    // deadline rather than getting realSeconds of its own.
    const auto deadline =
        SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(realSeconds));
    const std::string scheme = asciiLowercased(first.scheme());
    for (;; ++hops) {
        // The first hop may use any supported scheme; every later hop must keep the first one's.
        if (auto refused = refusal(url, hops == 0 ? "" : scheme)) return {{std::nullopt, refused, false}};
        if (url.hasScheme("file")) return {loadFile(url, request.maximumBytes)};
        // Truncated to whole milliseconds, so less than one millisecond left already counts as
        // timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0) return {{std::nullopt, timedOut(), true}};
        HTTPExchange exchange = exchangeHTTP(url, request.maximumBytes, static_cast<long>(left), abandonment);
        if (exchange.error) return {{std::nullopt, exchange.error, exchange.timedOut}};
        URLResponse response{url, exchange.status, std::move(exchange.body)};
        if (!exchange.redirect) return {{std::move(response), std::nullopt, false}};
        // Checked only once a redirect arrives, so a final response at hops == 5 is still
        // delivered.
        if (hops == kMaxRedirects) return {failed("Too many redirects: " + first.absoluteString())};
        // Only the target's scheme is checked here; its host is checked by refusal when the next
        // start runs loadSteps with hops above 0.
        if (stopAtRedirect) {
            if (auto refused = schemeRefusal(*exchange.redirect, scheme)) return {{std::nullopt, refused, false}};
            return {{std::move(response), std::nullopt, false}, exchange.redirect};
        }
        url = *exchange.redirect;
    }
}

// The worker of a hop whose answer is not yet due. A process that ends first drops it: the transfer is
// abandoned, as the phone ends a process's connections with it; the future still waits for the worker,
// which the abandonment ends at once, so no thread is left behind.
struct PendingHop {
    std::shared_ptr<Abandonment> abandonment;
    std::future<Steps> worker;

    PendingHop(std::shared_ptr<Abandonment> a, std::future<Steps> w) : abandonment(std::move(a)), worker(std::move(w)) {}
    PendingHop(PendingHop&&) = default;
    ~PendingHop() {
        // valid() is false once get() has run and in the moved-from object left behind when the
        // hop moves into the dispatched step, so only a hop dropped unanswered abandons; the check
        // also avoids the moved-from object's empty abandonment pointer.
        if (worker.valid()) abandonment->abandon();
    }
};

}  // namespace

URLLoadTask::URLLoadTask() : abandonment_(std::make_shared<Abandonment>()) {}
URLLoadTask::~URLLoadTask() = default;

void URLLoadTask::cancel() {
    // The flag makes finish and a later redirect decision do nothing; abandon stops a worker
    // already in a transfer.
    cancelled_ = true;
    abandonment_->abandon();
}

// One load on its process's main loop, from hop to hop; each hop's delivery holds it.
class URLLoad : public std::enable_shared_from_this<URLLoad> {
public:
    URLLoad(const URLRequest& request, URLCompletion completion, RedirectHandler onRedirect)
        : first_(request.url), completion_(std::move(completion)), onRedirect_(std::move(onRedirect)) {}

    // Handed to the caller by loadURL, and the source of the Abandonment given to every worker
    // this load starts.
    std::shared_ptr<URLLoadTask> task = std::make_shared<URLLoadTask>();

    void start(URLRequest request, int hops) {
        auto& process = Process::current();
        loop_ = &process.runLoop();
        const auto& network = process.profile().part<NetworkProfile>();
        const Nanos begin = loop_->now();
        const Nanos timeout = seconds(request.timeoutInterval);
        const Nanos latency = seconds(network.latency);
        auto self = shared_from_this();
        // No worker is started: with a latency of 0.5 s and a timeoutInterval of 0.3 s, the
        // completion gets the timeout error at begin + 0.3 s virtual time.
        if (latency >= timeout) {
            loop_->dispatchAt(later(begin, timeout), [self] { self->finish(std::nullopt, timedOut()); });
            return;
        }
        // A 60 s timeout with unansweredAfter of 5 s gives 5 real seconds; a server silent that
        // long yields timedOut, reported at the virtual timeout rather than after 5 s.
        const double realSeconds = std::min(request.timeoutInterval, network.unansweredAfter);
        const bool stopAtRedirect = static_cast<bool>(onRedirect_);
        auto abandonment = task->abandonment_;
        PendingHop pending{abandonment, std::async(std::launch::async, [=, first = first_] {
                               return loadSteps(first, request.url, hops, request, realSeconds, abandonment.get(),
                                                stopAtRedirect);
                           })};
        loop_->dispatchAt(later(begin, latency), [self, request, hops, begin, timeout, pending = std::move(pending)]() mutable {
            // Returning drops pending, whose destructor abandons the worker while its async future
            // waits for it to end.
            if (self->task->isCancelled()) return;
            // The run loop blocks only here, at the virtual latency instant, until the worker
            // returns.
            Steps steps = pending.worker.get();
            if (steps.result.timedOut) {
                self->loop_->dispatchAt(later(begin, timeout),
                                        [self, error = steps.result.error] { self->finish(std::nullopt, error); });
            } else if (steps.redirect) {
                // The next hop keeps the first request's timeout and size limit; hops + 1 keeps
                // counting toward kMaxRedirects.
                self->askAboutRedirect(URLRequest{*steps.redirect, request.timeoutInterval, request.maximumBytes}, hops + 1);
            } else {
                self->finish(std::move(steps.result.response), std::move(steps.result.error));
            }
        });
    }

private:
    void askAboutRedirect(const URLRequest& next, int hops) {
        // The decision holds self, so the load survives a handler that answers later. Declining
        // cancels the task, so the completion is never called.
        onRedirect_(next, [self = shared_from_this(), next, hops](bool follow) {
            if (self->task->isCancelled()) return;
            if (follow) self->start(next, hops);
            else self->task->cancel();
        });
    }

    void finish(std::optional<URLResponse> response, std::optional<Error> error) {
        // A cancelled task never reaches its completion, even when its worker already finished.
        if (task->isCancelled() || !completion_) return;
        auto completion = std::move(completion_);
        completion(std::move(response), std::move(error));
    }

    URL first_;
    URLCompletion completion_;
    RedirectHandler onRedirect_;
    RunLoop* loop_ = nullptr;
};

URLLoadResult loadURLNow(const URLRequest& request) {
    // The whole timeoutInterval is the real deadline, with no Abandonment and no handler, so
    // redirects are followed inline until a response, an error or the sixth redirect.
    return loadSteps(request.url, request.url, 0, request, request.timeoutInterval, nullptr, false).result;
}

std::shared_ptr<URLLoadTask> loadURL(URLRequest request, URLCompletion completion, RedirectHandler onRedirect) {
    // A file load cannot redirect, so only other schemes need curl set up, done here on the
    // calling thread before start launches a worker.
    if (!request.url.hasScheme("file")) initialiseCurlOnce();  // before any worker thread
    auto load = std::make_shared<URLLoad>(request, std::move(completion), std::move(onRedirect));
    load->start(std::move(request), 0);
    // Only the task is returned; the URLLoad stays alive through the self pointers held by its
    // scheduled steps and redirect decisions.
    return load->task;
}

}  // namespace foundation
