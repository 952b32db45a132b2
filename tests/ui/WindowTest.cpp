// What the window does at the end of each run-loop turn: lay out what asked for it, compose the front
// screen and trace what a person sees when it changes; and the resize rule of interface files.
#include "UiTestSupport.h"

#include "ui/AlertController.h"
#include "ui/Application.h"
#include "ui/Compositor.h"
#include "ui/InterfaceFile.h"
#include "ui/LayoutConstraint.h"
#include "ui/Window.h"

#include "foundation/Time.h"

namespace {

using namespace uitest;
using Lines = std::vector<std::string>;

std::shared_ptr<ui::View> viewWith(ui::Rect frame, std::optional<ui::Color> colour, double alpha = 1) {
    auto v = std::make_shared<ui::View>(frame);
    v->setBackgroundColor(colour);
    v->setAlpha(alpha);
    return v;
}

// The colour at one point: views over black, a view's alpha taking its whole subtree along (a group
// drawn at half alpha shows its top child at half, not both children blended one by one).
TEST(Compositor, DrawsTheTreeAtOnePointOverBlack) {
    const auto white = ui::Color::white();
    const auto red = ui::Color::rgb(1, 0, 0), blue = ui::Color::rgb(0, 0, 1);
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ui::View>()> tree;
        const char* seen;
    };
    const Case cases[] = {
        {"nothing drawn",
         [&] {
             return viewWith({0, 0, 100, 100}, std::nullopt);
         },
         "#000000"},
        {"a white view",
         [&] {
             return viewWith({0, 0, 100, 100}, white);
         },
         "#FFFFFF"},
        {"half-transparent black over white",
         [&] {
             auto root = viewWith({0, 0, 100, 100}, white);
             root->addSubview(viewWith({0, 0, 100, 100}, ui::Color::rgb(0, 0, 0, 0.5)));
             return root;
         },
         "#808080"},
        {"a hidden or transparent cover shows nothing",
         [&] {
             auto root = viewWith({0, 0, 100, 100}, white);
             auto hidden = viewWith({0, 0, 100, 100}, red);
             hidden->setHidden(true);
             root->addSubview(hidden);
             root->addSubview(viewWith({0, 0, 100, 100}, blue, 0));
             return root;
         },
         "#FFFFFF"},
        {"a cover away from the point shows nothing",
         [&] {
             auto root = viewWith({0, 0, 100, 100}, white);
             root->addSubview(viewWith({0, 0, 100, 40}, red));
             return root;
         },
         "#FFFFFF"},
        {"a group at half alpha",
         [&] {
             auto root = viewWith({0, 0, 100, 100}, white);
             auto group = viewWith({0, 0, 100, 100}, std::nullopt, 0.5);
             group->addSubview(viewWith({0, 0, 100, 100}, red));
             group->addSubview(viewWith({0, 0, 100, 100}, blue));
             root->addSubview(group);
             return root;
         },
         "#8080FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::colorSeenAt(*c.tree(), {50, 50}).hex(), c.seen) << c.what;
}

class WindowTest : public UiTest {
protected:
    Lines seen() {
        Lines out;
        for (const auto& line : device->trace().lines())
            if (line.find(" light #") != std::string::npos || line.find(" screen ") != std::string::npos) out.push_back(line);
        return out;
    }
    void colour(const ui::Color& c) {
        inApp([&] { root()->view()->setBackgroundColor(c); });
    }
};

TEST_F(WindowTest, WhatAPersonSeesIsTracedOnceATurnAndOnlyWhenItChanges) {
    launch();
    EXPECT_EQ(seen(), (Lines{"0.000 screen FirstScreen", "0.000 light #000000"}));
    device->trace().clear();

    colour(ui::Color::rgb(1, 0, 0));  // two changes in one turn: only the last is seen
    colour(ui::Color::rgb(0, 1, 0));
    EXPECT_TRUE(seen().empty()) << "nothing is drawn before the turn ends";
    device->runUntilIdle();
    colour(ui::Color::rgb(0, 1, 0));
    device->runUntilIdle();
    EXPECT_EQ(seen(), Lines{"0.000 light #00FF00"});
}

// The screen in front changes when a presentation or a dismissal starts, not when its transition ends;
// an alert covers nothing.
TEST_F(WindowTest, TheFrontScreenChangesAsAPresentationOrDismissalStarts) {
    launch();
    colour(ui::Color::white());
    device->runUntilIdle();
    device->trace().clear();
    inApp([&] { root()->performSegue("next", nullptr); });
    device->runUntilIdle();
    EXPECT_EQ(seen(), (Lines{"0.000 screen SecondScreen", "0.000 light #000000"}));
    device->runFor(foundation::seconds(1));

    device->trace().clear();
    inApp([&] {
        auto alert = std::make_shared<ui::AlertController>("Careful", "Bright light", ui::AlertControllerStyle::alert);
        root()->presentedViewController()->present(alert, true);
    });
    device->runFor(foundation::seconds(1));
    EXPECT_TRUE(seen().empty());
    inApp([&] { root()->dismiss(true); });
    device->runUntilIdle();
    EXPECT_EQ(seen(), (Lines{"2.000 screen FirstScreen", "2.000 light #FFFFFF"}));
}

// What is presented over the front screen without covering it is seen where it draws: a form over the
// whole screen at once, a popover away from the centre not at all; dismissed, it is gone at once.
TEST_F(WindowTest, WhatIsPresentedOverTheFrontScreenShowsWhereItDraws) {
    launch();
    colour(ui::Color::white());
    device->runUntilIdle();
    device->trace().clear();
    auto form = std::make_shared<ui::ViewController>();
    auto popover = std::make_shared<ui::ViewController>();
    inApp([&] {
        form->setModalPresentationStyle(ui::ModalPresentationStyle::overFullScreen);
        form->view()->setBackgroundColor(ui::Color::rgb(0, 0, 1, 0.5));
        root()->present(form, true);
    });
    device->runFor(foundation::seconds(1));
    inApp([&] {
        popover->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
        popover->setPreferredContentSize({100, 100});
        popover->view()->setBackgroundColor(ui::Color::rgb(1, 0, 0));
        form->present(popover, false);
    });
    device->runUntilIdle();
    inApp([&] { root()->dismiss(true); });
    device->runUntilIdle();
    EXPECT_EQ(seen(), (Lines{"0.000 light #8080FF", "1.000 light #FFFFFF"}));
}

// In the background the app is not on screen: nothing is traced, and coming back shows what changed.
TEST_F(WindowTest, NothingIsDrawnWhileTheAppIsInTheBackground) {
    launch();
    device->background("Torchlet");
    device->runUntilIdle();
    device->trace().clear();
    colour(ui::Color::white());
    device->runUntilIdle();
    EXPECT_TRUE(seen().empty());
    device->foreground("Torchlet");
    device->runUntilIdle();
    EXPECT_EQ(seen(), Lines{"0.000 light #FFFFFF"});
}

// A constraint's change waits for the end of the turn, as on the phone; a frame's size change stretches
// the subviews with a resize rule at once.
TEST_F(WindowTest, LayoutRunsAtTheEndOfTheTurnAndResizeRulesFollowTheSuperview) {
    launch();
    std::shared_ptr<ui::LayoutConstraint> top;
    std::shared_ptr<ui::View> button, stretched, fixed;
    inApp([&] {
        auto& view = root()->view();
        button = root()->button.lock();
        top = std::make_shared<ui::LayoutConstraint>(button, ui::LayoutAttribute::top, 20);
        view->addConstraint(top);
        top->setConstant(300);
        stretched = std::make_shared<ui::View>(ui::Rect{0, 0, 390, 100});
        stretched->setResizeRule(ui::resizeWidth | ui::resizeHeight);
        fixed = std::make_shared<ui::View>(ui::Rect{0, 0, 390, 100});
        view->addSubview(stretched);
        view->addSubview(fixed);
    });
    EXPECT_EQ(button->frame().origin.y, 20) << "laid out before the turn ended";
    device->runUntilIdle();
    EXPECT_EQ(button->frame().origin.y, 300);

    inApp([&] { root()->view()->setFrame({0, 0, 820, 1180}); });
    EXPECT_EQ(stretched->frame(), (ui::Rect{0, 0, 820, 436}));
    EXPECT_EQ(fixed->frame(), (ui::Rect{0, 0, 390, 100}));
}

// Along each axis the superview's change is shared among the flexible parts in proportion to their sizes,
// evenly while they are all zero, as the phone's autoresizing does.
TEST(ResizeRuleTest, FlexibleMarginsAndSizesShareTheSuperviewsChange) {
    struct Case {
        unsigned rule;
        ui::Rect before, after;  // in a 390 x 844 superview that becomes 820 x 1180
    } cases[] = {
        {ui::resizeWidth | ui::resizeHeight, {0, 0, 390, 844}, {0, 0, 820, 1180}},
        {ui::resizeWidth | ui::resizeTopMargin, {0, 754, 390, 90}, {0, 1090, 820, 90}},             // stays at the bottom
        {ui::resizeLeftMargin, {330, 62, 44, 44}, {760, 62, 44, 44}},                               // stays at the right
        {ui::resizeLeftMargin | ui::resizeRightMargin, {30, 200, 330, 370}, {245, 200, 330, 370}},  // centred
        {ui::resizeLeftMargin | ui::resizeRightMargin, {10, 0, 85, 50}, {10 + 430 * 10 / 305.0, 0, 85, 50}},
        {ui::resizeTopMargin | ui::resizeBottomMargin, {0, 0, 390, 844}, {0, 168, 390, 844}},  // no margins: evenly
        {ui::resizeLeftMargin | ui::resizeWidth | ui::resizeRightMargin, {39, 0, 78, 10}, {82, 0, 164, 10}},
        {ui::resizeNone, {30, 200, 330, 370}, {30, 200, 330, 370}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        auto outer = std::make_shared<ui::View>(ui::Rect{0, 0, 390, 844});
        auto inner = std::make_shared<ui::View>(c.before);
        inner->setResizeRule(c.rule);
        outer->addSubview(inner);
        outer->setFrame({0, 0, 820, 1180});
        EXPECT_EQ(inner->frame(), c.after);
        outer->setFrame({0, 0, 390, 844});
        const auto& back = inner->frame();  // back on the phone's size
        for (auto [got, want] : {std::pair{back.origin.x, c.before.origin.x},
                                 {back.origin.y, c.before.origin.y},
                                 {back.size.width, c.before.size.width},
                                 {back.size.height, c.before.size.height}})
            EXPECT_NEAR(got, want, 1e-9);
    }
}

// A constraint sets one edge, centre or size of its view against its superview's bounds or, with an
// anchor, an edge from the anchor's facing edge and a centre from the anchor's centre, wherever in the
// tree the anchor lies and whatever places it.
TEST(LayoutConstraintTest, EachAttributePlacesItsEdgeCentreOrSize) {
    struct Case {
        ui::LayoutAttribute attribute;
        bool anchored;
        ui::Rect after;  // a 100 x 50 view at 10, 20 in an 820 x 1180 superview, constant 30; the anchor
                         // lies at 200, 300, 100 x 100
    } cases[] = {
        {ui::LayoutAttribute::top, false, {10, 30, 100, 50}},      {ui::LayoutAttribute::bottom, false, {10, 1100, 100, 50}},
        {ui::LayoutAttribute::leading, false, {30, 20, 100, 50}},  {ui::LayoutAttribute::trailing, false, {690, 20, 100, 50}},
        {ui::LayoutAttribute::centerX, false, {390, 20, 100, 50}}, {ui::LayoutAttribute::centerY, false, {10, 595, 100, 50}},
        {ui::LayoutAttribute::width, false, {10, 20, 30, 50}},     {ui::LayoutAttribute::height, false, {10, 20, 100, 30}},
        {ui::LayoutAttribute::none, false, {10, 20, 100, 50}},     {ui::LayoutAttribute::top, true, {10, 430, 100, 50}},
        {ui::LayoutAttribute::bottom, true, {10, 220, 100, 50}},   {ui::LayoutAttribute::leading, true, {330, 20, 100, 50}},
        {ui::LayoutAttribute::trailing, true, {70, 20, 100, 50}},  {ui::LayoutAttribute::centerX, true, {230, 20, 100, 50}},
        {ui::LayoutAttribute::centerY, true, {10, 355, 100, 50}},  {ui::LayoutAttribute::width, true, {10, 20, 30, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.attribute)) + (c.anchored ? " anchored" : ""));
        auto outer = std::make_shared<ui::View>(ui::Rect{0, 0, 820, 1180});
        auto box = std::make_shared<ui::View>(ui::Rect{100, 200, 400, 400});
        auto anchor = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
        auto inner = std::make_shared<ui::View>(ui::Rect{10, 20, 100, 50});
        outer->addSubview(box);
        box->addSubview(anchor);
        outer->addSubview(inner);
        auto constraint = std::make_shared<ui::LayoutConstraint>(inner, c.attribute, 30);
        if (c.anchored) constraint->setAnchor(anchor);
        outer->addConstraint(constraint);
        outer->addConstraint(std::make_shared<ui::LayoutConstraint>(anchor, ui::LayoutAttribute::top, 100));
        outer->addConstraint(std::make_shared<ui::LayoutConstraint>(anchor, ui::LayoutAttribute::leading, 100));
        outer->layoutIfNeeded();
        EXPECT_EQ(inner->frame(), c.after);
    }
}

TEST(LayoutConstraintTest, AConstraintWhoseAnchorIsGonePlacesNothing) {
    auto outer = std::make_shared<ui::View>(ui::Rect{0, 0, 820, 1180});
    auto inner = std::make_shared<ui::View>(ui::Rect{10, 20, 100, 50});
    outer->addSubview(inner);
    auto constraint = std::make_shared<ui::LayoutConstraint>(inner, ui::LayoutAttribute::top, 30);
    constraint->setAnchor(std::make_shared<ui::View>());
    outer->addConstraint(constraint);
    outer->layoutIfNeeded();
    EXPECT_EQ(inner->frame(), (ui::Rect{10, 20, 100, 50}));
}

// A stack of views each above the next settles from the bottom up, in whatever order its constraints come.
TEST(LayoutConstraintTest, AChainOfAnchorsSettlesWhateverItsOrder) {
    auto outer = std::make_shared<ui::View>(ui::Rect{0, 0, 820, 1180});
    std::vector<std::shared_ptr<ui::View>> stack;
    for (int i = 0; i < 4; ++i) {
        stack.push_back(std::make_shared<ui::View>(ui::Rect{0, 0, 100, 50}));
        outer->addSubview(stack.back());
    }
    for (int i = 3; i > 0; --i) {
        auto above = std::make_shared<ui::LayoutConstraint>(stack[i], ui::LayoutAttribute::bottom, 10);
        above->setAnchor(stack[i - 1]);
        outer->addConstraint(above);
    }
    outer->addConstraint(std::make_shared<ui::LayoutConstraint>(stack[0], ui::LayoutAttribute::bottom, 0));
    outer->layoutIfNeeded();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stack[i]->frame().origin.y, 1130 - 60 * i) << i;
}

TEST_F(UiTest, TheResizeRuleIsReadAndAnUnknownWordRefused) {
    auto file = ui::InterfaceFile::parse(R"(<nib owner="FirstScreen" view="root">
<view id="root" frame="0 0 390 844"><view id="both" resize="width height"/><view id="wide" resize="width"/>
<view id="margins" resize="leftMargin rightMargin topMargin bottomMargin"/></view>
</nib>)",
                                         "Resize.nib");
    ASSERT_TRUE(file);
    try {
        ui::InterfaceFile::parse("<nib owner=\"FirstScreen\" view=\"root\">\n<view id=\"root\" resize=\"depth\"/>\n</nib>",
                                 "Bad.nib")
            ->check();
        FAIL() << "passed the check";
    } catch (const ui::InterfaceFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Bad.nib:2: <view id=\"root\">: resize takes width, height, leftMargin, "
                  "rightMargin, topMargin and/or bottomMargin, not 'depth'");
    }
}

}  // namespace
