/*
 * Tests the default notification center inside a TestProcess. Observers register with a shared_ptr
 * owner, a name, a sender to match or nullptr, and a callback. A post runs every matching callback
 * before it returns, in the order the observers were added. An observer whose owner is gone is not
 * called, even when an earlier callback of the same post destroyed it.
 */
#include "TestProcess.h"

#include "foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using foundation::Notification;
using foundation::NotificationCenter;

TEST(NotificationCenter, DeliversSynchronouslyInRegistrationOrderWithTheSender) {
    TestProcess t;
    auto& center = NotificationCenter::defaultCenter();
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    int menu = 0;
    std::vector<std::string> calls;
    center.addObserver(a, "initSimpleMode", nullptr, [&](const Notification& n) {
        // The sender arrives as the pointer given to post, so it can be compared by address.
        calls.push_back(std::string("a:") + (n.sender == &menu ? "menu" : "none"));
    });
    center.addObserver(b, "initSimpleMode", nullptr, [&](const Notification&) { calls.push_back("b"); });
    center.addObserver(b, "other", nullptr, [&](const Notification&) { calls.push_back("other"); });
    center.post("initSimpleMode", &menu);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:menu", "b"}));
    calls.clear();
    // With no sender given, the notification's sender is null.
    center.post("initSimpleMode");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:none", "b"}));
}

TEST(NotificationCenter, SenderFilterAndNameFilter) {
    TestProcess t;
    auto& center = NotificationCenter::defaultCenter();
    auto o = std::make_shared<int>(0);
    int mine = 0, theirs = 0;
    int hits = 0, all = 0;
    // Matches only posts named x whose sender is &mine, so the post from &theirs is not counted.
    center.addObserver(o, "x", &mine, [&](const Notification&) { ++hits; });
    // An empty name with no sender matches every post, so all three posts count.
    center.addObserver(o, "", nullptr, [&](const Notification&) { ++all; });
    center.post("x", &theirs);
    center.post("x", &mine);
    center.post("y");
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(all, 3);
}

TEST(NotificationCenter, DestroyedObserverIsNeverCalled) {
    TestProcess t;
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    auto observer = std::make_shared<std::string>("screen");
    center.addObserver(observer, "allLEDLightOff", nullptr, [&calls, raw = observer.get()](const Notification&) {
        calls += raw->size() > 0;  // would read freed memory if called after destruction
    });
    // Dropping the only reference destroys the observer before anything is posted.
    observer.reset();
    center.post("allLEDLightOff");
    EXPECT_EQ(calls, 0);

    // An observer destroyed by an earlier observer of the same post is skipped too.
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<std::string>("menu");
    // This callback runs first and destroys second while the same post is still running.
    center.addObserver(first, "n", nullptr, [&](const Notification&) { second.reset(); });
    center.addObserver(second, "n", nullptr, [&calls, raw = second.get()](const Notification&) { calls += raw->size() > 0; });
    center.post("n");
    EXPECT_EQ(calls, 0);
}
