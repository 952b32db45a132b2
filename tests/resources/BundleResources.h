#pragma once
#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"
#include "foundation/Value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Access to the bundles that the build lays out, for tests that check what the code will find by name.
namespace resources_test {

inline constexpr const char* kApp = "Torchlet";
inline constexpr const char* kWidget = "Torchlet_Widget_Extension";
inline constexpr const char* kIntents = "Torchlet_Intents";
inline const std::vector<std::string> kDeliverables = {kApp, kWidget, kIntents};

inline std::filesystem::path bundlePath(const std::string& deliverable) {
    return std::filesystem::path(TORCHLET_BUNDLE_ROOT) / (deliverable + ".bundle");
}

inline foundation::Bundle bundle(const std::string& deliverable, const std::string& language = "en") {
    return foundation::Bundle(bundlePath(deliverable), language);
}

// The dictionary at the top of a property list inside a bundle; empty, with a test failure, when the
// file is missing, damaged or holds something else.
inline foundation::Dictionary readDictionary(const std::string& deliverable, const std::string& file) {
    auto value = foundation::readPropertyList(bundlePath(deliverable) / file);
    if (!value || !value->asDictionary()) {
        ADD_FAILURE() << deliverable << ".bundle/" << file << " is missing or not a dictionary";
        return {};
    }
    return *value->asDictionary();
}

// Typed lookups that yield an empty value when the key is absent or of another type, so a test states
// its expectation once instead of guarding every step.
inline std::string text(const foundation::Dictionary& d, const std::string& key) {
    const auto* v = foundation::find(d, key);
    return v && v->asString() ? *v->asString() : std::string();
}

inline foundation::Array array(const foundation::Dictionary& d, const std::string& key) {
    const auto* v = foundation::find(d, key);
    return v && v->asArray() ? *v->asArray() : foundation::Array();
}

inline foundation::Dictionary dictionary(const foundation::Dictionary& d, const std::string& key) {
    const auto* v = foundation::find(d, key);
    return v && v->asDictionary() ? *v->asDictionary() : foundation::Dictionary();
}

inline foundation::Dictionary dictionary(const foundation::Value& v) {
    return v.asDictionary() ? *v.asDictionary() : foundation::Dictionary();
}

inline std::vector<std::string> texts(const foundation::Array& a) {
    std::vector<std::string> out;
    for (const auto& v : a) out.push_back(v.asString() ? *v.asString() : std::string("<not text>"));
    return out;
}

inline std::set<std::string> keys(const foundation::Dictionary& d) {
    std::set<std::string> out;
    for (const auto& [k, v] : d) out.insert(k);
    return out;
}

}  // namespace resources_test
