#pragma once
#include "ui/ScrollView.h"
#include "ui/View.h"

#include "foundation/URLLoading.h"
#include "foundation/URLRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

class WebView;

struct WebViewConfiguration {};

enum class NavigationType { linkActivated, other };
enum class NavigationActionPolicy { cancel, allow };

// A navigation about to happen: the page's own load (other) or a tapped link.
struct NavigationAction {
    foundation::URLRequest request;
    NavigationType navigationType = NavigationType::other;
};

using DecisionHandler = std::move_only_function<void(NavigationActionPolicy)>;

// Decides whether a navigation goes ahead; without a delegate every navigation does.
class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;
    virtual void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& action,
                                                 DecisionHandler decisionHandler) {
        (void)webView;
        (void)action;
        decisionHandler(NavigationActionPolicy::allow);
    }
};

// What the page asks of its host (new windows, panels); no page here asks anything.
class UIDelegate {
public:
    virtual ~UIDelegate() = default;
};

// A web view: each navigation is put to the navigation delegate, then loaded through the URL loading
// (off the main loop, delivered at the device's network latency) and traced with its status
// ("web <url> 200", "web <url> failed: <reason>", "web <url> cancelled"). Each server redirect is put to
// the delegate too, as a navigation of the same type to the new address, before it is followed. It
// loads http and https only: a file or other address is refused, so a page address from outside cannot
// read the device's files. Nothing is rendered; the page's text is kept. A web view that goes away
// stops its loads.
class WebView : public ui::View {
public:
    WebView(ui::Rect frame, WebViewConfiguration configuration);
    ~WebView() override;

    std::weak_ptr<web::UIDelegate> UIDelegate;
    std::weak_ptr<web::NavigationDelegate> navigationDelegate;
    ui::ScrollView& scrollView() { return *scrollView_; }

    void loadRequest(const foundation::URLRequest& request);
    // A tap on a link of the page: a link-activated navigation to `url`.
    void activateLink(const foundation::URL& url);

    // The page on show (after redirects), once one has loaded with a 2xx status.
    const std::optional<foundation::URL>& url() const { return url_; }
    const std::string& pageText() const { return page_; }
    bool isLoading() const { return loading_ > 0; }
    std::string describeState() const override;

private:
    void navigate(const NavigationAction& action);
    // Puts `action` to the delegate; `then` learns whether it may go ahead, if the web view is still there.
    void decide(const NavigationAction& action, std::move_only_function<void(WebView&, bool allowed)> then);
    void load(const NavigationAction& action);

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::vector<std::weak_ptr<foundation::URLLoadTask>> loads_;
    std::optional<foundation::URL> url_;
    std::string page_;
    int loading_ = 0;
};

}  // namespace web
