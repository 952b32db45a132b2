/*
 * Flattens the sections into one list, keeping section order and item order.
 */
#include "intents/ObjectCollection.h"

namespace intents {

ObjectList ObjectCollection::allItems() const {
    ObjectList all;
    for (const auto& section : sections_) all.insert(all.end(), section.items().begin(), section.items().end());
    return all;
}

}  // namespace intents
