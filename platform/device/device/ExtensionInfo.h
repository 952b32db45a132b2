#pragma once
#include "foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string>

namespace device {

// What a bundle's property list says of the extension it is ("NSExtension"), read in the device's language.
struct ExtensionInfo {
    std::string point;                  // "NSExtensionPointIdentifier"; empty when the bundle is no extension
    foundation::Dictionary attributes;  // "NSExtensionAttributes"
    std::string bundleIdentifier;

    static ExtensionInfo of(const std::filesystem::path& bundle, const std::string& language);
};

}  // namespace device
