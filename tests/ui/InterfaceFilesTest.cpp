// The three interface files of the app, loaded against stand-ins of the app's classes: every outlet and
// action the screens rely on must be connected, with the identifiers, ranges and layout they assume.
#include "UiTestSupport.h"

#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/InterfaceFile.h"
#include "ui/LayoutConstraint.h"
#include "ui/Registry.h"
#include "ui/Storyboard.h"
#include "ui/UIProfile.h"
#include "ui/VisualEffectView.h"

#include "foundation/Bundle.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace uitest;

// Resource directory of the app, taken from a build-time definition; all interface and string
// files are read relative to it.
const std::filesystem::path kResources = TORCHLET_APP_RESOURCES;

// A stand-in controller that takes any outlet by name; one type per stood-in class.
struct StandInBase : ui::ViewController {
    // Keyed by outlet property name; filled by the setters that registerStandIn installs.
    std::map<std::string, std::shared_ptr<ui::Object>> outlets;
};
// A distinct type per index lets a test check with typeid which class name the file asked to
// instantiate.
template <int N>
struct StandIn : StandInBase {};

struct Expected {
    std::vector<std::string> outlets;
    struct Act {
        std::string selector;
        std::string source;  // an outlet, or empty: anywhere in the controller's view tree
        // Otherwise a bit mask of control events; the selector must be wired for those events.
        unsigned events;     // 0 for a gesture recogniser
    };
    std::vector<Act> actions;
};

// Outlets and actions the LED screen relies on. An action wired for several events is listed once
// per event, so each event is checked separately.
const Expected kLED{{"bannerView",
                     "adView",
                     "menuBarView",
                     "titleLabel",
                     "brightnessSettingsButton",
                     "brightnessBarView",
                     "brightnessCloseButton",
                     "brightnessSlider",
                     "powerButton",
                     "selectSimpleModeButton",
                     "selectStrobeModeButton",
                     "selectSOSModeButton",
                     "powerButtonOutline",
                     "strobeSpeedControl",
                     "strobeSpeedIndicator",
                     "strobeSpeedPlusButton",
                     "strobeSpeedMinusButton",
                     "lockButton",
                     "lockButtonBottomLayoutConstraint",
                     "lockScreenView",
                     "alertBannerTopPosition",
                     "alertBannerTextBottomMargin",
                     "alertBannerView",
                     "alertBannerIcon",
                     "alertBannerTitle",
                     "alertBannerText",
                     "alertBannerButtonsView",
                     "alertBannerCancelButton",
                     "alertBannerPrimaryButton",
                     "glintcastBannerView"},
                    {{"pushDownPowerButton:", "powerButton", ui::touchDown},
                     {"releasePowerButton:", "powerButton", ui::touchUpInside},
                     {"releasePowerButton:", "powerButton", ui::touchUpOutside},
                     {"releasePowerButton:", "powerButton", ui::touchCancel},
                     {"pushModeButton:", "selectSimpleModeButton", ui::touchUpInside},
                     {"pushModeButton:", "selectStrobeModeButton", ui::touchUpInside},
                     {"pushModeButton:", "selectSOSModeButton", ui::touchUpInside},
                     {"pushStrobeSpeedButton:", "strobeSpeedPlusButton", ui::touchUpInside},
                     {"pushStrobeSpeedButton:", "strobeSpeedMinusButton", ui::touchUpInside},
                     {"pushBrightnessButton:", "brightnessSettingsButton", ui::touchUpInside},
                     {"pushBrightnessButton:", "brightnessCloseButton", ui::touchUpInside},
                     {"moveBrightnessSlider:", "brightnessSlider", ui::valueChanged},
                     {"releaseBrightnessSlider:", "brightnessSlider", ui::touchUpInside},
                     {"releaseBrightnessSlider:", "brightnessSlider", ui::touchCancel},
                     {"toggleLockScreen:", "lockButton", ui::touchUpInside},
                     {"showScreenViewController:", "", ui::touchUpInside},
                     {"openSystempreferences", "", ui::touchUpInside},
                     {"cancelAlertBannerAction", "alertBannerCancelButton", ui::touchUpInside},
                     {"primaryAlertBannerAction", "alertBannerPrimaryButton", ui::touchUpInside}}};

