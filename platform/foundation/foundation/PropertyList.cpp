#include "foundation/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <unistd.h>

// libplist keeps every real as a double and, in binary files, picks the width of a real by its value:
// 4 bytes when the value fits a float, else 8. The width is what tells a float from a double, so this
// file reads the widths back from the binary layout itself and, when writing, widens the reals that
// hold doubles which happen to fit a float.

namespace foundation {
namespace {

struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using NodePtr = std::unique_ptr<void, NodeDeleter>;

// ---- The binary layout: enough of it to pair each real node with its object and width. ----

class BinaryLayout {
public:
    explicit BinaryLayout(const std::string& bytes) : b_(bytes) {
        if (b_.size() < 8 + 32 || b_.compare(0, 8, "bplist00") != 0) return;
        std::size_t t = b_.size() - 32;
        offsetSize_ = static_cast<unsigned char>(b_[t + 6]);
        refSize_ = static_cast<unsigned char>(b_[t + 7]);
        count_ = readUInt(t + 8, 8);
        top_ = readUInt(t + 16, 8);
        table_ = readUInt(t + 24, 8);
        ok_ = offsetSize_ >= 1 && offsetSize_ <= 8 && refSize_ >= 1 && refSize_ <= 8 && table_ < t &&
              count_ <= (t - table_) / offsetSize_ && top_ < count_;
    }

    bool ok() const { return ok_; }
    std::uint64_t objectCount() const { return count_; }
    std::uint64_t top() const { return top_; }
    std::uint64_t tableOffset() const { return table_; }
    unsigned refSize() const { return refSize_; }
    unsigned char trailerByte(std::size_t i) const { return static_cast<unsigned char>(b_[b_.size() - 32 + i]); }

    std::uint64_t offset(std::uint64_t index) const { return readUInt(table_ + index * offsetSize_, offsetSize_); }

    std::uint64_t readUInt(std::uint64_t pos, unsigned size) const {
        if (pos > b_.size() || size > b_.size() - pos) return std::numeric_limits<std::uint64_t>::max();
        std::uint64_t v = 0;
        for (unsigned i = 0; i < size; ++i) v = (v << 8) | static_cast<unsigned char>(b_[pos + i]);
        return v;
    }

    int marker(std::uint64_t pos) const { return pos < table_ ? static_cast<unsigned char>(b_[pos]) : -1; }

    // Element count of an array or dictionary at `pos`, and where its references start.
    bool containerCount(std::uint64_t pos, std::uint64_t& count, std::uint64_t& refs) const {
        int m = marker(pos);
        if (m < 0) return false;
        count = static_cast<std::uint64_t>(m & 0xF);
        refs = pos + 1;
        if (count == 0xF) {
            int im = marker(pos + 1);
            if (im < 0 || (im >> 4) != 0x1 || (im & 0xF) > 3) return false;
            unsigned size = 1u << (im & 0xF);
            count = readUInt(pos + 2, size);
            refs = pos + 2 + size;
        }
        return refs <= table_ && count <= (table_ - refs) / refSize_;
    }

