#include "Simulator.h"

#include <exception>
#include <istream>
#include <ostream>

namespace torchlet {

Simulator::Simulator(device::Device& device, std::ostream& errors) : device_(device), errors_(errors) {}

void Simulator::add(const std::string& verb, const std::string& usage, Handler handler) {
    handlers_[verb] = std::move(handler);
    // Commands that share a usage line register it once, with the first of them.
    if (!usage.empty()) commandUsages_.push_back(usage);
}

void Simulator::addProfileKey(const std::string& key, const std::string& usage, ProfileSetter setter) {
    profileSetters_[key] = std::move(setter);
    profileUsages_.push_back(usage);
}

void Simulator::setProfileKey(const std::string& key, const std::string& value) {
    auto it = profileSetters_.find(key);
    if (it == profileSetters_.end()) throw ScenarioError("unknown device setting '" + key + "'");
    it->second(*this, value);
}

void Simulator::writeHelp(std::ostream& out) const {
    for (const auto& usage : commandUsages_) out << "  " << usage << "\n";
    out << "\nDevice settings (device KEY=VALUE ...):\n";
    for (const auto& usage : profileUsages_) out << "  " << usage << "\n";
}

void Simulator::addProfileCheck(ProfileCheck check) { profileChecks_.push_back(std::move(check)); }

void Simulator::setProfile(const std::vector<std::pair<std::string, std::string>>& keyValues) {
    std::vector<std::function<void()>> checks;
    for (const auto& before : profileChecks_) checks.push_back(before(*this));
    for (const auto& [key, value] : keyValues) setProfileKey(key, value);
    for (const auto& check : checks) check();
}

void Simulator::requireDeclared(device::Declaration kind, const std::string& value) {
    if (device_.declares(kApp, kind, value)) return;
    const char* what = kind == device::Declaration::quickAction    ? "quick action"
                       : kind == device::Declaration::activityType ? "user-activity type"
                                                                   : "link scheme";
    throw ScenarioError(std::string(kApp) + " declares no " + what + " '" + value + "' in its property list");
}

foundation::Process& Simulator::app() {
    auto* p = device_.running(kApp);
    if (!p) throw ScenarioError("the app is not running (use launch first)");
    return *p;
}

void Simulator::execute(const Command& c) {
    auto it = handlers_.find(c.verb);
    if (it == handlers_.end()) throw ScenarioError("unknown command '" + c.verb + "'");
    it->second(*this, c);
    device_.runUntilIdle();
}

void Simulator::play(const std::string& line) {
    if (auto c = parseLine(line, 0)) execute(*c);
}

int Simulator::run(std::istream& in, const std::string& fileName) {
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        try {
            auto c = parseLine(text, line);
            if (!c) continue;
            execute(*c);
        } catch (const ScenarioError& e) {
            errors_ << "torchlet: " << fileName << ":" << line << ": " << e.what() << "\n";
            return 2;
        } catch (const std::exception& e) {
            // A broken resource (an interface file, say) stops the run with one clear line too.
            errors_ << "torchlet: " << fileName << ":" << line << ": " << e.what() << "\n";
            return 2;
        }
    }
    return 0;
}

std::function<void(const std::string&)> writeThrough(std::FILE* out) {
    return [out](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    };
}

}  // namespace torchlet
