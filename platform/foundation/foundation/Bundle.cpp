/*
 * Finds a bundle folder's resources and answers questions about its Info.plist, picks
 * localizations from the ".lproj" folders present, and reads ".strings" tables into a per-bundle
 * cache. infoDictionary reads Info.plist at first use and keeps the result. stringTable takes the
 * first preferred localization, parses its table with StringsParser (through the shared FileCache
 * when one was given) and keeps it in tables_ under a mutex. localizedString counts each lookup
 * and falls back to the given value or the key. The free functions take a plain Dictionary, so a
 * caller holding a property list can ask the same questions without a Bundle.
 */
#include "foundation/Bundle.h"

#include "foundation/Process.h"
#include "foundation/PropertyList.h"
#include "foundation/URL.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace foundation {
namespace {

constexpr std::string_view kLprojSuffix = ".lproj";

// Language names of the "<lang>.lproj" subfolders of `root`, sorted; a missing or unreadable root
// gives an empty list, and an iteration error stops the listing without reporting.
std::vector<std::string> localizationsIn(const std::filesystem::path& root) {
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        // The length check skips a folder named just ".lproj"; a failed directory check counts as
        // "not a folder".
        if (name.size() > kLprojSuffix.size() && name.ends_with(kLprojSuffix) && it->is_directory(ec))
            found.push_back(name.substr(0, name.size() - kLprojSuffix.size()));
    }
    // Sorting makes the last fallback of preferredLocalizations predictable: it is the
    // alphabetically first language.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

Bundle::Bundle(std::filesystem::path root, std::string deviceLanguage, std::optional<Dictionary> info, FileCache* parsed)
    : root_(std::move(root)), language_(std::move(deviceLanguage)), info_(std::move(info)), parsed_(parsed) {}

Bundle& Bundle::main() { return Process::current().mainBundle(); }

bool Bundle::holds(const std::filesystem::path& file) const {
    if (root_.empty()) return false;
    // Compares path components, not characters: root "/b" holds "/b/x" but not "/bc/x", and not
    // "/b" itself, since the file needs at least one component past the root.
    auto [inRoot, inFile] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    return inRoot == root_.end() && inFile != file.end();
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name, const std::string& type) const {
    auto path = root_ / (type.empty() ? name : name + "." + type);
    std::error_code ec;
    // The error_code form turns a failed filesystem check into "absent" instead of an exception.
    if (std::filesystem::exists(path, ec)) return path;
    return std::nullopt;
}

const Dictionary& Bundle::infoDictionary() const {
    // An unreadable Info.plist, or one whose top is not a dictionary, is cached as an empty
    // dictionary, so the file is read at most once.
    if (!info_) {
        auto info = readPropertyList(root_ / "Info.plist");
        info_ = info && info->isDictionary() ? *info->asDictionary() : Dictionary{};
    }
    return *info_;
}

std::string bundleIdentifier(const Dictionary& info, const std::filesystem::path& root) {
    // Only a non-empty string counts; otherwise "/apps/Notes.app" and "/apps/Notes.app/" both give
    // "Notes", the folder name without its extension.
    if (auto id = find(info, "CFBundleIdentifier"); id && id->asString() && !id->asString()->empty()) return *id->asString();
    auto name = root.filename();
    if (name.empty()) name = root.parent_path().filename();  // "<folder>/" has an empty last part
    return name.stem().string();
}

std::string Bundle::bundleIdentifier() const { return foundation::bundleIdentifier(infoDictionary(), root_); }

const Dictionary* extensionKeys(const Dictionary& info) {
    const auto* extension = find(info, "NSExtension");
    return extension ? extension->asDictionary() : nullptr;
}

std::string extensionString(const Dictionary& info, std::string_view key) {
    const auto* keys = extensionKeys(info);
    const auto* text = keys ? find(*keys, key) : nullptr;
    return text && text->asString() ? *text->asString() : std::string();
}

std::string Bundle::extensionString(std::string_view key) const { return foundation::extensionString(infoDictionary(), key); }

std::string Bundle::developmentRegion() const {
    if (auto region = find(infoDictionary(), "CFBundleDevelopmentRegion");
        region && region->asString() && !region->asString()->empty())
        return *region->asString();
    return "en";
}

bool Bundle::declaresURLScheme(const std::string& scheme) const {
    return foundation::declaresURLScheme(infoDictionary(), scheme);
}

bool declaresURLScheme(const Dictionary& info, const std::string& scheme) {
    const auto* types = find(info, "CFBundleURLTypes");
    if (!types || !types->asArray()) return false;
    for (const auto& type : *types->asArray()) {
        const auto* dict = type.asDictionary();
        const auto* schemes = dict ? find(*dict, "CFBundleURLSchemes") : nullptr;
        if (!schemes || !schemes->asArray()) continue;
        for (const auto& s : *schemes->asArray())
            if (s.asString() && URL::sameScheme(*s.asString(), scheme)) return true;
    }
    return false;
}

std::vector<std::string> Bundle::preferredLocalizations() const {
    auto available = localizationsIn(root_);
    auto has = [&](const std::string& lang) { return std::find(available.begin(), available.end(), lang) != available.end(); };
    // A regional language falls back to its language ("de-AT", then "de"), then to the bundle's own.
    std::vector<std::string> out;
    auto add = [&](const std::string& lang) {
        if (has(lang) && std::find(out.begin(), out.end(), lang) == out.end()) out.push_back(lang);
    };
    add(language_);
    // "de-AT" and "pt_BR" give "de" and "pt"; with no separator, find returns npos and substr
    // keeps the whole name, which add then drops as a duplicate.
    add(language_.substr(0, language_.find_first_of("-_")));
    add(developmentRegion());
    // add keeps only languages the bundle has, each once, so this fallback applies only when none
    // of the three candidates exists.
    if (out.empty() && !available.empty()) out.push_back(available.front());
    return out;
}

const Bundle::StringTable& Bundle::stringTable(std::string_view table) const {
    // The tables are kept until the bundle goes, so one can be read after the lock is gone.
    std::lock_guard lock(tablesMutex_);
    // The lookup takes a string_view through the transparent comparator, and the whole read
    // happens under the lock, so each table is parsed at most once per bundle.
    auto cached = tables_.find(table);
    if (cached != tables_.end()) return *cached->second;
    auto read = [](const std::filesystem::path& file) {
        auto entries = std::make_shared<StringTable>();
        std::ifstream in(file, std::ios::binary);
        // A missing or unopenable file yields an empty table, which is cached like any other.
        if (in)
            for (auto& [key, text] : parseStringsFile(std::string(std::istreambuf_iterator<char>(in), {})))
                entries->emplace(key, std::move(text));
        return std::shared_ptr<const StringTable>(std::move(entries));
    };
    std::shared_ptr<const StringTable> entries;
    auto langs = preferredLocalizations();
    if (langs.empty()) {
        entries = std::make_shared<const StringTable>();
    } else {
        auto file = root_ / (langs.front() + std::string(kLprojSuffix)) / (std::string(table) + ".strings");
        // Only the first preferred localization is read; a key missing from it does not fall back
        // to another language's table.
        entries = parsed_ ? parsed_->get<StringTable>(file, read) : read(file);
    }
    // The map stores a shared_ptr, so the returned reference stays valid for as long as this
    // bundle keeps the entry.
    return *tables_.emplace(table, std::move(entries)).first->second;
}

std::string Bundle::localizedString(std::string_view key, std::string_view value, std::string_view table) const {
    // Counted before the lookup, so both hits and misses add to localizedStringLookups.
    ++lookups_;
    const auto& entries = stringTable(table.empty() ? "Localizable" : table);
    if (auto it = entries.find(key); it != entries.end()) return it->second;
    // With key "OK" missing from the table: value "Done" returns "Done", an empty value returns
    // "OK".
    return std::string(value.empty() ? key : value);
}

std::string Bundle::localizedInfoString(const std::string& key) const {
    const Value* text = find(infoDictionary(), key);
    // When the Info.plist has no string under `key`, the empty value makes the key itself the last
    // fallback.
    return localizedString(key, text && text->asString() ? *text->asString() : "", "InfoPlist");
}

}  // namespace foundation