    std::uint64_t ref(std::uint64_t refs, std::uint64_t i) const { return readUInt(refs + i * refSize_, refSize_); }

private:
    const std::string& b_;
    bool ok_ = false;
    unsigned offsetSize_ = 0, refSize_ = 0;
    std::uint64_t count_ = 0, top_ = 0, table_ = 0;
};

using RealVisitor = std::function<void(plist_t node, std::uint64_t index, unsigned width)>;

// Walks the node tree and the object graph together; false when they do not match.
bool walkReals(const BinaryLayout& layout, plist_t node, std::uint64_t index, int depth, const RealVisitor& visit) {
    if (depth > 256 || index >= layout.objectCount()) return false;
    std::uint64_t pos = layout.offset(index);
    int m = layout.marker(pos);
    if (m < 0) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_REAL:
            if ((m >> 4) != 0x2) return false;
            visit(node, index, 1u << (m & 0xF));
            return true;
        case PLIST_ARRAY: {
            std::uint64_t count = 0, refs = 0;
            if ((m >> 4) != 0xA || !layout.containerCount(pos, count, refs)) return false;
            if (count != plist_array_get_size(node)) return false;
            for (std::uint64_t i = 0; i < count; ++i) {
                auto item = plist_array_get_item(node, static_cast<std::uint32_t>(i));
                if (!walkReals(layout, item, layout.ref(refs, i), depth + 1, visit)) return false;
            }
            return true;
        }
        case PLIST_DICT: {
            std::uint64_t count = 0, refs = 0;
            if ((m >> 4) != 0xD || !layout.containerCount(pos, count, refs)) return false;
            if (count != plist_dict_get_size(node)) return false;
            // Entries keep their file order in the node, so the i-th entry pairs with the i-th value reference.
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            bool ok = true;
            for (std::uint64_t i = 0; i < count && ok; ++i) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                std::free(key);
                ok = item && walkReals(layout, item, layout.ref(refs, count + i), depth + 1, visit);
            }
            std::free(it);
            return ok;
        }
        default:
            return true;
    }
}

std::map<plist_t, unsigned> realWidths(const std::string& bytes, plist_t root) {
    std::map<plist_t, unsigned> widths;
    BinaryLayout layout(bytes);
    if (!layout.ok()) return {};
    bool ok = walkReals(layout, root, layout.top(), 0,
                        [&](plist_t node, std::uint64_t, unsigned width) { widths[node] = width; });
    return ok ? widths : std::map<plist_t, unsigned>{};
}

