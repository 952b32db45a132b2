/*
 * Converts colours from hue, saturation and brightness, and to and from "#RRGGBB[AA]" text, with
 * each channel a double from 0 to 1.
 */
#include "ui/Color.h"

#include <cmath>

namespace ui {

Color Color::hsb(double hue, double saturation, double brightness, double alpha) {
    // Only the fraction of the hue counts, so 1.25 and -0.75 both give 0.25.
    double h = hue - std::floor(hue);
    if (hue >= 1.0 && h == 0.0) h = 0.0;  // a whole turn is red again
    const double v = brightness, s = saturation;
    const double scaled = h * 6.0;
    // Six sectors of the hue circle; e.g. hue 0.5 gives scaled 3, sector 3 and f 0, hence {p, q,
    // v} = {v(1-s), v, v}.
    const int sector = static_cast<int>(scaled) % 6;
    const double f = scaled - std::floor(scaled);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, alpha};
        case 1: return {q, v, p, alpha};
        case 2: return {p, v, t, alpha};
        case 3: return {p, q, v, alpha};
        case 4: return {t, p, v, alpha};
        default: return {v, p, q, alpha};
    }
}

std::optional<Color> Color::fromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    unsigned parts[4] = {0, 0, 0, 255};
    // Reads two hex digits per pair after '#': three pairs for seven characters and four for nine,
    // so alpha stays 255 when it is absent.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = digit(text[1 + i * 2]), low = digit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        parts[i] = static_cast<unsigned>(high * 16 + low);
    }
    return Color{parts[0] / 255.0, parts[1] / 255.0, parts[2] / 255.0, parts[3] / 255.0};
}

std::string Color::hex() const {
    // Rounded halves up, as lround rounds; nothing below 0 or above 1 (and no NaN) reaches a digit.
    auto byte = [](double c) -> unsigned {
        // NaN fails c > 0 and gives 0; e.g. 0.5 makes 127.5, which rounds to 128, "80".
        if (!(c > 0)) return 0;
        if (c >= 1) return 255;
        const double x = c * 255.0;
        const auto whole = static_cast<unsigned>(x);
        return whole + (x - whole >= 0.5 ? 1 : 0);
    };
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Nine characters hold '#' plus four pairs; no terminator is needed because the string takes
    // an explicit size.
    char text[9] = {'#'};
    std::size_t size = 1;
    auto put = [&](unsigned b) {
        text[size++] = kDigits[b >> 4];
        text[size++] = kDigits[b & 15];
    };
    put(byte(red));
    put(byte(green));
    put(byte(blue));
    // Alpha is left out once it rounds to 255, so 0.999 prints as opaque.
    if (byte(alpha) != 255) put(byte(alpha));
    return std::string(text, size);
}

}  // namespace ui
