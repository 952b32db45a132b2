#pragma once
#include <functional>

namespace foundation {

// Runs `fn` on another thread and waits for it, as the phone delivers a system prompt's answer:
// off the main thread (callers must hop to the main queue), yet at a deterministic point.
void deliverOnOtherThread(const std::function<void()>& fn);

}  // namespace foundation