namespace foundation {
namespace {

class StringsParser {
public:
    explicit StringsParser(std::string_view text) : s_(text) {
        // A UTF-8 byte-order mark at the start is skipped before the first entry.
        if (s_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    std::map<std::string, std::string> parse() {
        std::map<std::string, std::string> out;
        for (skipBlanks(); pos_ < s_.size(); skipBlanks()) {
            std::size_t start = pos_;
            std::string key, value;
            if (entry(key, value)) {
                // A key given twice keeps its last value.
                out.insert_or_assign(std::move(key), std::move(value));
            } else {
                // A broken entry costs only its own line: go on with the next one.
                auto eol = s_.find('\n', start);
                // Parsing resumes after the first newline following where the entry began; a
                // broken entry with no newline after it ends the parse.
                pos_ = eol == std::string_view::npos ? s_.size() : eol + 1;
            }
        }
        return out;
    }

private:
    bool entry(std::string& key, std::string& value) {
        if (!token(key)) return false;
        skipBlanks();
        // ";" is checked before "=", so the shorthand needs no value token.
        if (at(';')) {  // "key"; stands for "key" = "key";
            ++pos_;
            value = key;
            return true;
        }
        if (!at('=')) return false;
        ++pos_;
        skipBlanks();
        if (!token(value)) return false;
        skipBlanks();
        if (!at(';')) return false;
        ++pos_;
        return true;
    }

    bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }

    void skipBlanks() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (s_.compare(pos_, 2, "/*") == 0) {
                auto end = s_.find("*/", pos_ + 2);
                // An unterminated block comment swallows the rest of the text.
                pos_ = end == std::string_view::npos ? s_.size() : end + 2;
            } else if (s_.compare(pos_, 2, "//") == 0) {
                auto end = s_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    static bool plainChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$' ||
               c == ':' || c == '/' || c == '-';
    }

    // Unquoted tokens take only the plainChar set; no such character gives an empty token and a
    // failed entry.
    bool token(std::string& out) {
        if (at('"')) return quoted(out);
        std::size_t start = pos_;
        while (pos_ < s_.size() && plainChar(s_[pos_])) ++pos_;
        out.assign(s_.substr(start, pos_ - start));
        return pos_ > start;
    }

    bool quoted(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash as the last character leaves the string unterminated.
            if (pos_ >= s_.size()) return false;
            char e = s_[pos_++];
            switch (e) {
                case 'n': out.push_back('\n'); break;
                case 't': out.push_back('\t'); break;
                case 'r': out.push_back('\r'); break;
                case 'U':
                case 'u': appendUtf8(out, codePoint()); break;
                default: out.push_back(e); break;  // \" \\ \' and anything else stand for themselves
            }
        }
        return false;  // no closing quote
    }

    // Up to four hex digits; a surrogate pair written as two escapes makes one character.
    char32_t codePoint() {
        char32_t unit = hexUnit();
        if (unit >= 0xD800 && unit <= 0xDBFF && (s_.compare(pos_, 2, "\\U") == 0 || s_.compare(pos_, 2, "\\u") == 0)) {
            std::size_t save = pos_;
            pos_ += 2;
            char32_t low = hexUnit();
            if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            pos_ = save;
        }
        // A lone surrogate, high or low, becomes U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDFFF) return 0xFFFD;
        return unit;
    }

    char32_t hexUnit() {
        char32_t v = 0;
        for (int i = 0; i < 4 && pos_ < s_.size(); ++i) {
            char c = s_[pos_];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) break;
            v = v * 16 + static_cast<char32_t>(d);
            ++pos_;
        }
        return v;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

std::map<std::string, std::string> parseStringsFile(const std::string& text) { return StringsParser(text).parse(); }

}  // namespace foundation
