#include "services/EventFrameCodec.h"

#include <algorithm>

namespace services {

namespace {

// COBS: each run of up to 254 bytes without a 0 is preceded by its length plus one; a run shorter than
// 254 stands for the run and the 0 after it (none after the last).
void stuff(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& out) {
    std::size_t code = out.size();
    out.push_back(1);
    for (std::uint8_t byte : payload) {
        if (byte == 0) {
            code = out.size();
            out.push_back(1);
            continue;
        }
        out.push_back(byte);
        if (++out[code] == 0xff) {
            code = out.size();
            out.push_back(1);
        }
    }
}

}  // namespace

void EventFrameCodec::append(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& out) {
    out.reserve(out.size() + maxFrameBytes(payload.size()));
    stuff(payload, out);
    out.push_back(kEnd);
}

void EventFrameCodec::appendKept(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> payload;
    payload.reserve(bytes.size() + 1);
    payload.push_back(0);
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    append(payload, out);
}

std::optional<std::vector<std::uint8_t>> EventFrameCodec::decode(std::span<const std::uint8_t> frame) {
    if (frame.empty()) return std::nullopt;
    std::vector<std::uint8_t> payload;
    payload.reserve(frame.size());
    for (std::size_t at = 0; at < frame.size();) {
        const std::size_t code = frame[at++];
        if (code == 0 || code - 1 > frame.size() - at) return std::nullopt;
        payload.insert(payload.end(), frame.begin() + static_cast<std::ptrdiff_t>(at),
                       frame.begin() + static_cast<std::ptrdiff_t>(at + code - 1));
        at += code - 1;
        if (code < 0xff && at < frame.size()) payload.push_back(0);
    }
    // Only the one way append writes it: a frame that decodes but was stuffed otherwise is damage.
    std::vector<std::uint8_t> again;
    again.reserve(frame.size() + 1);
    stuff(payload, again);
    if (!std::equal(again.begin(), again.end(), frame.begin(), frame.end())) return std::nullopt;
    return payload;
}

}  // namespace services
