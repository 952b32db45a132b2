#pragma once
#include "appintents/AppEnum.h"
#include "appintents/DisplayRepresentation.h"
#include "appintents/LocalizedStringResource.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace appintents {

// How a parameter takes the output of the action before it in a shortcut.
enum class InputConnectionBehavior { standard, connectToPreviousIntentResult };

// What the system shows of a parameter, whatever the type of its value.
struct ParameterTexts {
    LocalizedStringResource title;
    std::optional<LocalizedStringResource> description;
    std::optional<IntentDialog> requestValueDialog;
    std::optional<IntentDialog> requestDisambiguationDialog;
    InputConnectionBehavior inputConnectionBehavior = InputConnectionBehavior::standard;
};

// One value as the system handles it: the raw value it stores and how it shows it.
struct ParameterValue {
    std::string rawValue;
    DisplayRepresentation display;
};

// A parameter seen by the system, which knows its values only by their raw values.
class AnyIntentParameter {
public:
    virtual ~AnyIntentParameter() = default;

    virtual const ParameterTexts& texts() const = 0;
    virtual const TypeDisplayRepresentation& typeDisplayRepresentation() const = 0;
    virtual ParameterValue current() const = 0;
    virtual std::vector<ParameterValue> supportedValues() const = 0;
    // False, and the value kept, when `raw` is no raw value of the type or not among the supported values.
    virtual bool setRawValue(std::string_view raw) = 0;
};

template <AppEnum E>
struct ParameterDeclaration {
    ParameterTexts texts;
    E defaultValue;
    // Nothing: every case of the enumeration.
    std::optional<std::vector<E>> supportedValues;
};

// A parameter of an intent holding one value of an app enumeration, starting at its default.
template <AppEnum E>
class IntentParameter final : public AnyIntentParameter {
public:
    explicit IntentParameter(ParameterDeclaration<E> declaration)
        : declaration_(std::move(declaration)), value_(declaration_.defaultValue) {}

    const E& value() const { return value_; }
    void setValue(E value) { value_ = value; }
    const ParameterDeclaration<E>& declaration() const { return declaration_; }

    const ParameterTexts& texts() const override { return declaration_.texts; }
    const TypeDisplayRepresentation& typeDisplayRepresentation() const override { return E::typeDisplayRepresentation(); }
    ParameterValue current() const override { return describe(value_); }
    std::vector<ParameterValue> supportedValues() const override {
        std::vector<ParameterValue> out;
        for (const E& e : supported()) out.push_back(describe(e));
        return out;
    }
    bool setRawValue(std::string_view raw) override {
        auto e = E::fromRawValue(raw);
        const auto values = supported();
        if (!e || std::ranges::find(values, *e) == values.end()) return false;
        value_ = *e;
        return true;
    }

private:
    std::vector<E> supported() const {
        if (declaration_.supportedValues) return *declaration_.supportedValues;
        const auto& all = E::allCases();
        return {std::ranges::begin(all), std::ranges::end(all)};
    }
    static ParameterValue describe(const E& e) { return {std::string(e.rawValue()), E::caseDisplayRepresentations().at(e)}; }

    ParameterDeclaration<E> declaration_;
    E value_;
};

}  // namespace appintents
