#pragma once

namespace store {

// The system's store-review prompt. Whether it is there comes from the device profile; the system
// decides whether the prompt shows, so a request is only traced ("review requested").
class ReviewController {
public:
    static bool isAvailable();
    // Does nothing where the prompt is not available.
    static void requestReview();
};

}  // namespace store
