// torchlet [--device DIR] [SCENARIO...]: boots a simulated device and plays scenarios against the app.
#include "EventsCommand.h"
#include "Simulator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

int usage() {
    std::cerr << "usage: torchlet [--device DIR] [SCENARIO...]   (no scenario: read standard input)\n"
                 "       torchlet events --device DIR             (print the device's analytics event log)\n";
    return 2;
}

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
            usage();
            return 0;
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

    std::optional<TemporaryFolder> temporary;
    if (deviceDir.empty()) deviceDir = temporary.emplace().path;

    device::Device device(deviceDir);
    torchlet::installDeliverables(device);
    device.trace().setKeepLines(false);
    device.trace().setSink([](const std::string& line) { std::cout << line << '\n'; });

    torchlet::Simulator sim(device, std::cerr);
    torchlet::addAllCommands(sim);
    if (files.empty()) return sim.run(std::cin, "<stdin>");
    for (const auto& file : files) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "torchlet: " << file << ": cannot open\n";
            return 2;
        }
        if (int rc = sim.run(in, file); rc != 0) return rc;
    }
    return 0;
}
