#include "foundation/Fixed3.h"

#include <charconv>
#include <cmath>

namespace foundation {

// Below a million, a thousand times the value is within 2^-23 of the product in doubles, so rounding
// the product gives the exact value's rounding unless it lies that near a half; those take the long way.
Fixed3::Fixed3(double value) {
    if (value >= 0 && !std::signbit(value) && value < 1e6) {
        const double scaled = value * 1000;
        const double whole = std::floor(scaled);
        const double part = scaled - whole;
        if (std::abs(part - 0.5) > 1e-6) {
            writeThousandths(static_cast<unsigned long long>(whole) + (part > 0.5 ? 1 : 0));
            return;
        }
    }
    writeExactly(value);
}

// In doubles t / 1e9 lies within 2^-53 of the exact quotient, far closer than the nanosecond that keeps
// a whole number of nanoseconds off a half-thousandth, unless it is one: below a million seconds only
// those are written from the double.
Fixed3 Fixed3::seconds(Nanos t) {
    Fixed3 out;
    constexpr Nanos kPerThousandth = 1'000'000;
    if (t >= 0 && t < 1'000'000 * kNanosPerSecond && t % kPerThousandth != kPerThousandth / 2)
        out.writeThousandths(static_cast<unsigned long long>(t / kPerThousandth + (t % kPerThousandth > kPerThousandth / 2)));
    else out.writeExactly(toSeconds(t));
    return out;
}

void Fixed3::writeThousandths(unsigned long long thousandths) {
    char* end = std::to_chars(text_, text_ + sizeof text_, thousandths / 1000).ptr;
    const auto part = static_cast<unsigned>(thousandths % 1000);
    *end++ = '.';
    *end++ = static_cast<char>('0' + part / 100);
    *end++ = static_cast<char>('0' + part / 10 % 10);
    *end++ = static_cast<char>('0' + part % 10);
    size_ = static_cast<std::size_t>(end - text_);
}

void Fixed3::writeExactly(double value) {
    auto written = std::to_chars(text_, text_ + sizeof text_, value, std::chars_format::fixed, 3);
    size_ = written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - text_) : 0;
}

}  // namespace foundation
