/*
 * Holds the verb and profile-key tables that the command groups fill through add and
 * addProfileKey, and plays scenario lines against the device. run reads each line and parses it,
 * and execute dispatches it to its handler, after which the device runs until idle. A `device`
 * line's keys go through setProfile, which brackets the key setters with the registered checks.
 * Any exception on a line is reported with file and line, and in a scenario file it ends the run.
 */
#include "Simulator.h"

#include "foundation/Utf8.h"

#include <exception>
#include <filesystem>
#include <istream>
#include <ostream>

namespace torchlet {

namespace {

// The names a map holds, in its order, for an error that lists what there is.
template <class Map>
std::string namesOf(const Map& map) {
    std::string out;
    // The tables are std::map, ordered by name, so the listed names come sorted.
    for (const auto& [name, value] : map) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

Simulator::Simulator(device::Device& device, std::ostream& errors) : device_(device), errors_(errors) {}

void Simulator::add(const std::string& verb, const std::string& usage, Handler handler) {
    // A verb added twice keeps the later handler.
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
    if (it == profileSetters_.end())
        throw ScenarioError("unknown device setting '" + key + "'; the settings: " + namesOf(profileSetters_));
    it->second(*this, value);
}

void Simulator::writeHelp(std::ostream& out) const {
    writeUsageLines(out, commandUsages_);
    out << "\nDevice settings (device KEY=VALUE ...):\n";
    writeUsageLines(out, profileUsages_);
}

void writeUsageLines(std::ostream& out, const std::vector<std::string>& usages) {
    // What each does starts in one column, the same in every list; a wider synopsis has a line of its own.
    constexpr std::size_t kColumn = 30;
    for (std::string_view usage : usages) {
        // Example: "show                     print the front screen's state" splits at the first
        // double blank into the synopsis "show" and its description. With kColumn 30 the synopsis
        // is padded to 32 characters, so after the two leading blanks the description starts at
        // column 34. A usage with no double blank prints only the synopsis.
        const auto gap = usage.find("  ");
        const auto what = gap == std::string_view::npos ? gap : usage.find_first_not_of(' ', gap);
        const std::string_view synopsis = usage.substr(0, gap);
        out << "  " << synopsis;
        if (what != std::string_view::npos) {
            if (synopsis.size() <= kColumn) out << std::string(kColumn + 2 - synopsis.size(), ' ');
            else out << "\n" << std::string(2 + kColumn + 2, ' ');
            out << usage.substr(what);
        }
        out << "\n";
    }
}

void Simulator::addProfileCheck(ProfileCheck check) { profileChecks_.push_back(std::move(check)); }

void Simulator::setProfile(const std::vector<std::pair<std::string, std::string>>& keyValues) {
    std::vector<std::function<void()>> checks;
    // Every check's first half runs before any key is set, so it can capture the profile as it
    // was. The halves it returns run only after all keys, so each judges the final combination. If
    // a key setter throws, none of them runs.
    for (const auto& before : profileChecks_) checks.push_back(before(*this));
    for (const auto& [key, value] : keyValues) setProfileKey(key, value);
    for (const auto& check : checks) check();
}

void Simulator::requireDeclared(device::Declaration kind, const std::string& value) {
    if (device_.declares(kApp, kind, value)) return;
    // Any kind other than the first two is named a link scheme in the message.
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
    if (it == handlers_.end()) throw ScenarioError("unknown command '" + c.verb + "'; the commands: " + namesOf(handlers_));
    it->second(*this, c);
    // Reached only when the handler returns normally; a throwing handler skips it.
    device_.runUntilIdle();
}

void Simulator::play(const std::string& line) {
    if (auto c = parseLine(line, 0)) execute(*c);
}

std::string deviceFolderProblem(const std::filesystem::path& dir, bool mayMake) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The non-throwing form of status: a failure shows in ec rather than as an exception.
    const fs::file_type type = fs::status(dir, ec).type();
    if (type == fs::file_type::directory) return "";
    const std::string where = "--device " + dir.string();
    if (type == fs::file_type::not_found) {
        if (!mayMake) return where + ": there is no device folder there";
        // create_directories also makes any missing parent folders.
        if (fs::create_directories(dir, ec); !ec) return "";
        return where + ": the folder cannot be made (" + ec.message() + ")";
    }
    if (ec) return where + ": " + ec.message();
    return where + (type == fs::file_type::regular ? " is a file, not a folder" : " is not a folder");
}

int Simulator::run(std::istream& in, const std::string& fileName, BadLine badLine) {
    std::string text;
    for (int line = 1;; ++line) {
        try {
            // Each line has its own try, so an over-long line that readLine refuses is reported
            // like any other bad line, and at a terminal the loop reads on.
            if (!readLine(in, text, badLine == BadLine::isReported)) return 0;
            // A file saved with a byte-order mark starts with it.
            if (line == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            if (auto c = parseLine(text, line)) execute(*c);
        } catch (const std::exception& e) {
            // A broken resource (an interface file, say) is reported as a bad line is, on one line.
            errors_ << "torchlet: " << fileName << ":" << line << ": " << foundation::printable(e.what()) << "\n";
            // With BadLine::isReported the loop goes on to the next line, and line numbers keep
            // counting.
            if (badLine == BadLine::stops) return 2;
        }
    }
}

}  // namespace torchlet
