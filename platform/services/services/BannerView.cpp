/*
 * Registers the banner view under its interface-file name, resizes its frame to the ad size while
 * keeping the origin, and counts loads so describeState can report a shown ad.
 */
#include "services/BannerView.h"

#include "ui/Registry.h"

namespace services {

void BannerView::registerClass(ui::Registry& registry) { registry.registerClass<BannerView>("BannerView"); }

void BannerView::setAdSize(AdSize size) {
    adSize_ = size;
    auto frame = this->frame();
    frame.size = size.size;
    setFrame(frame);
}

void BannerView::loadRequest(const Request&) { ++loads_; }

std::string BannerView::describeState() const { return isShown() && loads_ > 0 ? "shown" : "hidden"; }

}  // namespace services
