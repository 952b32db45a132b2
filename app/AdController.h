#pragma once
#include <memory>
#include <string>

namespace services {
class RemoteConfig;
}

// The LED screen's ad configuration, read from the remote-configuration client: which ad source, the
// web banner's address and the app the store overlay offers. Making one starts a fetch.
class AdController {
public:
    AdController();

    // Owned: the client's shared instance.
    std::shared_ptr<services::RemoteConfig> remoteConfig;

    void fetchConfig();
    // 0 the mobile-ads banner ("AdMob", and any unknown text), 1 the web banner ("Glintcast"),
    // 2 the app-store overlay ("SKBanner").
    int requestAdBannerWithNetworkID();
    std::string requestAdBannerWithNetworkURL();
    std::string requestAdAppID();
};
