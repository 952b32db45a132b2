#pragma once
#include "foundation/Value.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

// A deliverable's resources, laid out like a phone bundle: Info.plist at the top, resources beside it,
// string tables in <lang>.lproj/<table>.strings.
class Bundle {
public:
    Bundle(std::filesystem::path root, std::string deviceLanguage);

    // The current process's main bundle.
    static Bundle& main();

    const std::filesystem::path& bundlePath() const { return root_; }
    // "<root>/<name>.<type>" when it exists (type may be empty), else nothing.
    std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& type) const;
    const Dictionary& infoDictionary() const;
    std::string bundleIdentifier() const;
    // The device language when the bundle has it (a regional one also as the plain language: "de-AT",
    // then "de"), then the development region; the first language it has when none of these.
    std::vector<std::string> preferredLocalizations() const;
    // The bundle's own language (Info.plist's CFBundleDevelopmentRegion), "en" when it names none.
    std::string developmentRegion() const;
    // The text for `key` in `table` (default "Localizable"); `value` when missing and not empty,
    // otherwise the key itself.
    std::string localizedString(const std::string& key, const std::string& value = "",
                                const std::string& table = "") const;

private:
    const std::map<std::string, std::string>& stringTable(const std::string& table) const;

    std::filesystem::path root_;
    std::string language_;
    mutable std::optional<Dictionary> info_;
    mutable std::map<std::string, std::map<std::string, std::string>> tables_;
};

// Parses a "key" = "value"; string table (comments and escapes allowed). Malformed entries are skipped.
std::map<std::string, std::string> parseStringsFile(const std::string& text);

}  // namespace foundation
