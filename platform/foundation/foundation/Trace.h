#pragma once
#include "foundation/Clock.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// What a person would see and what the hardware would do, one line each, stamped with the
// clock's time in seconds ("0.300 torch on 0.800"). One trace per device, shared by its processes.
class Trace {
public:
    explicit Trace(const Clock& clock) : clock_(clock) {}

    void emit(std::string_view kind, std::string_view text);

    // Each line as it is written (the simulator prints them).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    // Lines are kept for inspection unless turned off (long benchmark runs).
    void setKeepLines(bool keep) { keep_ = keep; }
    const std::vector<std::string>& lines() const { return lines_; }
    // The kept lines whose kind is `kind`, without their time stamp.
    std::vector<std::string> linesOfKind(std::string_view kind) const;
    void clear() { lines_.clear(); }

private:
    const Clock& clock_;
    std::function<void(const std::string&)> sink_;
    std::vector<std::string> lines_;
    bool keep_ = true;
};

}  // namespace foundation
