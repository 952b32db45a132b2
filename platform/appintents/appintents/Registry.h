#pragma once
#include "appintents/AppIntent.h"
#include "appintents/AppShortcut.h"
#include "appintents/IntentParameter.h"
#include "appintents/LocalizedStringResource.h"
#include "appintents/TextPiece.h"

#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace appintents {

// A parameter of an intent type, by the name the system knows it under.
struct IntentParameterField {
    std::string name;
    std::function<AnyIntentParameter&(AppIntent&)> on;
};

// An intent type as the system knows it without running it: its static members, how to make a value
// and its parameters.
struct IntentType {
    std::string name;
    std::type_index type = typeid(void);
    LocalizedStringResource title;
    bool openAppWhenRun = false;
    AuthenticationPolicy authenticationPolicy = AuthenticationPolicy::alwaysAllowed;
    bool isDiscoverable = true;
    std::optional<ParameterSummary> parameterSummary;
    std::optional<IntentDescription> description;
    std::function<std::unique_ptr<AppIntent>()> make;
    std::vector<IntentParameterField> parameters;

    const IntentParameterField* parameter(std::string_view fieldName) const;
};

struct ShortcutsProviderType {
    std::function<std::vector<AppShortcut>()> appShortcuts;
    std::function<ShortcutTileColor()> shortcutTileColor;
};

template <class T>
concept AppIntentType = std::derived_from<T, AppIntent> && std::default_initializable<T> && requires {
    { T::title() } -> std::convertible_to<const LocalizedStringResource&>;
};

template <AppIntentType T>
class IntentBuilder;

// What one deliverable's code declares to the system: its intent types (in registration order) and its
// shortcuts provider. The device keeps one for each installed deliverable and reads it without running
// the deliverable, as the phone reads the metadata built into an app.
class Registry {
public:
    template <AppIntentType T>
    IntentBuilder<T> registerIntent(std::string name);
    template <AppShortcutsProvider T>
    void registerShortcutsProvider();

    const IntentType* intent(std::string_view name) const;
    // The registered type of an intent value, if any.
    const IntentType* typeOf(const AppIntent& intent) const;
    const std::deque<IntentType>& intents() const { return intents_; }
    const ShortcutsProviderType* shortcutsProvider() const { return provider_ ? &*provider_ : nullptr; }

private:
    IntentType& add(std::string name, std::type_index type);

    std::deque<IntentType> intents_;  // references stay valid while more are registered
    std::optional<ShortcutsProviderType> provider_;
};

// Names the parameters of a registered intent type.
template <AppIntentType T>
class IntentBuilder {
public:
    explicit IntentBuilder(IntentType& type) : type_(type) {}

    template <class E>
    IntentBuilder& parameter(std::string name, IntentParameter<E> T::*member) {
        type_.parameters.push_back(
            {std::move(name), [member](AppIntent& intent) -> AnyIntentParameter& { return static_cast<T&>(intent).*member; }});
        return *this;
    }

private:
    IntentType& type_;
};

template <AppIntentType T>
IntentBuilder<T> Registry::registerIntent(std::string name) {
    IntentType& type = add(std::move(name), typeid(T));
    type.title = T::title();
    if constexpr (requires { T::openAppWhenRun; }) type.openAppWhenRun = T::openAppWhenRun;
    if constexpr (requires { T::authenticationPolicy; }) type.authenticationPolicy = T::authenticationPolicy;
    if constexpr (requires { T::isDiscoverable; }) type.isDiscoverable = T::isDiscoverable;
    if constexpr (requires { T::parameterSummary(); }) type.parameterSummary = T::parameterSummary();
    if constexpr (requires { T::description(); }) type.description = T::description();
    type.make = [] { return std::unique_ptr<AppIntent>(std::make_unique<T>()); };
    return IntentBuilder<T>(type);
}

template <AppShortcutsProvider T>
void Registry::registerShortcutsProvider() {
    ShortcutsProviderType provider;
    provider.appShortcuts = [] { return T::appShortcuts(); };
    if constexpr (requires { T::shortcutTileColor(); }) provider.shortcutTileColor = [] { return T::shortcutTileColor(); };
    else provider.shortcutTileColor = [] { return ShortcutTileColor::navy; };
    provider_ = std::move(provider);
}

}  // namespace appintents
