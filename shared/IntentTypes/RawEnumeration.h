#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>

namespace shared {

struct RawEnumerationTag {};

// An enumeration of the intent definition over a signed 64-bit integer with the raw values 0 to Last:
// made from a raw value only when it has it, compared and hashed by it.
template <class Self, std::int64_t Last>
class RawEnumeration : public RawEnumerationTag {
public:
    static constexpr std::int64_t last = Last;

    static constexpr std::optional<Self> fromRawValue(std::int64_t raw) {
        if (raw < 0 || raw > Last) return std::nullopt;
        return Self(raw);
    }
    constexpr std::int64_t rawValue() const { return raw_; }
    friend constexpr bool operator==(const Self& a, const Self& b) { return a.raw_ == b.raw_; }

protected:
    constexpr explicit RawEnumeration(std::int64_t raw) : raw_(raw) {}

private:
    std::int64_t raw_;
};

}  // namespace shared

template <class T>
requires std::derived_from<T, shared::RawEnumerationTag>
struct std::hash<T> {
    std::size_t operator()(const T& value) const noexcept { return std::hash<std::int64_t>{}(value.rawValue()); }
};
