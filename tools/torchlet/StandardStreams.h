#pragma once
#include <streambuf>

namespace torchlet {

// Scenario commands read from a file descriptor (a scenario file, a FIFO, standard input) in large pieces.
// Before each wait for more, what standard output holds is written out: a program that feeds commands
// one by one, and waits for what each prints, sees it.
class ScenarioInput : public std::streambuf {
public:
    explicit ScenarioInput(int fd) : fd_(fd) {}
    // The error of a read that failed, 0 when none did.
    int error() const { return error_; }

protected:
    int_type underflow() override;

private:
    int fd_;
    int error_ = 0;
    char buffer_[64 * 1024];
};

// Standard error for std::cerr: what standard output holds is written out first, so that lines of both
// keep their order when they go to one file.
class OrderedErrors : public std::streambuf {
protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
};

}  // namespace torchlet
