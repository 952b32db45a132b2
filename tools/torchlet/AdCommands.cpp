// The ad clients' device keys (remote configuration, network, consent, store overlay) and weblink.
#include "Simulator.h"

#include "foundation/NetworkProfile.h"
#include "foundation/URL.h"
#include "services/AdServicesProfile.h"
#include "store/Overlay.h"
#include "store/StoreProfile.h"
#include "ui/SystemEvents.h"
#include "ui/ViewController.h"
#include "web/WebView.h"

#include <functional>

namespace torchlet {

namespace {

// The ad-services part of the simulated device's profile, where every ad key below writes its
// value.
services::AdServicesProfile& ads(Simulator& sim) { return sim.device().profile().part<services::AdServicesProfile>(); }

// Turns one of two accepted words into a boolean, `yes` giving true; any other text, empty
// included, throws naming both words, so a mistyped value stops the scenario instead of falling
// back to a default.
bool pickWord(const std::string& key, const std::string& value, const char* yes, const char* no) {
    if (value == yes) return true;
    if (value == no) return false;
    throw ScenarioError(key + " takes " + yes + "|" + no + ", not '" + value + "'");
}

// Registers the ad clients' device keys; each handler checks its value and, only when it passes,
// writes it into the matching profile part.
void addProfileKeys(Simulator& sim) {
    sim.addProfileKey("remote-config", "remote-config=URL         where the remote configuration is fetched (http, https, file)",
                      [](Simulator& s, const std::string& v) {
                          auto url = foundation::URL::fromString(v);
                          const std::string scheme = url ? url->scheme() : "";
                          if (scheme != "http" && scheme != "https" && scheme != "file")
                              throw ScenarioError("remote-config takes an http, https or file URL, not '" + v + "'");
                          ads(s).remoteConfigURL = v;
                      });
    sim.addProfileKey("net-latency", "net-latency=SECONDS       from a network request to its answer (0.2)",
                      [](Simulator& s, const std::string& v) {
                          const double latency = parseNumber(v, "net-latency");
                          // Latency is kept within 0 to 3600 seconds; "-1" and "3601" are both
                          // refused before the network profile changes.
                          if (latency < 0 || latency > 3600)
                              throw ScenarioError("net-latency takes 0 to 3600 seconds, not '" + v + "'");
                          s.device().profile().part<foundation::NetworkProfile>().latency = latency;
                      });
    sim.addProfileKey("consent-before", "consent-before=yes|no     ads may be requested before the consent update",
                      [](Simulator& s, const std::string& v) { ads(s).consentCanRequestAds = parseBool(v, "consent-before"); });
    sim.addProfileKey(
        "consent-after", "consent-after=yes|no      ads may be requested after it",
        [](Simulator& s, const std::string& v) { ads(s).consentCanRequestAdsAfterUpdate = parseBool(v, "consent-after"); });
    sim.addProfileKey("consent-form", "consent-form=required|not-required", [](Simulator& s, const std::string& v) {
        ads(s).consentFormRequired = pickWord("consent-form", v, "required", "not-required");
    });
    sim.addProfileKey(
        "consent-update", "consent-update=ok|fails   the consent-information update",
        [](Simulator& s, const std::string& v) { ads(s).consentUpdateFails = pickWord("consent-update", v, "fails", "ok"); });
    sim.addProfileKey("consent-form-load", "consent-form-load=ok|fails", [](Simulator& s, const std::string& v) {
        ads(s).consentFormFails = pickWord("consent-form-load", v, "fails", "ok");
    });
    sim.addProfileKey("overlay", "overlay=loads|fails       the app-store overlay", [](Simulator& s, const std::string& v) {
        // "loads" sets overlayLoads true and "fails" sets it false.
        s.device().profile().part<store::StoreProfile>().overlayLoads = pickWord("overlay", v, "loads", "fails");
    });
}

// The web view a person sees on top in `view`'s tree, searching the front-most subviews first.
std::shared_ptr<web::WebView> topWebView(const std::shared_ptr<ui::View>& view) {
    // Walks the subviews in reverse, front-most first, and returns the first web view found in a
    // subtree before looking at the view itself; with subviews [A, B], B's subtree is searched,
    // then A's, then the view.
    const auto& subviews = view->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto found = topWebView(*it)) return found;
    return std::dynamic_pointer_cast<web::WebView>(view);
}

// Declared ahead because weblinkCommand calls it before its definition.
void followLink(Simulator& sim, const foundation::URL& url);

// Takes exactly one word, which must parse as a URL, then runs the link inside the app's context
// through device().in.
void weblinkCommand(Simulator& sim, const Command& c) {
    c.expectWords(1, "weblink URL");
    auto url = foundation::URL::fromString(c.words[0]);
    if (!url) throw ScenarioError("'" + c.words[0] + "' is no URL");
    sim.device().in(sim.app(), [&] { followLink(sim, *url); });
}

void followLink(Simulator& sim, const foundation::URL& url) {
    // Called first, before the front view controller is looked up.
    requireAppInFront();
    auto front = ui::system::frontViewController();
    auto webView = front ? topWebView(front->view()) : nullptr;
    if (!webView) throw ScenarioError("no web banner is on the screen in front");
    if (!webView->url()) throw ScenarioError("the web banner shows no page");
    // A web view that cannot be reached records a "miss" line in the trace and ends the command
    // without a tap, rather than failing the scenario.
    if (!isReachable(*webView)) {
        sim.device().trace().emit("miss", "weblink");
        return;
    }
    webView->activateLink(url);
}

}  // namespace

// Adds the ad keys first, then the weblink command.
void addAdCommands(Simulator& sim) {
    addProfileKeys(sim);
    sim.add("weblink", "weblink URL              a tap on a link inside the web banner", weblinkCommand);
}

}  // namespace torchlet
