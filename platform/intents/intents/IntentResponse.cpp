/*
 * Archives a response as its user activity's type alone, under one key. Decoding refuses any other
 * key and makes a new activity of that type, so nothing else about the activity survives.
 */
#include "intents/IntentResponse.h"

#include "intents/Coder.h"

namespace intents {
namespace {
constexpr const char* kUserActivityType = "userActivityType";
}  // namespace

void IntentResponse::encodeWithCoder(Encoder& coder) const {
    if (userActivity_) coder.encode(kUserActivityType, userActivity_->activityType());
}

bool IntentResponse::initWithCoder(const Decoder& coder) {
    std::optional<std::string> type;
    if (!coder.onlyKeys({kUserActivityType}) || !coder.decodeString(kUserActivityType, type)) return false;
    if (type) userActivity_ = std::make_shared<ui::UserActivity>(*type);
    return true;
}

}  // namespace intents
