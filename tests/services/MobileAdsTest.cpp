/*
 * Tests the simulated ads services. MobileAds start is remembered only for the current process and
 * traced as "ads". The adaptive banner size keeps the given width and scales its height from 320 x
 * 50, bounded by the device idiom. A BannerView takes its frame size from its ad size and shows an
 * ad once a request loads.
 */
#include "TestPhone.h"

#include "services/AdSize.h"
#include "services/BannerView.h"
#include "services/MobileAds.h"
#include "ui/UIProfile.h"

#include <gtest/gtest.h>

namespace {

TEST(MobileAdsTest, StartIsRecordedForTheProcess) {
    TestPhone phone;
    EXPECT_FALSE(services::MobileAds::sharedInstance().isStarted());
    services::MobileAds::sharedInstance().start();
    EXPECT_TRUE(services::MobileAds::sharedInstance().isStarted());
    EXPECT_EQ(phone.trace.linesOfKind("ads"), std::vector<std::string>{"started"});

    // A relaunch begins a new process, which has not started the ads service.
    phone.relaunch();
    EXPECT_FALSE(services::MobileAds::sharedInstance().isStarted());
}

struct AdaptiveCase {
    ui::UserInterfaceIdiom idiom;
    double width, height;
};
class AdaptiveSizeTest : public ::testing::TestWithParam<AdaptiveCase> {};

// In proportion to a 320 x 50 banner, at least 50 and at most 90 points high (and 15% of the screen).
TEST_P(AdaptiveSizeTest, FollowsTheWidthWithinItsBounds) {
    TestPhone phone;
    phone.profile.part<ui::UIProfile>().idiom = GetParam().idiom;
    const auto size = services::currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(GetParam().width);
    EXPECT_EQ(size.size.width, GetParam().width);
    EXPECT_EQ(size.size.height, GetParam().height);
}

using Idiom = ui::UserInterfaceIdiom;
// At 390 points wide, 390 * 50 / 320 = 60.94, which becomes 61. At 200 points the scaled 31.25 is
// raised to 50. At 1000 points the scaled 156.25 is capped at 90. The pad at 820 points also hits
// the cap of 90.
INSTANTIATE_TEST_SUITE_P(, AdaptiveSizeTest,
                         ::testing::Values(AdaptiveCase{Idiom::phone, 320, 50}, AdaptiveCase{Idiom::phone, 390, 61},
                                           AdaptiveCase{Idiom::phone, 200, 50}, AdaptiveCase{Idiom::phone, 1000, 90},
                                           AdaptiveCase{Idiom::pad, 820, 90}));

TEST(BannerViewTest, ASizeResizesTheViewAndALoadShowsAnAd) {
    TestPhone phone;
    services::BannerView banner;
    banner.setFrame({10, 20, 320, 50});
    banner.setAdSize(services::AdSizeLeaderboard);
    // Setting the ad size keeps the frame's origin and replaces its size with the leaderboard's
    // 728 x 90.
    EXPECT_EQ(banner.frame(), (ui::Rect{10, 20, 728, 90}));
    EXPECT_EQ(banner.describeState(), "hidden") << "no ad before a load";
    banner.loadRequest(services::Request::request());
    banner.loadRequest(services::Request::request());
    // Both loads are counted, and the banner is shown after them.
    EXPECT_EQ(banner.loadCount(), 2);
    EXPECT_EQ(banner.describeState(), "shown");
}

}  // namespace
