/*
 * Builds, compares and archives intent objects. Encoding always writes the display string and
 * writes each optional field only when it is set, the image by its name alone. Decoding refuses
 * keys it does not know, requires a display string, and rebuilds the image through
 * Image::imageNamed, so only the name survives a round trip. sameObjects compares two lists
 * position by position with isEqual.
 */
#include "intents/IntentObject.h"

#include "intents/Coder.h"

#include <typeinfo>

namespace intents {

IntentObject::IntentObject(std::optional<std::string> identifier, std::string displayString)
    : identifier_(std::move(identifier)), displayString_(std::move(displayString)) {}

IntentObject::IntentObject(std::optional<std::string> identifier, std::string displayString,
                           std::optional<std::string> pronunciationHint)
    : identifier_(std::move(identifier)),
      displayString_(std::move(displayString)),
      pronunciationHint_(std::move(pronunciationHint)) {}

IntentObject::IntentObject(std::optional<std::string> identifier, std::string displayString,
                           std::optional<std::string> subtitleString, std::shared_ptr<const Image> displayImage)
    : identifier_(std::move(identifier)),
      displayString_(std::move(displayString)),
      subtitleString_(std::move(subtitleString)),
      displayImage_(std::move(displayImage)) {}

bool IntentObject::isEqual(const IntentObject& other) const {
    // Images are compared by value only when both are present; otherwise the pointers are
    // compared, so two absent images match and one absent image never matches a present one.
    auto sameImage =
        displayImage_ && other.displayImage_ ? *displayImage_ == *other.displayImage_ : displayImage_ == other.displayImage_;
    // typeid of the dereferenced objects compares dynamic types, so a subclass object never equals
    // a plain IntentObject even when every field matches.
    return typeid(*this) == typeid(other) && identifier_ == other.identifier_ && displayString_ == other.displayString_ &&
           subtitleString_ == other.subtitleString_ && sameImage && pronunciationHint_ == other.pronunciationHint_;
}

namespace {
constexpr const char* kIdentifier = "identifier";
constexpr const char* kDisplayString = "displayString";
constexpr const char* kSubtitleString = "subtitleString";
constexpr const char* kDisplayImage = "displayImage";  // the image's name
constexpr const char* kPronunciationHint = "pronunciationHint";
}  // namespace

void IntentObject::encodeWithCoder(Encoder& coder) const {
    if (identifier_) coder.encode(kIdentifier, *identifier_);
    coder.encode(kDisplayString, displayString_);
    if (subtitleString_) coder.encode(kSubtitleString, *subtitleString_);
    if (displayImage_) coder.encode(kDisplayImage, displayImage_->name());
    if (pronunciationHint_) coder.encode(kPronunciationHint, *pronunciationHint_);
}

bool IntentObject::initWithCoder(const Decoder& coder) {
    std::optional<std::string> display, image;
    // The display string goes into a local optional rather than straight into the member, so its
    // absence can be told apart from an empty string below.
    if (!coder.onlyKeys({kIdentifier, kDisplayString, kSubtitleString, kDisplayImage, kPronunciationHint}) ||
        !coder.decodeString(kIdentifier, identifier_) || !coder.decodeString(kDisplayString, display) ||
        !coder.decodeString(kSubtitleString, subtitleString_) || !coder.decodeString(kDisplayImage, image) ||
        !coder.decodeString(kPronunciationHint, pronunciationHint_))
        return false;
    // An archive whose display string is missing is refused, even when every other field decoded.
    if (!display) return coder.fail("an object without display string");
    displayString_ = std::move(*display);
    if (image) displayImage_ = Image::imageNamed(std::move(*image));
    return true;
}

bool sameObjects(const ObjectList& a, const ObjectList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A null element matches only another null, so [null] equals [null] but not [obj]; two
        // non-null elements are compared with isEqual.
        if (!a[i] || !b[i] ? a[i] != b[i] : !a[i]->isEqual(*b[i])) return false;
    }
    return true;
}

}  // namespace intents
