#include "foundation/Trace.h"

#include "foundation/Fixed3.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace foundation {

namespace {

// Copies `part` to `out` several bytes per move (the last move overlapping the one before), noting in
// `plain` whether every byte is printable ASCII. Most lines are short and plain, and a fast light traces
// one at every step: this is cheaper than a copy followed by a look.
[[gnu::always_inline]] inline char* copyNoting(char* out, std::string_view part, bool& plain) {
    const char* in = part.data();
    const std::size_t size = part.size();
    auto move = [&]<class Bytes>(Bytes x, std::size_t at) {
        std::memcpy(&x, in + at, sizeof x);
        std::memcpy(out + at, &x, sizeof x);
        plain &= isPlainAscii(x);
    };
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) move(std::uint64_t{}, at);
        move(std::uint64_t{}, size - 8);
    } else if (size >= 4) {
        move(std::uint32_t{}, 0);
        move(std::uint32_t{}, size - 4);
    } else {
        for (std::size_t at = 0; at < size; ++at) move(std::uint8_t{}, at);
    }
    return out + size;
}

}  // namespace

void Trace::emit(std::string_view kind, std::string_view text) { emit(kind, {text}); }

void Trace::write(std::string_view kind, std::span<const std::string_view> words) {
    // Made in the same buffer each time: a fast light traces at every step.
    const Fixed3 stamp = Fixed3::seconds(clock_.now());
    std::size_t size = stamp.view().size() + 1 + kind.size();
    for (std::string_view word : words)
        if (!word.empty()) size += 1 + word.size();
    // Text from outside (a stored setting, a remote value) may hold a line break or bytes that are no
    // text: noted as the words are copied, so that a clean line, the commonest by far, is made once.
    bool plain = true;
    line_.resize_and_overwrite(size, [&](char* out, std::size_t) {
        out = std::copy(stamp.view().begin(), stamp.view().end(), out);
        *out++ = ' ';
        out = std::copy(kind.begin(), kind.end(), out);
        for (std::string_view word : words) {
            if (word.empty()) continue;
            *out++ = ' ';
            out = copyNoting(out, word, plain);
        }
        return size;
    });
    if (!plain && !std::ranges::all_of(words, isPrintable)) return writeEscaped(kind, words);
    if (sink_) sink_(line_);
    if (!keep_) return;
    // The oldest half goes when the kept lines reach twice the number kept, so a long run holds no more.
    if (lines_.size() >= 2 * kKeptLines) lines_.erase(lines_.begin(), lines_.end() - kKeptLines + 1);
    lines_.push_back(line_);
}

void Trace::writeEscaped(std::string_view kind, std::span<const std::string_view> words) {
    std::vector<std::string> escaped;
    escaped.reserve(words.size());
    for (std::string_view word : words) escaped.push_back(printable(word));
    const std::vector<std::string_view> views(escaped.begin(), escaped.end());
    write(kind, views);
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
