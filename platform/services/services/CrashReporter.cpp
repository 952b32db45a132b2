#include "services/CrashReporter.h"

#include <array>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace services {

namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A signal handler can reach nothing but these: they are the operating-system process's, not a
// simulated process's.
char gRecordPath[4096];
volatile std::sig_atomic_t gArmed = 0;
struct sigaction gPrevious[kFatalSignals.size()];
bool gInstalled = false;
std::uint64_t gTicket = 0;

int indexOf(int signal) {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signal) return static_cast<int>(i);
    return -1;
}

extern "C" void onFatalSignal(int signal, siginfo_t* info, void*) {
    CrashReporter::writeRecord(signal);
    int i = indexOf(signal);
    if (i >= 0) sigaction(signal, &gPrevious[i], nullptr);
    // A fault recurs on return and reaches the earlier handler; a sent signal must be sent again.
    if (!info || info->si_code <= 0) raise(signal);
}

}  // namespace

std::uint64_t CrashReporter::install(const std::filesystem::path& recordPath) {
    const std::string& path = recordPath.native();
    if (path.size() >= sizeof gRecordPath) return 0;
    std::error_code ec;
    std::filesystem::create_directories(recordPath.parent_path(), ec);
    gArmed = 0;
    std::memcpy(gRecordPath, path.c_str(), path.size() + 1);
    gArmed = 1;
    if (!gInstalled) {
        struct sigaction action {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &gPrevious[i]);
        gInstalled = true;
    }
    return ++gTicket;
}

void CrashReporter::uninstall(std::uint64_t ticket) {
    if (ticket == 0 || ticket != gTicket || !gInstalled) return;
    gArmed = 0;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &gPrevious[i], nullptr);
    gInstalled = false;
}

void CrashReporter::writeRecord(int signal) noexcept {
    if (!gArmed) return;
    char text[32] = "signal ";
    std::size_t length = 7;
    char digits[12];
    std::size_t count = 0;
    unsigned value = signal < 0 ? 0u : static_cast<unsigned>(signal);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value && count < sizeof digits);
    while (count) text[length++] = digits[--count];
    text[length++] = '\n';
    int fd = ::open(gRecordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, text, length);
    (void)ignored;
    ::close(fd);
}

std::optional<int> CrashReporter::takeRecord(const std::filesystem::path& recordPath) {
    std::error_code ec;
    if (!std::filesystem::exists(recordPath, ec)) return std::nullopt;
    int signal = 0;
    {
        std::ifstream in(recordPath);
        std::string word;
        if (!(in >> word >> signal) || word != "signal") signal = 0;
    }
    std::filesystem::remove(recordPath, ec);
    return signal;
}

}  // namespace services
