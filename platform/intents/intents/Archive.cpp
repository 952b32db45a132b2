/*
 * Turns a Codable into a property-list Value, and back, through Encoder and Decoder bound to the
 * current process's runtime. Unarchiving first requires a dictionary whose class key holds text,
 * then decodes exactly that class. One reason string is shared by every nested Decoder, and its
 * first failure becomes the error returned. The Data forms wrap the same Value in binary
 * property-list bytes.
 */
#include "intents/Archive.h"

#include "intents/Coder.h"
#include "intents/Runtime.h"

#include "foundation/PropertyList.h"

#include <cstdint>

namespace intents {

foundation::Value archive(const Codable& object) { return Encoder(Runtime::current()).archiveOf(object); }

foundation::Expected<std::shared_ptr<Codable>> unarchive(const foundation::Value& archived) {
    const auto* keys = archived.asDictionary();
    const auto* name = keys ? foundation::find(*keys, kClassKey) : nullptr;
    if (!name || !name->asString()) return foundation::fail("the archive names no class");
    // The outer Decoder holds no keys of its own, since decodeObject reads the archived dictionary
    // itself; it is static because Decoder keeps only a reference to it.
    static const foundation::Dictionary none;
    // Shared with every nested Decoder, so a failure at any depth lands here, and the first one
    // recorded is kept.
    auto reason = std::make_shared<std::string>();
    auto object = Decoder(Runtime::current(), none, reason).decodeObject(archived, *name->asString());
    if (!object) return foundation::fail(std::move(*reason));
    return object;
}

foundation::Data archivedData(const Codable& object) {
    auto bytes = foundation::serializePropertyList(archive(object), foundation::PlistFormat::binary);
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return foundation::Data(first, first + bytes.size());
}

foundation::Expected<std::shared_ptr<Codable>> unarchiveData(const foundation::Data& data) {
    // The bytes are handed to the parser as a string of the same length; a parse failure ends the
    // read before any class is looked at.
    auto value = foundation::parsePropertyList(std::string(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!value) return foundation::fail("the archive is no property list (cut short?)");
    return unarchive(*value);
}

}  // namespace intents
