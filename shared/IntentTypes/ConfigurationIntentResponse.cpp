/*
 * Builds a response from a code and a user activity. Before the base decodes into a response, the
 * code is reset to unspecified, so a reused object keeps no earlier code.
 */
#include "IntentTypes/ConfigurationIntentResponse.h"

namespace shared {

ConfigurationIntentResponse::ConfigurationIntentResponse(ConfigurationIntentResponseCode code,
                                                         std::shared_ptr<ui::UserActivity> userActivity) {
    setCode(code);
    setUserActivity(std::move(userActivity));
}

bool ConfigurationIntentResponse::initWithCoder(const intents::Decoder& coder) {
    code_ = ConfigurationIntentResponseCode::unspecified;
    return IntentResponse::initWithCoder(coder);
}

}  // namespace shared
