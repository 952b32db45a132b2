/*
 * Installs a static 64 KiB alternate signal stack for the calling thread, unless an enabled one
 * already exists, which is kept.
 */
#include "foundation/SignalStack.h"

#include <csignal>

namespace foundation {

namespace {
alignas(16) char gSignalStack[64 * 1024];
}  // namespace

void ensureSignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
    stack_t ours{};
    ours.ss_sp = gSignalStack;
    ours.ss_size = sizeof gSignalStack;
    sigaltstack(&ours, nullptr);
}

}  // namespace foundation
