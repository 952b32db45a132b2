/*
 * Describes a shown label as its text in quotes and any other as "hidden".
 */
#include "ui/Label.h"

namespace ui {

std::string Label::describeState() const { return isShown() ? "\"" + text_ + "\"" : "hidden"; }

}  // namespace ui
