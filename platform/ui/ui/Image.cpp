/*
 * Resolves image names against the main bundle's asset catalogue, which is read from its manifest
 * once per process and kept as process state.
 */
#include "ui/Image.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"

#include <set>

namespace ui {

namespace {

// The image names of the main bundle's asset catalogue (Assets/manifest.plist), read once per process,
// and the missing names already logged.
struct AssetCatalogue {
    std::set<std::string> images;
    std::set<std::string> reported;

    AssetCatalogue() {
        auto manifest = foundation::readPropertyList(foundation::Bundle::main().bundlePath() / "Assets" / "manifest.plist");
        const auto* root = manifest ? manifest->asDictionary() : nullptr;
        const auto* list = root ? foundation::find(*root, "images") : nullptr;
        // A missing or malformed manifest leaves the set empty, so every nonempty name then counts
        // as missing.
        if (list && list->asDictionary())
            for (const auto& [name, entry] : *list->asDictionary()) images.insert(name);
    }
};

}  // namespace

Image Image::named(std::string name) {
    auto* process = foundation::Process::currentOrNull();
    // With no current process, or for an empty name, the name is kept unchecked.
    if (!process || name.empty()) return Image(std::move(name));
    auto& catalogue = process->state<AssetCatalogue>();
    if (catalogue.images.contains(name)) return Image(std::move(name));
    // Logs only the first time a name is missed.
    if (catalogue.reported.insert(name).second)
        foundation::log("Could not load the \"%@\" image: the asset catalogue of the bundle \"%@\" has no such image",
                        {name, foundation::Bundle::main().bundleIdentifier()});
    return Image();
}

}  // namespace ui
