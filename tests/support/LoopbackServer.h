#pragma once
// A small HTTP server on a free loopback port for tests and scenarios, on its own thread.
//
//   /status/CODE        answers CODE with a short body
//   /large/BYTES        answers BYTES bytes of "x" (at most 8 MiB)
//   /slow/MS/PATH       waits MS milliseconds (at most 5000), then answers /PATH
//   /hold/PATH          waits until release() (at most 20 s), then answers /PATH
//   /redirect/PATH      302 to /PATH on this server, or to PATH itself when it is an absolute URL
//   /PATH               the file PATH under the served folder (no ".."), with "${TORCHLET_SERVER}" in it
//                       replaced by this server's address; 404 when there is none
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

class LoopbackServer {
public:
    explicit LoopbackServer(std::filesystem::path folder = {}) : folder_(std::move(folder)) {
        server_.Get(R"(/(.*))",
                    [this](const httplib::Request& request, httplib::Response& response) { answer(request.path, response); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no loopback port is free");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket listens already; stop() only works once the accept loop runs.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        release();
        stop();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT", without a slash at the end.
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return address() + path; }
    int port() const { return port_; }
    // Stops answering; the port is refused from now on.
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    // Waits until a /hold/ request has arrived.
    void waitForHold() {
        std::unique_lock lock(holdMutex_);
        holdChanged_.wait(lock, [this] { return holding_; });
    }
    // Lets held requests answer.
    void release() {
        std::lock_guard lock(holdMutex_);
        released_ = true;
        holdChanged_.notify_all();
    }
    // Whether a held request has stopped waiting (released, or at its 20 s).
    bool holdEnded() const {
        std::lock_guard lock(holdMutex_);
        return holdEnded_;
    }

private:
    void hold() {
        std::unique_lock lock(holdMutex_);
        holding_ = true;
        holdChanged_.notify_all();
        holdChanged_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
        holdEnded_ = true;
    }

    static long number(const std::string& text, long highest) {
        try {
            return std::clamp(std::stol(text), 0L, highest);
        } catch (const std::exception&) {
            return 0;
        }
    }

    void answer(const std::string& path, httplib::Response& response) {
        if (path.starts_with("/status/")) {
            response.status = static_cast<int>(number(path.substr(8), 999));
            response.set_content("status " + path.substr(8), "text/plain");
        } else if (path.starts_with("/large/")) {
            response.set_content(std::string(static_cast<std::size_t>(number(path.substr(7), 8L << 20)), 'x'), "text/plain");
        } else if (path.starts_with("/slow/")) {
            const auto slash = path.find('/', 6);
            std::this_thread::sleep_for(std::chrono::milliseconds(number(path.substr(6, slash - 6), 5000)));
            if (slash != std::string::npos) answer(path.substr(slash), response);
        } else if (path.starts_with("/hold/")) {
            hold();
            answer(path.substr(5), response);
        } else if (path.starts_with("/redirect/")) {
            const std::string target = path.substr(10);
            response.set_redirect(target.find("://") != std::string::npos ? target : "/" + target);
        } else {
            serveFile(path, response);
        }
    }

    void serveFile(const std::string& path, httplib::Response& response) {
        const auto relative = std::filesystem::path(path.substr(1)).lexically_normal();
        std::ifstream in;
        if (!folder_.empty() && !relative.empty() && *relative.begin() != ".." && !relative.is_absolute())
            in.open(folder_ / relative, std::ios::binary);
        if (!in) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        const std::string placeholder = "${TORCHLET_SERVER}";
        for (auto at = body.find(placeholder); at != std::string::npos; at = body.find(placeholder, at))
            body.replace(at, placeholder.size(), address());
        const auto ext = relative.extension();
        response.set_content(body, ext == ".json" ? "application/json" : ext == ".html" ? "text/html" : "text/plain");
    }

    std::filesystem::path folder_;
    mutable std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    bool holding_ = false, released_ = false, holdEnded_ = false;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};
