#pragma once
#include "foundation/Error.h"

#include <memory>
#include <string>

namespace ui {
class WindowScene;
}

namespace store {

enum class OverlayPosition { bottom, bottomRaised };

// Which app the overlay offers, and where it sits.
struct OverlayAppConfiguration {
    std::string appIdentifier;
    OverlayPosition position = OverlayPosition::bottom;
};

class Overlay;
struct OverlayTransitionContext {};

// What the presenter of an overlay hears; both methods run on the main queue.
class OverlayDelegate {
public:
    virtual ~OverlayDelegate() = default;
    virtual void willStartPresentation(Overlay& overlay, OverlayTransitionContext& context) {
        (void)overlay;
        (void)context;
    }
    virtual void didFailToLoadWithError(Overlay& overlay, const foundation::Error& error) {
        (void)overlay;
        (void)error;
    }
};

// The app-store overlay: a system banner offering an app at the bottom of a scene. Whether it loads is
// the device profile's answer (StoreProfile); shown, it is traced ("overlay shown <app id>").
class Overlay : public std::enable_shared_from_this<Overlay> {
public:
    explicit Overlay(OverlayAppConfiguration configuration) : configuration_(std::move(configuration)) {}

    const OverlayAppConfiguration& configuration() const { return configuration_; }
    std::weak_ptr<OverlayDelegate> delegate;  // not owned, as on the phone

    // Through the run loop: will-start-presentation and the overlay shown, or did-fail-to-load.
    // Without a scene nothing happens. The scene keeps the overlay it shows.
    void presentInScene(const std::shared_ptr<ui::WindowScene>& scene);

private:
    OverlayAppConfiguration configuration_;
};

}  // namespace store
