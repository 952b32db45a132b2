#pragma once
#include "foundation/URL.h"

#include <cstddef>
#include <string>

namespace foundation {

// What to load, and the limits of the load.
struct URLRequest {
    URL url;
    double timeoutInterval = 60;             // seconds
    std::size_t maximumBytes = 1024 * 1024;  // a larger body fails the load
};

// What came back: the address after redirects, the HTTP status (0 for a file) and the body.
struct URLResponse {
    URL url;
    int statusCode = 0;
    std::string body;
};

}  // namespace foundation
