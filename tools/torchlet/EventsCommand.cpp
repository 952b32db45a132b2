/*
 * Checks the device folder, opens the analytics event log without following links, then streams it
 * through EventLogReader one record at a time and writes each event to `out` as a line of seconds
 * and description. After the records, a read failure gives exit status 2 and a message on standard
 * error. Any damaged or incomplete records that were skipped are noted on lines starting with '#'.
 */
#include "EventsCommand.h"
#include "Simulator.h"

#include "services/Analytics.h"
#include "services/EventLogReader.h"

#include "foundation/Fixed3.h"
#include "foundation/StoredFile.h"
#include "foundation/Time.h"
#include "foundation/Utf8.h"

#include <cerrno>
#include <cstring>
#include <iostream>

int printEventLog(const std::filesystem::path& deviceDir, std::ostream& out) {
    if (const std::string problem = torchlet::deviceFolderProblem(deviceDir, false); !problem.empty()) {
        std::cerr << "torchlet events: " << problem << "\n";
        return 2;
    }
    const auto path = services::Analytics::eventLogPath(deviceDir);
    auto opened = foundation::openRegularFile(path, foundation::Links::refuse, foundation::Access::read);
    // A log that is not there is no error: nothing is printed and the status is 0.
    if (opened && opened->found == foundation::Found::nothing) return 0;
    if (!opened || !opened->fd) {
        std::cerr << "torchlet events: " << path.string() << " " << (opened ? opened->other : opened.error().what) << "\n";
        return 2;
    }
    // Record by record: the log may be far larger than memory.
    auto reader = services::EventLogReader::ofFile(opened->fd.get());
    while (auto event = reader.next()) {
        // Names and values as they were logged: a damaged log may hold anything, and each event is one line.
        out << foundation::Fixed3::seconds(event->time).view() << " event "
            << foundation::printable(services::describeEvent(event->name, event->parameters)) << "\n";
    }
    // errno is taken at once, before the stream writes below can change it, so the message names
    // the read's own error.
    const int readError = errno;
    if (reader.failed()) {
        std::cerr << "torchlet events: " << path.string() << " cannot be read (" << std::strerror(readError) << ")\n";
        return 2;
    }
    if (reader.damagedStretches() > 0)
        out << "# " << reader.damagedStretches() << " damaged record(s) skipped (" << reader.damagedBytes() << " bytes)\n";
    if (reader.tailBytes() > 0) out << "# an incomplete record at the end skipped (" << reader.tailBytes() << " bytes)\n";
    return 0;
}
