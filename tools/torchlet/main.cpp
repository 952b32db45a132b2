// torchlet [--device DIR] [SCENARIO...]: boots a simulated device and plays scenarios against the app.
#include "EventsCommand.h"
#include "Simulator.h"
#include "StandardStreams.h"

#include "foundation/FileDescriptor.h"
#include "foundation/LineWriter.h"
#include "foundation/ScopeExit.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <expected>
#include <iostream>

namespace {

constexpr const char* kUsage =
    "usage: torchlet [--device DIR] [SCENARIO...]   (no scenario: read standard input)\n"
    "       torchlet events --device DIR             (print the device's analytics event log)\n"
    "       torchlet --help\n";

// The options hold the parsed command line: the events mode, the help request, the --device folder
// (empty when not given) and the scenario files in their given order.
struct Options {
    bool events = false;
    bool help = false;
    std::filesystem::path deviceDir;
    std::vector<std::string> files;
};

// The options, or what is wrong with them.
std::expected<Options, std::string> parseOptions(int argc, char** argv) {
    Options o;
    int i = 1;
    // "events" is recognised only as the first argument. Anywhere else it is taken as a scenario
    // file with that name.
    if (argc > 1 && std::string_view(argv[1]) == "events") o.events = true, ++i;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--device") {
            // --device must be followed by a non-empty argument, so a trailing "--device" or
            // "--device ''" fails.
            if (++i == argc || !*argv[i]) return std::unexpected("--device takes the device folder: --device DIR");
            o.deviceDir = argv[i];
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return std::unexpected("unknown option '" + arg + "'");
        } else {
            o.files.push_back(arg);
        }
    }
    if (o.events && !o.files.empty()) return std::unexpected("events takes no scenario, not '" + o.files.front() + "'");
    // With --help the device folder is not required, because main answers help before events.
    if (o.events && o.deviceDir.empty() && !o.help) return std::unexpected("events needs the device folder: --device DIR");
    return o;
}

// A fresh storage folder for one run, removed when the run ends.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        // mkdtemp replaces the XXXXXX in place with a unique name and creates the folder, which is
        // why the template must be writable.
        std::string tmpl = (std::filesystem::temp_directory_path() / "torchlet-device-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary device folder");
        path = tmpl;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // The error_code form keeps the destructor from throwing, and a failed removal is ignored.
        std::filesystem::remove_all(path, ec);
    }
};

// The trace's kinds of line, for --help.
const std::vector<std::string> kTraceKinds = {
    "launch quit foreground  the app's process starts or ends; the app comes back to the front",
    "screen show miss  the screen in front; its state (show); a control a finger cannot reach",
    "torch light brightness  the torch's level or off; the colour at the screen's centre; its brightness",
    "haptic idle-timer icon review  a vibration; the screen kept on or not; the app's icon; a store review",
    "alert consent overlay  what is shown over the app: an alert, the consent form, the store's overlay",
    "camera-prompt camera-access  the camera permission asked for, and the answer",
    "tracking-prompt tracking  the tracking permission asked for, and the answer",
    "open activity  a link the app hands to the system; a user activity it publishes",
    "ads banner web  the ads started; what an ad placement does; a page the web banner loads",
    "event log  an analytics event (parameters sorted by name); a line of the app's log",
    "intent shortcut phrase  an app intent run; the app's shortcut and its phrases (shortcuts)",
    "offer parameter value  an intent the app offers, its parameters and their values (intents)",
    "widget view options gallery  widgets placed and set, drawn as a tree, the editor's choices, the gallery",
    "control  the control tapped",
    "settings-page quick-action  the app's page in the Settings app; the quick actions on its icon",
};

// The help builds a throwaway device in a temporary folder only to list the commands a simulator
// registers. Its messages go to std::cerr.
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
A line the simulator cannot take stops the run: "torchlet: FILE:LINE: reason", exit status 2; at a
terminal it is reported and the session goes on.

The trace has a line for each thing that happens: "SECONDS KIND WHAT", the virtual time with three
decimals. The kinds:
)";
    // The trace kinds are listed with the same usage-line formatter used for the kind descriptions
    // above.
    torchlet::writeUsageLines(std::cout, kTraceKinds);
    return 0;
}

