// The XML format: <plist> around one value of <dict> (<key> and value pairs), <array>, <string>,
// <integer>, <real>, <true/>, <false/>, <date> and <data>. A small reader of its own rather than a
// general XML parser: it knows these elements only, keeps a NUL written as "&#0;", and recurses no
// deeper than kMaxPropertyListDepth.
#include "foundation/Ascii.h"
#include "foundation/PropertyListFormats.h"
#include "foundation/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace foundation {
namespace {

// Only these four characters; form feed and vertical tab are not blank here.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March so that a leap day ends the year; January and February count in the
    // year before. era is a 400-year cycle of 146097 days. For 1970-01-01: y = 1969, era 4, yoe
    // 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

class XmlReader {
public:
    explicit XmlReader(std::string_view text) : s_(text) {}

    std::optional<Value> read() {
        // A UTF-8 byte-order mark is skipped.
        if (s_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        if (!skipMisc(true)) return std::nullopt;
        Tag tag;
        if (!openTag(tag)) return std::nullopt;
        std::optional<Value> value;
        // The top element is <plist> around exactly one value, or a value element alone; an empty
        // <plist/> holds no value and fails.
        if (tag.name == "plist") {
            if (tag.empty) return std::nullopt;
            if (!skipMisc(false)) return std::nullopt;
            Tag inner;
            if (!openTag(inner) || !(value = element(inner, 1)) || !skipMisc(false) || !closeTag("plist")) return std::nullopt;
        } else if (!(value = element(tag, 1))) {
            return std::nullopt;
        }
        // Only blanks and comments may follow; any other trailing text fails the whole read.
        if (!skipMisc(false) || pos_ != s_.size()) return std::nullopt;
        return value;
    }

private:
    struct Tag {
        std::string_view name;
        bool empty = false;  // <name/>
    };

    bool at(std::string_view prefix) const { return s_.substr(pos_).starts_with(prefix); }

    // Moves just past the next end; when there is none, returns false with pos_ unchanged.
    bool skipPast(std::string_view end) {
        auto found = s_.find(end, pos_);
        if (found == std::string_view::npos) return false;
        pos_ = found + end.size();
        return true;
    }

    // Blanks and comments; before the top element also the declaration and the document type.
    bool skipMisc(bool prolog) {
        for (;;) {
            while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
            if (at("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (prolog && at("<?")) {
                if (!skipPast("?>")) return false;
            } else if (prolog && at("<!DOCTYPE")) {
                // An internal subset could define entities; a property list has none.
                auto close = s_.find('>', pos_);
                if (close == std::string_view::npos || s_.substr(pos_, close - pos_).find('[') != std::string_view::npos)
                    return false;
                pos_ = close + 1;
            } else {
                return true;
            }
        }
    }

    // "<name attributes...>" or "<name .../>"; the attributes are not needed.
    bool openTag(Tag& tag) {
        if (!at("<") || at("</") || at("<!") || at("<?")) return false;
        const std::size_t start = ++pos_;
        while (pos_ < s_.size() && !isBlank(s_[pos_]) && s_[pos_] != '>' && s_[pos_] != '/') ++pos_;
        tag.name = s_.substr(start, pos_ - start);
        char quote = 0;
        // Quotes are tracked so a '>' inside an attribute value does not end the tag.
        for (; pos_ < s_.size(); ++pos_) {
            const char c = s_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // A '/' just before '>' marks <name/>, which has no content or closing tag.
                tag.empty = s_[pos_ - 1] == '/';
                ++pos_;
                return !tag.name.empty();
            }
        }
        return false;
    }

    bool closeTag(std::string_view name) {
        if (!at("</")) return false;
        pos_ += 2;
        // A prefix test: </dictx> passes it but fails at the '>' check below.
        if (!at(name)) return false;
        pos_ += name.size();
        while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
        if (!at(">")) return false;
        ++pos_;
        return true;
    }

    // Character data up to the closing tag of `name`: entities and CDATA decoded, comments dropped.
    std::optional<std::string> content(const Tag& tag) {
        std::string out;
        if (tag.empty) return out;
        for (;;) {
            std::size_t next = pos_;
            while (next < s_.size() && s_[next] != '<' && s_[next] != '&') ++next;
            if (next == s_.size()) return std::nullopt;
            out.append(s_.substr(pos_, next - pos_));
            pos_ = next;
            if (s_[pos_] == '&') {
                if (!entity(out)) return std::nullopt;
            } else if (at("<![CDATA[")) {
                // 9 is the length of "<![CDATA["; after skipPast, pos_ - 3 is where "]]>" began.
                // CDATA text is taken raw, without entity decoding.
                const std::size_t start = pos_ + 9;
                if (!skipPast("]]>")) return std::nullopt;
                out.append(s_.substr(start, pos_ - 3 - start));
            } else if (at("<!--")) {
                if (!skipPast("-->")) return std::nullopt;
            } else {
                // Any other '<' must close this element, so an element nested inside character
                // data fails the read.
                if (!closeTag(tag.name)) return std::nullopt;
                // Checked once the text is whole, so a sequence split between plain text, CDATA
                // and entities is judged as one; bad bytes become U+FFFD instead of failing.
                if (!isValidUtf8(out)) out = repairedUtf8(out);
                return out;
            }
        }
    }

    bool entity(std::string& out) {
        const auto semi = s_.find(';', pos_);
        // An entity name over eleven characters, or one with no ';', fails.
        if (semi == std::string_view::npos || semi - pos_ > 12) return false;
        const std::string_view name = s_.substr(pos_ + 1, semi - pos_ - 1);
        pos_ = semi + 1;
        if (name == "lt") out.push_back('<');
        else if (name == "gt") out.push_back('>');
        else if (name == "amp") out.push_back('&');
        else if (name == "quot") out.push_back('"');
        else if (name == "apos") out.push_back('\'');
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;
            // "&#x41;" gives A; a code above U+10FFFF or a surrogate gives U+FFFD; a number past
            // 32 bits fails earlier, and &#0; puts a NUL in the text.
            appendUtf8(out, code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? 0xFFFD : code);
        } else {
            return false;
        }
        return true;
    }

