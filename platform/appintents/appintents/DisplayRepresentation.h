#pragma once
#include "appintents/LocalizedStringResource.h"

#include <optional>
#include <string>

namespace appintents {

// A system symbol by name; a template image takes the tint of where it is shown.
struct DisplayImage {
    std::string systemName;
    bool isTemplate = false;
    bool operator==(const DisplayImage&) const = default;
};

// How the system shows one value of an app enumeration.
struct DisplayRepresentation {
    LocalizedStringResource title;
    std::optional<LocalizedStringResource> subtitle;
    std::optional<DisplayImage> image;
    bool operator==(const DisplayRepresentation&) const = default;
};

// How the system names an app enumeration as a whole ("Light Mode").
struct TypeDisplayRepresentation {
    LocalizedStringResource name;
    bool operator==(const TypeDisplayRepresentation&) const = default;
};

}  // namespace appintents
