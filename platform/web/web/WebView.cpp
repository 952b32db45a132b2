/*
 * Each navigation first goes through decide, which asks the navigation delegate, and then through
 * load, which refuses non-http addresses, counts the load and starts it. Redirects are sent back
 * through decide before they are followed. The completion stores the URL and body only on a 2xx
 * status. The callbacks hold weak references, so they do nothing once the web view is gone. loads_
 * keeps weak handles to the tasks so the destructor can cancel the ones still running.
 */
#include "web/WebView.h"

#include "foundation/Process.h"

namespace web {

namespace {
// Every message of this file is traced under the "web" tag.
void trace(const std::string& text) { foundation::Process::current().trace().emit("web", text); }
}  // namespace

// The scroll view fills the web view's bounds as they are at construction.
WebView::WebView(ui::Rect frame, WebViewConfiguration) : View(frame), scrollView_(std::make_shared<ui::ScrollView>(bounds())) {
    addSubview(scrollView_);
}

WebView::~WebView() {
    // Nobody is left to show what they bring: nothing waits for their servers.
    for (const auto& load : loads_)
        if (auto task = load.lock()) task->cancel();
}

void WebView::loadRequest(const foundation::URLRequest& request) { navigate({request, NavigationType::other}); }

void WebView::activateLink(const foundation::URL& url) { navigate({foundation::URLRequest{url}, NavigationType::linkActivated}); }

void WebView::navigate(const NavigationAction& action) {
    // The action is captured by value because the decision may arrive after this call returns.
    decide(action, [action](WebView& self, bool allowed) {
        if (allowed) self.load(action);
    });
}

void WebView::decide(const NavigationAction& action, std::move_only_function<void(WebView&, bool)> then) {
    auto delegate = navigationDelegate.lock();
    // Without a delegate, `then` runs at once with permission.
    if (!delegate) return then(*this, true);
    std::weak_ptr<WebView> weak = weakSelf<WebView>();
    // The address is copied now so a later cancellation can be traced without the action.
    const std::string address = action.request.url.absoluteString();
    // The handler may run later or never; a web view that has gone by then does nothing more.
    delegate->decidePolicyForNavigationAction(*this, action,
                                              [weak, address, then = std::move(then)](NavigationActionPolicy policy) mutable {
                                                  auto self = weak.lock();
                                                  if (!self) return;
                                                  // Only a cancellation is traced here; an allowed
                                                  // navigation is traced when its load answers.
                                                  if (policy == NavigationActionPolicy::cancel) trace(address + " cancelled");
                                                  then(*self, policy == NavigationActionPolicy::allow);
                                              });
}

void WebView::load(const NavigationAction& action) {
    const foundation::URLRequest& request = action.request;
    const std::string address = request.url.absoluteString();
    const std::string scheme = request.url.scheme();
    if (scheme != "http" && scheme != "https") {
        trace(address + " failed: the web view loads http and https addresses only");
        return;
    }
    // Incremented before the load starts; it drops by one when the load completes, or when a
    // redirect is declined.
    ++loading_;
    std::weak_ptr<WebView> weak = weakSelf<WebView>();
    // A redirect keeps the original navigation type: a tapped link redirected elsewhere is put to
    // the delegate again as linkActivated.
    auto onRedirect = [weak, type = action.navigationType](const foundation::URLRequest& next,
                                                           foundation::RedirectDecision follow) {
        auto self = weak.lock();
        if (!self) return;
        self->decide({next, type}, [follow = std::move(follow)](WebView& view, bool allowed) mutable {
            if (!allowed) --view.loading_;  // a redirect declined ends the load without an answer
            follow(allowed);
        });
    };
    // Expired handles are dropped before appending, so the list does not grow with finished loads.
    std::erase_if(loads_, [](const auto& load) { return load.expired(); });
    loads_.push_back(foundation::loadURL(
        request,
        [weak, address](std::optional<foundation::URLResponse> response, std::optional<foundation::Error> error) {
            auto self = weak.lock();
            if (!self) return;
            // The count drops before any check, so an error or a non-2xx answer still ends the
            // loading state.
            --self->loading_;
            if (error) return trace(address + " failed: " + error->localizedDescription);
            trace(address + " " + std::to_string(response->statusCode));
            // Example: a 404 is traced as "<url> 404", while url_ and page_ keep the previous
            // page.
            if (response->statusCode < 200 || response->statusCode > 299) return;
            // The response's URL is kept, which after redirects is the final address.
            self->url_ = response->url;
            self->page_ = std::move(response->body);
        },
        onRedirect));
}

// "shown" needs both a visible view and a page that has loaded.
std::string WebView::describeState() const { return isShown() && url_ ? "shown" : "hidden"; }

}  // namespace web
