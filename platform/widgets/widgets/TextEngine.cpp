/*
 * Lays out, fits, draws and measures text with Pango at 72 dpi, so one unit is one point. fit
 * searches for the way a text fits a proposed width and height: full size, then tightened, then
 * the largest scale between the minimum and 1 found by halving, and otherwise truncation at the
 * minimum. Results are memoised per thread, keyed by the attributes, the proposal and the text.
 * draw and lineFrames rebuild the layout from the same TextFit, so they set the text exactly as
 * fit measured it. Each thread owns its own engine, font map and context.
 */
#include "widgets/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace widgets {
namespace {

constexpr const char* kSystemFont = "DejaVu Sans, sans-serif";
constexpr double kTightening = -0.04;  // of the font size, between letters
// Six halvings leave the answer within a 64th of the range: with a minimum of 0.5, within about
// 0.008 of the true largest scale.
constexpr int kScaleSteps = 6;         // halvings of the range between the minimum scale and 1

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Pango reports extents in its own units, so dividing by PANGO_SCALE gives points.
ui::Size logicalSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

// A line that starts right after a letter broke a word.
bool breaksAWord(PangoLayout* layout, const std::string& text) {
    // The first line always starts a text, so it is skipped. Each later line is judged by the byte
    // just before it.
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        const int start = line->start_index;
        if (start == 0) continue;
        const char before = text[static_cast<std::size_t>(start - 1)];
        // Only a space, hyphen, newline or tab counts as a break point. Any other byte means the
        // wrap fell back to splitting inside a word.
        if (before != ' ' && before != '-' && before != '\n' && before != '\t') return true;
    }
    return false;
}

}  // namespace

TextEngine& TextEngine::forThisThread() {
    thread_local TextEngine engine;
    return engine;
}

TextEngine::TextEngine() : fontMap_(pango_cairo_font_map_new()) {
    // Points are the drawing's units; the scale comes from the cairo context it is drawn into.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 72);
    context_ = pango_font_map_create_context(fontMap_);
    // Metrics that do not depend on the pixel grid, so a text is set alike at every scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
}

