/*
 * Builds and reads archives: an Encoder gathers keys into a dictionary, and archiveOf encodes an
 * object into a fresh nested Encoder before adding its runtime class name. A Decoder views one
 * object's dictionary; decodeObject checks the class name against the one expected, looks the
 * class up and runs its decode with a new Decoder that views the object's keys and shares the
 * reason string. fail keeps only the first reason.
 */
#include "intents/Coder.h"

#include "intents/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace intents {

// A key encoded twice keeps its last value.
void Encoder::encode(const std::string& key, foundation::Value value) { keys_.insert_or_assign(key, std::move(value)); }

foundation::Value Encoder::archiveOf(const Codable& object) const {
    const auto* info = runtime_.classOf(object);
    if (!info) throw std::logic_error(std::string("the runtime knows no class for ") + typeid(object).name());
    Encoder nested(runtime_);
    object.encodeWithCoder(nested);
    // Added after the object's own keys, so the runtime name replaces any value the object wrote
    // under the class key.
    nested.keys_.insert_or_assign(kClassKey, info->name);
    return std::move(nested.keys_);
}

bool Decoder::decodeString(const std::string& key, std::optional<std::string>& out) const {
    const auto* v = value(key);
    if (!v) {
        // Absent clears `out`, so an earlier value left in it is not mistaken for a decoded one.
        out.reset();
        return true;
    }
    if (!v->asString()) return fail("'" + key + "' is not text");
    out = *v->asString();
    return true;
}

bool Decoder::onlyKeys(const std::vector<std::string>& allowed) const {
    // The class key is always allowed; the first other key not in `allowed` fails, and its name is
    // kept as the reason.
    for (const auto& [key, v] : keys_) {
        if (key != kClassKey && std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return fail("unexpected key '" + key + "'");
    }
    return true;
}

std::shared_ptr<Codable> Decoder::decodeObject(const foundation::Value& archived, const std::string& className) const {
    const auto* keys = archived.asDictionary();
    const auto* name = keys ? foundation::find(*keys, kClassKey) : nullptr;
    if (!name || !name->asString()) return fail("an object without class name"), nullptr;
    // Only the class asked for is made: the archive does not choose what code runs.
    if (*name->asString() != className) return fail("a " + *name->asString() + " where a " + className + " belongs"), nullptr;
    const auto* info = runtime_.find(className);
    if (!info || !info->decode) return fail("no class " + className + " can be decoded"), nullptr;
    // The nested Decoder views the dictionary inside `archived` and shares reason_, so failures
    // inside the class's decoding reach the same reason string.
    auto object = info->decode(Decoder(runtime_, *keys, reason_));
    // Records a general reason only when the class's decoding left none, because fail keeps the
    // first.
    if (!object) fail("a " + className + " that cannot be read");
    return object;
}

bool Decoder::fail(const std::string& why) const {
    // With no reason string nothing is kept, but false is still returned.
    if (reason_ && reason_->empty()) *reason_ = why;
    return false;
}

}  // namespace intents
