#pragma once
#include "ui/View.h"

#include <optional>

namespace ui {

// A blur, told by the platform's raw style number (12: thin material, light).
struct BlurEffect {
    int style = 0;
    bool operator==(const BlurEffect&) const = default;
};

class VisualEffectView : public View {
public:
    using View::View;

    const std::optional<BlurEffect>& effect() const { return effect_; }
    void setEffect(std::optional<BlurEffect> e) { effect_ = e; }

private:
    std::optional<BlurEffect> effect_;
};

}  // namespace ui
