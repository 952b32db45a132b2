#pragma once
// Internal to the property-list code; not part of foundation's API.
//
// libplist keeps every real as a double and, in binary files, picks the width of a real by its value:
// 4 bytes when the value fits a float, else 8. The width is what tells a float from a double, so the
// property-list code reads the widths back from the binary layout itself and, when writing, widens the
// reals that hold doubles which happen to fit a float.
#include <plist/plist.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace foundation {

// Enough of the binary layout to pair each real node with its object and width. Keeps a reference
// to the bytes, which must outlive it.
class BinaryPlistLayout {
public:
    explicit BinaryPlistLayout(const std::string& bytes);

    bool ok() const { return ok_; }
    std::uint64_t objectCount() const { return count_; }
    std::uint64_t top() const { return top_; }
    std::uint64_t tableOffset() const { return table_; }
    unsigned refSize() const { return refSize_; }
    unsigned char trailerByte(std::size_t i) const { return static_cast<unsigned char>(b_[b_.size() - 32 + i]); }

    std::uint64_t offset(std::uint64_t index) const { return readUInt(table_ + index * offsetSize_, offsetSize_); }
    std::uint64_t readUInt(std::uint64_t pos, unsigned size) const;
    int marker(std::uint64_t pos) const { return pos < table_ ? static_cast<unsigned char>(b_[pos]) : -1; }
    // Element count of an array or dictionary at `pos`, and where its references start.
    bool containerCount(std::uint64_t pos, std::uint64_t& count, std::uint64_t& refs) const;
    std::uint64_t ref(std::uint64_t refs, std::uint64_t i) const { return readUInt(refs + i * refSize_, refSize_); }

private:
    const std::string& b_;
    bool ok_ = false;
    unsigned offsetSize_ = 0, refSize_ = 0;
    std::uint64_t count_ = 0, top_ = 0, table_ = 0;
};

using RealVisitor = std::function<void(plist_t node, std::uint64_t index, unsigned width)>;

// Walks the node tree and the object graph together; false when they do not match.
bool walkReals(const BinaryPlistLayout& layout, plist_t node, std::uint64_t index, int depth, const RealVisitor& visit);

// The width of every real under `root`, parsed from `bytes`; empty when the two do not match.
std::map<plist_t, unsigned> realWidths(const std::string& bytes, plist_t root);

// Rewrites the given objects (4-byte reals) as 8-byte reals; objects move, references stay.
std::string widenReals(const std::string& bytes, const BinaryPlistLayout& layout, const std::set<std::uint64_t>& widen);

}  // namespace foundation
