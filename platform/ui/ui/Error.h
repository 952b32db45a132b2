#pragma once
#include "foundation/Error.h"

namespace ui {

using Error = foundation::Error;

}  // namespace ui
