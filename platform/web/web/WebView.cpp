#include "web/WebView.h"

#include "foundation/Process.h"

namespace web {

namespace {
void trace(const std::string& text) { foundation::Process::current().trace().emit("web", text); }
}  // namespace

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

void WebView::navigate(NavigationAction action) {
    auto delegate = navigationDelegate.lock();
    if (!delegate) return load(action.request);
    std::weak_ptr<WebView> weak = weakSelf<WebView>();
    const auto request = action.request;
    // The handler may run later or never; a web view that has gone by then loads nothing.
    delegate->decidePolicyForNavigationAction(*this, action, [weak, request](NavigationActionPolicy policy) {
        auto self = weak.lock();
        if (!self) return;
        if (policy == NavigationActionPolicy::cancel) trace(request.url.absoluteString() + " cancelled");
        else self->load(request);
    });
}

void WebView::load(const foundation::URLRequest& request) {
    const std::string address = request.url.absoluteString();
    const std::string scheme = request.url.scheme();
    if (scheme != "http" && scheme != "https") {
        trace(address + " failed: the web view loads http and https addresses only");
        return;
    }
    ++loading_;
    std::weak_ptr<WebView> weak = weakSelf<WebView>();
    std::erase_if(loads_, [](const auto& load) { return load.expired(); });
    loads_.push_back(foundation::loadURL(request, [weak, address](std::optional<foundation::URLResponse> response,
                                                                  std::optional<foundation::Error> error) {
        auto self = weak.lock();
        if (!self) return;
        --self->loading_;
        if (error) return trace(address + " failed: " + error->localizedDescription);
        trace(address + " " + std::to_string(response->statusCode));
        if (response->statusCode < 200 || response->statusCode > 299) return;
        self->url_ = response->url;
        self->page_ = std::move(response->body);
    }));
}

std::string WebView::describeState() const { return isShown() && url_ ? "shown" : "hidden"; }

}  // namespace web
