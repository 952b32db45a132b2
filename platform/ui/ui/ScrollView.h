#pragma once
#include "ui/View.h"

namespace ui {

// A view whose content can scroll; here only whether the user may scroll it.
class ScrollView : public View {
public:
    using View::View;
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

private:
    bool scrollEnabled_ = true;
};

}  // namespace ui
