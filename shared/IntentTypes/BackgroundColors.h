/*
 * Gives each background colour of the configuration a constant over the raw values 0 to 7. The
 * template's 7 must stay equal to the largest raw value, because fromRawValue checks against it.
 */
#pragma once
#include "IntentTypes/RawEnumeration.h"

namespace shared {

// The configuration's background colour; 0 is the value of a configuration that never set one.
class BackgroundColors : public RawEnumeration<BackgroundColors, 7> {
public:
    static const BackgroundColors unknown, system, black, white, gradientPurple, gradientYellow, gradientBlue, gradientBlack;

private:
    // Lets the base's fromRawValue call the inherited constructor, which other code cannot reach.
    // A colour therefore comes only from these constants or from a checked raw value.
    friend RawEnumeration;
    using RawEnumeration::RawEnumeration;
};

inline constexpr BackgroundColors BackgroundColors::unknown{0};
inline constexpr BackgroundColors BackgroundColors::system{1};
inline constexpr BackgroundColors BackgroundColors::black{2};
inline constexpr BackgroundColors BackgroundColors::white{3};
inline constexpr BackgroundColors BackgroundColors::gradientPurple{4};
inline constexpr BackgroundColors BackgroundColors::gradientYellow{5};
inline constexpr BackgroundColors BackgroundColors::gradientBlue{6};
inline constexpr BackgroundColors BackgroundColors::gradientBlack{7};

}  // namespace shared
