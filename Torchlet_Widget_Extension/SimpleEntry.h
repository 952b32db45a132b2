#pragma once
#include "BackgroundColor.h"

#include "IntentTypes/ConfigurationIntent.h"

#include "foundation/Time.h"

#include <memory>

namespace torchlet_widget_extension {

// The widget's one timeline entry: when it was made, the configuration it was made for (shared with the
// system's copy), and the background already mapped from it. Its relevance is the framework's default.
struct SimpleEntry {
    foundation::Nanos date = 0;
    std::shared_ptr<shared::ConfigurationIntent> configuration;
    BackgroundColor backgroundColor = BackgroundColor::system;
};

}  // namespace torchlet_widget_extension
