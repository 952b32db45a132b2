// check_interfaces FILE...: what the build does with the app's interface files, as the phone's build
// compiles them: every scene is built as a dry run against the app's classes. The first fault of a file
// fails the build with its one line "FILE:LINE: <element ...>: what is wrong".
#include "AppClasses.h"

#include "foundation/Process.h"
#include "ui/InterfaceFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Checks one file; false (with its line on standard error) when it has a fault.
bool check(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file.string() << ": cannot be read\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        ui::InterfaceFile::parse(text.str(), file.string())->check();
        return true;
    } catch (const ui::InterfaceFileError& e) {
        std::cerr << e.what() << "\n";
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: check_interfaces FILE...\n";
        return 2;
    }
    registerAppClasses();
    // The app's classes are made as in a process of the app, whose storage (never written) is the
    // working folder and whose bundle is the first file's folder.
    foundation::VirtualClock clock;
    foundation::Trace trace(clock);
    trace.setKeepLines(false);
    foundation::DeviceProfile profile;
    foundation::System system{clock, trace, std::filesystem::current_path(), profile};
    foundation::Process process(system, std::filesystem::path(argv[1]).parent_path());
    foundation::Process::Scope scope(process);
    int status = 0;
    for (int i = 1; i < argc; ++i)
        if (!check(argv[i])) status = 1;
    return status;
}
