#pragma once
#include "foundation/Time.h"

#include <cstddef>
#include <string_view>

namespace foundation {

// A number as printf's "%.3f" writes it (rounded from the exact binary value, ties to even), made
// without printf's cost: time stamps and levels are written at every step of a fast light.
class Fixed3 {
public:
    explicit Fixed3(double value);
    // The seconds of a time, as Fixed3(toSeconds(t)) writes them.
    static Fixed3 seconds(Nanos t);

    std::string_view view() const { return {text_, size_}; }

private:
    Fixed3() = default;
    void writeThousandths(unsigned long long thousandths);
    void writeExactly(double value);

    char text_[320];  // the longest double in fixed notation with three places
    std::size_t size_ = 0;
};

}  // namespace foundation
