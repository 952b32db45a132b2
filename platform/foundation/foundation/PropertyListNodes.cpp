/*
 * Converts between the library's plist node trees and Value in both directions. makePlistNode
 * builds a tree the caller owns and records, for each real node, whether it came from a double or
 * a float; makePlistValue walks a parsed tree back into a Value, asking a RealWidths for each
 * real's stored width so that 4-byte reals return as floats. RealWidths works out a binary list's
 * widths lazily, on the first real asked about.
 */
#include "foundation/PropertyListNodes.h"

#include "foundation/BinaryPlistLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace foundation {

plist_t makePlistNode(const Value& value, std::map<plist_t, bool>& isDouble) {
    struct Maker {
        std::map<plist_t, bool>& isDouble;
        plist_t operator()(const std::string& s) const { return plist_new_string(s.c_str()); }
        // Recorded as false so this real can later be told apart from one made from a double.
        plist_t operator()(float f) const {
            plist_t n = plist_new_real(static_cast<double>(f));
            isDouble[n] = false;
            return n;
        }
        plist_t operator()(double d) const {
            plist_t n = plist_new_real(d);
            isDouble[n] = true;
            return n;
        }
        // The bit pattern is kept: -1 is stored as the largest unsigned value and turned back into
        // -1 by the cast on reading.
        plist_t operator()(std::int64_t i) const { return plist_new_uint(static_cast<std::uint64_t>(i)); }
        plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
        plist_t operator()(const Date& date) const {
            double t = date.sinceReferenceDate;
            // Non-finite times become 0, and the rest is held to the signed 32-bit range before
            // splitting into seconds and microseconds.
            if (!std::isfinite(t)) t = 0;
            t = std::clamp(t, -2147483648.0, 2147483647.0);
            double whole = std::floor(t);
            auto usec = static_cast<std::int32_t>(std::lround((t - whole) * 1e6));
            auto sec = static_cast<std::int64_t>(whole);
            // Rounding can reach a full second: 2.9999997 gives whole 2 and usec 1000000, carried
            // to 3 s and 0 µs.
            if (usec >= 1000000) {
                usec -= 1000000;
                ++sec;
            }
            // After a carry at the top of the range the seconds are capped again so they fit an
            // int32.
            sec = std::min<std::int64_t>(sec, std::numeric_limits<std::int32_t>::max());
            return plist_new_date(static_cast<std::int32_t>(sec), usec);
        }
        plist_t operator()(const Data& data) const {
            return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
        }
        plist_t operator()(const Array& array) const {
            plist_t n = plist_new_array();
            for (const auto& item : array) plist_array_append_item(n, makePlistNode(item, isDouble));
            return n;
        }
        plist_t operator()(const Dictionary& dict) const {
            plist_t n = plist_new_dict();
            for (const auto& [key, item] : dict) plist_dict_set_item(n, key.c_str(), makePlistNode(item, isDouble));
            return n;
        }
    };
    return std::visit(Maker{isDouble}, value.storage());
}

unsigned RealWidths::of(plist_t node) {
    // An XML list, or one without binary bytes, treats every real as 8 bytes wide.
    if (!binary_) return 8;
    if (!widths_) widths_ = realWidths(*binary_, root_);
    auto it = widths_->find(node);
    // Reals missing from the map count as 8 bytes.
    return it == widths_->end() ? 8 : it->second;
}

std::optional<Value> makePlistValue(plist_t node, RealWidths& widths, int depth) {
    // A null node, or one deeper than 256 levels, gives nothing, and its parent array or
    // dictionary then leaves it out.
    if (!node || depth > 256) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value(static_cast<long long>(u));
        }
        case PLIST_UID: {
            std::uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return Value(static_cast<long long>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            if (widths.of(node) == 4) return Value(static_cast<float>(d));
            return Value(d);
        }
        case PLIST_STRING: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            // A null string from the library becomes empty text.
            std::string text = s ? s : "";
            std::free(s);
            return Value(std::move(text));
        }
        case PLIST_DATA: {
            char* d = nullptr;
            std::uint64_t length = 0;
            plist_get_data_val(node, &d, &length);
            // A null buffer gives empty data whatever length was reported.
            Data data(reinterpret_cast<std::uint8_t*>(d), reinterpret_cast<std::uint8_t*>(d) + (d ? length : 0));
            std::free(d);
            return Value(std::move(data));
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // The microseconds come back without their sign.
            double fraction = usec / 1e6;
            return Value(Date{sec < 0 ? sec - fraction : sec + fraction});
        }
        case PLIST_ARRAY: {
            Array array;
            std::uint32_t size = plist_array_get_size(node);
            for (std::uint32_t i = 0; i < size; ++i) {
                if (auto item = makePlistValue(plist_array_get_item(node, i), widths, depth + 1)) array.push_back(std::move(*item));
            }
            return Value(std::move(array));
        }
        case PLIST_DICT: {
            Dictionary dict;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                // A null item ends the iteration; the key is freed on that path too.
                if (!item) {
                    std::free(key);
                    break;
                }
                // Entries without a key are skipped.
                if (key) {
                    if (auto v = makePlistValue(item, widths, depth + 1)) dict.insert_or_assign(key, std::move(*v));
                }
                std::free(key);
            }
            std::free(it);
            return Value(std::move(dict));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace foundation
