#pragma once
#include "services/ConsentInformation.h"

#include <memory>

namespace ui {
class ViewController;
}

namespace services {

// The consent form: loads and, when the consent information requires it, presents itself over a
// controller. The user's answer is the device profile's and comes at once ("consent form answered").
class ConsentForm {
public:
    static void loadAndPresentIfRequiredFromViewController(const std::shared_ptr<ui::ViewController>& viewController,
                                                           ConsentCompletion completion);
};

}  // namespace services
