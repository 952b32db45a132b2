/*
 * Wraps a cairo ARGB32 image surface owned by a shared_ptr whose deleter destroys it. Pixel reads
 * and the PNG export both flush the surface first, then read its memory directly using its stride.
 */
#include "widgets/Bitmap.h"

#include "widgets/PngFile.h"

#include <cairo.h>

#include <cstdint>

namespace widgets {

Bitmap::Bitmap(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy) {}

int Bitmap::width() const { return cairo_image_surface_get_width(surface_.get()); }

int Bitmap::height() const { return cairo_image_surface_get_height(surface_.get()); }

namespace {

std::uint32_t raw(cairo_surface_t* surface, int x, int y) {
    // The flush makes pending drawing reach memory before it is read.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Row y starts y * stride bytes in; each ARGB32 pixel is one 32-bit word with alpha in the top
    // byte.
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
}

}  // namespace

int Bitmap::alpha(int x, int y) const {
    // Coordinates outside the surface read as fully transparent.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return static_cast<int>(raw(surface_.get(), x, y) >> 24);
}

ui::Color Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return ui::Color::clear();
    const std::uint32_t px = raw(surface_.get(), x, y);
    const double a = (px >> 24) / 255.0;
    // A zero alpha returns clear and keeps the division below from dividing by zero.
    if (a == 0) return ui::Color::clear();
    // Cairo stores colour premultiplied: with alpha byte 128 (a ≈ 0.502) and red byte 64, red is
    // 0.251 / 0.502 = 0.5.
    auto channel = [&](int shift) { return ((px >> shift) & 0xFF) / 255.0 / a; };
    return {channel(16), channel(8), channel(0), a};
}

foundation::Expected<> Bitmap::writePNG(const std::filesystem::path& file) const {
    cairo_surface_t* surface = surface_.get();
    cairo_surface_flush(surface);
    // The stride is passed because rows may be padded beyond width × 4 bytes.
    return widgets::writePNG({cairo_image_surface_get_data(surface), width(), height(), cairo_image_surface_get_stride(surface)},
                             file);
}

}  // namespace widgets
