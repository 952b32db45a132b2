#pragma once
#include <string>

namespace appintents {

// A text the system shows: a key of the deliverable's default string table, looked up when shown in the
// device's language (a missing key shows the key itself).
struct LocalizedStringResource {
    std::string key;
    bool operator==(const LocalizedStringResource&) const = default;
};

// The question the system asks when a parameter has no value yet.
struct IntentDialog {
    LocalizedStringResource text;
    bool operator==(const IntentDialog&) const = default;
};

// What an intent does, in a sentence the system shows beside it.
struct IntentDescription {
    LocalizedStringResource text;
    bool operator==(const IntentDescription&) const = default;
};

}  // namespace appintents
