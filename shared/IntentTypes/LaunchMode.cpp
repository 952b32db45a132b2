/*
 * Builds a launch mode from an identifier, a display string and a pronunciation hint through the
 * intent object base, which also does all of the decoding.
 */
#include "IntentTypes/LaunchMode.h"

namespace shared {

LaunchMode::LaunchMode(std::optional<std::string> identifier, std::string displayString,
                       std::optional<std::string> pronunciationHint)
    : IntentObject(std::move(identifier), std::move(displayString), std::move(pronunciationHint)) {}

bool LaunchMode::initWithCoder(const intents::Decoder& coder) { return IntentObject::initWithCoder(coder); }

}  // namespace shared
