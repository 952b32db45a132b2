#pragma once
// What the fuzz targets share.
#include "foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Stops the run with `what` when `holds` is false: libFuzzer keeps the input that did it.
void require(bool holds, const std::string& what);

// Equal as stored values: reals by their bits (a NaN equals itself), everything else by ==.
bool sameValue(const foundation::Value& a, const foundation::Value& b);

}  // namespace fuzz
