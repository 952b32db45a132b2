/*
 * Reads the trailer and offset table of a binary property list, to pair each real node libplist
 * parsed with its object and byte width, and rewrites such a file with chosen 4-byte reals widened
 * to 8 bytes. The constructor validates the trailer; the read helpers return bounded big-endian
 * fields. walkReals descends the node tree and the object graph together and rejects any mismatch,
 * and realWidths collects the widths. widenReals copies objects in offset order, replacing the
 * widened ones, then writes a new offset table and trailer.
 */
#include "foundation/BinaryPlistLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace foundation {

BinaryPlistLayout::BinaryPlistLayout(const std::string& bytes) : b_(bytes) {
    // Needs the 8-byte header and the 32-byte trailer; otherwise ok_ stays false.
    if (b_.size() < 8 + 32 || b_.compare(0, 8, "bplist00") != 0) return;
    // Trailer bytes 6 and 7 are the offset and reference sizes, followed by three 8-byte
    // big-endian fields: object count, top object index and offset-table position.
    std::size_t t = b_.size() - 32;
    offsetSize_ = static_cast<unsigned char>(b_[t + 6]);
    refSize_ = static_cast<unsigned char>(b_[t + 7]);
    count_ = readUInt(t + 8, 8);
    top_ = readUInt(t + 16, 8);
    table_ = readUInt(t + 24, 8);
    // The table must lie before the trailer with room for every offset, and top must be a valid
    // index. The division avoids overflow: with t = 100, table_ = 80 and 2-byte offsets, at most
    // 10 objects fit.
    ok_ = offsetSize_ >= 1 && offsetSize_ <= 8 && refSize_ >= 1 && refSize_ <= 8 && table_ < t &&
          count_ <= (t - table_) / offsetSize_ && top_ < count_;
}

std::uint64_t BinaryPlistLayout::readUInt(std::uint64_t pos, unsigned size) const {
    // Written so that pos + size cannot overflow. Out-of-range reads give the maximum value, which
    // later fails as an index (not below objectCount) or as a position (marker gives -1).
    if (pos > b_.size() || size > b_.size() - pos) return std::numeric_limits<std::uint64_t>::max();
    std::uint64_t v = 0;
    for (unsigned i = 0; i < size; ++i) v = (v << 8) | static_cast<unsigned char>(b_[pos + i]);
    return v;
}

bool BinaryPlistLayout::containerCount(std::uint64_t pos, std::uint64_t& count, std::uint64_t& refs) const {
    int m = marker(pos);
    if (m < 0) return false;
    // The low nibble is the count; 0xF means the count follows as an integer object of 1, 2, 4 or
    // 8 bytes. 0xA3 is 3 references from pos+1, while 0xAF 0x11 0x01 0x2C is 300 references from
    // pos+4.
    count = static_cast<std::uint64_t>(m & 0xF);
    refs = pos + 1;
    if (count == 0xF) {
        int im = marker(pos + 1);
        if (im < 0 || (im >> 4) != 0x1 || (im & 0xF) > 3) return false;
        unsigned size = 1u << (im & 0xF);
        count = readUInt(pos + 2, size);
        refs = pos + 2 + size;
    }
    // All references must fit before the offset table; the division guards against overflow.
    return refs <= table_ && count <= (table_ - refs) / refSize_;
}

bool walkReals(const BinaryPlistLayout& layout, plist_t node, std::uint64_t index, int depth, const RealVisitor& visit) {
    // The depth limit stops reference cycles and very deep graphs.
    if (depth > 256 || index >= layout.objectCount()) return false;
    std::uint64_t pos = layout.offset(index);
    int m = layout.marker(pos);
    if (m < 0) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_REAL:
            if ((m >> 4) != 0x2) return false;
            // The width is 1 << low nibble: 0x22 gives 4 bytes and 0x23 gives 8.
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
                // A dictionary's references are all its keys, then all its values, so value i sits
                // at count + i. libplist hands out the key and iterator for the caller to free.
                ok = item && walkReals(layout, item, layout.ref(refs, count + i), depth + 1, visit);
            }
            std::free(it);
            return ok;
        }
        default:
            // Other node types hold no reals and go unchecked.
            return true;
    }
}

std::map<plist_t, unsigned> realWidths(const std::string& bytes, plist_t root) {
    std::map<plist_t, unsigned> widths;
    BinaryPlistLayout layout(bytes);
    if (!layout.ok()) return {};
    bool ok = walkReals(layout, root, layout.top(), 0,
                        [&](plist_t node, std::uint64_t, unsigned width) { widths[node] = width; });
    // Any mismatch discards every width found so far.
    return ok ? widths : std::map<plist_t, unsigned>{};
}

namespace {

void appendUInt(std::string& out, std::uint64_t v, unsigned size) {
    // Big-endian: the most significant of the `size` low bytes comes first.
    for (unsigned i = size; i-- > 0;) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string widenReals(const std::string& bytes, const BinaryPlistLayout& layout, const std::set<std::uint64_t>& widen) {
    std::uint64_t n = layout.objectCount();
    std::vector<std::uint64_t> starts(n);
    for (std::uint64_t i = 0; i < n; ++i) starts[i] = layout.offset(i);
    std::vector<std::uint64_t> sorted = starts;
    sorted.push_back(layout.tableOffset());
    // Sorting all starts with the table position gives each object's end as the next greater
    // start.
    std::sort(sorted.begin(), sorted.end());

    // The header before the first object is copied unchanged.
    std::string out = bytes.substr(0, sorted.front());
    std::vector<std::uint64_t> moved(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        moved[i] = out.size();
        std::uint64_t begin = starts[i];
        auto next = std::upper_bound(sorted.begin(), sorted.end(), begin);
        std::uint64_t end = next == sorted.end() ? begin : *next;
        if (widen.count(i)) {
            // The 4 bytes after the marker are read as a float. Float to double is exact, so the
            // 8-byte real written with marker 0x23 holds the same value.
            auto bits = static_cast<std::uint32_t>(layout.readUInt(begin + 1, 4));
            float f;
            std::memcpy(&f, &bits, sizeof f);
            double d = f;
            std::uint64_t wide;
            std::memcpy(&wide, &d, sizeof wide);
            out.push_back(static_cast<char>(0x23));
            appendUInt(out, wide, 8);
        } else {
            // Other objects are copied byte for byte; their references keep their indices, since
            // objects keep their numbers.
            out.append(bytes, begin, end - begin);
        }
    }
    std::uint64_t table = out.size();
    std::uint64_t largest = table;
    // The new table position bounds every object offset, so it sets the offset size: a table at
    // 300 needs 2 bytes.
    unsigned offsetSize = largest <= 0xFF ? 1 : largest <= 0xFFFF ? 2 : largest <= 0xFFFFFFFFu ? 4 : 8;
    for (std::uint64_t i = 0; i < n; ++i) appendUInt(out, moved[i], offsetSize);
    // Reference size, count and top are unchanged; only the offset size and table position are
    // new.
    for (std::size_t i = 0; i < 6; ++i) out.push_back(static_cast<char>(layout.trailerByte(i)));
    out.push_back(static_cast<char>(offsetSize));
    out.push_back(static_cast<char>(layout.refSize()));
    appendUInt(out, n, 8);
    appendUInt(out, layout.top(), 8);
    appendUInt(out, table, 8);
    return out;
}

}  // namespace foundation
