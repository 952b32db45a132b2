#pragma once

namespace foundation {

// The device's network as the URL loading sees it (the device profile's part of it).
struct NetworkProfile {
    // Virtual seconds from a request's start to its completion on the main queue.
    double latency = 0.2;
};

}  // namespace foundation
