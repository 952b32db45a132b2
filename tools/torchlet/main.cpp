// torchlet [--device DIR] [SCENARIO...]: boots a simulated device and plays scenarios against the app.
#include "Simulator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

int usage() {
    std::cerr << "usage: torchlet [--device DIR] [SCENARIO...]   (no scenario: read standard input)\n";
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
    for (int i = 1; i < argc; ++i) {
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
