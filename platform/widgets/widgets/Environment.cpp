/*
 * Gives each thread a nesting stack of environment values: a scope points the thread at its values
 * and restores the outer pointer when it ends, and with no scope the defaults answer.
 */
#include "widgets/Environment.h"

#include "foundation/Process.h"

namespace widgets {
namespace {

const EnvironmentValues kDefaults{};
thread_local const EnvironmentValues* tCurrent = nullptr;

}  // namespace

const EnvironmentValues& currentEnvironment() { return tCurrent ? *tCurrent : kDefaults; }

// Only the address is kept, so the values must outlive the scope; scopes must end in reverse order
// of creation.
EnvironmentScope::EnvironmentScope(const EnvironmentValues& values) : previous_(tCurrent) { tCurrent = &values; }

EnvironmentScope::~EnvironmentScope() { tCurrent = previous_; }

bool systemAtLeast(int major, int minor) { return foundation::Process::current().profile().osAtLeast(major, minor); }

}  // namespace widgets
