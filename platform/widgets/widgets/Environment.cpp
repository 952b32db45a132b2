#include "widgets/Environment.h"

#include "foundation/Process.h"

namespace widgets {
namespace {

const EnvironmentValues kDefaults{};
thread_local const EnvironmentValues* tCurrent = nullptr;

}  // namespace

const EnvironmentValues& currentEnvironment() { return tCurrent ? *tCurrent : kDefaults; }

EnvironmentScope::EnvironmentScope(const EnvironmentValues& values) : previous_(tCurrent) { tCurrent = &values; }

EnvironmentScope::~EnvironmentScope() { tCurrent = previous_; }

bool systemAtLeast(int major, int minor) {
    const auto& profile = foundation::Process::current().profile();
    return profile.osMajor() > major || (profile.osMajor() == major && profile.osMinor() >= minor);
}

}  // namespace widgets
