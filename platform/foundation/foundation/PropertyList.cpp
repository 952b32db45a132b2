/*
 * Parses, validates and writes property lists in binary or XML form, and repairs text to valid
 * UTF-8. Files inside the running process's main bundle go through the system's parsed-file cache,
 * so each is parsed once across launches; other paths are read from disk on every call. Writing
 * serialises first and fails without touching the file when the value nests too deeply.
 */
#include "foundation/PropertyList.h"

#include "foundation/Process.h"
#include "foundation/PropertyListFormats.h"
#include "foundation/StoredFile.h"
#include "foundation/Utf8.h"

#include <cerrno>

namespace foundation {
namespace {

// Depth counts from the caller's level; with the root at 1, a value 513 levels down fails. Scalars
// end the recursion.
bool withinDepth(const Value& value, int depth) {
    if (depth > kMaxPropertyListDepth) return false;
    if (auto a = value.asArray()) {
        for (const auto& item : *a)
            if (!withinDepth(item, depth + 1)) return false;
    } else if (auto d = value.asDictionary()) {
        for (const auto& [key, item] : *d)
            if (!withinDepth(item, depth + 1)) return false;
    }
    return true;
}

}  // namespace

bool withinPropertyListDepth(const Value& value, int level) { return withinDepth(value, level); }

Expected<Value> parsePropertyList(std::string_view bytes) {
    // Any input not starting with "bplist" goes to the XML reader.
    auto value = bytes.starts_with("bplist") ? readBinaryPropertyList(bytes) : readXmlPropertyList(bytes);
    // The readers give no reason, so every parse failure is reported as damage; readFile attaches
    // the path.
    if (!value) return fail("is damaged");
    return std::move(*value);
}

namespace {

[[nodiscard]] Expected<Value> readFile(const std::filesystem::path& file) {
    auto read = readRegularFile(file, Links::follow);
    if (!read) return std::unexpected(std::move(read.error()));
    if (read->found == Found::nothing) return fail("is missing", file, ENOENT);
    if (read->found == Found::other) return fail(std::move(read->other), file);
    auto value = parsePropertyList(read->bytes);
    if (!value) value.error().path = file;
    return value;
}

}  // namespace

Expected<Value> readPropertyList(const std::filesystem::path& file) {
    // A program's bundle does not change while it is installed: the device keeps what was read of it for the
    // later launches. Other files (settings, stores) a program rewrites, maybe within one tick of the clock
    // that stamps modification times, so they are read each time.
    auto* process = Process::currentOrNull();
    // Outside any process, or for files outside the bundle, nothing is cached.
    if (!process || !process->mainBundle().holds(file)) return readFile(file);
    // The cached result is whatever readFile returned, a failure included, shared by later reads
    // of the same path.
    return *process->system().parsedFiles.get<Expected<Value>>(
        file, [](const std::filesystem::path& f) { return std::make_shared<const Expected<Value>>(readFile(f)); });
}

std::string serializePropertyList(const Value& value, PlistFormat format) {
    return format == PlistFormat::binary ? writeBinaryPropertyList(value) : writeXmlPropertyList(value);
}

Expected<std::string> storablePropertyList(const Value& value, PlistFormat format) {
    std::string bytes = serializePropertyList(value, format);
    if (bytes.empty()) return fail("the value nests too deeply to be stored");
    return bytes;
}

Expected<> writePropertyList(const std::filesystem::path& file, const Value& value, PlistFormat format) {
    auto bytes = storablePropertyList(value, format);
    // The serialiser's reason is kept and the target path added; the file is left untouched.
    if (!bytes) return fail(bytes.error().what, file);
    return replaceFile(file, *bytes);
}

Value withValidText(const Value& value) {
    if (auto s = value.asString()) return isValidUtf8(*s) ? value : Value(repairedUtf8(*s));
    if (auto a = value.asArray()) {
        Array out;
        out.reserve(a->size());
        for (const auto& item : *a) out.push_back(withValidText(item));
        return Value(std::move(out));
    }
    if (auto d = value.asDictionary()) {
        Dictionary out;
        // Two keys that repair to the same text collapse into one entry, the one visited later
        // winning.
        for (const auto& [key, item] : *d) out.insert_or_assign(repairedUtf8(key), withValidText(item));
        return Value(std::move(out));
    }
    return value;
}

}  // namespace foundation
