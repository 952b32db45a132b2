#pragma once
// Internal to the interface-file loader; not part of ui's API. The schema itself is documented at the
// top of InterfaceFile.h; these tables must follow it.
#include "ui/LayoutConstraint.h"

#include <pugixml.hpp>

#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace ui {

using Attributes = std::set<std::string, std::less<>>;

extern const Attributes kCommonViewAttributes;
// View elements with the attributes of their own kind (besides the common ones).
extern const std::map<std::string, Attributes, std::less<>> kViewElements;
extern const std::map<std::string, Attributes, std::less<>> kOtherElements;
extern const std::map<std::string, LayoutAttribute, std::less<>> kLayoutAttributes;
extern const std::map<std::string, unsigned, std::less<>> kEvents;

// Reads the attributes of one file's elements. Every check throws InterfaceFileError with the one
// message "FILE:LINE: <element ...>: what is wrong". Keeps references to the name and text, which
// must outlive it.
class InterfaceElements {
public:
    InterfaceElements(const std::string& fileName, const std::string& text) : fileName_(fileName), text_(text) {}

    // 1-based line of a byte offset; negative offsets count as the start.
    static int lineAt(const std::string& text, std::ptrdiff_t offset);

    [[noreturn]] void fail(pugi::xml_node n, const std::string& what) const;
    std::string required(pugi::xml_node n, const char* name) const;
    double number(pugi::xml_node n, const char* name, double fallback) const;
    // Numbers separated by blanks, exactly `count` of them; false when the text is anything else.
    static bool numbers(const char* text, double* out, int count);
    float single(pugi::xml_node n, const char* name, double fallback) const;
    int integer(pugi::xml_node n, const char* name, int fallback, int least = std::numeric_limits<int>::min()) const;
    bool flag(pugi::xml_node n, const char* name, bool fallback) const;
    void checkAttributes(pugi::xml_node n, const Attributes& allowed, const Attributes* more = nullptr) const;

private:
    const std::string& fileName_;
    const std::string& text_;
};

}  // namespace ui
