// The crash record's reader: any bytes in the crash record's place.
// - Only what the handler writes is taken for a crash: a record taken as signal N holds the bytes the
//   handler writes for N, and it is gone.
// - Anything else is reported and kept aside byte for byte; either way the place is free for the next record.
#include "FuzzSupport.h"

#include "services/CrashReporter.h"

#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto& folder = fuzz::freshFolder();
    const auto record = folder / "crash.record";
    fuzz::writeFile(record, data, size);
    const auto taken = services::CrashReporter::takeRecord(record);
    struct stat info {};
    fuzz::require(::lstat(record.c_str(), &info) != 0, "the record's place is not free");
    if (taken.signal) {
        fuzz::require(taken.problem.empty(), "a crash taken with a problem");
        const auto written = folder / "written.record";
        const auto ticket = services::CrashReporter::install(written);
        services::CrashReporter::writeRecord(*taken.signal);
        services::CrashReporter::uninstall(ticket);
        fuzz::require(fuzz::fileText(written) == input, "a record taken for a crash that the handler does not write");
    } else {
        fuzz::require(!taken.problem.empty(), "a record neither taken nor reported");
        fuzz::require(fuzz::fileText(record.string() + ".damaged-1") == input, "a record not taken was not kept aside whole");
    }
    return 0;
}
