/*
 * Adds to View only a text string, stored as given and read back unchanged.
 */
#pragma once
#include "ui/View.h"

#include <string>

namespace ui {

class Label : public View {
public:
    using View::View;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

    std::string describeState() const override;

private:
    std::string text_;
};

}  // namespace ui