    std::optional<Value> element(const Tag& tag, int depth) {
        // depth is 1 for the top value and rises by one per array or dictionary level; past
        // kMaxPropertyListDepth the read fails instead of recursing.
        if (depth > kMaxPropertyListDepth) return std::nullopt;
        const std::string_view name = tag.name;
        if (name == "dict") return dictionary(tag, depth);
        if (name == "array") return array(tag, depth);
        if (name == "true" || name == "false") {
            // <true/> or <true></true> only: a blank between fails, since closeTag needs "</" at
            // once.
            if (!tag.empty && !closeTag(name)) return std::nullopt;
            return Value(name == "true");
        }
        auto text = content(tag);
        if (!text) return std::nullopt;
        // String content keeps its blanks; number and date texts are trimmed.
        if (name == "string") return Value(std::move(*text));
        if (name == "integer") return integer(trimmed(*text));
        if (name == "real") return real(trimmed(*text));
        if (name == "date") return date(trimmed(*text));
        if (name == "data") return data(*text);
        // An unknown element name fails only after its content is read.
        return std::nullopt;
    }

    std::optional<Value> array(const Tag& tag, int depth) {
        Array items;
        if (tag.empty) return Value(std::move(items));
        for (;;) {
            if (!skipMisc(false)) return std::nullopt;
            if (at("</")) return closeTag("array") ? std::optional<Value>(Value(std::move(items))) : std::nullopt;
            Tag inner;
            if (!openTag(inner)) return std::nullopt;
            auto item = element(inner, depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
    }

    std::optional<Value> dictionary(const Tag& tag, int depth) {
        Dictionary entries;
        if (tag.empty) return Value(std::move(entries));
        for (;;) {
            if (!skipMisc(false)) return std::nullopt;
            if (at("</")) return closeTag("dict") ? std::optional<Value>(Value(std::move(entries))) : std::nullopt;
            Tag keyTag;
            // A value without a <key> before it fails, as do two keys in a row, the second being
            // read as an unknown element.
            if (!openTag(keyTag) || keyTag.name != "key") return std::nullopt;
            auto key = content(keyTag);
            if (!key || !skipMisc(false)) return std::nullopt;
            Tag inner;
            if (!openTag(inner)) return std::nullopt;
            auto item = element(inner, depth + 1);
            if (!item) return std::nullopt;
            // A repeated key keeps the later value.
            entries.insert_or_assign(std::move(*key), std::move(*item));
        }
    }

    // Decimal, or hexadecimal after "0x"; up to the unsigned 64-bit range, kept as its bit pattern.
    static std::optional<Value> integer(std::string_view t) {
        const bool negative = !t.empty() && t.front() == '-';
        // from_chars for an unsigned type takes no sign, so it is removed here; "--5" then fails.
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
        int base = 10;
        // from_chars takes no "0x" itself, so it is stripped: "-0x10" gives -16; a bare "0x" stays
        // and fails on its 'x'.
        if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.remove_prefix(2), base = 16;
        std::uint64_t magnitude = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude, base);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
        // Up to 2^64 - 1 keeping the bit pattern: 18446744073709551615 reads as -1.
        if (!negative) return Value(static_cast<long long>(magnitude));
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) return std::nullopt;
        // For "-9223372036854775808" the magnitude is 2^63; 0 - 2^63 in unsigned arithmetic is
        // 2^63, which becomes the minimum int64.
        return Value(static_cast<long long>(0 - magnitude));
    }

