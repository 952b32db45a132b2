// torchlet [--device DIR] [SCENARIO...]: boots a simulated device and plays scenarios against the app.
#include "EventsCommand.h"
#include "Simulator.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: torchlet [--device DIR] [SCENARIO...]   (no scenario: read standard input)\n"
    "       torchlet events --device DIR             (print the device's analytics event log)\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

// Declared here, defined below the temporary folder it boots its listing device in.
int help();

// A fresh storage folder for one run, removed when the run ends.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "torchlet-device-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary device folder");
        path = tmpl;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

int help() {
    std::cout << kUsage << R"(
Plays scenario commands, one a line ("#" starts a comment; ${NAME} is the environment variable NAME),
and prints a trace of what a person would see and what the hardware would do. --device DIR keeps the
device's storage between runs.

)";
    // The commands describe themselves: list what a simulator registers.
    TemporaryFolder folder;
    device::Device device(folder.path);
    torchlet::Simulator sim(device, std::cerr);
    torchlet::addAllCommands(sim);
    sim.writeHelp(std::cout);
    std::cout << R"(
NAME is an outlet of the front screen (powerButton, brightnessSlider...), or menu.NAME / settings.NAME.
A line the simulator cannot take stops the run: "torchlet: FILE:LINE: reason", exit status 2.
)";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path deviceDir;
    std::vector<std::string> files;
    const bool events = argc > 1 && std::string(argv[1]) == "events";
    for (int i = events ? 2 : 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--device") {
            if (++i == argc) return usage();
            deviceDir = argv[i];
        } else if (arg == "--help" || arg == "-h") {
            return help();
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage();
        } else {
            files.push_back(arg);
        }
    }

    if (events) {
        if (deviceDir.empty() || !files.empty()) return usage();
        return printEventLog(deviceDir, std::cout);
    }

    // A device folder that cannot be made, say, ends the run with one line rather than an abort.
    try {
        std::optional<TemporaryFolder> temporary;
        if (deviceDir.empty()) deviceDir = temporary.emplace().path;

        device::Device device(deviceDir);
        torchlet::installDeliverables(device);
        device.trace().setKeepLines(false);
        device.trace().setSink(torchlet::writeThrough(stdout));

        torchlet::Simulator sim(device, std::cerr);
        torchlet::addAllCommands(sim);
        if (files.empty()) return sim.run(std::cin, "<stdin>");
        for (const auto& file : files) {
            std::ifstream in(file);
            if (!in) {
                std::cerr << "torchlet: " << file << ": cannot open: " << std::strerror(errno) << "\n";
                return 2;
            }
            if (int rc = sim.run(in, file); rc != 0) return rc;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "torchlet: " << e.what() << "\n";
        return 2;
    }
}
