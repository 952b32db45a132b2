#pragma once
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace foundation {

// Writes lines to a file descriptor: at a terminal each line as it comes, so a person sees it at once;
// into a file or a pipe up to kBatchLines lines in one write, since a fast light makes fifty lines a
// second. Lines are only ever written whole.
class LineWriter {
public:
    static constexpr int kBatchLines = 50;
    static constexpr std::size_t kCapacity = 64 * 1024;

    explicit LineWriter(int fd);
    ~LineWriter();  // writes out what it holds
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // The writer on standard output, made at the first call. What it holds is written out before anything
    // goes to standard error (writeErrorLine), so that lines of both keep their order in one file, and
    // when Ctrl-C, a termination, an abort or a crash ends the process: every line made before the
    // signal is in the output, whole, and then the signal takes its course.
    static LineWriter& standardOutput();

    // Writes `line` and its end (a longer line than the writer holds is written at once).
    void write(std::string_view line);
    void flush();
    // The error of the first write that failed (a full disk, say), 0 while none has; lines after it are
    // dropped.
    int error() const { return error_; }
    // Write calls made, for the benchmarks.
    long writes() const { return writes_; }

    // What the signal handler runs: writes out the lines held and not yet written, with write alone.
    void writeHeldFromSignal() noexcept;

private:
    void writeAll(std::initializer_list<std::string_view> pieces, std::atomic<std::size_t>* progress);

    const int fd_;
    const bool eachLine_;
    int error_ = 0;
    long writes_ = 0;
    int lines_ = 0;
    // Bytes of whole lines held, and how many of them are written: a signal handler may look at any
    // moment, so each moves only once the bytes before it are in place.
    std::atomic<std::size_t> held_{0}, written_{0};
    char buffer_[kCapacity];
};

// Writes out what standard output holds (the line writer on it, if there is one, and the C library's).
void flushStandardOutput();
// One line for a person on standard error, after what standard output holds.
void writeErrorLine(std::string_view line);

}  // namespace foundation