// Expectations for the screen-light scene. touchViewInGraffitiMode: has no source and events 0, so
// it is searched among the gesture recognisers anywhere in the view tree. doubleTapView: must sit
// on the named recogniser outlet.
const Expected kScreen{
    {"doubleTapGestureRecognizer", "baseMenuView", "secondColorChangingView", "thirdColorChangingView", "lightGraffitiBar",
     "menubarHeightConstraint", "onOffSwitch", "settingsButton", "onOffSwitchEdgeDistanceConstraint"},
    {{"toggleOnOffSwitch:", "onOffSwitch", ui::valueChanged},
     {"pushSettingsButton:", "settingsButton", ui::touchUpInside},
     {"pushModeSelectionButton:", "", ui::touchUpInside},
     {"showLEDViewController:", "", ui::touchUpInside},
     {"openSystempreferences", "", ui::touchUpInside},
     {"touchViewInGraffitiMode:", "", 0},
     {"pushLightGraffitiColorButton:", "", ui::touchUpInside},
     {"doubleTapView:", "doubleTapGestureRecognizer", 0}}};

// Expectations for the mode menu nib. backgroundPressed: may be wired on any control in its view
// tree.
const Expected kMenu{{"bannerView", "adView", "simpleModeButton", "colorModeButton", "colorChangingModeButton",
                      "strobeModeButton", "graffitiModeButton", "sosModeButton", "bottomAdBannerLayoutGuide"},
                     {{"pushSimpleModeButton:", "simpleModeButton", ui::touchUpInside},
                      {"pushColorModeButton:", "colorModeButton", ui::touchUpInside},
                      {"pushColorChangingModeButton:", "colorChangingModeButton", ui::touchUpInside},
                      {"pushGraffitiModeButton:", "graffitiModeButton", ui::touchUpInside},
                      {"pushStrobeModeButton:", "strobeModeButton", ui::touchUpInside},
                      {"pushSOSModeButton:", "sosModeButton", ui::touchUpInside},
                      {"backgroundPressed:", "", ui::touchUpInside}}};

// Each slider outlet paired with the value-changed action it must send; settingsExpected expands
// every pair into outlets and an action.
const std::vector<std::pair<std::string, std::string>> kSettingsSliders = {
    {"colorHueSlider", "moveColorHueSlider:"},
    {"colorSaturationSlider", "moveColorSaturationSlider:"},
    {"colorBrightnessSlider", "moveColorBrightnessSlider:"},
    {"colorChangingSlider1", "moveColorChangingSlider1:"},
    {"colorChangingSlider2", "moveColorChangingSlider2:"},
    {"colorChangingSlider3", "moveColorChangingSlider3:"},
    {"colorChangingSaturationSlider", "moveColorChangingSaturationSlider:"},
    {"strobeSpeedSlider", "moveStrobeSpeedSlider:"},
};

// Builds the settings expectations from the slider table. The 8 sliders give 3 + 8 × 3 = 27
// outlets and 8 actions.
Expected settingsExpected() {
    Expected e;
    e.outlets = {"colorSettingsView", "colorChangingSettingsView", "strobeSettingsView"};
    for (const auto& [slider, action] : kSettingsSliders) {
        // For example, strobeSpeedSlider adds strobeSpeedSlider, strobeSpeedSliderBG and
        // strobeSpeedSliderLabel.
        e.outlets.insert(e.outlets.end(), {slider, slider + "BG", slider + "Label"});
        e.actions.push_back({action, slider, ui::valueChanged});
    }
    return e;
}

