/*
 * Two stream buffers that write out what standard output holds before touching another descriptor.
 * ScenarioInput refills its buffer from a file descriptor, retrying reads cut short by a signal
 * and keeping the error of any other failed read. OrderedErrors sends every write straight to
 * stderr through fwrite.
 */
#include "StandardStreams.h"

#include "foundation/LineWriter.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace torchlet {

ScenarioInput::int_type ScenarioInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    foundation::flushStandardOutput();
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(*gptr());
        }
        // An interrupted read is retried. End of file (0) and any other error both end the stream;
        // only an error leaves errno in error_.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error_ = errno;
        return traits_type::eof();
    }
}

OrderedErrors::int_type OrderedErrors::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize OrderedErrors::xsputn(const char* text, std::streamsize size) {
    foundation::flushStandardOutput();
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(size), stderr));
}

}  // namespace torchlet
