/*
 * Tests web::WebView against a loopback server that serves files from a temporary folder, on a
 * test phone whose run loop drives the loads. Each test starts a load, advances the run loop with
 * settle(), and then checks three things: the view's state, the "web" trace lines, and, when a
 * Policy is set as the navigation delegate, the questions that Policy was asked. The fixture
 * writes page.html, holding one link, before any test body runs. The server's address is masked as
 * SERVER so the expected lines do not depend on the port.
 */
#include "LoopbackServer.h"
#include "TempFolder.h"
#include "TestPhone.h"

#include "web/WebView.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using web::NavigationActionPolicy;

// Decides as told, or keeps the handler to decide later.
struct Policy : web::NavigationDelegate {
    // When answer is set, each navigation is decided at once. When it is empty, the handler is
    // kept in pending so the test can decide later, after the load has started.
    std::optional<NavigationActionPolicy> answer;
    std::vector<std::pair<std::string, web::NavigationType>> asked;
    web::DecisionHandler pending;
    void decidePolicyForNavigationAction(web::WebView&, const web::NavigationAction& action,
                                         web::DecisionHandler handler) override {
        // Each question is recorded before it is decided, so asked lists every navigation in
        // order, including the cancelled ones.
        asked.emplace_back(action.request.url.absoluteString(), action.navigationType);
        if (answer) handler(*answer);
        else pending = std::move(handler);
    }
};

class WebViewTest : public ::testing::Test {
protected:
    WebViewTest() { std::ofstream(served.path / "page.html") << "<a href=\"/next.html\">next</a>"; }
    foundation::URL url(const std::string& path) { return *foundation::URL::fromString(server.url(path)); }
    // Runs the phone's run loop for one second; the tests treat that as long enough for a loopback
    // load to finish.
    void settle() { phone.process().runLoop().runFor(foundation::seconds(1)); }
    std::vector<std::string> web() {
        auto lines = phone.trace.linesOfKind("web");
        for (auto& l : lines)
            if (auto at = l.find(server.address()); at != std::string::npos) l.replace(at, server.address().size(), "SERVER");
        return lines;
    }

    TempFolder served;
    // Members are built in declaration order, so served's folder exists before the server is
    // constructed on its path.
    LoopbackServer server{served.path};
    TestPhone phone;
    std::shared_ptr<web::WebView> view = std::make_shared<web::WebView>(ui::Rect{0, 0, 390, 60}, web::WebViewConfiguration{});
    std::shared_ptr<Policy> policy = std::make_shared<Policy>();
};

TEST_F(WebViewTest, LoadsAPageAndTracesItsStatus) {
    view->loadRequest({url("/page.html")});
    EXPECT_TRUE(view->isLoading());
    settle();
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->url(), url("/page.html"));
    EXPECT_EQ(view->pageText(), "<a href=\"/next.html\">next</a>");
    // gone.html is never written, so the server answers 404 and the view keeps the page it already
    // had.
    view->loadRequest({url("/gone.html")});
    settle();
    EXPECT_EQ(view->url(), url("/page.html")) << "an error page does not replace the page";
    EXPECT_EQ(web(), (std::vector<std::string>{"SERVER/page.html 200", "SERVER/gone.html 404"}));
}

// An address from outside may not make the web view read the device's files.
TEST_F(WebViewTest, LoadsHttpAndHttpsOnly) {
    // The address is refused before any load starts, so the view never gets a url and a single
    // failure line is traced.
    view->loadRequest({*foundation::URL::fromString("file:///etc/hostname")});
    settle();
    EXPECT_FALSE(view->url());
    EXPECT_EQ(web(), std::vector<std::string>{"file:///etc/hostname failed: the web view loads http and https addresses only"});
}

TEST_F(WebViewTest, EveryNavigationIsPutToTheDelegate) {
    view->navigationDelegate = policy;
    policy->answer = NavigationActionPolicy::allow;
    view->loadRequest({url("/page.html")});
    settle();
    policy->answer = NavigationActionPolicy::cancel;
    // A link activation reaches the delegate as linkActivated, whereas loadRequest reaches it as
    // other.
    view->activateLink(url("/next.html"));
    settle();
    EXPECT_EQ(policy->asked, (std::vector<std::pair<std::string, web::NavigationType>>{
                                 {server.url("/page.html"), web::NavigationType::other},
                                 {server.url("/next.html"), web::NavigationType::linkActivated}}));
    EXPECT_EQ(web(), (std::vector<std::string>{"SERVER/page.html 200", "SERVER/next.html cancelled"}));
    EXPECT_EQ(view->url(), url("/page.html"));
}

TEST_F(WebViewTest, ALateDecisionForAWebViewThatHasGoneDoesNothing) {
    view->navigationDelegate = policy;
    view->loadRequest({url("/page.html")});
    // The view is destroyed while its first decision is still pending, so calling the kept handler
    // afterwards must not start a load or trace anything.
    view.reset();
    policy->pending(NavigationActionPolicy::allow);
    settle();
    EXPECT_TRUE(web().empty());
}

// A server's redirect is put to the delegate before it is followed, as a navigation of the same type.
TEST_F(WebViewTest, RedirectsArePutToTheDelegateToo) {
    using Asked = std::vector<std::pair<std::string, web::NavigationType>>;
    view->navigationDelegate = policy;
    // With no answer set, each decision waits in pending. The redirect target is asked as a second
    // question, and it is only asked once the first one has been allowed.
    view->activateLink(url("/redirect/page.html"));
    policy->pending(NavigationActionPolicy::allow);
    settle();
    ASSERT_EQ(policy->asked, (Asked{{server.url("/redirect/page.html"), web::NavigationType::linkActivated},
                                    {server.url("/page.html"), web::NavigationType::linkActivated}}));
    policy->pending(NavigationActionPolicy::allow);
    settle();
    EXPECT_EQ(view->url(), url("/page.html"));

    view->loadRequest({url("/redirect/next.html")});
    policy->pending(NavigationActionPolicy::allow);
    settle();
    // Four questions in all: the link and its redirect, then redirect/next.html and its target
    // next.html, which is still undecided here.
    ASSERT_EQ(policy->asked.size(), 4u);
    EXPECT_EQ(policy->asked.back(),
              (std::pair<std::string, web::NavigationType>{server.url("/next.html"), web::NavigationType::other}));
    // Cancelling the redirect's target ends the load, so the view stays on /page.html and the
    // trace records next.html as cancelled.
    policy->pending(NavigationActionPolicy::cancel);
    settle();
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->url(), url("/page.html"));
    EXPECT_EQ(web(), (std::vector<std::string>{"SERVER/redirect/page.html 200", "SERVER/next.html cancelled"}));
}

// A web view that goes away stops its loads: nothing waits for their servers.
TEST_F(WebViewTest, AWebViewThatGoesAwayStopsItsLoads) {
    // The view is reset only after waitForHold() returns, so the load has reached the server when
    // the view goes; holdEnded() then shows whether the run waited for that server.
    view->loadRequest({url("/hold/page.html")});
    server.waitForHold();
    view.reset();
    settle();
    EXPECT_FALSE(server.holdEnded()) << "the run waited for the server";
    EXPECT_TRUE(web().empty());
}

}  // namespace
