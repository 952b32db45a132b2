#pragma once
#include "services/AdSize.h"

#include "ui/View.h"

#include <memory>
#include <string>

namespace ui {
class Registry;
class ViewController;
}  // namespace ui

namespace services {

// An ad request; the default one asks for any ad.
struct Request {
    static Request request() { return {}; }
};

// The mobile-ads client's banner view. Setting a size resizes the view; a load records what was asked
// (unit, size) and shows a simulated ad at once. No ad network is reached.
class BannerView : public ui::View {
public:
    // Interface files name it "BannerView".
    static void registerClass(ui::Registry& registry);

    const std::string& adUnitID() const { return adUnitID_; }
    void setAdUnitID(std::string id) { adUnitID_ = std::move(id); }
    const AdSize& adSize() const { return adSize_; }
    void setAdSize(AdSize size);
    std::shared_ptr<ui::ViewController> rootViewController() const { return root_.lock(); }
    void setRootViewController(const std::shared_ptr<ui::ViewController>& root) { root_ = root; }

    void loadRequest(const Request& request);
    int loadCount() const { return loads_; }
    // "shown" only when a loaded ad is visible.
    std::string describeState() const override;

private:
    std::string adUnitID_;
    AdSize adSize_;
    std::weak_ptr<ui::ViewController> root_;  // the real client does not own it either
    int loads_ = 0;
};

}  // namespace services