// Outlets and selectors the file connects for `className` beyond those the screens rely on (the app may
// connect more, for the simulator's sake); the stand-in takes them too.
Expected everythingIn(const std::string& file, const std::string& className, Expected e) {
    // Reads the interface file as raw XML to find the connections it declares.
    pugi::xml_document doc;
    doc.load_file((kResources / file).c_str());
    // Adds each outlet property not yet listed, so duplicates are skipped. Every action selector
    // is added with no source and all event bits; these extras only feed registration and are
    // never checked by expectWired.
    auto collect = [&](pugi::xml_node container) {
        for (auto o : container.children("outlet"))
            if (std::find(e.outlets.begin(), e.outlets.end(), o.attribute("property").value()) == e.outlets.end())
                e.outlets.push_back(o.attribute("property").value());
        for (auto a : container.children("action")) e.actions.push_back({a.attribute("selector").value(), "", ~0u});
    };
    auto root = doc.document_element();
    // A root element whose owner attribute names the class holds connections made for the file's
    // owner.
    if (std::string(root.attribute("owner").value()) == className) collect(root);
    // In a storyboard, each scene whose class attribute matches contributes its connections too.
    for (auto scene : root.children("scene"))
        if (std::string(scene.attribute("class").value()) == className) collect(scene);
    return e;
}

template <int N>
void registerStandIn(const std::string& name, const Expected& e) {
    ui::ClassInfo& info = ui::Registry::shared().add(
        name, typeid(StandIn<N>), [] { return std::static_pointer_cast<ui::Object>(std::make_shared<StandIn<N>>()); });
    for (const auto& outlet : e.outlets) {
        info.outlets.push_back({outlet, [](const ui::Object&) { return true; },
                                [outlet](ui::Object& owner, const std::shared_ptr<ui::Object>& v) {
                                    dynamic_cast<StandInBase&>(owner).outlets[outlet] = v;
                                },
                                [outlet](ui::Object& owner) { return dynamic_cast<StandInBase&>(owner).outlets[outlet]; }});
    }
    // Every selector maps to a no-op action, so connections resolve without app code. A selector
    // listed several times collapses to one entry.
    for (const auto& a : e.actions) info.actions[a.selector] = [](ui::Object&, ui::Object*) {};
}

// Every selector wired in `view`'s tree for `events` (gesture recognisers when `events` is 0).
void collectSelectors(const ui::View& view, unsigned events, std::multiset<std::string>& out) {
    // Controls contribute only for a non-zero event mask, returning the selectors wired for those
    // events.
    if (const auto* c = dynamic_cast<const ui::Control*>(&view); c && events)
        for (const auto& s : c->selectors(events)) out.insert(s);
    // With events 0, only the view's gesture recognisers are searched.
    if (!events)
        for (const auto& g : view.gestureRecognizers())
            for (const auto& s : g->selectors()) out.insert(s);
    // Recurses through every subview, so a selector wired anywhere below the root is found.
    for (const auto& sub : view.subviews()) collectSelectors(*sub, events, out);
}

// Selectors wired on one connected object for the given events.
std::vector<std::string> selectorsOf(const std::shared_ptr<ui::Object>& source, unsigned events) {
    // A null or unconnected outlet fails both casts and yields an empty list, which makes the
    // expectation fail.
    if (auto* c = dynamic_cast<ui::Control*>(source.get())) return c->selectors(events);
    // A gesture recogniser answers only when events is 0; asking it for control events gives
    // nothing.
    if (auto* g = dynamic_cast<ui::GestureRecognizer*>(source.get())) return events ? std::vector<std::string>{} : g->selectors();
    return {};
}

