#pragma once
#include <string>

namespace ui {

// What a system call that can fail hands its completion.
struct Error {
    std::string localizedDescription;
};

}  // namespace ui