void appendUInt(std::string& out, std::uint64_t v, unsigned size) {
    for (unsigned i = size; i-- > 0;) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Rewrites the given objects (4-byte reals) as 8-byte reals; objects move, references stay.
std::string widenReals(const std::string& bytes, const BinaryLayout& layout, const std::set<std::uint64_t>& widen) {
    std::uint64_t n = layout.objectCount();
    std::vector<std::uint64_t> starts(n);
    for (std::uint64_t i = 0; i < n; ++i) starts[i] = layout.offset(i);
    std::vector<std::uint64_t> sorted = starts;
    sorted.push_back(layout.tableOffset());
    std::sort(sorted.begin(), sorted.end());

    std::string out = bytes.substr(0, sorted.front());
    std::vector<std::uint64_t> moved(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        moved[i] = out.size();
        std::uint64_t begin = starts[i];
        auto next = std::upper_bound(sorted.begin(), sorted.end(), begin);
        std::uint64_t end = next == sorted.end() ? begin : *next;
        if (widen.count(i)) {
            auto bits = static_cast<std::uint32_t>(layout.readUInt(begin + 1, 4));
            float f;
            std::memcpy(&f, &bits, sizeof f);
            double d = f;
            std::uint64_t wide;
            std::memcpy(&wide, &d, sizeof wide);
            out.push_back(static_cast<char>(0x23));
            appendUInt(out, wide, 8);
        } else {
            out.append(bytes, begin, end - begin);
        }
    }
    std::uint64_t table = out.size();
    std::uint64_t largest = table;
    unsigned offsetSize = largest <= 0xFF ? 1 : largest <= 0xFFFF ? 2 : largest <= 0xFFFFFFFFu ? 4 : 8;
    for (std::uint64_t i = 0; i < n; ++i) appendUInt(out, moved[i], offsetSize);
    for (std::size_t i = 0; i < 6; ++i) out.push_back(static_cast<char>(layout.trailerByte(i)));
    out.push_back(static_cast<char>(offsetSize));
    out.push_back(static_cast<char>(layout.refSize()));
    appendUInt(out, n, 8);
    appendUInt(out, layout.top(), 8);
    appendUInt(out, table, 8);
    return out;
}

// ---- Values and nodes ----

plist_t makeNode(const Value& value, std::map<plist_t, bool>& isDouble) {
    struct Maker {
        std::map<plist_t, bool>& isDouble;
        plist_t operator()(const std::string& s) const { return plist_new_string(s.c_str()); }
        plist_t operator()(float f) const {
            plist_t n = plist_new_real(static_cast<double>(f));
            isDouble[n] = false;
            return n;
        }
        plist_t operator()(double d) const {
            plist_t n = plist_new_real(d);
            isDouble[n] = true;
            return n;
        }
        plist_t operator()(std::int64_t i) const { return plist_new_uint(static_cast<std::uint64_t>(i)); }
        plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
        plist_t operator()(const Date& date) const {
            double t = date.sinceReferenceDate;
            if (!std::isfinite(t)) t = 0;
            t = std::clamp(t, -2147483648.0, 2147483647.0);
            double whole = std::floor(t);
            auto usec = static_cast<std::int32_t>(std::lround((t - whole) * 1e6));
            auto sec = static_cast<std::int64_t>(whole);
            if (usec >= 1000000) {
                usec -= 1000000;
                ++sec;
            }
            sec = std::min<std::int64_t>(sec, std::numeric_limits<std::int32_t>::max());
            return plist_new_date(static_cast<std::int32_t>(sec), usec);
        }
        plist_t operator()(const Data& data) const {
            return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
        }
        plist_t operator()(const Array& array) const {
            plist_t n = plist_new_array();
            for (const auto& item : array) plist_array_append_item(n, makeNode(item, isDouble));
            return n;
        }
        plist_t operator()(const Dictionary& dict) const {
            plist_t n = plist_new_dict();
            for (const auto& [key, item] : dict) plist_dict_set_item(n, key.c_str(), makeNode(item, isDouble));
            return n;
        }
    };
    return std::visit(Maker{isDouble}, value.storage());
}

std::optional<Value> makeValue(plist_t node, const std::map<plist_t, unsigned>& widths, int depth) {
    if (!node || depth > 256) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value(static_cast<long long>(u));
        }
        case PLIST_UID: {
            std::uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return Value(static_cast<long long>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            auto w = widths.find(node);
            if (w != widths.end() && w->second == 4) return Value(static_cast<float>(d));
            return Value(d);
        }
        case PLIST_STRING: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            std::string text = s ? s : "";
            std::free(s);
            return Value(std::move(text));
        }
        case PLIST_DATA: {
            char* d = nullptr;
            std::uint64_t length = 0;
            plist_get_data_val(node, &d, &length);
            Data data(reinterpret_cast<std::uint8_t*>(d), reinterpret_cast<std::uint8_t*>(d) + (d ? length : 0));
            std::free(d);
            return Value(std::move(data));
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // The microseconds come back without their sign.
            double fraction = usec / 1e6;
            return Value(Date{sec < 0 ? sec - fraction : sec + fraction});
        }
        case PLIST_ARRAY: {
            Array array;
            std::uint32_t size = plist_array_get_size(node);
            for (std::uint32_t i = 0; i < size; ++i) {
                if (auto item = makeValue(plist_array_get_item(node, i), widths, depth + 1)) array.push_back(*item);
            }
            return Value(std::move(array));
        }
        case PLIST_DICT: {
            Dictionary dict;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                if (key) {
                    if (auto v = makeValue(item, widths, depth + 1)) dict.insert_or_assign(key, std::move(*v));
                }
                std::free(key);
            }
            std::free(it);
            return Value(std::move(dict));
        }
        default:
            return std::nullopt;
    }
}

std::string toBinary(const Value& value) {
    std::map<plist_t, bool> isDouble;
    NodePtr root(makeNode(value, isDouble));
    char* buffer = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(root.get()), &buffer, &length);
    if (!buffer) return {};
    std::string bytes(buffer, length);
    plist_to_bin_free(buffer);

    BinaryLayout layout(bytes);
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
    NodePtr root(makeNode(value, isDouble));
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
    NodePtr root(raw);
    std::map<plist_t, unsigned> widths;
    if (binary) widths = realWidths(bytes, raw);
    return makeValue(raw, widths, 0);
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
