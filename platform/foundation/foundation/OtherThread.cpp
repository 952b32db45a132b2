/*
 * Runs the function on a fresh thread and blocks until it finishes.
 */
#include "foundation/OtherThread.h"

#include <thread>

namespace foundation {

void deliverOnOtherThread(const std::function<void()>& fn) {
    std::thread worker(fn);
    worker.join();
}

}  // namespace foundation