// Plays scenario commands read from `fd`: 0 when they complete, 2 (with one line) when they cannot be read
// or stop. At a terminal a bad line is reported and the session goes on.
int play(torchlet::Simulator& sim, int fd, const std::string& name) {
    torchlet::ScenarioInput input(fd);
    std::istream in(&input);
    // At a terminal, bad lines are reported and the session goes on. From a file or a pipe, the
    // first bad line stops the run.
    const auto badLine = ::isatty(fd) ? torchlet::Simulator::BadLine::isReported : torchlet::Simulator::BadLine::stops;
    const int rc = sim.run(in, name, badLine);
    // A read error turns into exit status 2 only when the run itself succeeded. Otherwise the
    // run's own status is returned.
    if (rc == 0 && input.error()) {
        std::cerr << "torchlet: " << name << ": cannot read: " << std::strerror(input.error()) << "\n";
        return 2;
    }
    return rc;
}

int playFile(torchlet::Simulator& sim, const std::string& file) {
    std::error_code ec;
    // The folder check comes before the open, because opening a folder read-only can succeed and
    // the failure would only show at reading.
    if (std::filesystem::is_directory(file, ec)) {
        std::cerr << "torchlet: " << file << ": cannot read: it is a folder\n";
        return 2;
    }
    // O_CLOEXEC keeps the scenario descriptor from being inherited by any program the process
    // executes.
    const foundation::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        std::cerr << "torchlet: " << file << ": cannot open: " << std::strerror(errno) << "\n";
        return 2;
    }
    return play(sim, fd.get(), file);
}

int simulate(const Options& options) {
    std::optional<TemporaryFolder> temporary;
    // The temporary folder is declared before the device, so the device is destroyed first and the
    // folder is removed afterwards.
    const std::filesystem::path deviceDir = options.deviceDir.empty() ? temporary.emplace().path : options.deviceDir;
    // An empty string from deviceFolderProblem means the folder can be used.
    if (const std::string problem = torchlet::deviceFolderProblem(deviceDir, true); !problem.empty()) {
        std::cerr << "torchlet: " << problem << "\n";
        return 2;
    }
    // Made before the device, whose processes may install signal handlers of their own that hand on to it.
    foundation::LineWriter& out = foundation::LineWriter::standardOutput();
    device::Device device(deviceDir);
    torchlet::installDeliverables(device);
    // Trace lines are not kept in memory. Each one goes straight to standard output through the
    // sink.
    device.trace().setKeepLines(false);
    device.trace().setSink([&out](const std::string& line) { out.write(line); });

    torchlet::Simulator sim(device, std::cerr);
    torchlet::addAllCommands(sim);
    // Standard input is read only when no files are given. Files are played in order, and the
    // first nonzero status skips the rest.
    int rc = options.files.empty() ? play(sim, STDIN_FILENO, "<stdin>") : 0;
    for (std::size_t i = 0; i < options.files.size() && rc == 0; ++i) rc = playFile(sim, options.files[i]);
    // The flush comes before the error check, so a failed write of buffered lines is still
    // detected.
    out.flush();
    // A trace that could not be written (a full disk) is a failed run, however far it got.
    if (out.error()) {
        std::cerr << "torchlet: cannot write the trace: " << std::strerror(out.error()) << "\n";
        return 2;
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    torchlet::OrderedErrors orderedErrors;
    // std::cerr writes through OrderedErrors for the whole of main. The ScopeExit puts back the
    // buffer that rdbuf returned, on every return and after every caught exception.
    foundation::ScopeExit restore([previous = std::cerr.rdbuf(&orderedErrors)] { std::cerr.rdbuf(previous); });
    auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "torchlet: " << options.error() << "\n" << kUsage;
        return 2;
    }
    // Whatever cannot be done (a device folder that cannot be made, say) ends the run with one line.
    try {
        // Help is checked first, so "torchlet events --help" prints the help.
        if (options->help) return help();
        if (options->events) return printEventLog(options->deviceDir, std::cout);
        return simulate(*options);
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "torchlet: " << e.path1().string() << ": " << e.code().message() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "torchlet: " << e.what() << "\n";
    }
    // This line is reached only after one of the caught exceptions.
    return 2;
}