TextEngine::~TextEngine() {
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

PangoLayout* TextEngine::layout(const std::string& text, const TextAttributes& attributes, const TextFit& fit) const {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // fit.scale shrinks the style's size: a footnote (13 pt) at scale 0.75 is set at 9.75 pt.
    const double size = pointSize(attributes.font) * fit.scale;
    PangoFontDescription* font = pango_font_description_from_string(kSystemFont);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    PangoAttrList* list = pango_attr_list_new();
    // The phone breaks a word that does not fit its line without adding a hyphen.
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    if (fit.tightened)
        pango_attr_list_insert(list, pango_attr_letter_spacing_new(static_cast<int>(kTightening * size * PANGO_SCALE)));
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
    if (fit.wrapWidth) {
        // The width is floored, so the wrap width never exceeds the proposal.
        pango_layout_set_width(layout, static_cast<int>(std::floor(*fit.wrapWidth * PANGO_SCALE)));
        // WORD_CHAR splits a word that is wider than the line. fits rejects such layouts through
        // breaksAWord, so only a truncated result keeps them.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    if (fit.truncated) {
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        if (!fit.wrapWidth) pango_layout_set_width(layout, 0);
        const int lines = attributes.lineLimit.value_or(0);
        // A negative height asks Pango for a number of lines. Without a line limit, the height
        // that fit stored in the size bounds the text.
        if (lines > 0) pango_layout_set_height(layout, -lines);
        else if (fit.size.height > 0) pango_layout_set_height(layout, static_cast<int>(fit.size.height * PANGO_SCALE));
    }
    return layout;
}

bool TextEngine::fits(const std::string& text, const TextAttributes& attributes, TextFit& candidate,
                      std::optional<double> height) const {
    LayoutPtr l(layout(text, attributes, candidate));
    // The measured size is written into the candidate, so a candidate that passes carries its size
    // out.
    candidate.size = logicalSize(l.get());
    const int lines = pango_layout_get_line_count(l.get());
    if (attributes.lineLimit && lines > *attributes.lineLimit) return false;
    // The 1e-6 allows for rounding. Overflowing the wrap width and breaking a word both fail.
    if (candidate.wrapWidth && (candidate.size.width > *candidate.wrapWidth + 1e-6 || breaksAWord(l.get(), text))) return false;
    if (height && candidate.size.height > *height + 1e-6) return false;
    return true;
}

TextFit TextEngine::fit(const std::string& text, const TextAttributes& attributes, std::optional<double> width,
                        std::optional<double> height) {
    char key[160];
    // Unset limits print as -1. The text comes last, after the fixed fields.
    std::snprintf(key, sizeof key, "%d|%g|%d|%d|%g|%g|", static_cast<int>(attributes.font), attributes.minimumScaleFactor,
                  attributes.allowsTightening ? 1 : 0, attributes.lineLimit.value_or(-1), width.value_or(-1),
                  height.value_or(-1));
    std::string cacheKey = key + text;
    if (auto it = fitted_.find(cacheKey); it != fitted_.end()) return it->second;

    TextFit base;
    // An infinite width means no wrapping. A negative width wraps at 0.
    if (width && std::isfinite(*width)) base.wrapWidth = std::max(0.0, *width);
    // A factor of 0 becomes 0.01, and one above 1 becomes 1.
    const double minimum = std::clamp(attributes.minimumScaleFactor, 0.01, 1.0);
    auto attempt = [&](double scale, TextFit& out) {
        for (bool tight : {false, true}) {
            // At each scale, plain spacing is tried before tightened spacing, and tightened
            // spacing only when allowed.
            if (tight && !attributes.allowsTightening) break;
            TextFit candidate = base;
            candidate.scale = scale;
            candidate.tightened = tight;
            if (fits(text, attributes, candidate, height)) {
                out = candidate;
                return true;
            }
        }
        return false;
    };

    TextFit result;
    bool found = attempt(1.0, result);
    // The search runs only when the minimum fits. It keeps low fitting and high failing, so best
    // always holds a fitting layout.
    if (!found && minimum < 1 && attempt(minimum, result)) {
        // The largest scale that fits, between the minimum (fits) and 1 (does not).
        double low = minimum, high = 1.0;
        TextFit best = result;
        for (int i = 0; i < kScaleSteps; ++i) {
            const double mid = (low + high) / 2;
            TextFit candidate;
            if (attempt(mid, candidate)) {
                low = mid;
                best = candidate;
            } else {
                high = mid;
            }
        }
        result = best;
        found = true;
    }
    // Nothing fits even at the minimum. The text is truncated at the minimum scale, tightened if
    // allowed. The proposed height is stored first, so layout can bound the lines by it.
    if (!found) {
        result = base;
        result.scale = minimum;
        result.tightened = attributes.allowsTightening;
        result.truncated = true;
        if (height) result.size.height = *height;
        LayoutPtr l(layout(text, attributes, result));
        result.size = logicalSize(l.get());
    }
    // A measured size can exceed the proposal, so it is clamped to the wrap width and height.
    if (result.wrapWidth) result.size.width = std::min(result.size.width, *result.wrapWidth);
    if (height) result.size.height = std::min(result.size.height, *height);
    // Entries stay for the life of the thread's engine.
    fitted_.emplace(std::move(cacheKey), result);
    return result;
}

void TextEngine::draw(cairo_t* cr, const std::string& text, const TextAttributes& attributes, const TextFit& fit,
                      const ui::Rect& frame, const ui::Color& color) {
    LayoutPtr l(layout(text, attributes, fit));
    cairo_save(cr);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    // The layout is drawn from the current point, which is the top-left of the frame.
    cairo_move_to(cr, frame.minX(), frame.minY());
    pango_cairo_show_layout(cr, l.get());
    cairo_restore(cr);
}

std::vector<ui::Rect> TextEngine::lineFrames(const std::string& text, const TextAttributes& attributes, const TextFit& fit,
                                             const ui::Rect& frame) {
    LayoutPtr l(layout(text, attributes, fit));
    std::vector<ui::Rect> lines;
    PangoLayoutIter* it = pango_layout_get_iter(l.get());
    // A Pango iterator always starts on the first line, so the loop body runs before the iterator
    // is advanced.
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        // Zero-width lines, such as blank ones, get no frame. Each remaining line is offset into
        // the frame.
        if (logical.width > 0)
            lines.emplace_back(frame.minX() + static_cast<double>(logical.x) / PANGO_SCALE,
                               frame.minY() + static_cast<double>(logical.y) / PANGO_SCALE,
                               static_cast<double>(logical.width) / PANGO_SCALE,
                               static_cast<double>(logical.height) / PANGO_SCALE);
    } while (pango_layout_iter_next_line(it));
    // The iterator is freed here, and the layout by its LayoutPtr.
    pango_layout_iter_free(it);
    return lines;
}

}  // namespace widgets
