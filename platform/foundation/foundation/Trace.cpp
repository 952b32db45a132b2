#include "foundation/Trace.h"

#include "foundation/Fixed3.h"

#include <algorithm>

namespace foundation {

void Trace::emit(std::string_view kind, std::string_view text) { emit(kind, {text}); }

void Trace::emit(std::string_view kind, std::initializer_list<std::string_view> words) {
    // Made in the same buffer each time: a fast light traces at every step.
    const Fixed3 stamp = Fixed3::seconds(clock_.now());
    std::size_t size = stamp.view().size() + 1 + kind.size();
    for (std::string_view word : words)
        if (!word.empty()) size += 1 + word.size();
    line_.resize_and_overwrite(size, [&](char* out, std::size_t) {
        auto put = [&out](std::string_view part) { out = std::copy(part.begin(), part.end(), out); };
        put(stamp.view());
        *out++ = ' ';
        put(kind);
        for (std::string_view word : words) {
            if (word.empty()) continue;
            *out++ = ' ';
            put(word);
        }
        return size;
    });
    if (sink_) sink_(line_);
    if (!keep_) return;
    // The oldest half goes when the kept lines reach twice the number kept, so a long run holds no more.
    if (lines_.size() >= 2 * kKeptLines) lines_.erase(lines_.begin(), lines_.end() - kKeptLines + 1);
    lines_.push_back(line_);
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
