#pragma once

namespace foundation {

// The device's network as the URL loading sees it (the device profile's part of it).
struct NetworkProfile {
    // Virtual seconds from a request's start to its completion on the main queue.
    double latency = 0.2;
    // Real seconds a server may stay silent before it counts as one that never answers (the load then
    // times out at its virtual timeout). Servers here are on this machine and answer in milliseconds.
    double unansweredAfter = 5;
};

}  // namespace foundation
