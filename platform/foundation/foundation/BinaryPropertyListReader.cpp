// The binary format ("bplist00"): objects, then a table of their offsets, then a 32-byte trailer
// naming the sizes of offsets and references, the object count, the top object and the table's place.
// Every offset, length and reference is checked against the bytes before it is used.
#include "foundation/PropertyListFormats.h"
#include "foundation/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace foundation {
namespace {

constexpr std::size_t kHeader = 8;
constexpr std::size_t kTrailer = 32;

class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : b_(bytes) {}

    std::optional<Value> read() {
        if (b_.size() < kHeader + 1 + kTrailer || b_.substr(0, kHeader) != "bplist00") return std::nullopt;
        const std::size_t t = b_.size() - kTrailer;
        offsetSize_ = byte(t + 6);
        refSize_ = byte(t + 7);
        const std::uint64_t count = number(t + 8, 8), top = number(t + 16, 8);
        table_ = number(t + 24, 8);
        if (!validSize(offsetSize_) || !validSize(refSize_) || count == 0 || top >= count || table_ < kHeader || table_ > t ||
            count > (t - table_) / offsetSize_)
            return std::nullopt;
        count_ = count;
        onPath_.assign(count, false);
        // Shared objects are read once per reference; this bounds what a file can make of them.
        budget_ = 64 * b_.size() + (1u << 20);
        return object(top, 1);
    }

private:
    static bool validSize(unsigned s) { return s == 1 || s == 2 || s == 4 || s == 8; }
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(b_[at]); }

    // A big-endian unsigned number of `size` bytes; the caller has checked the bytes are there.
    std::uint64_t number(std::size_t at, unsigned size) const {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < size; ++i) v = (v << 8) | byte(at + i);
        return v;
    }

    // The bytes [at, at + size) lie among the objects.
    bool fits(std::uint64_t at, std::uint64_t size) const { return at <= table_ && size <= table_ - at; }

    bool spend(std::uint64_t amount) {
        if (amount > budget_) return false;
        budget_ -= amount;
        return true;
    }

    // The element count that follows a marker whose low nibble is `nibble`; `at` moves past it.
    std::optional<std::uint64_t> length(unsigned nibble, std::uint64_t& at) const {
        if (nibble != 0xF) return nibble;
        if (!fits(at, 1) || (byte(at) >> 4) != 0x1) return std::nullopt;
        const unsigned width = 1u << (byte(at) & 0xF);
        if (width > 8 || !fits(at + 1, width)) return std::nullopt;
        const std::uint64_t n = number(at + 1, width);
        at += 1 + width;
        return n;
    }

    // Where object `index` (below count_) starts, when that lies among the objects.
    std::optional<std::uint64_t> objectStart(std::uint64_t index) const {
        const std::uint64_t start = number(table_ + index * offsetSize_, offsetSize_);
        if (start < kHeader || !fits(start, 1)) return std::nullopt;
        return start;
    }

    std::optional<Value> object(std::uint64_t index, int depth) {
        if (depth > kMaxPropertyListDepth || index >= count_ || onPath_[index] || !spend(16)) return std::nullopt;
        auto begin = objectStart(index);
        if (!begin) return std::nullopt;
        const std::uint64_t start = *begin;
        const unsigned marker = byte(start);
        const unsigned kind = marker >> 4, nibble = marker & 0xF;
        std::uint64_t at = start + 1;
        switch (kind) {
            case 0x0:
                if (marker == 0x08 || marker == 0x09) return Value(marker == 0x09);
                return std::nullopt;
            case 0x1: return integer(nibble, at);
            case 0x2: return real(nibble, at);
            case 0x3:
                if (marker != 0x33 || !fits(at, 8)) return std::nullopt;
                return Value(Date{std::bit_cast<double>(number(at, 8))});
            case 0x4: {
                auto n = length(nibble, at);
                if (!n || !fits(at, *n) || !spend(*n)) return std::nullopt;
                const auto* p = reinterpret_cast<const std::uint8_t*>(b_.data() + at);
                return Value(Data(p, p + *n));
            }
            case 0x5:
            case 0x6: {
                auto s = text(kind, nibble, at);
                if (!s) return std::nullopt;
                return Value(std::move(*s));
            }
            case 0x8:
                if (!fits(at, nibble + 1) || nibble >= 8) return std::nullopt;
                return Value(static_cast<long long>(number(at, nibble + 1)));
            case 0xA:
            case 0xD: {
                onPath_[index] = true;
                auto v = kind == 0xA ? array(nibble, at, depth) : dictionary(nibble, at, depth);
                onPath_[index] = false;
                return v;
            }
            default: return std::nullopt;
        }
    }

    std::optional<Value> integer(unsigned nibble, std::uint64_t at) const {
        // 1, 2 and 4 bytes are unsigned, 8 signed; of 16 the low 8 carry the value.
        if (nibble > 4) return std::nullopt;
        const unsigned width = 1u << nibble;
        if (!fits(at, width)) return std::nullopt;
        const std::uint64_t v = width == 16 ? number(at + 8, 8) : number(at, width);
        return Value(static_cast<long long>(v));
    }

    std::optional<Value> real(unsigned nibble, std::uint64_t at) const {
        if (nibble == 2 && fits(at, 4)) return Value(std::bit_cast<float>(static_cast<std::uint32_t>(number(at, 4))));
        if (nibble == 3 && fits(at, 8)) return Value(std::bit_cast<double>(number(at, 8)));
        return std::nullopt;
    }

    // An ASCII (0x5) or UTF-16 (0x6) string.
    std::optional<std::string> text(unsigned kind, unsigned nibble, std::uint64_t at) {
        auto n = length(nibble, at);
        if (!n) return std::nullopt;
        const std::uint64_t size = kind == 0x5 ? *n : *n * 2;
        if (*n > table_ || !fits(at, size) || !spend(size)) return std::nullopt;
        if (kind == 0x5) return repairedUtf8(b_.substr(at, size));
        std::u16string units(*n, u'\0');
        for (std::uint64_t i = 0; i < *n; ++i) units[i] = static_cast<char16_t>(number(at + 2 * i, 2));
        return fromUtf16(units);
    }

    // A dictionary key: a string object.
    std::optional<std::string> key(std::uint64_t index) {
        if (index >= count_ || !spend(16)) return std::nullopt;
        auto begin = objectStart(index);
        if (!begin) return std::nullopt;
        const std::uint64_t start = *begin;
        const unsigned kind = byte(start) >> 4;
        if (kind != 0x5 && kind != 0x6) return std::nullopt;
        return text(kind, byte(start) & 0xF, start + 1);
    }

    // The reference list of a container: `n` references of refSize_ bytes from `at`.
    bool references(std::uint64_t n, std::uint64_t at) const { return n <= table_ && fits(at, n * refSize_); }
    std::uint64_t reference(std::uint64_t at, std::uint64_t i) const { return number(at + i * refSize_, refSize_); }

    std::optional<Value> array(unsigned nibble, std::uint64_t at, int depth) {
        auto n = length(nibble, at);
        if (!n || !references(*n, at)) return std::nullopt;
        Array items;
        items.reserve(*n);
        for (std::uint64_t i = 0; i < *n; ++i) {
            auto item = object(reference(at, i), depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }

    std::optional<Value> dictionary(unsigned nibble, std::uint64_t at, int depth) {
        auto n = length(nibble, at);
        if (!n || *n > table_ || !references(*n * 2, at)) return std::nullopt;
        Dictionary entries;
        for (std::uint64_t i = 0; i < *n; ++i) {
            auto name = key(reference(at, i));
            if (!name) return std::nullopt;
            auto item = object(reference(at, *n + i), depth + 1);
            if (!item) return std::nullopt;
            // Keys mostly come sorted, as the map keeps them; a key given twice keeps its last value.
            if (entries.empty() || entries.rbegin()->first < *name)
                entries.emplace_hint(entries.end(), std::move(*name), std::move(*item));
            else entries.insert_or_assign(std::move(*name), std::move(*item));
        }
        // Made in place: from a temporary Value, GCC 12 at -O3 warns of uninitialised reads that cannot happen.
        return std::optional<Value>(std::in_place, std::move(entries));
    }

    std::string_view b_;
    unsigned offsetSize_ = 0, refSize_ = 0;
    std::uint64_t count_ = 0, table_ = 0, budget_ = 0;
    std::vector<bool> onPath_;  // containers being read: a reference back to one is a loop
};

}  // namespace

std::optional<Value> readBinaryPropertyList(std::string_view bytes) { return BinaryReader(bytes).read(); }

}  // namespace foundation
