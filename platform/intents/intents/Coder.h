#pragma once
#include "foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace intents {

class Codable;
class Runtime;

// The key under which an archived object names its class.
inline constexpr const char* kClassKey = "$class";

// Writes one object of an archive: plain values under keys; an object it holds goes in as its own
// archive (archiveOf), naming its class by the runtime name it was registered under.
class Encoder {
public:
    explicit Encoder(const Runtime& runtime) : runtime_(runtime) {}

    void encode(const std::string& key, foundation::Value value);

    // The archive of `object`: its class name and what it encodes. Throws std::logic_error for a class the
    // runtime does not know (a mistake in the code, not in the data).
    foundation::Value archiveOf(const Codable& object) const;

private:
    const Runtime& runtime_;
    foundation::Dictionary keys_;
};

// Reads one object of an archive. Every read checks the type it expects; the first thing found wrong is
// kept as the reason the whole archive cannot be read.
class Decoder {
public:
    Decoder(const Runtime& runtime, const foundation::Dictionary& keys, std::shared_ptr<std::string> reason)
        : runtime_(runtime), keys_(keys), reason_(std::move(reason)) {}

    const foundation::Value* value(const std::string& key) const { return foundation::find(keys_, key); }
    // Absent is fine (nothing comes back, true); a value of another type is not (false).
    bool decodeString(const std::string& key, std::optional<std::string>& out) const;
    // The keys an archive of the class may hold besides its class name; any other key makes it unreadable.
    bool onlyKeys(const std::vector<std::string>& allowed) const;

    // The object archived in `value`, which must be of the class `className` (nothing else is made); null,
    // with the reason kept, when it cannot be read.
    std::shared_ptr<Codable> decodeObject(const foundation::Value& value, const std::string& className) const;

    // Keeps `why` as the reason (unless one is kept already) and returns false.
    bool fail(const std::string& why) const;

private:
    const Runtime& runtime_;
    const foundation::Dictionary& keys_;
    std::shared_ptr<std::string> reason_;
};

}  // namespace intents
