/*
 * Reads the ad settings from the shared remote-configuration client. The constructor installs the
 * settings and the bundled defaults before it starts a fetch, so the getters have values even
 * before any fetch finishes.
 */
#include "AdController.h"

#include "foundation/Log.h"
#include "services/RemoteConfig.h"

namespace {
// Fetched values count as fresh for an hour.
constexpr double kFetchExpirationSeconds = 3600;
}  // namespace

AdController::AdController() : remoteConfig(services::RemoteConfig::remoteConfig()) {
    remoteConfig->setConfigSettings(services::RemoteConfigSettings{});
    remoteConfig->setDefaultsFromPlistFileName("RemoteConfigDefaults");
    fetchConfig();
}

void AdController::fetchConfig() {
    // The client outlives any one controller, so its completion needs no link back to this one.
    remoteConfig->fetchWithExpirationDuration(
        kFetchExpirationSeconds,
        [config = remoteConfig](services::RemoteConfigFetchStatus status, const std::optional<foundation::Error>& error) {
            if (status == services::RemoteConfigFetchStatus::success) {
                // Values are activated only when the fetch succeeds. On failure the error is
                // logged, or "(null)" when no error came.
                config->activateWithCompletion();
            } else {
                foundation::log("‼️ Error %@", {error ? error->localizedDescription : std::string("(null)")});
            }
        });
}

int AdController::requestAdBannerWithNetworkID() {
    foundation::log("📣 Config - Ad Network: %@", {remoteConfig->configValueForKey("ad_network").stringValue()});
    // Matching is exact and case-sensitive, so "admob" or an empty value falls through to the 0 at
    // the end.
    if (remoteConfig->configValueForKey("ad_network").stringValue() == "AdMob") return 0;
    if (remoteConfig->configValueForKey("ad_network").stringValue() == "Glintcast") return 1;
    if (remoteConfig->configValueForKey("ad_network").stringValue() == "SKBanner") return 2;
    return 0;
}

std::string AdController::requestAdBannerWithNetworkURL() {
    return remoteConfig->configValueForKey("ad_network_url").stringValue();
}

std::string AdController::requestAdAppID() { return remoteConfig->configValueForKey("ad_app_id").stringValue(); }
