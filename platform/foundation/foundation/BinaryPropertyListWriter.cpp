// Writes the binary format read by BinaryPropertyListReader.cpp. Equal strings (keys above all) are
// written once; every other object once per use. Linear in the size of the value.
#include "foundation/PropertyListFormats.h"
#include "foundation/Utf8.h"

#include <bit>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace foundation {
namespace {

unsigned widthFor(std::uint64_t largest) { return largest <= 0xFF ? 1 : largest <= 0xFFFF ? 2 : largest <= 0xFFFFFFFFu ? 4 : 8; }

class BinaryWriter {
public:
    // Empty when the value nests deeper than the readers take.
    std::string write(const Value& root) {
        // A store's keys are most of its strings: room for them up front spares the table its rehashes.
        if (auto d = root.asDictionary()) strings_.reserve(2 * d->size());
        std::uint64_t top;
        if (!collect(root, 1, top)) return {};
        refSize_ = widthFor(objects_.size() - 1);
        out_ = "bplist00";
        std::vector<std::uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const auto& o : objects_) {
            offsets.push_back(out_.size());
            if (o.text) writeText(*o.text);
            else writeValue(*o.value, o.firstChild);
        }
        const std::uint64_t table = out_.size();
        const unsigned offsetSize = widthFor(table);
        for (auto offset : offsets) put(offset, offsetSize);
        out_.append(6, '\0');
        out_.push_back(static_cast<char>(offsetSize));
        out_.push_back(static_cast<char>(refSize_));
        put(objects_.size(), 8);
        put(0, 8);  // the top object
        put(table, 8);
        return std::move(out_);
    }

private:
    // One object of the file: a string (a key or a string value), or any other value. A container's
    // references are children_[firstChild ...]: a dictionary's keys, then its values.
    struct Object {
        const std::string* text = nullptr;
        const Value* value = nullptr;
        std::size_t firstChild = 0;
    };

    std::uint64_t textObject(const std::string& s) {
        auto [it, fresh] = strings_.try_emplace(s, objects_.size());
        if (fresh) objects_.push_back({&s, nullptr, 0});
        return it->second;
    }

    // Numbers the objects depth first (a container before what it holds), filling in references.
    // False when the value nests deeper than the readers take.
    bool collect(const Value& v, int depth, std::uint64_t& index) {
        if (depth > kMaxPropertyListDepth) return false;
        if (auto s = v.asString()) {
            index = textObject(*s);
            return true;
        }
        index = objects_.size();
        objects_.push_back({nullptr, &v, children_.size()});
        std::size_t first = children_.size();
        if (auto a = v.asArray()) {
            children_.resize(first + a->size());
            for (const auto& item : *a)
                if (!collectChild(item, depth, first++)) return false;
        } else if (auto d = v.asDictionary()) {
            children_.resize(first + 2 * d->size());
            std::vector<const Value*> items;
            items.reserve(d->size());
            for (const auto& [key, item] : *d) {
                children_[first++] = textObject(key);
                items.push_back(&item);
            }
            for (const Value* item : items)
                if (!collectChild(*item, depth, first++)) return false;
        }
        return true;
    }

    // Through a local: collecting the child may move children_.
    bool collectChild(const Value& item, int depth, std::size_t slot) {
        std::uint64_t child;
        if (!collect(item, depth + 1, child)) return false;
        children_[slot] = child;
        return true;
    }

    void put(std::uint64_t v, unsigned size) {
        for (unsigned i = size; i-- > 0;) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }

    // A marker with its count: in the low nibble, or 0xF and an integer object after it.
    void marker(unsigned kind, std::uint64_t count) {
        if (count < 0xF) {
            out_.push_back(static_cast<char>((kind << 4) | count));
            return;
        }
        out_.push_back(static_cast<char>((kind << 4) | 0xF));
        const unsigned width = widthFor(count);
        out_.push_back(static_cast<char>(0x10 | std::countr_zero(width)));
        put(count, width);
    }

    void writeText(const std::string& s) {
        const std::string repaired = isValidUtf8(s) ? std::string() : repairedUtf8(s);
        const std::string_view text = repaired.empty() ? std::string_view(s) : std::string_view(repaired);
        bool ascii = true;
        for (unsigned char c : text) ascii = ascii && c < 0x80;
        if (ascii) {
            marker(0x5, text.size());
            out_.append(text);
            return;
        }
        const std::u16string units = toUtf16(text);
        marker(0x6, units.size());
        for (char16_t u : units) put(u, 2);
    }

    void writeValue(const Value& v, std::size_t first) {
        struct Writer {
            BinaryWriter& w;
            std::size_t first;
            void operator()(const std::string&) const {}
            void operator()(bool b) const { w.out_.push_back(b ? '\x09' : '\x08'); }
            void operator()(std::int64_t i) const {
                if (i < 0 || i > 0xFFFFFFFFLL) {
                    w.out_.push_back('\x13');
                    w.put(static_cast<std::uint64_t>(i), 8);
                    return;
                }
                const unsigned width = widthFor(static_cast<std::uint64_t>(i));
                w.out_.push_back(static_cast<char>(0x10 | std::countr_zero(width)));
                w.put(static_cast<std::uint64_t>(i), width);
            }
            void operator()(float f) const {
                w.out_.push_back('\x22');
                w.put(std::bit_cast<std::uint32_t>(f), 4);
            }
            void operator()(double d) const {
                w.out_.push_back('\x23');
                w.put(std::bit_cast<std::uint64_t>(d), 8);
            }
            void operator()(const Date& d) const {
                w.out_.push_back('\x33');
                w.put(std::bit_cast<std::uint64_t>(d.sinceReferenceDate), 8);
            }
            void operator()(const Data& data) const {
                w.marker(0x4, data.size());
                w.out_.append(reinterpret_cast<const char*>(data.data()), data.size());
            }
            void operator()(const Array& a) const {
                w.marker(0xA, a.size());
                for (std::size_t i = 0; i < a.size(); ++i) w.put(w.children_[first + i], w.refSize_);
            }
            void operator()(const Dictionary& d) const {
                w.marker(0xD, d.size());
                for (std::size_t i = 0; i < 2 * d.size(); ++i) w.put(w.children_[first + i], w.refSize_);
            }
        };
        std::visit(Writer{*this, first}, v.storage());
    }

    std::vector<Object> objects_;
    std::vector<std::uint64_t> children_;
    std::unordered_map<std::string_view, std::uint64_t> strings_;
    unsigned refSize_ = 1;
    std::string out_;
};

}  // namespace

std::string writeBinaryPropertyList(const Value& value) { return BinaryWriter().write(value); }

}  // namespace foundation
