#include "device/ExtensionInfo.h"

#include "foundation/Bundle.h"

namespace device {

ExtensionInfo ExtensionInfo::of(const std::filesystem::path& bundle, const std::string& language) {
    foundation::Bundle b(bundle, language);
    ExtensionInfo info;
    info.bundleIdentifier = b.bundleIdentifier();
    const auto* extension = foundation::find(b.infoDictionary(), "NSExtension");
    const auto* keys = extension ? extension->asDictionary() : nullptr;
    if (!keys) return info;
    if (const auto* point = foundation::find(*keys, "NSExtensionPointIdentifier"); point && point->asString())
        info.point = *point->asString();
    if (const auto* attributes = foundation::find(*keys, "NSExtensionAttributes"); attributes && attributes->asDictionary())
        info.attributes = *attributes->asDictionary();
    return info;
}

}  // namespace device
