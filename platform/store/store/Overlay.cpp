/*
 * Presents the app-store overlay on a later run-loop turn. The StoreProfile decides the outcome:
 * either the failure is traced and the delegate hears the error, or the delegate hears that
 * presentation starts and the overlay becomes the process's shown one and is traced.
 */
#include "store/Overlay.h"

#include "store/StoreProfile.h"

#include "foundation/Process.h"

namespace store {

namespace {
// The overlay on show in the app's scene (one at a time, as on the phone).
struct ShownOverlay {
    // Holding a shared pointer keeps the shown overlay alive, and a newly shown overlay replaces
    // the previous one.
    std::shared_ptr<Overlay> overlay;
};
}  // namespace

void Overlay::presentInScene(const std::shared_ptr<ui::WindowScene>& scene) {
    if (!scene) return;
    auto& process = foundation::Process::current();
    // self keeps the overlay alive until the block runs. If the delegate is gone by then, the
    // outcome is still traced.
    process.runLoop().dispatchAsync([&process, self = shared_from_this()] {
        const std::string& app = self->configuration_.appIdentifier;
        auto delegate = self->delegate.lock();
        if (!process.profile().part<StoreProfile>().overlayLoads) {
            process.trace().emit("overlay", "failed " + app);
            if (delegate)
                delegate->didFailToLoadWithError(*self,
                                                 foundation::Error{"The app " + app + " could not be loaded from the store."});
            return;
        }
        OverlayTransitionContext context;
        if (delegate) delegate->willStartPresentation(*self, context);
        process.state<ShownOverlay>().overlay = self;
        process.trace().emit("overlay", "shown " + app);
    });
}

}  // namespace store
