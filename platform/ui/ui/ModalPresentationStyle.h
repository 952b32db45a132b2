#pragma once

namespace ui {

// How a presented controller is shown: only a full-screen one covers the screen it is presented over.
enum class ModalPresentationStyle { fullScreen, overFullScreen, popover };

}  // namespace ui
