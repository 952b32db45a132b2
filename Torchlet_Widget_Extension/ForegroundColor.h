#pragma once

namespace torchlet_widget_extension {

// The widget's foreground scheme: buttons and texts in the label colour, white or black. `auto` is a keyword
// in C++, so that case is spelt `auto_`.
enum class foregroundColor { auto_, light, dark };

}  // namespace torchlet_widget_extension
