#pragma once
#include "Scenario.h"

#include "device/Device.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace torchlet {

// Plays scenario commands against a device. Each group of commands registers its handlers;
// after every command the running programs do what is due at that instant.
class Simulator {
public:
    using Handler = std::function<void(Simulator&, const Command&)>;
    using ProfileSetter = std::function<void(Simulator&, const std::string& value)>;
    // Asked before a `device` line's keys are set; the check it returns runs after them and throws
    // ScenarioError (leaving the profile as it was before the line) for a combination no phone has.
    using ProfileCheck = std::function<std::function<void()>(Simulator&)>;

    Simulator(device::Device& device, std::ostream& errors);

    // A command and its usage line for --help: the synopsis, then two blanks or more and what it does.
    // Each command group registers its own; commands that share a line give it with the first of them.
    void add(const std::string& verb, const std::string& usage, Handler handler);
    // A key of `device KEY=VALUE`, its usage line as a command's; each library's commands register the
    // profile keys they describe.
    void addProfileKey(const std::string& key, const std::string& usage, ProfileSetter setter);
    void setProfileKey(const std::string& key, const std::string& value);
    void addProfileCheck(ProfileCheck check);
    // Sets the keys of one `device` line, then runs the checks.
    void setProfile(const std::vector<std::pair<std::string, std::string>>& keyValues);
    // The system offers only what the app's property list declares: an error line for anything else.
    void requireDeclared(device::Declaration kind, const std::string& value);
    // The commands and profile keys, in the order they were registered.
    void writeHelp(std::ostream& out) const;
    // What a line the simulator cannot take does: in a scenario file it ends the run; at a terminal the
    // person is told why and goes on.
    enum class BadLine { stops, isReported };
    // Plays a whole scenario, reporting each line it cannot take ("torchlet: FILE:LINE: reason"); 0 when it
    // completes, 2 at the first such line when that stops the run (nothing after it runs).
    int run(std::istream& in, const std::string& fileName, BadLine badLine = BadLine::stops);
    // Plays one line (used by tests); throws ScenarioError.
    void play(const std::string& line);

    device::Device& device() { return device_; }
    // The app's process, or an error when it is not running.
    foundation::Process& app();
    static constexpr const char* kApp = "Torchlet";
    static constexpr const char* kWidgetExtension = "Torchlet_Widget_Extension";

private:
    void execute(const Command& c);

    device::Device& device_;
    std::ostream& errors_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, ProfileSetter> profileSetters_;
    std::vector<ProfileCheck> profileChecks_;
    std::vector<std::string> commandUsages_;
    std::vector<std::string> profileUsages_;
};

// Usage lines ("SYNOPSIS  what it does") with what each does lined up in one column.
void writeUsageLines(std::ostream& out, const std::vector<std::string>& usages);

// Why `dir` cannot hold a device (a file stands there, say), empty when it can. A missing folder is made
// when `mayMake`, else it is the problem.
std::string deviceFolderProblem(const std::filesystem::path& dir, bool mayMake);

// The command groups.
void addDeviceCommands(Simulator& sim);
void addUiCommands(Simulator& sim);
void addAvCommands(Simulator& sim);
void addTrackingCommands(Simulator& sim);
void addStoreCommands(Simulator& sim);
void addAdCommands(Simulator& sim);
void addIntentCommands(Simulator& sim);
void addWidgetCommands(Simulator& sim);
// What a finger aimed at the centre of `view` lands on: the view itself or something in front of it; null
// when it is on no window or wholly off screen. A backdrop whose centre lies off screen is touched at the
// centre of the part its superviews leave on screen.
ui::View* landingOn(ui::View& view);
// A finger landing on the centre of `view` reaches it, not something in front of it.
bool isReachable(ui::View& view);
// With the app's process current: a finger can reach the app only while it is not in the background
// (another app or the home screen is in front); else a ScenarioError.
void requireAppInFront();
// Every command group, and every deliverable with its bundle and program entry.
void addAllCommands(Simulator& sim);
void installDeliverables(device::Device& device);

}  // namespace torchlet
