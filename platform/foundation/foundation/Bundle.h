#pragma once
#include "foundation/FileCache.h"
#include "foundation/Value.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// A deliverable's resources, laid out like a phone bundle: Info.plist at the top, resources beside it,
// string tables in <lang>.lproj/<table>.strings. Texts may be looked up from any thread.
class Bundle {
public:
    // `info`: the property list, when whoever makes the bundle has read it already (read from the folder
    // at first use otherwise). `parsed`: where the device keeps what its programs read of bundles (string
    // tables), when it does.
    Bundle(std::filesystem::path root, std::string deviceLanguage, std::optional<Dictionary> info = std::nullopt,
           FileCache* parsed = nullptr);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The current process's main bundle.
    static Bundle& main();

    const std::filesystem::path& bundlePath() const { return root_; }
    // Whether `file` lies in the bundle's folder (as its path reads).
    bool holds(const std::filesystem::path& file) const;
    // "<root>/<name>.<type>" when it exists (type may be empty), else nothing.
    std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& type) const;
    const Dictionary& infoDictionary() const;
    std::string bundleIdentifier() const;
    // A text of what the property list says of the extension the bundle is ("NSExtension"); empty when
    // there is none.
    std::string extensionString(std::string_view key) const;
    // Whether the property list registers `scheme` among its URL types (the links the system hands it),
    // compared without letter case as the system does.
    bool declaresURLScheme(const std::string& scheme) const;
    // The device language when the bundle has it (a regional one also as the plain language: "de-AT",
    // then "de"), then the development region; the first language it has when none of these.
    std::vector<std::string> preferredLocalizations() const;
    // The bundle's own language (Info.plist's CFBundleDevelopmentRegion), "en" when it names none.
    std::string developmentRegion() const;
    // The text for `key` in `table` (default "Localizable"); `value` when missing and not empty,
    // otherwise the key itself.
    std::string localizedString(std::string_view key, std::string_view value = {}, std::string_view table = {}) const;
    // A text of the property list as the person reads it: from the InfoPlist table where the bundle
    // translates it, else as the property list holds it (the key itself when it holds none).
    std::string localizedInfoString(const std::string& key) const;
    // How many texts have been looked up so far: code that promises to look a text up once can be held to it.
    std::size_t localizedStringLookups() const { return lookups_; }

private:
    using StringTable = std::map<std::string, std::string, std::less<>>;
    const StringTable& stringTable(std::string_view table) const;

    std::filesystem::path root_;
    std::string language_;
    mutable std::optional<Dictionary> info_;
    mutable std::mutex tablesMutex_;
    FileCache* parsed_;
    mutable std::map<std::string, std::shared_ptr<const StringTable>, std::less<>> tables_;
    mutable std::atomic<std::size_t> lookups_{0};
};

// Whether a property list (Info.plist's dictionary) registers `scheme` among its URL types, compared
// without letter case.
bool declaresURLScheme(const Dictionary& info, const std::string& scheme);
// The bundle identifier a property list gives, else the bundle folder's name.
std::string bundleIdentifier(const Dictionary& info, const std::filesystem::path& root);
// What a property list says of the extension its bundle is ("NSExtension"); null when it is none.
const Dictionary* extensionKeys(const Dictionary& info);
// A text of that; empty when there is none.
std::string extensionString(const Dictionary& info, std::string_view key);

// Parses a "key" = "value"; string table (comments and escapes allowed). Malformed entries are skipped.
std::map<std::string, std::string> parseStringsFile(const std::string& text);

}  // namespace foundation