class InterfaceFilesTest : public UiTest {
protected:
    // Registration must come before launch, so that loading the files finds these classes.
    void SetUp() override {
        // Lets files that name BannerView load it as a plain view.
        ui::Registry::shared().registerClass<ui::View>("BannerView");  // the ads client's banner view
        registerStandIn<0>("LEDViewController", everythingIn("Main.storyboard", "LEDViewController", kLED));
        registerStandIn<1>("ScreenViewController", everythingIn("Main.storyboard", "ScreenViewController", kScreen));
        registerStandIn<2>("ScreenModeSelectionViewController",
                           everythingIn("ScreenModeSelectionViewController.nib", "ScreenModeSelectionViewController", kMenu));
        registerStandIn<3>("ScreenSettingsViewController",
                           everythingIn("ScreenSettingsViewController.nib", "ScreenSettingsViewController", settingsExpected()));
        // Installs and launches the app bundle from the resource directory. The tests then run
        // inside that process through device->in.
        device->install({"Resources", kResources, nullptr});
        process = &device->launch("Resources");
    }

    // Checks that every expected outlet is set and every action wired; returns the controller.
    void expectWired(StandInBase& vc, const Expected& e) {
        const auto& view = vc.view();
        // operator[] yields null for an outlet the file never set, and the expectation then
        // reports it.
        for (const auto& outlet : e.outlets) EXPECT_TRUE(vc.outlets[outlet]) << "outlet " << outlet << " is not connected";
        for (const auto& a : e.actions) {
            // With no source, the selector may be wired on any matching control or recogniser in
            // the controller's tree.
            if (a.source.empty()) {
                std::multiset<std::string> all;
                collectSelectors(*view, a.events, all);
                EXPECT_TRUE(all.contains(a.selector)) << a.selector << " is wired nowhere";
            } else {
                // With a source, the selector must be wired on that exact outlet for the listed
                // events.
                auto wired = selectorsOf(vc.outlets[a.source], a.events);
                EXPECT_NE(std::find(wired.begin(), wired.end(), a.selector), wired.end())
                    << a.selector << " is not wired to " << a.source << " for events " << a.events;
            }
        }
    }

    template <class T>
    std::shared_ptr<T> get(StandInBase& vc, const std::string& outlet) {
        auto t = std::dynamic_pointer_cast<T>(vc.outlets[outlet]);
        EXPECT_TRUE(t) << outlet;
        return t;
    }

    foundation::Process* process = nullptr;
};

TEST_F(InterfaceFilesTest, MainStoryboardWiresTheLEDScreen) {
    device->in(*process, [&] {
        auto storyboard = ui::Storyboard::named("Main");
        auto vc = std::dynamic_pointer_cast<StandInBase>(storyboard->instantiateInitialViewController());
        ASSERT_TRUE(vc);
        // StandIn<0> means the initial scene names LEDViewController.
        EXPECT_EQ(typeid(*vc), typeid(StandIn<0>));
        expectWired(*vc, kLED);

        // The three mode buttons share pushModeButton:, so their tags 10, 11 and 12 are what
        // distinguish them.
        EXPECT_EQ(get<ui::Button>(*vc, "selectSimpleModeButton")->tag(), 10);
        EXPECT_EQ(get<ui::Button>(*vc, "selectStrobeModeButton")->tag(), 11);
        EXPECT_EQ(get<ui::Button>(*vc, "selectSOSModeButton")->tag(), 12);
        // Plus and minus share pushStrobeSpeedButton:; the accessibility label tells them apart.
        EXPECT_EQ(get<ui::Button>(*vc, "strobeSpeedPlusButton")->accessibilityLabel(), "+");
        EXPECT_NE(get<ui::Button>(*vc, "strobeSpeedMinusButton")->accessibilityLabel(), "+");
        auto slider = get<ui::Slider>(*vc, "brightnessSlider");
        // The brightness slider must span exactly 1 to 5.
        EXPECT_EQ(slider->minimumValue(), 1.0f);
        EXPECT_EQ(slider->maximumValue(), 5.0f);
        auto power = get<ui::Button>(*vc, "powerButton");
        // The power button shows a different title when selected.
        EXPECT_NE(power->title(ui::ControlState::selected), power->title(ui::ControlState::normal));
        EXPECT_EQ(get<ui::LayoutConstraint>(*vc, "alertBannerTopPosition")->constant(), 40);
        EXPECT_TRUE(get<ui::VisualEffectView>(*vc, "alertBannerView"));
        // The menu bar and the brightness bar share one place.
        EXPECT_EQ(get<ui::View>(*vc, "menuBarView")->frame(), get<ui::View>(*vc, "brightnessBarView")->frame());
        // The LED scene must hold the segue showScreenMode.
        EXPECT_TRUE(vc->storyboard()->file().segue("led", "showScreenMode"));
    });
}

