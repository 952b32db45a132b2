#pragma once
#include "foundation/Failure.h"

#include <filesystem>

namespace widgets {

// Pixels as cairo keeps them: premultiplied ARGB, one 32-bit word a pixel in the machine's byte order,
// `stride` bytes from one row to the next.
struct PremultipliedPixels {
    const unsigned char* data = nullptr;
    int width = 0, height = 0, stride = 0;
};

// Writes the pixels as an 8-bit RGBA PNG; a failure says why ("No such file or directory", or what the
// encoder said), and leaves nothing behind.
[[nodiscard]] foundation::Expected<> writePNG(const PremultipliedPixels& pixels, const std::filesystem::path& file);

}  // namespace widgets
