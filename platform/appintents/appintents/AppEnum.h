#pragma once
#include "appintents/DisplayRepresentation.h"

#include <concepts>
#include <optional>
#include <ranges>
#include <string_view>

namespace appintents {

// An enumeration the system can offer as a parameter's values: string raw values, every case in order,
// a name for the type and a display representation per case. Making one from a string that is no raw
// value gives nothing.
template <class E>
concept AppEnum = std::equality_comparable<E> && requires(const E e, std::string_view raw) {
    { E::allCases() } -> std::ranges::random_access_range;
    { e.rawValue() } -> std::convertible_to<std::string_view>;
    { E::fromRawValue(raw) } -> std::same_as<std::optional<E>>;
    { E::typeDisplayRepresentation() } -> std::convertible_to<const TypeDisplayRepresentation&>;
    { E::caseDisplayRepresentations().at(e) } -> std::convertible_to<const DisplayRepresentation&>;
};

}  // namespace appintents
