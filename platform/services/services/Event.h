#pragma once
#include "foundation/Time.h"
#include "foundation/Value.h"

#include <string>
#include <string_view>

namespace services {

// An analytics event as the event log gives it back.
struct Event {
    foundation::Nanos time = 0;
    std::string name;
    foundation::Dictionary parameters;

    bool operator==(const Event&) const = default;
};

// "<name> <key>=<value> ...", keys in byte order; reals in their shortest exact form.
std::string describeEvent(std::string_view name, const foundation::Dictionary& parameters);

// A parameter value as the trace and the event listing show it.
std::string describeParameter(const foundation::Value& value);

}  // namespace services
