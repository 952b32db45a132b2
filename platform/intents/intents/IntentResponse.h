#pragma once
#include "intents/Codable.h"

#include "ui/UserActivity.h"

#include <memory>

namespace intents {

// What a handler answers about an intent; the user activity, if any, is what the app continues with.
class IntentResponse : public Codable {
public:
    static bool supportsSecureCoding() { return true; }

    const std::shared_ptr<ui::UserActivity>& userActivity() const { return userActivity_; }
    void setUserActivity(std::shared_ptr<ui::UserActivity> activity) { userActivity_ = std::move(activity); }

    void encodeWithCoder(Encoder& coder) const override;
    bool initWithCoder(const Decoder& coder) override;

private:
    std::shared_ptr<ui::UserActivity> userActivity_;
};

}  // namespace intents
