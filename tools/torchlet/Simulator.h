#pragma once
#include "Scenario.h"

#include "device/Device.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

namespace torchlet {

// Plays scenario commands against a device. Each group of commands registers its handlers;
// after every command the running programs do what is due at that instant.
class Simulator {
public:
    using Handler = std::function<void(Simulator&, const Command&)>;

    Simulator(device::Device& device, std::ostream& errors);

    void add(const std::string& verb, Handler handler);
    // Plays a whole scenario; 0 when it completes, 2 at the first line it cannot take (nothing after it runs).
    int run(std::istream& in, const std::string& fileName);
    // Plays one line (used by tests); throws ScenarioError.
    void play(const std::string& line);

    device::Device& device() { return device_; }
    // The app's process, or an error when it is not running.
    foundation::Process& app();
    static constexpr const char* kApp = "Torchlet";

private:
    void execute(const Command& c);

    device::Device& device_;
    std::ostream& errors_;
    std::map<std::string, Handler> handlers_;
};

// The command groups.
void addDeviceCommands(Simulator& sim);
void addUiCommands(Simulator& sim);
// Every command group, and every deliverable with its bundle and program entry.
void addAllCommands(Simulator& sim);
void installDeliverables(device::Device& device);

}  // namespace torchlet
