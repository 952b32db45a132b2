#pragma once
#include "ui/Color.h"

#include "foundation/Failure.h"

#include <filesystem>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace widgets {

// A drawn picture: pixels with alpha, transparent where nothing was drawn.
class Bitmap {
public:
    Bitmap(int width, int height);

    int width() const;
    int height() const;
    // The pixel's colour, not premultiplied, each channel 0 to 1.
    ui::Color pixel(int x, int y) const;
    // The pixel's alpha, 0 to 255.
    int alpha(int x, int y) const;
    // As an 8-bit RGBA PNG (PngFile.h).
    [[nodiscard]] foundation::Expected<> writePNG(const std::filesystem::path& file) const;

    cairo_surface_t* surface() const { return surface_.get(); }

private:
    std::shared_ptr<cairo_surface_t> surface_;
};

}  // namespace widgets
