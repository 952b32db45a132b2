/*
 * Installs fatal-signal handlers once for the whole operating-system process and reads back the
 * one-line record they leave. install copies the path into a static buffer, installs the handlers
 * only the first time and hands out a rising ticket, so only the latest installer can uninstall.
 * The handler writes the record, restores the earlier handler and lets the signal reach it.
 * takeRecord, in a later run, accepts only "signal N\n".
 */
#include "services/CrashReporter.h"

#include "foundation/FileAside.h"
#include "foundation/FileDescriptor.h"
#include "foundation/SignalStack.h"
#include "foundation/StoredFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <charconv>
#include <csignal>
#include <cstring>
#include <string>

namespace services {

namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A signal handler can reach nothing but these: they are the operating-system process's, not a
// simulated process's.
char gRecordPath[4096];
// Cleared while gRecordPath is rewritten, so a handler that arrives mid-copy writes nothing rather
// than open a half-copied path.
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
    // Restoring the earlier disposition before returning makes the repeated or re-raised signal
    // reach it rather than this handler again.
    if (i >= 0) sigaction(signal, &gPrevious[i], nullptr);
    // A fault recurs on return and reaches the earlier handler; a sent signal must be sent again.
    if (!info || info->si_code <= 0) raise(signal);
}

}  // namespace

std::uint64_t CrashReporter::install(const std::filesystem::path& recordPath) {
    const std::string& path = recordPath.native();
    // The path and its terminating NUL must fit the buffer; for example, a 4096-byte path is
    // refused with ticket 0, which uninstall ignores.
    if (path.size() >= sizeof gRecordPath) return 0;
    std::error_code ec;
    std::filesystem::create_directories(recordPath.parent_path(), ec);
    gArmed = 0;
    std::memcpy(gRecordPath, path.c_str(), path.size() + 1);
    gArmed = 1;
    if (!gInstalled) {
        struct sigaction action {};
        action.sa_sigaction = onFatalSignal;
        // SA_ONSTACK runs the handler on the alternate signal stack, if one is set up, so it can
        // still run when the ordinary stack is exhausted.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        foundation::ensureSignalStack();
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &gPrevious[i]);
        gInstalled = true;
    }
    return ++gTicket;
}

void CrashReporter::uninstall(std::uint64_t ticket) {
    // A stale ticket does nothing, so an earlier owner cannot remove handlers that a later install
    // now owns.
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
    // Digits come out least significant first and are copied back reversed: 11 gives "signal
    // 11\n". At most 10 digits plus 8 other bytes stay well within 32.
    unsigned value = signal < 0 ? 0u : static_cast<unsigned>(signal);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value && count < sizeof digits);
    while (count) text[length++] = digits[--count];
    text[length++] = '\n';
    // Never waiting on a FIFO nor following a link in the record's place.
    const foundation::FileDescriptor fd(
        ::open(gRecordPath, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) return;
    ssize_t ignored = ::write(fd.get(), text, length);
    (void)ignored;
}

CrashReporter::Taken CrashReporter::takeRecord(const std::filesystem::path& recordPath) {
    Taken taken;
    auto read = foundation::readRegularFile(recordPath);
    const std::string where = "the crash record " + recordPath.string();
    if (!read) {
        taken.problem = where + " " + read.error().what;
        return taken;
    }
    if (read->found == foundation::Found::nothing) return taken;
    if (read->found == foundation::Found::file) {
        // Exactly what writeRecord writes: "signal <n>\n", n a signal number.
        int signal = 0;
        auto text = std::string_view(read->bytes);
        if (text.starts_with("signal ") && text.ends_with("\n")) {
            // The digits between the 7-byte prefix and the final newline: "signal 11\n", 10 bytes
            // long, gives substr(7, 2) = "11"; "signal \n" gives no digits and fails.
            const auto digits = text.substr(7, text.size() - 8);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), signal);
            // A leading zero reads as a number too, but the handler never writes one.
            if (ec != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0') || signal < 1 || signal > 64)
                signal = 0;
        }
        if (signal != 0) {
            std::error_code ec;
            // Removed once read, so the same crash is reported only once; a failed removal is
            // ignored.
            std::filesystem::remove(recordPath, ec);
            taken.signal = signal;
            return taken;
        }
    }
    const std::string what = read->found == foundation::Found::other ? read->other : "is damaged";
    auto aside = foundation::keepAside(recordPath);
    taken.problem = where + " " + what +
                    (aside ? "; kept aside as " + aside->string() : "; it could not be kept aside (" + aside.error().what + ")");
    return taken;
}

}  // namespace services
