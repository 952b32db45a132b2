#pragma once
#include "AppDelegate.h"
#include "Simulator.h"
#include "TempFolder.h"
#include "main.h"

#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A phone in a temporary folder on the virtual clock with the deliverables installed, driven through
// the simulator's commands. Between commands the app's process (when it runs) is current, so a test
// may call into the app directly.
class AppHarness {
public:
    AppHarness() {
        torchlet::installDeliverables(device);
        torchlet::addAllCommands(sim);
    }
    ~AppHarness() { scope_.reset(); }
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // One scenario line ("launch url=torchlet://sos", "device camera=none", "wait 1"); throws
    // torchlet::ScenarioError for a line the simulator refuses.
    void play(const std::string& line) {
        scope_.reset();
        try {
            sim.play(line);
        } catch (...) {
            enterApp();
            throw;
        }
        enterApp();
    }

    // The trace lines of one kind without their time stamps ("log", "event", "torch", "brightness"...),
    // or every line with its time stamp.
    std::vector<std::string> trace(std::string_view kind) { return device.trace().linesOfKind(kind); }
    const std::vector<std::string>& traceLines() { return device.trace().lines(); }
    void clearTrace() { device.trace().clear(); }

    bool running() { return device.running(torchlet::Simulator::kApp) != nullptr; }
    foundation::Process& app() { return sim.app(); }
    AppDelegate& delegate() { return dynamic_cast<AppDelegate&>(*ui::Application::shared().delegate()); }
    std::shared_ptr<ui::Window> window() { return delegate().window(); }
    std::shared_ptr<ui::ViewController> root() { return window() ? window()->rootViewController() : nullptr; }
    std::shared_ptr<ui::ViewController> presented() { return root() ? root()->presentedViewController() : nullptr; }
    foundation::UserDefaults& settings() { return app().userDefaults(); }

    // Installs the app with another bundle folder (a damaged copy, say).
    void installAppBundle(const std::filesystem::path& bundle) { device.install({torchlet::Simulator::kApp, bundle, app::main}); }
    std::filesystem::path appBundle() const { return device.deliverable(torchlet::Simulator::kApp)->bundle; }

    TempFolder folder;
    device::Device device{folder.path / "device"};
    std::ostringstream errors;
    torchlet::Simulator sim{device, errors};

private:
    void enterApp() {
        if (auto* process = device.running(torchlet::Simulator::kApp)) scope_.emplace(*process);
    }

    std::optional<foundation::Process::Scope> scope_;
};
