#pragma once
#include "widgets/Style.h"

#include "ui/Color.h"
#include "ui/Geometry.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

namespace widgets {

// How a text wants to be set; the views inside a modifier inherit these.
struct TextAttributes {
    TextStyle font = TextStyle::body;
    double minimumScaleFactor = 1;
    bool allowsTightening = false;
    std::optional<int> lineLimit;  // nothing: as many lines as it needs
};

// How a text was set for the room it was offered.
struct TextFit {
    ui::Size size;
    double scale = 1;                 // of the style's size
    bool tightened = false;           // letters drawn closer together
    bool truncated = false;           // cut with an ellipsis: it did not fit even at its minimum scale
    std::optional<double> wrapWidth;  // the width its lines were broken at; nothing: one line
};

// Texts in the system font (DejaVu Sans here), set by Pango and drawn with cairo. A text that does not fit
// the width and line limit offered is first drawn tighter (when allowed), then smaller down to its minimum
// scale factor, and only then cut. One engine per thread, since Pango's font maps are not shared between
// threads; fitted texts are remembered.
class TextEngine {
public:
    static TextEngine& forThisThread();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    TextFit fit(const std::string& text, const TextAttributes& attributes, std::optional<double> width,
                std::optional<double> height);
    // Draws the text as fitted with its first line's top at the frame's top.
    void draw(cairo_t* cr, const std::string& text, const TextAttributes& attributes, const TextFit& fit, const ui::Rect& frame,
              const ui::Color& color);
    // The lines as fitted, each as wide as its glyphs and as high as its line, placed as `draw` places them.
    std::vector<ui::Rect> lineFrames(const std::string& text, const TextAttributes& attributes, const TextFit& fit,
                                     const ui::Rect& frame);

private:
    TextEngine();
    PangoLayout* layout(const std::string& text, const TextAttributes& attributes, const TextFit& fit) const;
    // Fits at this scale: within the width without breaking a word, the line limit and the height.
    bool fits(const std::string& text, const TextAttributes& attributes, TextFit& candidate, std::optional<double> height) const;

    PangoFontMap* fontMap_;
    PangoContext* context_;
    std::unordered_map<std::string, TextFit> fitted_;
};

}  // namespace widgets
