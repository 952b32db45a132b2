/*
 * Checks the LED screen's brightness slider. A slid value snaps to one of five positions, and each
 * position stands for a torch level. That level is kept under "LEDBrightnessLevel" and is sent to
 * the torch at once, but only while the light is on and the camera may be used. After a relaunch,
 * a stored level sets the slider's starting position. Most tests tap brightnessSettingsButton and
 * wait 0.2 s for the bar's fade before sliding, and clear the trace so that only the slide's own
 * torch and event lines are compared.
 */
#include "LEDViewControllerFixture.h"

#include "foundation/UserDefaults.h"
#include "ui/Slider.h"

namespace {

// One slide: the text handed to the harness's slide command, the snapped slider value, the torch
// level that position selects and the one "torch" trace line expected.
struct SnapCase {
    const char* value;
    float position;
    float level;
    const char* torch;
};

class LEDSliderSnapTest : public LEDScreenTest, public ::testing::WithParamInterface<SnapCase> {};

// The power tap comes first so that the light is on and the slide must change the lit torch at
// once. The trace is cleared after the fade so that the power tap's own torch line is not counted.
TEST_P(LEDSliderSnapTest, TheSliderSnapsAndTheLitTorchTakesTheLevelAtOnce) {
    const auto& c = GetParam();
    launch();
    h.play("tap powerButton");
    h.play("tap brightnessSettingsButton");
    h.play("wait 0.2");
    h.clearTrace();

    h.play(std::string("slide brightnessSlider ") + c.value);

    EXPECT_EQ(led().brightnessSlider.lock()->value(), c.position);
    EXPECT_EQ(state().ledTorchLevel, c.level);
    EXPECT_EQ(h.settings().floatForKey("LEDBrightnessLevel"), c.level);
    EXPECT_EQ(h.trace("torch"), std::vector<std::string>{c.torch});
    // The event logs the snapped position as an integer, so sliding to 2.5 logs slider_value=3.
    EXPECT_EQ(h.trace("event"), std::vector<std::string>{std::string("Moved_LED_Brightness_Slider slider_value=") +
                                                         std::to_string(static_cast<int>(c.position))});
}

// Half-way values round up: 2.5 snaps to 3 (level 0.8) while 2.49 stays at 2 (0.4), and 4.4 falls
// back to 4 (0.9).
INSTANTIATE_TEST_SUITE_P(, LEDSliderSnapTest,
                         ::testing::Values(SnapCase{"2.5", 3, 0.8f, "on 0.800"}, SnapCase{"2.49", 2, 0.4f, "on 0.400"},
                                           SnapCase{"1", 1, 0.1f, "on 0.100"}, SnapCase{"4.4", 4, 0.9f, "on 0.900"}));

// A slide the system cancels still ends the touch: the level it reached is reported.
TEST_F(LEDScreenTest, ACancelledSlideReportsTheSliderValue) {
    launch();
    h.play("tap brightnessSettingsButton");
    h.play("wait 0.2");
    h.play("press brightnessSlider");
    // The value is set directly while the touch is held, so the cancel alone must report it.
    led().brightnessSlider.lock()->setValue(2);
    h.clearTrace();
    h.play("cancel brightnessSlider");
    EXPECT_EQ(h.trace("event"), std::vector<std::string>{"Moved_LED_Brightness_Slider slider_value=2"});
}

TEST_F(LEDScreenTest, TheSliderOnlyStoresTheLevelWhileTheLightIsOff) {
    launch();
    h.play("tap brightnessSettingsButton");
    h.play("wait 0.2");
    h.play("slide brightnessSlider 2.5");
    // The level is stored even though no torch line appears, and the next power tap lights the
    // torch at that stored 0.8.
    EXPECT_TRUE(h.trace("torch").empty());
    EXPECT_EQ(h.settings().floatForKey("LEDBrightnessLevel"), 0.8f);

    h.play("tap powerButton");
    EXPECT_EQ(h.trace("torch"), std::vector<std::string>{"on 0.800"});
}

// "start_with_lights_on" counts the light as on even when the camera may not be used; the slider must
// not light a torch that no switch-off could then put out.
class LEDSliderWithoutAccessTest : public LEDScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LEDSliderWithoutAccessTest, TheSliderNeverLightsTheTorch) {
    // Below system 14: the tracking prompt's resigning would put the light out before the slider moves.
    launch(std::string("camera=torch os=13.7 camera-access=") + GetParam(), "start_with_lights_on=true");
    // The light counts as on at load even though the camera may not be used, which is the state
    // the slider must not act on.
    ASSERT_TRUE(state().ledLightOn);
    h.play("tap brightnessSettingsButton");
    h.play("wait 0.2");

    h.play("slide brightnessSlider 3");

    EXPECT_EQ(h.settings().floatForKey("LEDBrightnessLevel"), 0.8f) << "the level is still kept for later";
    EXPECT_FALSE(torchLit());
    EXPECT_TRUE(h.trace("torch").empty());
}

INSTANTIATE_TEST_SUITE_P(, LEDSliderWithoutAccessTest, ::testing::Values("denied", "restricted"));

struct StoredLevelCase {
    float level;
    float position;
};

class LEDStoredLevelTest : public LEDScreenTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(LEDStoredLevelTest, TheSliderStartsAtThePositionOfTheStoredLevel) {
    const auto& c = GetParam();
    // The level is written after a first launch and read back by the relaunch, so the slider
    // position comes from the store.
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false", {{"LEDBrightnessLevel", c.level}});

    EXPECT_EQ(state().ledTorchLevel, c.level);
    EXPECT_EQ(led().brightnessSlider.lock()->value(), c.position);
}

// 0.5 is not one of the five levels and starts the slider at position 1, like 0.1.
INSTANTIATE_TEST_SUITE_P(, LEDStoredLevelTest,
                         ::testing::Values(StoredLevelCase{0.1f, 1}, StoredLevelCase{0.4f, 2}, StoredLevelCase{0.8f, 3},
                                           StoredLevelCase{0.9f, 4}, StoredLevelCase{av::kMaxAvailableTorchLevel, 5},
                                           StoredLevelCase{0.5f, 1}));

TEST_F(LEDScreenTest, TheRegisteredLevelStartsAtTheTopPosition) {
    launch();
    EXPECT_EQ(led().brightnessSlider.lock()->value(), 5.0f);
    // The assert ends the test before the thumb image is dereferenced when none is set.
    ASSERT_TRUE(led().brightnessSlider.lock()->thumbImage(ui::ControlState::normal));
    EXPECT_EQ(led().brightnessSlider.lock()->thumbImage(ui::ControlState::normal)->name(), "sliderKnob");
    EXPECT_TRUE(led().brightnessSlider.lock()->minimumTrackImage(ui::ControlState::normal)->isEmpty());
    EXPECT_TRUE(led().brightnessSlider.lock()->maximumTrackImage(ui::ControlState::normal)->isEmpty());
}

}  // namespace
