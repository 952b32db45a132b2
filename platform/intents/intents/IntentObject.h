#pragma once
#include "intents/Codable.h"
#include "intents/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace intents {

// A value an intent's parameter can hold that the system shows by name: an identifier the code
// matches, a display string, and optionally a subtitle, an image and a pronunciation hint.
class IntentObject : public Codable {
public:
    IntentObject() = default;
    IntentObject(std::optional<std::string> identifier, std::string displayString);
    IntentObject(std::optional<std::string> identifier, std::string displayString, std::optional<std::string> pronunciationHint);
    IntentObject(std::optional<std::string> identifier, std::string displayString, std::optional<std::string> subtitleString,
                 std::shared_ptr<const Image> displayImage);

    static bool supportsSecureCoding() { return true; }

    const std::optional<std::string>& identifier() const { return identifier_; }
    const std::string& displayString() const { return displayString_; }
    const std::optional<std::string>& subtitleString() const { return subtitleString_; }
    const std::shared_ptr<const Image>& displayImage() const { return displayImage_; }
    const std::optional<std::string>& pronunciationHint() const { return pronunciationHint_; }

    // Equal when of the same class and alike in every field (images by name).
    bool isEqual(const IntentObject& other) const;

    void encodeWithCoder(Encoder& coder) const override;
    bool initWithCoder(const Decoder& coder) override;

private:
    std::optional<std::string> identifier_;
    std::string displayString_;
    std::optional<std::string> subtitleString_;
    std::shared_ptr<const Image> displayImage_;
    std::optional<std::string> pronunciationHint_;
};

using ObjectList = std::vector<std::shared_ptr<IntentObject>>;

// Element by element with isEqual.
bool sameObjects(const ObjectList& a, const ObjectList& b);

}  // namespace intents
