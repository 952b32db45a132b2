#pragma once

namespace store {

// The store stand-in's piece of the device profile.
struct StoreProfile {
    bool reviewAvailable = true;  // whether a store review may be requested
    bool overlayLoads = true;     // whether the app-store overlay loads
};

}  // namespace store
