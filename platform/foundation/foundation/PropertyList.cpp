#include "foundation/PropertyList.h"

#include "foundation/BinaryPlistLayout.h"
#include "foundation/PropertyListNodes.h"

#include <plist/plist.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <unistd.h>

// Floats and doubles stay apart through binary files by the width of each real; see BinaryPlistLayout.h.

namespace foundation {
namespace {

std::string toBinary(const Value& value) {
    std::map<plist_t, bool> isDouble;
    PlistNodePtr root(makePlistNode(value, isDouble));
    char* buffer = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(root.get()), &buffer, &length);
    if (!buffer) return {};
    std::string bytes(buffer, length);
    plist_to_bin_free(buffer);
    if (isDouble.empty()) return bytes;  // no reals: nothing to widen

    BinaryPlistLayout layout(bytes);
    if (!layout.ok()) return bytes;
    // libplist shares one object among equal reals; when a float and a double share one, it is
    // widened: both then read back as the double, which still converts to the float's exact bits.
    std::set<std::uint64_t> widen;
    walkReals(layout, static_cast<plist_t>(root.get()), layout.top(), 0,
              [&](plist_t node, std::uint64_t index, unsigned width) {
                  auto wanted = isDouble.find(node);
                  if (width == 4 && wanted != isDouble.end() && wanted->second) widen.insert(index);
              });
    return widen.empty() ? bytes : widenReals(bytes, layout, widen);
}

std::string toXml(const Value& value) {
    std::map<plist_t, bool> isDouble;
    PlistNodePtr root(makePlistNode(value, isDouble));
    char* buffer = nullptr;
    std::uint32_t length = 0;
    // Reals are written with 17 significant digits, so a float's value reads back exactly (as a double).
    plist_to_xml(static_cast<plist_t>(root.get()), &buffer, &length);
    if (!buffer) return {};
    std::string text(buffer, length);
    plist_to_xml_free(buffer);
    return text;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<Value> parsePropertyList(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t raw = nullptr;
    bool binary = plist_is_binary(bytes.data(), length) != 0;
    if (binary) plist_from_bin(bytes.data(), length, &raw);
    else plist_from_xml(bytes.data(), length, &raw);
    if (!raw) return std::nullopt;
    PlistNodePtr root(raw);
    RealWidths widths = binary ? RealWidths(bytes, raw) : RealWidths();
    return makePlistValue(raw, widths, 0);
}

std::optional<Value> readPropertyList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return parsePropertyList(bytes);
}

std::string serializePropertyList(const Value& value, PlistFormat format) {
    return format == PlistFormat::binary ? toBinary(value) : toXml(value);
}

bool writePropertyList(const std::filesystem::path& file, const Value& value, PlistFormat format) {
    std::string bytes = serializePropertyList(value, format);
    if (bytes.empty()) return false;
    std::error_code ec;
    auto folder = file.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return false;

    static std::atomic<unsigned> counter{0};
    auto temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace foundation
