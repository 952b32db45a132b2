#include "foundation/Trace.h"

#include <charconv>

namespace foundation {

void Trace::emit(std::string_view kind, std::string_view text) {
    // Seconds with three decimals, rounded from the exact value as printf's "%.3f" rounds, but cheaply:
    // a fast light traces at every step.
    char stamp[48];
    auto written = std::to_chars(stamp, stamp + sizeof stamp, toSeconds(clock_.now()), std::chars_format::fixed, 3);
    std::string line;
    line.reserve(static_cast<std::size_t>(written.ptr - stamp) + 2 + kind.size() + text.size());
    line.append(stamp, written.ptr);
    line.push_back(' ');
    line.append(kind);
    if (!text.empty()) {
        line.push_back(' ');
        line.append(text);
    }
    if (sink_) sink_(line);
    if (keep_) lines_.push_back(std::move(line));
}

std::vector<std::string> Trace::linesOfKind(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        auto space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string_view rest(line.c_str() + space + 1);
        if (rest.substr(0, kind.size()) != kind) continue;
        if (rest.size() == kind.size()) out.emplace_back();
        else if (rest[kind.size()] == ' ') out.emplace_back(rest.substr(kind.size() + 1));
    }
    return out;
}

}  // namespace foundation
