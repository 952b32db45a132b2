/*
 * Defines the response's seven codes, raw values 0 to 6, and a response class that holds one of
 * them alongside what the intent response base keeps. The code lives only in this object: the
 * constructor or setCode sets it, and it otherwise stays unspecified.
 */
#pragma once
#include "IntentTypes/RawEnumeration.h"

#include "intents/IntentResponse.h"

#include "ui/UserActivity.h"

#include <memory>

namespace shared {

// No code gives the codes a meaning; 0 is the code of every new response.
class ConfigurationIntentResponseCode : public RawEnumeration<ConfigurationIntentResponseCode, 6> {
public:
    static const ConfigurationIntentResponseCode unspecified, ready, continueInApp, inProgress, success, failure,
        failureRequiringAppLaunch;

private:
    // Lets fromRawValue reach the inherited constructor, so a code comes only from these constants
    // or from a raw value in 0 to 6. The template's 6 must match the last constant.
    friend RawEnumeration;
    using RawEnumeration::RawEnumeration;
};

inline constexpr ConfigurationIntentResponseCode ConfigurationIntentResponseCode::unspecified{0};
inline constexpr ConfigurationIntentResponseCode ConfigurationIntentResponseCode::ready{1};
inline constexpr ConfigurationIntentResponseCode ConfigurationIntentResponseCode::continueInApp{2};
inline constexpr ConfigurationIntentResponseCode ConfigurationIntentResponseCode::inProgress{3};
inline constexpr ConfigurationIntentResponseCode ConfigurationIntentResponseCode::success{4};
inline constexpr ConfigurationIntentResponseCode ConfigurationIntentResponseCode::failure{5};
inline constexpr ConfigurationIntentResponseCode ConfigurationIntentResponseCode::failureRequiringAppLaunch{6};

class ConfigurationIntentResponse : public intents::IntentResponse {
public:
    ConfigurationIntentResponseCode code() const { return code_; }
    void setCode(ConfigurationIntentResponseCode code) { code_ = code; }

    ConfigurationIntentResponse(ConfigurationIntentResponseCode code, std::shared_ptr<ui::UserActivity> userActivity);
    ConfigurationIntentResponse() = default;
    // The code is not kept in the archive: a decoded response has code 0.
    bool initWithCoder(const intents::Decoder& coder) override;

private:
    // Starts at unspecified, so a default-built response has code 0 until setCode is called.
    ConfigurationIntentResponseCode code_ = ConfigurationIntentResponseCode::unspecified;
};

}  // namespace shared
