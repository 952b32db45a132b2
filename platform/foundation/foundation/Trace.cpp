#include "foundation/Trace.h"

#include <cstdio>

namespace foundation {

void Trace::emit(std::string_view kind, std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", toSeconds(clock_.now()));
    std::string line(stamp);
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
