#include "foundation/URLLoading.h"

#include "foundation/Ascii.h"
#include "foundation/HTTPExchange.h"
#include "foundation/NetworkProfile.h"
#include "foundation/Process.h"
#include "foundation/StoredFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>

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

// Why `url` may not be loaded in a load that began with `requiredScheme` (empty for the first hop), or
// nothing when it may. Only what the address says counts: nothing is looked up.
std::optional<Error> refusal(const URL& url, const std::string& requiredScheme) {
    const std::string scheme = asciiLowercased(url.scheme());
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return Error{"The URL scheme " + url.scheme() + " is not supported: " + url.absoluteString()};
    if (!requiredScheme.empty() && scheme != requiredScheme)
        return Error{"A redirect to another scheme was refused: " + url.absoluteString()};
    const std::string host = url.host();
    const bool onThisMachine = url.hasScheme("file") ? host.empty() || equalsIgnoringCase(host, "localhost") : isLoopbackHost(host);
    if (!onThisMachine) return Error{"A server with the specified hostname could not be found: " + host};
    return std::nullopt;
}

URLLoadResult failed(std::string text) { return {std::nullopt, Error{std::move(text)}, false}; }

// A file address read as a stored file: a FIFO, folder or device in its place fails rather than waits.
URLLoadResult loadFile(const URL& url, std::size_t maximumBytes) {
    const auto path = url.filePath();
    if (!path) return failed("The file address names no file: " + url.absoluteString());
    auto read = readRegularFile(*path, Links::follow, maximumBytes);
    const auto name = std::filesystem::path(*path).filename().string();
    const std::string file = "The file " + (name.empty() ? *path : name);
    switch (read.status) {
    case FileStatus::ok: return {URLResponse{url, 0, std::move(read.bytes)}, std::nullopt, false};
    case FileStatus::missing: return failed(file + " could not be read.");
    case FileStatus::tooLarge:
        return failed("The response is larger than " + std::to_string(maximumBytes) + " bytes: " + url.absoluteString());
    case FileStatus::notAFile:
    case FileStatus::failed: break;
    }
    return failed(file + " " + read.problem + ".");
}

// The hops of a load of `request`, within `realSeconds`.
URLLoadResult loadSteps(const URLRequest& request, double realSeconds, Abandonment* abandonment) {
    const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                   std::chrono::duration<double>(realSeconds));
    URL url = request.url;
    const std::string scheme = asciiLowercased(url.scheme());
    for (int hops = 0;; ++hops) {
        if (auto refused = refusal(url, hops == 0 ? "" : scheme)) return {std::nullopt, refused, false};
        if (url.hasScheme("file")) return loadFile(url, request.maximumBytes);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0) return {std::nullopt, timedOut(), true};
        HTTPExchange exchange = exchangeHTTP(url, request.maximumBytes, static_cast<long>(left), abandonment);
        if (exchange.error) return {std::nullopt, exchange.error, exchange.timedOut};
        if (!exchange.redirect) return {URLResponse{url, exchange.status, std::move(exchange.body)}, std::nullopt, false};
        if (hops == kMaxRedirects) return failed("Too many redirects: " + request.url.absoluteString());
        url = *exchange.redirect;
    }
}

// The worker of a hop whose answer is not yet due. A process that ends first drops it: the transfer is
// abandoned, as the phone ends a process's connections with it; the future still waits for the worker,
// which the abandonment ends at once, so no thread is left behind.
struct PendingHop {
    std::shared_ptr<Abandonment> abandonment;
    std::future<URLLoadResult> worker;

    PendingHop(std::shared_ptr<Abandonment> a, std::future<URLLoadResult> w) : abandonment(std::move(a)), worker(std::move(w)) {}
    PendingHop(PendingHop&&) = default;
    ~PendingHop() {
        if (worker.valid()) abandonment->abandon();
    }
};

}  // namespace

URLLoadTask::URLLoadTask() : abandonment_(std::make_shared<Abandonment>()) {}
URLLoadTask::~URLLoadTask() = default;

void URLLoadTask::cancel() {
    cancelled_ = true;
    abandonment_->abandon();
}

// One load on its process's main loop; its delivery holds it.
class URLLoad : public std::enable_shared_from_this<URLLoad> {
public:
    explicit URLLoad(URLCompletion completion) : completion_(std::move(completion)) {}

    std::shared_ptr<URLLoadTask> task = std::make_shared<URLLoadTask>();

    void start(URLRequest request) {
        auto& process = Process::current();
        RunLoop& loop = process.runLoop();
        const auto& network = process.profile().part<NetworkProfile>();
        const Nanos begin = loop.now();
        const Nanos timeout = seconds(request.timeoutInterval);
        const Nanos latency = seconds(network.latency);
        auto self = shared_from_this();
        if (latency >= timeout) {
            loop.dispatchAt(later(begin, timeout), [self] { self->finish(std::nullopt, timedOut()); });
            return;
        }
        const double realSeconds = std::min(request.timeoutInterval, network.unansweredAfter);
        auto abandonment = task->abandonment_;
        PendingHop pending{abandonment, std::async(std::launch::async, [=] {
                                            return loadSteps(request, realSeconds, abandonment.get());
                                        })};
        loop.dispatchAt(later(begin, latency), [self, &loop, begin, timeout, pending = std::move(pending)]() mutable {
            if (self->task->isCancelled()) return;
            URLLoadResult result = pending.worker.get();
            if (result.timedOut) {
                loop.dispatchAt(later(begin, timeout), [self, error = result.error] { self->finish(std::nullopt, error); });
                return;
            }
            self->finish(std::move(result.response), std::move(result.error));
        });
    }

private:
    void finish(std::optional<URLResponse> response, std::optional<Error> error) {
        if (task->isCancelled() || !completion_) return;
        auto completion = std::move(completion_);
        completion(std::move(response), std::move(error));
    }

    URLCompletion completion_;
};

URLLoadResult loadURLNow(const URLRequest& request) {
    return loadSteps(request, request.timeoutInterval, nullptr);
}

std::shared_ptr<URLLoadTask> loadURL(URLRequest request, URLCompletion completion) {
    if (!request.url.hasScheme("file")) initialiseCurlOnce();  // before any worker thread
    auto load = std::make_shared<URLLoad>(std::move(completion));
    load->start(std::move(request));
    return load->task;
}

}  // namespace foundation
