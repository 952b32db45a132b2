#pragma once
#include "foundation/Failure.h"

#include <string>

namespace foundation {

// What a call that can fail hands its completion: the error the app reads. The platform's own functions
// fail with a Failure (Failure.h); a completion hands the app its text.
struct Error {
    std::string localizedDescription;

    static Error from(const Failure& failure) { return {failure.what}; }
};

}  // namespace foundation
