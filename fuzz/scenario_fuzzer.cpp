// The scenario reader: any text played by the simulator against the app on a fresh device. It plays
// to the end (status 0) or stops at one line "torchlet: fuzz.scenario:LINE: reason" (status 2).
#include "FuzzSupport.h"
#include "Simulator.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Left out: scenarios that would wait long (the fuzzer looks for faults, not for the clock's patience),
// and any that could name a web address, directly or through the environment (the URL loading would
// knock at ports of this machine's own servers).
bool leftOut(const std::string& text) {
    std::string lower;
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower.find("http") != std::string::npos || lower.find("${") != std::string::npos) return true;
    std::istringstream lines(text);
    double total = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string verb, seconds;
        if (!(words >> verb >> seconds) || verb != "wait") continue;
        const double s = std::strtod(seconds.c_str(), nullptr);
        if (!(s <= 120)) return true;
        total += s > 0 ? s : 0;
    }
    return total > 120;
}

const std::filesystem::path& root() {
    static const std::filesystem::path folder = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "torchlet-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(tmpl.data()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (leftOut(text)) return -1;
    const auto storage = root() / "device";
    std::filesystem::remove_all(storage);
    std::ostringstream errors;
    int status;
    {
        device::Device device(storage);
        device.trace().setKeepLines(false);
        torchlet::installDeliverables(device);
        torchlet::Simulator sim(device, errors);
        torchlet::addAllCommands(sim);
        std::istringstream in(text);
        status = sim.run(in, "fuzz.scenario");
    }
    const std::string message = errors.str();
    if (status == 0) {
        fuzz::require(message.empty(), "a scenario that played through said: " + message);
    } else {
        fuzz::require(status == 2, "a scenario ended with status " + std::to_string(status));
        fuzz::require(message.starts_with("torchlet: fuzz.scenario:") && message.find('\n') == message.size() - 1,
                      "a stopped scenario did not say why in one line: " + message);
    }
    return 0;
}
