#pragma once

namespace foundation {

// A stack overflow leaves no stack to run a signal handler on: handlers installed with SA_ONSTACK run on
// a stack of their own, a sanitizer's when it has set one up (so that it still reports the overflow),
// else one kept here. Sets that stack up for the calling thread if it has none.
void ensureSignalStack();

}  // namespace foundation