    static std::optional<Value> real(std::string_view t) {
        std::string_view body = t;
        const bool negative = !body.empty() && body.front() == '-';
        if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
        const double infinity = std::numeric_limits<double>::infinity();
        if (equalsIgnoringCase(body, "inf") || equalsIgnoringCase(body, "infinity"))
            return Value(negative ? -infinity : infinity);
        // A sign before nan is dropped.
        if (equalsIgnoringCase(body, "nan")) return Value(std::numeric_limits<double>::quiet_NaN());
        double d = 0;
        auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), d);
        if (body.empty() || end != body.data() + body.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
            return std::nullopt;
        // Out of range: strtod tells a number too large (infinite) from one too small (zero or subnormal).
        if (ec == std::errc::result_out_of_range) d = std::strtod(std::string(body).c_str(), nullptr);
        return Value(negative ? -d : d);
    }

    // "YYYY-MM-DDTHH:MM:SSZ", in seconds since 2001-01-01.
    static std::optional<Value> date(std::string_view t) {
        // A fixed-width digit field checked against lo and hi; a sign inside a field fails.
        auto field = [&](std::size_t at, std::size_t size, unsigned lo, unsigned hi) -> std::optional<unsigned> {
            unsigned v = 0;
            auto [end, ec] = std::from_chars(t.data() + at, t.data() + at + size, v);
            if (ec != std::errc() || end != t.data() + at + size || v < lo || v > hi) return std::nullopt;
            return v;
        };
        // Exactly 20 characters, so fractional seconds and offsets other than Z fail.
        if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != 'Z')
            return std::nullopt;
        auto year = field(0, 4, 0, 9999), month = field(5, 2, 1, 12), day = field(8, 2, 1, 31);
        auto hour = field(11, 2, 0, 23), minute = field(14, 2, 0, 59), second = field(17, 2, 0, 60);
        if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
        // Days count from 2001-01-01, so earlier dates are negative; "2001-01-02T00:00:01Z" gives
        // 86401.
        const std::int64_t days = daysFromCivil(*year, *month, *day) - daysFromCivil(2001, 1, 1);
        return Value(Date{static_cast<double>(days * 86400 + *hour * 3600 + *minute * 60 + *second)});
    }

    static std::optional<Value> data(std::string_view t) {
        Data out;
        out.reserve(t.size() * 3 / 4);
        std::uint32_t bits = 0;
        int count = 0, padding = 0;
        for (char c : t) {
            // Blanks, line breaks included, may appear anywhere.
            if (isBlank(c)) continue;
            int v;
            if (c >= 'A' && c <= 'Z') v = c - 'A';
            else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
            else if (c >= '0' && c <= '9') v = c - '0' + 52;
            else if (c == '+') v = 62;
            else if (c == '/') v = 63;
            else if (c == '=') {
                ++padding;
                continue;
            } else return std::nullopt;
            if (padding) return std::nullopt;  // nothing follows the padding
            bits = (bits << 6) | static_cast<std::uint32_t>(v);
            if (++count == 4) {
                // Four characters fill 24 bits, taken out as three bytes from the top.
                out.push_back(static_cast<std::uint8_t>(bits >> 16));
                out.push_back(static_cast<std::uint8_t>(bits >> 8));
                out.push_back(static_cast<std::uint8_t>(bits));
                bits = 0;
                count = 0;
            }
        }
        // One leftover character holds only six bits, too few for a byte.
        if (count == 1 || padding > 2) return std::nullopt;
        // Two leftover characters hold 12 bits, whose top 8 make one byte; three hold 18 and give
        // two: "AAE=" leaves bits = 4 with count 3, giving 00 then 01.
        if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
        if (count == 3) {
            out.push_back(static_cast<std::uint8_t>(bits >> 10));
            out.push_back(static_cast<std::uint8_t>(bits >> 2));
        }
        return Value(std::move(out));
    }

    // A view: the text must outlive the reader.
    std::string_view s_;
    // Every helper moves this forward; after a failure it stays where it stopped, as read gives up
    // entirely.
    std::size_t pos_ = 0;
};

}  // namespace

// Nothing on any error; there is no partial result.
std::optional<Value> readXmlPropertyList(std::string_view text) { return XmlReader(text).read(); }

}  // namespace foundation
