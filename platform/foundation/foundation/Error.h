#pragma once
#include <string>

namespace foundation {

// What a call that can fail hands its completion.
struct Error {
    std::string localizedDescription;
};

}  // namespace foundation
