#pragma once
#include "appintents/AppIntent.h"
#include "appintents/IntentParameter.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace appintents {

// Stands for the app's name in a spoken phrase; the system fills it in.
struct ApplicationNameToken {};
inline constexpr ApplicationNameToken applicationName{};

// Stands for a parameter of the intent in a phrase or summary; the system fills in its value.
struct ParameterReference {
    // The parameter on an intent value, or null when the value is of another type.
    std::function<AnyIntentParameter*(AppIntent&)> on;
};

// One piece of a phrase or summary: literal text, the application name or a parameter
// (written as a pointer to the intent's member, `&OpenAppIntent::mode`).
class TextPiece {
public:
    using Value = std::variant<std::string, ApplicationNameToken, ParameterReference>;

    TextPiece(const char* literal) : value_(std::string(literal)) {}
    TextPiece(std::string literal) : value_(std::move(literal)) {}
    TextPiece(ApplicationNameToken token) : value_(token) {}
    template <class I, class E>
    TextPiece(IntentParameter<E> I::*member)
        : value_(ParameterReference{[member](AppIntent& intent) -> AnyIntentParameter* {
              auto* typed = dynamic_cast<I*>(&intent);
              return typed ? &(typed->*member) : nullptr;
          }}) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

// A phrase the user can say to run an app shortcut.
struct AppShortcutPhrase {
    AppShortcutPhrase(std::initializer_list<TextPiece> pieces) : pieces(pieces) {}
    std::vector<TextPiece> pieces;
};

// How an intent reads in the shortcut editor ("Open <mode>"); literal pieces are shown as written.
struct ParameterSummary {
    ParameterSummary(std::initializer_list<TextPiece> pieces) : pieces(pieces) {}
    std::vector<TextPiece> pieces;
};

}  // namespace appintents
