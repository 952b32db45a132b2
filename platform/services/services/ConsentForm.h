#pragma once
#include "services/ConsentInformation.h"

#include <memory>

namespace ui {
class ViewController;
}

namespace services {

// The consent form: loads and, when the consent information requires it, presents itself over the
// controller it is given (ConsentFormViewController), for the person to answer. The completion runs
// once the form has gone, at once when none is required; a form that fails to load, or a controller
// that is not on screen or already presents something, is an error.
class ConsentForm {
public:
    static void loadAndPresentIfRequiredFromViewController(const std::shared_ptr<ui::ViewController>& viewController,
                                                           ConsentCompletion completion);
};

}  // namespace services
