#pragma once
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace widgets {

// A bundle's asset catalogue: the folder "Assets" holding "manifest.plist" (images by name with their size
// in points, colours by name as "#RRGGBB" or "#RRGGBBAA") and, beside it, the pictures as <name>.png.
class AssetCatalog {
public:
    struct ImageAsset {
        ui::Size size;                                 // points
        std::optional<std::filesystem::path> picture;  // nothing when no PNG lies beside the catalogue
    };

    // Reads `<bundle>/Assets/manifest.plist`; a missing or unreadable one makes an empty catalogue.
    explicit AssetCatalog(const std::filesystem::path& bundle);
    // The catalogue of the current process's main bundle, read once per process.
    static const AssetCatalog& main();

    // Nothing for a name the catalogue lacks; the first miss of each name is logged.
    std::optional<ImageAsset> image(const std::string& name) const;
    std::optional<ui::Color> color(const std::string& name) const;

private:
    void reportMissing(const std::string& what, const std::string& name) const;

    std::filesystem::path folder_;
    std::unordered_map<std::string, ImageAsset> images_;
    std::unordered_map<std::string, ui::Color> colors_;
    mutable std::mutex missingMutex_;
    mutable std::set<std::string> reported_;
};

}  // namespace widgets
