#include "TestPhone.h"

#include "services/MobileAds.h"

#include <gtest/gtest.h>

namespace {

TEST(MobileAdsTest, StartIsRecordedForTheProcess) {
    TestPhone phone;
    EXPECT_FALSE(services::MobileAds::sharedInstance().isStarted());
    services::MobileAds::sharedInstance().start();
    EXPECT_TRUE(services::MobileAds::sharedInstance().isStarted());
    EXPECT_EQ(phone.trace.linesOfKind("ads"), std::vector<std::string>{"started"});

    phone.relaunch();
    EXPECT_FALSE(services::MobileAds::sharedInstance().isStarted());
}

}  // namespace
