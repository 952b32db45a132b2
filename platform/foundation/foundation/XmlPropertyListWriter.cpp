// Writes the XML format read by XmlPropertyListReader.cpp, laid out as the phone's tools lay it out.
// XML has no single-precision real: a float is written as the double of the same value. Dates keep
// whole seconds. Control characters go as character references, which the reader takes back.
#include "foundation/PropertyListFormats.h"
#include "foundation/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace foundation {
namespace {

constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFoot = "</plist>\n";

class XmlWriter {
public:
    std::string write(const Value& root) {
        out_ = kHead;
        value(root, 0);
        out_ += kFoot;
        return std::move(out_);
    }

    // One value as it stands at `depth`.
    std::string element(const Value& v, int depth) {
        value(v, depth);
        return std::move(out_);
    }

    // The root dictionary holding only an array under `key`, of items already written at depth 2.
    std::string listDocument(std::string_view key, std::span<const std::string> items) {
        std::size_t size = kHead.size() + kFoot.size() + key.size() + 64;
        for (const auto& item : items) size += item.size();
        out_.reserve(size);
        out_ = kHead;
        out_ += "<dict>\n";
        element("key", std::string(key), 1);
        if (items.empty()) {
            out_ += "\t<array/>\n";
        } else {
            out_ += "\t<array>\n";
            for (const auto& item : items) out_ += item;
            out_ += "\t</array>\n";
        }
        out_ += "</dict>\n";
        out_ += kFoot;
        return std::move(out_);
    }

private:
    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }

    void escaped(const std::string& raw) {
        const std::string repaired = isValidUtf8(raw) ? std::string() : repairedUtf8(raw);
        const std::string& s = repaired.empty() ? raw : repaired;
        for (char c : s) {
            switch (c) {
                case '<': out_ += "&lt;"; break;
                case '>': out_ += "&gt;"; break;
                case '&': out_ += "&amp;"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                        out_ += "&#" + std::to_string(static_cast<int>(c)) + ";";
                    } else {
                        out_.push_back(c);
                    }
            }
        }
    }

    void element(const char* name, const std::string& text, int depth) {
        indent(depth);
        out_ += "<";
        out_ += name;
        out_ += ">";
        escaped(text);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }

    static std::string realText(double d) {
        if (std::isnan(d)) return "nan";
        if (std::isinf(d)) return d < 0 ? "-infinity" : "+infinity";
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, end);
    }

    // "YYYY-MM-DDTHH:MM:SSZ": years 0 to 9999 fit, a date beyond them is written at the nearer end.
    static std::string dateText(const Date& date) {
        constexpr double referenceToUnix = 978307200.0, first = -62167219200.0, last = 253402300799.0;
        const double t = std::floor(date.sinceReferenceDate) + referenceToUnix;
        const auto unix = static_cast<std::int64_t>(std::isnan(t) ? referenceToUnix : std::fmin(std::fmax(t, first), last));
        const std::int64_t days = unix >= 0 ? unix / 86400 : (unix - 86399) / 86400;
        const std::int64_t second = unix - days * 86400;
        // Days since 1970-01-01 to a civil date (H. Hinnant's algorithm).
        const std::int64_t z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int64_t doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
        const std::int64_t day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
        const std::int64_t year = yoe + era * 400 + (month <= 2);
        char buf[128];
        std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(year),
                      static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(second / 3600),
                      static_cast<long long>(second / 60 % 60), static_cast<long long>(second % 60));
        return buf;
    }

    static std::string base64(const Data& data) {
        static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < data.size(); i += 3) {
            const std::uint32_t n =
                (data[i] << 16) | (i + 1 < data.size() ? data[i + 1] << 8 : 0) | (i + 2 < data.size() ? data[i + 2] : 0);
            out.push_back(digits[(n >> 18) & 63]);
            out.push_back(digits[(n >> 12) & 63]);
            out.push_back(i + 1 < data.size() ? digits[(n >> 6) & 63] : '=');
            out.push_back(i + 2 < data.size() ? digits[n & 63] : '=');
        }
        return out;
    }

    void value(const Value& v, int depth) {
        struct Writer {
            XmlWriter& w;
            int depth;
            void operator()(const std::string& s) const { w.element("string", s, depth); }
            void operator()(bool b) const {
                w.indent(depth);
                w.out_ += b ? "<true/>\n" : "<false/>\n";
            }
            void operator()(std::int64_t i) const { w.element("integer", std::to_string(i), depth); }
            void operator()(float f) const { w.element("real", realText(f), depth); }
            void operator()(double d) const { w.element("real", realText(d), depth); }
            void operator()(const Date& d) const { w.element("date", dateText(d), depth); }
            void operator()(const Data& d) const { w.element("data", base64(d), depth); }
            void operator()(const Array& a) const {
                w.indent(depth);
                if (a.empty()) {
                    w.out_ += "<array/>\n";
                    return;
                }
                w.out_ += "<array>\n";
                for (const auto& item : a) w.value(item, depth + 1);
                w.indent(depth);
                w.out_ += "</array>\n";
            }
            void operator()(const Dictionary& d) const {
                w.indent(depth);
                if (d.empty()) {
                    w.out_ += "<dict/>\n";
                    return;
                }
                w.out_ += "<dict>\n";
                for (const auto& [key, item] : d) {
                    w.element("key", key, depth + 1);
                    w.value(item, depth + 1);
                }
                w.indent(depth);
                w.out_ += "</dict>\n";
            }
        };
        std::visit(Writer{*this, depth}, v.storage());
    }

    std::string out_;
};

}  // namespace

std::string writeXmlPropertyList(const Value& value) {
    if (!withinPropertyListDepth(value)) return {};
    return XmlWriter().write(value);
}

std::string xmlListItem(const Value& item) {
    // Below the root dictionary and its array.
    if (!withinPropertyListDepth(item, 3)) return {};
    return XmlWriter().element(item, 2);
}

std::string xmlPropertyListOfList(std::string_view key, std::span<const std::string> items) {
    return XmlWriter().listDocument(key, items);
}

}  // namespace foundation