TEST_F(InterfaceFilesTest, MainStoryboardWiresTheScreenLight) {
    device->in(*process, [&] {
        auto storyboard = ui::Storyboard::named("Main");
        // The screen-light scene is reached by its identifier ScreenModeVC rather than as the
        // initial controller.
        auto vc = std::dynamic_pointer_cast<StandInBase>(storyboard->instantiateViewController("ScreenModeVC"));
        ASSERT_TRUE(vc);
        EXPECT_EQ(typeid(*vc), typeid(StandIn<1>));
        expectWired(*vc, kScreen);
        EXPECT_TRUE(vc->storyboard()->file().segue("screen", "showLEDMode"));
        // The double-tap recogniser must require exactly 2 taps.
        EXPECT_EQ(get<ui::TapGestureRecognizer>(*vc, "doubleTapGestureRecognizer")->numberOfTapsRequired(), 2);

        // The colour buttons carry the localised colour names the screen compares titles with.
        std::set<std::string> titles;
        // Only button subviews of the graffiti bar are counted; any other subview is ignored.
        for (const auto& b : get<ui::View>(*vc, "lightGraffitiBar")->subviews())
            if (auto* button = dynamic_cast<ui::Button*>(b.get())) {
                titles.insert(button->currentTitle());
                // Each colour button must send exactly this one selector on touch up inside and
                // nothing else.
                EXPECT_EQ(button->selectors(ui::touchUpInside), std::vector<std::string>{"pushLightGraffitiColorButton:"});
            }
        const auto& bundle = foundation::Bundle::main();
        // The set must equal the four localised names exactly, with none missing and no extra
        // title.
        EXPECT_EQ(titles, (std::set<std::string>{bundle.localizedString("color.White"), bundle.localizedString("color.Red"),
                                                 bundle.localizedString("color.Green"), bundle.localizedString("color.Blue")}));

        // Closed, the bar is at most the top inset plus 74 high; a taller constant opens it past that.
        const double inset = ui::UIProfile::current().topSafeAreaInset;
        auto bar = get<ui::View>(*vc, "baseMenuView");
        auto height = get<ui::LayoutConstraint>(*vc, "menubarHeightConstraint");
        // The closed constant is 74. For example, with an inset of 47 the bar is at most 121 high,
        // and after setting 194 it must grow past 121.
        EXPECT_EQ(height->constant(), 74);
        vc->view()->layoutIfNeeded();
        EXPECT_LE(bar->frame().height(), inset + 74);
        height->setConstant(74 + 120);
        // Layout has to run again after changing the constant, or the frame would still show the
        // closed height.
        vc->view()->layoutIfNeeded();
        EXPECT_GT(bar->frame().height(), inset + 74);
    });
}

TEST_F(InterfaceFilesTest, ModeMenuNibWiresItsButtons) {
    device->in(*process, [&] {
        auto vc = ui::ViewController::fromNib<StandIn<2>>("ScreenModeSelectionViewController");
        expectWired(*vc, kMenu);
        for (const char* name : {"simpleModeButton", "colorModeButton", "colorChangingModeButton", "strobeModeButton",
                                 "graffitiModeButton", "sosModeButton"}) {
            auto b = get<ui::Button>(*vc, name);
            // Each mode button shows a different title when selected.
            EXPECT_NE(b->title(ui::ControlState::selected), b->title(ui::ControlState::normal)) << name;
        }
    });
}

