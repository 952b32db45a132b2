/*
 * Builds the fixture the UI tests share. Each UiTest registers the test screens and delegate under
 * class names, clears the shared call log, writes a bundle holding an Info.plist and the Test
 * storyboard into a fresh temporary folder, and installs that bundle on a new device as
 * "Torchlet". The TestDelegate callbacks append lines to the one static log returned by calls(),
 * which the tests compare with expected sequences. launch() starts the app and runs the device
 * until idle, so launch-time calls are already logged when it returns. root() reads the key
 * window's root controller inside the app.
 */
#include "UiTestSupport.h"

#include "ui/Application.h"
#include "ui/ApplicationMain.h"
#include "ui/Registry.h"
#include "ui/Window.h"

#include "foundation/PropertyList.h"

#include <fstream>
#include <random>

namespace uitest {

// A function-local static gives one log for the whole test process, created on first use; every
// UiTest clears it in its constructor.
std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

bool TestDelegate::didFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&) {
    calls().push_back("delegate didFinishLaunchingWithOptions");
    return true;
}

bool TestDelegate::openURL(ui::Application&, const foundation::URL& url, const foundation::Dictionary&) {
    calls().push_back("delegate openURL " + url.absoluteString());
    return true;
}

void TestDelegate::performActionForShortcutItem(ui::Application&, const ui::ShortcutItem& item, std::function<void(bool)>) {
    calls().push_back("delegate performActionForShortcutItem " + item.type);
}

bool TestDelegate::continueUserActivity(ui::Application&, const std::shared_ptr<ui::UserActivity>& a,
                                        std::function<void(const std::vector<std::shared_ptr<ui::Object>>&)>) {
    calls().push_back("delegate continueUserActivity " + a->activityType());
    return true;
}

// Called from every UiTest constructor, so it runs once for each test in the same process.
void registerTestClasses() {
    auto& r = ui::Registry::shared();
    // The null T* argument only carries the type, letting one generic lambda register the same
    // outlets and actions for both screen classes; these names are the ones the storyboards use.
    auto screen = [&]<class T>(const std::string& name, T*) {
        return r.registerClass<T>(name)
            .outlet("button", &T::button)
            .outlet("covered", &T::covered)
            .outlet("slider", &T::slider)
            .outlet("toggle", &T::toggle)
            .outlet("label", &T::label)
            .outlet("pan", &T::pan)
            .action("pushButton:", &T::pushButton)
            .action("pressButton:", &T::pressButton)
            .action("slide:", &T::slide)
            .action("toggled:", &T::toggled)
            .action("doubleTap:", &T::doubleTap)
            .action("dragged:", &T::dragged);
    };
    screen("FirstScreen", static_cast<FirstScreen*>(nullptr));
    // Only SecondScreen gets a describe function.
    screen("SecondScreen", static_cast<SecondScreen*>(nullptr)).describe(&SecondScreen::describeState);
    r.registerClass<TestDelegate>("TestDelegate");
}

namespace {

// The cover view is listed after "covered" and spans y 300 to 400, so it lies over that button at
// y 320 to 364. The second scene's identifier "Second" is what instantiateViewController uses.
const char* kStoryboard = R"(<storyboard initial="first">
  <scene id="first" class="FirstScreen">
    <view id="root" frame="0 0 390 844">
      <button id="button" frame="20 20 100 44" title="Go"/>
      <slider id="slider" frame="20 100 200 40" min="0" max="10" value="5"/>
      <switch id="toggle" frame="20 160 51 31"/>
      <label id="label" frame="20 200 200 30" text="hello"/>
      <button id="covered" frame="20 320 100 44" title="Under"/>
      <view id="cover" frame="0 300 390 100"/>
    </view>
    <panGesture id="pan" view="root" maxTouches="1"/>
    <tapGesture id="doubleTapRecognizer" view="root" taps="2"/>
    <outlet property="button" destination="button"/>
    <outlet property="covered" destination="covered"/>
    <outlet property="slider" destination="slider"/>
    <outlet property="toggle" destination="toggle"/>
    <outlet property="label" destination="label"/>
    <outlet property="pan" destination="pan"/>
    <action selector="pressButton:" source="button" event="touchDown"/>
    <action selector="pushButton:" source="button" event="touchUpInside"/>
    <action selector="pushButton:" source="covered" event="touchUpInside"/>
    <action selector="slide:" source="slider" event="valueChanged"/>
    <action selector="toggled:" source="toggle" event="valueChanged"/>
    <action selector="doubleTap:" source="doubleTapRecognizer"/>
    <action selector="dragged:" source="pan"/>
    <segue id="next" destination="second"/>
  </scene>
  <scene id="second" class="SecondScreen" identifier="Second">
    <view id="root" frame="0 0 390 844"/>
    <segue id="back" destination="first" animated="no"/>
  </scene>
</storyboard>
)";

}  // namespace

UiTest::UiTest() {
    registerTestClasses();
    calls().clear();
    // A random suffix keeps concurrent or earlier test runs from sharing a folder.
    folder = std::filesystem::temp_directory_path() / ("ui-test-" + std::to_string(std::random_device{}()));
    auto bundle = folder / "Test.bundle";
    std::filesystem::create_directories(bundle);
    // The storyboard name "Test", the "torchlet" URL scheme, the shortcut type "quick" and the
    // activity type "act" are the values the tests and scenario commands use.
    foundation::Dictionary info{
        {"CFBundleIdentifier", "com.example.uitest"},
        {"UIMainStoryboardFile", "Test"},
        {"CFBundleURLTypes", foundation::Array{foundation::Dictionary{{"CFBundleURLSchemes", foundation::Array{"torchlet"}}}}},
        {"UIApplicationShortcutItems", foundation::Array{foundation::Dictionary{{"UIApplicationShortcutItemType", "quick"}}}},
        {"NSUserActivityTypes", foundation::Array{"act"}},
        {"CFBundleIcons",
         foundation::Dictionary{
             {"CFBundleAlternateIcons",
              foundation::Dictionary{{"dawnAppIcon", foundation::Dictionary{{"CFBundleIconName", "dawnAppIcon"}}}}}}},
    };
    EXPECT_TRUE(foundation::writePropertyList(bundle / "Info.plist", info, foundation::PlistFormat::xml));
    std::ofstream(bundle / "Test.storyboard") << kStoryboard;
    device = std::make_unique<device::Device>(folder / "device");
    // The entry point starts the app with the delegate class registered as "TestDelegate" above.
    device->install({"Torchlet", bundle, [](int argc, char** argv) { return ui::applicationMain(argc, argv, "TestDelegate"); }});
}

UiTest::~UiTest() {
    // The device is destroyed first because its data lives inside the folder about to be removed.
    device.reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder, ec);
}

foundation::Process& UiTest::launch(const device::LaunchRequest& request) {
    auto& p = device->launch("Torchlet", request);
    device->runUntilIdle();
    return p;
}

std::shared_ptr<FirstScreen> UiTest::root() {
    // The read happens inside the app; the result is null if the root controller is not a
    // FirstScreen.
    return inApp(
        [] { return std::dynamic_pointer_cast<FirstScreen>(ui::Application::shared().keyWindow()->rootViewController()); });
}

}  // namespace uitest
