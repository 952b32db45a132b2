#pragma once
#include "foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string>

namespace device {

// What a bundle's property list says of the extension it is ("NSExtension").
struct ExtensionInfo {
    std::string point;                  // "NSExtensionPointIdentifier"; empty when the bundle is no extension
    foundation::Dictionary attributes;  // "NSExtensionAttributes"
    std::string bundleIdentifier;

    static ExtensionInfo of(const foundation::Dictionary& info, const std::filesystem::path& bundle);
};

}  // namespace device
