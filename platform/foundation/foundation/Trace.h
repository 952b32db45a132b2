#pragma once
#include "foundation/Clock.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// What a person would see and what the hardware would do, one line each, stamped with the
// clock's time in seconds ("0.300 torch on 0.800"). One trace per device, shared by its processes.
class Trace {
public:
    explicit Trace(const Clock& clock) : clock_(clock) {}

    // Control characters and bytes that are not UTF-8 in the text show as \xNN: one emit is one line.
    void emit(std::string_view kind, std::string_view text);
    // A line whose text is made of words ("on", "0.800"), joined by single spaces.
    void emit(std::string_view kind, std::initializer_list<std::string_view> words) {
        write(kind, {words.begin(), words.size()});
    }

    // Each line as it is written (the simulator prints them).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    // The latest lines are kept for inspection (at least kKeptLines of them, at most twice as many) unless
    // turned off; a long run holds no more than that.
    static constexpr std::size_t kKeptLines = 10'000;
    void setKeepLines(bool keep) { keep_ = keep; }
    const std::vector<std::string>& lines() const { return lines_; }
    // The kept lines whose kind is `kind`, without their time stamp.
    std::vector<std::string> linesOfKind(std::string_view kind) const;
    void clear() { lines_.clear(); }

private:
    void write(std::string_view kind, std::span<const std::string_view> words);
    void writeEscaped(std::string_view kind, std::span<const std::string_view> words);

    const Clock& clock_;
    std::function<void(const std::string&)> sink_;
    std::vector<std::string> lines_;
    bool keep_ = true;
    std::string line_;
};

}  // namespace foundation
