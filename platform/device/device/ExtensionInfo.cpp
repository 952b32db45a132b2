/*
 * Reads what a parsed property list says of an extension: the bundle identifier, the extension
 * point and, only when "NSExtensionAttributes" is a dictionary, a copy of it.
 */
#include "device/ExtensionInfo.h"

#include "foundation/Bundle.h"

namespace device {

ExtensionInfo ExtensionInfo::of(const foundation::Dictionary& info, const std::filesystem::path& bundle) {
    ExtensionInfo out;
    out.bundleIdentifier = foundation::bundleIdentifier(info, bundle);
    out.point = foundation::extensionString(info, "NSExtensionPointIdentifier");
    const auto* keys = foundation::extensionKeys(info);
    if (const auto* attributes = keys ? foundation::find(*keys, "NSExtensionAttributes") : nullptr;
        attributes && attributes->asDictionary())
        out.attributes = *attributes->asDictionary();
    return out;
}

}  // namespace device
