#include "widgets/PngFile.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace widgets {
namespace {

// Widget pictures are flat areas, smooth gradients and a few glyphs. Deflate's fast levels find their repeats at a
// fraction of the default level's cost, and row filters, which libpng would otherwise try on every row, do not make
// them smaller; 3 is the fast level that packs them tightest.
constexpr int kCompressionLevel = 3;

using Message = char[160];

[[noreturn]] void onError(png_structp png, png_const_charp text) {
    std::snprintf(*static_cast<Message*>(png_get_error_ptr(png)), sizeof(Message), "%s", text);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Straight colour from premultiplied, rounded as cairo rounds it, by table: [alpha][channel].
using Unpremultiplied = std::array<std::array<unsigned char, 256>, 256>;

const Unpremultiplied& unpremultipliedTable() {
    static const Unpremultiplied table = [] {
        Unpremultiplied t{};
        for (unsigned a = 1; a < 256; ++a)
            for (unsigned c = 0; c <= a; ++c) t[a][c] = static_cast<unsigned char>((c * 0xFF + a / 2) / a);
        return t;
    }();
    return table;
}

void unpremultiply(const unsigned char* from, int width, unsigned char* to) {
    const auto& straight = unpremultipliedTable();
    const auto* in = reinterpret_cast<const std::uint32_t*>(from);
    for (int x = 0; x < width; ++x, to += 4) {
        const std::uint32_t px = in[x];
        const auto& row = straight[px >> 24];
        to[0] = row[(px >> 16) & 0xFF];
        to[1] = row[(px >> 8) & 0xFF];
        to[2] = row[px & 0xFF];
        to[3] = static_cast<unsigned char>(px >> 24);
    }
}

// libpng reports an error by a long jump back into this frame, which holds nothing that needs destroying.
bool encode(png_structp png, png_infop info, std::FILE* out, const PremultipliedPixels& pixels, unsigned char* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y) {
        unpremultiply(pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.stride, pixels.width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

foundation::Expected<> writePNG(const PremultipliedPixels& pixels, const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        const int error = errno;
        return foundation::fail(std::strerror(error), file, error);
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(pixels.width > 0 ? pixels.width : 0) * 4);
    Message message = "cannot make a PNG writer";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = info && encode(png, info, out, pixels, row.data());
    png_destroy_write_struct(&png, &info);
    auto result = written ? foundation::Expected<>() : foundation::fail(message, file);
    if (std::fclose(out) != 0 && result) {
        const int error = errno;
        result = foundation::fail(std::strerror(error), file, error);
    }
    if (!result) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    return result;
}

}  // namespace widgets
