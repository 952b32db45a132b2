#pragma once
#include "intents/IntentObject.h"

#include <optional>
#include <string>
#include <vector>

namespace intents {

// A titled group of options of a parameter, as the system's editor shows them (no title: no heading).
class ObjectSection {
public:
    ObjectSection(std::optional<std::string> title, ObjectList items) : title_(std::move(title)), items_(std::move(items)) {}

    const std::optional<std::string>& title() const { return title_; }
    const ObjectList& items() const { return items_; }
    bool operator==(const ObjectSection& other) const { return title_ == other.title_ && sameObjects(items_, other.items_); }

private:
    std::optional<std::string> title_;
    ObjectList items_;
};

// The options of a parameter, in sections, as a handler hands them to the system.
class ObjectCollection {
public:
    explicit ObjectCollection(std::vector<ObjectSection> sections) : sections_(std::move(sections)) {}

    const std::vector<ObjectSection>& sections() const { return sections_; }
    // Every item, section after section.
    ObjectList allItems() const;
    bool operator==(const ObjectCollection&) const = default;

private:
    std::vector<ObjectSection> sections_;
};

}  // namespace intents
