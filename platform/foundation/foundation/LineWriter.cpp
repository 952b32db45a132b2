#include "foundation/LineWriter.h"

#include "foundation/SignalStack.h"

#include <pthread.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace foundation {

namespace {

static_assert(std::atomic<std::size_t>::is_always_lock_free, "a signal handler reads the counts");
static_assert(std::atomic<LineWriter*>::is_always_lock_free, "a signal handler reads the writer");

// Ctrl-C, a termination, an abort and the crashes. The handlers are the operating-system process's.
constexpr std::array kSignals = {SIGINT, SIGTERM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction gPrevious[kSignals.size()];
bool gHandled[kSignals.size()];
std::atomic<LineWriter*> gStandardOutput{nullptr};
pthread_t gMainThread;
// Set while the writer on standard output is in a write. A signal that arrives then is taken once the
// write is done (the write returns early, interrupted), so that no line is cut; a second one is not held.
volatile std::sig_atomic_t gWriting = 0;
volatile std::sig_atomic_t gHeldSignal = 0;

int indexOf(int signal) {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i] == signal) return static_cast<int>(i);
    return -1;
}

// A fault recurs when its handler returns; a signal that was sent (Ctrl-C, kill, raise, abort) must be
// sent again.
bool isFault(int signal, const siginfo_t* info) {
    return (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL) && info && info->si_code > 0;
}

// Hands `signal` on to whatever handled it before (the default action, or a sanitizer), so that the
// process ends as it would have.
void handOn(int signal, bool fault) {
    if (const int i = indexOf(signal); i >= 0) sigaction(signal, &gPrevious[i], nullptr);
    if (!fault) raise(signal);
}

extern "C" void onSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    const bool fault = isFault(signal, info);
    if ((signal == SIGINT || signal == SIGTERM) && !pthread_equal(pthread_self(), gMainThread)) {
        // It landed on a worker thread (a URL load's): the main thread, where lines are made, takes it.
        pthread_kill(gMainThread, signal);
    } else if (gWriting && !fault && !gHeldSignal) {
        gHeldSignal = signal;
    } else {
        if (LineWriter* out = gStandardOutput.load(); out && !gWriting) out->writeHeldFromSignal();
        handOn(signal, fault);
    }
    errno = savedErrno;
}

void installHandlers() {
    gMainThread = pthread_self();
    ensureSignalStack();
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    // Without SA_RESTART: a write under way returns early, and the signal is taken.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &gPrevious[i]);
        // Ctrl-C and termination ignored from the start (a job in the background) stay ignored.
        if (!(gPrevious[i].sa_flags & SA_SIGINFO) && gPrevious[i].sa_handler == SIG_IGN) continue;
        sigaction(kSignals[i], &action, nullptr);
        gHandled[i] = true;
    }
}

// Puts the earlier handlers back where this writer's still stand (one installed later, a crash
// reporter's, hands on to this writer's, which then hands on to the earlier ones).
void uninstallHandlers() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        if (!gHandled[i] || sigaction(kSignals[i], nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onSignal) sigaction(kSignals[i], &gPrevious[i], nullptr);
    }
}

}  // namespace

LineWriter::LineWriter(int fd) : fd_(fd), eachLine_(::isatty(fd) == 1) {}

LineWriter::~LineWriter() {
    flush();
    if (gStandardOutput.load() != this) return;
    uninstallHandlers();
    gStandardOutput = nullptr;
}

LineWriter& LineWriter::standardOutput() {
    static LineWriter out(STDOUT_FILENO);
    [[maybe_unused]] static const bool installed = (gStandardOutput = &out, installHandlers(), true);
    return out;
}

void LineWriter::write(std::string_view line) {
    if (error_) return;
    const std::size_t size = line.size() + 1;
    if (size > kCapacity - held_.load()) flush();
    if (size > kCapacity) {
        writeAll({line, "\n"}, nullptr);
        return;
    }
    const std::size_t at = held_.load();
    std::memcpy(buffer_ + at, line.data(), line.size());
    buffer_[at + line.size()] = '\n';
    held_.store(at + size);  // the line is in place
    if (eachLine_ || ++lines_ >= kBatchLines) flush();
}

void LineWriter::flush() {
    const std::size_t written = written_.load(), held = held_.load();
    if (written < held) writeAll({std::string_view(buffer_ + written, held - written)}, &written_);
    // The held count goes first: a handler that looks in between finds nothing to write.
    held_.store(0);
    written_.store(0);
    lines_ = 0;
}

// Writes the pieces whole. Held bytes are counted in `progress` as they go out, so that a signal after a
// short write writes only the rest.
void LineWriter::writeAll(std::initializer_list<std::string_view> pieces, std::atomic<std::size_t>* progress) {
    const bool guarded = gStandardOutput.load() == this;
    if (guarded) gWriting = 1;
    for (std::string_view piece : pieces) {
        while (!piece.empty() && !error_) {
            const ssize_t n = ::write(fd_, piece.data(), piece.size());
            ++writes_;
            if (n > 0) {
                piece.remove_prefix(static_cast<std::size_t>(n));
                if (progress) progress->store(progress->load() + static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                error_ = n < 0 ? errno : EIO;
            }
        }
    }
    if (!guarded) return;
    gWriting = 0;
    // A signal that arrived during the write is taken now that it is done.
    if (const int signal = gHeldSignal) {
        gHeldSignal = 0;
        writeHeldFromSignal();
        handOn(signal, false);
    }
}

void LineWriter::writeHeldFromSignal() noexcept {
    const std::size_t held = held_.load();
    for (std::size_t written = written_.load(); written < held;) {
        const ssize_t n = ::write(fd_, buffer_ + written, held - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
        written_.store(written);
    }
}

void flushStandardOutput() {
    if (LineWriter* out = gStandardOutput.load()) out->flush();
    std::fflush(stdout);
}

void writeErrorLine(std::string_view line) {
    flushStandardOutput();
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace foundation