TEST_F(InterfaceFilesTest, SettingsNibKeepsItsViewsOutsideTheEmptyRoot) {
    device->in(*process, [&] {
        auto vc = ui::ViewController::fromNib<StandIn<3>>("ScreenSettingsViewController");
        expectWired(*vc, settingsExpected());
        // The root view stays empty; the settings panels are separate top-level objects in the
        // nib.
        EXPECT_TRUE(vc->view()->subviews().empty());
        for (const char* name : {"colorSettingsView", "colorChangingSettingsView", "strobeSettingsView"}) {
            auto v = get<ui::View>(*vc, name);
            // No superview confirms the panel sits outside the root, and a height above 0 confirms
            // it has a laid-out size.
            EXPECT_EQ(v->superview(), nullptr) << name;
            EXPECT_GT(v->frame().height(), 0) << name;
        }
        // Registered defaults (hues 0.2-0.9, saturations and brightness 1, strobe 0.1 s) lie inside the ranges.
        for (const auto& [slider, action] : kSettingsSliders) {
            auto s = get<ui::Slider>(*vc, slider);
            // The strobe range must be above 0 and contain the 0.1 default.
            if (slider == "strobeSpeedSlider") {
                EXPECT_GT(s->minimumValue(), 0.0f);
                EXPECT_LE(s->minimumValue(), 0.1f);
                EXPECT_GE(s->maximumValue(), 0.1f);
            } else {
                // Every other slider must span exactly 0 to 1.
                EXPECT_EQ(s->minimumValue(), 0.0f) << slider;
                EXPECT_EQ(s->maximumValue(), 1.0f) << slider;
            }
        }
    });
}

// Whatever a person reads or hears comes from the app's string tables, in every language the app
// speaks: a text that stands as written is the app's name or a sign, never a word.
TEST(InterfaceFileTextsTest, EveryWordComesFromTheStringTablesOfEachLanguage) {
    // Language code mapped to that language's parsed key-to-text table.
    std::map<std::string, std::map<std::string, std::string>> tables;
    for (const char* language : {"en", "de", "es"}) {
        // For example, en reads en.lproj/Localizable.strings under the resource directory.
        std::ifstream in(kResources / (std::string(language) + ".lproj") / "Localizable.strings");
        std::stringstream text;
        text << in.rdbuf();
        tables[language] = foundation::parseStringsFile(text.str());
    }
    int keyed = 0;
    for (const char* file : {"Main.storyboard", "ScreenModeSelectionViewController.nib", "ScreenSettingsViewController.nib"}) {
        pugi::xml_document doc;
        // Unlike everythingIn, this test stops if a file fails to parse.
        ASSERT_TRUE(doc.load_file((kResources / file).c_str())) << file;
        // Visits every element of the file, whatever its kind.
        for (auto element : doc.select_nodes("//*")) {
            const auto n = element.node();
            const std::string id = n.attribute("id").value();
            for (const std::string name : {"text", "title", "selectedTitle", "accessibilityLabel"}) {
                // A key attribute such as titleKey must exist in every language's table; each one
                // found is counted.
                if (auto key = n.attribute((name + "Key").c_str())) {
                    ++keyed;
                    for (const auto& [language, table] : tables)
                        EXPECT_TRUE(table.contains(key.value()))
                            << file << " " << id << ": " << language << " lacks " << key.value();
                }
                // The plain attribute, such as title, passes when it holds no letter; for example
                // "+" passes and "On" fails.
                const std::string plain = n.attribute(name.c_str()).value();
                // Casting to unsigned char keeps isalpha defined for bytes above 127.
                const bool word = std::any_of(plain.begin(), plain.end(), [](unsigned char c) { return std::isalpha(c); });
                // The app's name is the only plain text with letters that is allowed.
                EXPECT_FALSE(word && plain != "Torchlet")
                    << file << " " << id << ": " << name << "=\"" << plain << "\" is no key";
            }
        }
    }
    // Requires at least one key to be found, so the test cannot pass just because no keys were
    // checked.
    EXPECT_GT(keyed, 0);
}

}  // namespace
