#include "intents/Archive.h"

#include "intents/Coder.h"
#include "intents/Runtime.h"

#include "foundation/PropertyList.h"

#include <cstdint>

namespace intents {

foundation::Value archive(const Codable& object) { return Encoder(Runtime::current()).archiveOf(object); }

std::shared_ptr<Codable> unarchive(const foundation::Value& archived, std::string* why) {
    auto reason = std::make_shared<std::string>();
    const auto& runtime = Runtime::current();
    std::shared_ptr<Codable> object;
    const auto* keys = archived.asDictionary();
    const auto* name = keys ? foundation::find(*keys, kClassKey) : nullptr;
    if (!name || !name->asString()) {
        *reason = "the archive names no class";
    } else {
        static const foundation::Dictionary none;
        object = Decoder(runtime, none, reason).decodeObject(archived, *name->asString());
    }
    if (why) *why = *reason;
    return object;
}

foundation::Data archivedData(const Codable& object) {
    auto bytes = foundation::serializePropertyList(archive(object), foundation::PlistFormat::binary);
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return foundation::Data(first, first + bytes.size());
}

std::shared_ptr<Codable> unarchiveData(const foundation::Data& data, std::string* why) {
    auto value = foundation::parsePropertyList(std::string(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!value) {
        if (why) *why = "the archive is no property list (cut short?)";
        return nullptr;
    }
    return unarchive(*value, why);
}

}  // namespace intents
