// The settings store's reader: any bytes in the store's place. Whatever it reads must be written again
// and read back the same, in both formats (XML keeps doubles, whole-second dates).
#include "FuzzSupport.h"

#include "foundation/PropertyList.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace {

using foundation::Value;

// What the XML format keeps of a value: floats as doubles, dates to the whole second.
Value asXmlKeepsIt(const Value& v) {
    if (auto f = std::get_if<float>(&v.storage())) return asXmlKeepsIt(Value(static_cast<double>(*f)));
    if (auto d = std::get_if<double>(&v.storage())) return std::isnan(*d) ? Value(std::numeric_limits<double>::quiet_NaN()) : v;
    if (auto d = std::get_if<foundation::Date>(&v.storage())) {
        double t = std::floor(d->sinceReferenceDate) + 0.0;  // and no negative zero
        // Years 0 to 9999 fit the format; NaN is written as the reference date.
        t = std::isnan(t) ? 0 : std::fmin(std::fmax(t, -63145526400.0), 252423993599.0);
        return Value(foundation::Date{t});
    }
    if (auto a = v.asArray()) {
        foundation::Array out;
        for (const auto& item : *a) out.push_back(asXmlKeepsIt(item));
        return Value(std::move(out));
    }
    if (auto d = v.asDictionary()) {
        foundation::Dictionary out;
        for (const auto& [key, item] : *d) out.emplace(key, asXmlKeepsIt(item));
        return Value(std::move(out));
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = foundation::parsePropertyList(bytes);
    if (!read) return 0;
    fuzz::require(fuzz::sameValue(foundation::withValidText(*read), *read), "the reader gave back ill-formed text");

    const std::string binary = foundation::serializePropertyList(*read, foundation::PlistFormat::binary);
    fuzz::require(!binary.empty(), "a value the reader gave back could not be written");
    auto again = foundation::parsePropertyList(binary);
    fuzz::require(again && fuzz::sameValue(*again, *read), "the binary file written does not read back the same");

    const std::string xml = foundation::serializePropertyList(*read, foundation::PlistFormat::xml);
    auto fromXml = foundation::parsePropertyList(xml);
    fuzz::require(fromXml && fuzz::sameValue(*fromXml, asXmlKeepsIt(*read)), "the XML file written does not read back the same");
    return 0;
}
