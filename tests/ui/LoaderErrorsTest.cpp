// A broken interface file fails the build's check with one message naming the file, the line and the
// element; at run time the same message refuses the scene it is in, when that scene is built.
#include "TempFolder.h"
#include "UiTestSupport.h"

#include "ui/InterfaceFile.h"
#include "ui/Storyboard.h"
#include "ui/ViewController.h"

#include <cctype>

namespace {

using namespace uitest;

// One broken input: the test name, the XML that breaks the scene, and the exact message expected
// from both check and instantiate.
struct Case {
    const char* what;
    const char* body;  // the scene's content after its view
    // Formed as "file:line: <element and its first attribute>: reason".
    const char* message;
};

const Case kCases[] = {
    {"unknown outlet", R"(<outlet property="buton" destination="b"/>)",
     "Broken.storyboard:5: <outlet property=\"buton\">: class FirstScreen has no outlet 'buton'"},
    {"unknown selector", R"(<action selector="push:" source="b" event="touchUpInside"/>)",
     "Broken.storyboard:5: <action selector=\"push:\">: class FirstScreen has no action 'push:'"},
    {"unknown id", R"(<outlet property="button" destination="nothing"/>)",
     "Broken.storyboard:5: <outlet property=\"button\">: no object has the id 'nothing'"},
    {"outlet of the wrong kind", R"(<outlet property="slider" destination="b"/>)",
     "Broken.storyboard:5: <outlet property=\"slider\">: outlet 'slider' of FirstScreen does not take the button 'b'"},
    {"action without event", R"(<action selector="pushButton:" source="b"/>)",
     "Broken.storyboard:5: <action selector=\"pushButton:\">: an action of a control needs its event"},
    {"unknown element", R"(<outlett property="button" destination="b"/>)",
     "Broken.storyboard:5: <outlett property=\"button\">: unknown element"},
    {"unknown attribute", R"(<segue id="x" destination="s" colour="red"/>)",
     "Broken.storyboard:5: <segue id=\"x\">: unknown attribute 'colour'"},
    {"tap count below one", R"(<tapGesture id="t" view="root" taps="0"/>)",
     "Broken.storyboard:5: <tapGesture id=\"t\">: taps takes a whole number from 1, not '0'"},
    {"touch count beyond any integer", R"(<panGesture id="p" view="root" maxTouches="1e20"/>)",
     "Broken.storyboard:5: <panGesture id=\"p\">: maxTouches takes a whole number from 1, not '1e20'"},
    {"constraint sized from another view", R"(<constraint id="c" item="b" attribute="width" constant="1" to="root"/>)",
     "Broken.storyboard:5: <constraint id=\"c\">: to goes with an edge or a centre"},
    {"constraint measured from no view",
     R"(<tapGesture id="t" view="root"/><constraint id="c" item="b" attribute="top" constant="1" to="t"/>)",
     "Broken.storyboard:5: <constraint id=\"c\">: the anchor of a constraint must be a view"},
    {"segue to nowhere", R"(<segue id="x" destination="elsewhere"/>)",
     "Broken.storyboard:5: <segue id=\"x\">: no scene has the id 'elsewhere'"},
};

// A text given both as it stands and by key, for each text attribute.
const Case kTwoTexts[] = {
    {"title", R"(<button id="c" title="Go" titleKey="go"/>)", "<button id=\"c\">: takes title or titleKey, not both"},
    {"selected title", R"(<button id="c" selectedTitle="Go" selectedTitleKey="go"/>)",
     "<button id=\"c\">: takes selectedTitle or selectedTitleKey, not both"},
    {"label text", R"(<label id="c" text="Go" textKey="go"/>)", "<label id=\"c\">: takes text or textKey, not both"},
    {"accessibility label", R"(<view id="c" accessibilityLabel="Go" accessibilityLabelKey="go"/>)",
     "<view id=\"c\">: takes accessibilityLabel or accessibilityLabelKey, not both"},
};

// The one message `fn` is refused with, or "" when it is not.
template <class F>
std::string refusal(F fn) {
    // Only ui::InterfaceFileError is caught; any other exception passes through and fails the test
    // on its own.
    try {
        fn();
    } catch (const ui::InterfaceFileError& e) {
        return e.what();
    }
    return "";
}

// Runs once for each entry of kCases.
class LoaderErrorsTest : public UiTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LoaderErrorsTest, NamesFileLineAndElement) {
    const Case& c = GetParam();
    const std::string text = std::string("<storyboard initial=\"s\">\n<scene id=\"s\" class=\"FirstScreen\">\n") +
                             "<view id=\"root\"><button id=\"b\"/></view>\n\n" + c.body + "\n</scene>\n</storyboard>\n";
    auto file = ui::InterfaceFile::parse(text, "Broken.storyboard");
    // The load-time check and the run-time build must refuse with the same message.
    EXPECT_EQ(refusal([&] { file->check(); }), c.message) << c.what;
    auto owner = std::make_shared<FirstScreen>();
    EXPECT_EQ(refusal([&] { file->instantiate("s", *owner); }), c.message) << c.what << " built";
}

// Test names may hold only letters, digits and '_', so e.g. "outlet of the wrong kind" becomes
// "outlet_of_the_wrong_kind".
INSTANTIATE_TEST_SUITE_P(Cases, LoaderErrorsTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(UiTest, AViewGivesEachTextAsItStandsOrByKeyNotBoth) {
    for (const Case& c : kTwoTexts) {
        const std::string text =
            std::string("<nib owner=\"FirstScreen\" view=\"v\">\n<view id=\"v\">\n") + c.body + "</view>\n</nib>\n";
        EXPECT_EQ(refusal([&] { ui::InterfaceFile::parse(text, "Texts.nib")->check(); }),
                  std::string("Texts.nib:3: ") + c.message)
            << c.what;
    }
}

TEST_F(UiTest, ViewsNestedDeeperThanAnyScreenAreRefusedNotAStackOverflow) {
    // 100 levels is the deepest accepted and 101 the first refused; 50,000 levels checks that the
    // check copes with far deeper nesting.
    for (int levels : {100, 101, 50'000}) {
        std::string views;
        for (int i = 1; i <= levels; ++i) views += "<view id=\"v" + std::to_string(i) + "\">";
        for (int i = 1; i <= levels; ++i) views += "</view>";
        const std::string text =
            "<storyboard initial=\"s\">\n<scene id=\"s\" class=\"FirstScreen\">\n" + views + "\n</scene>\n</storyboard>\n";
        // Parsing accepts any depth; the limit is enforced only by check().
        auto file = ui::InterfaceFile::parse(text, "Deep.storyboard");
        EXPECT_EQ(refusal([&] { file->check(); }),
                  levels <= 100 ? "" : "Deep.storyboard:3: <view id=\"v101\">: views nest deeper than 100 levels")
            << levels;
    }
}

TEST_F(UiTest, UnknownClassFailsTheCheckAndMalformedXmlFailsToLoad) {
    // An unknown class parses and is refused only by check(), with the line of the element naming
    // it.
    EXPECT_EQ(refusal([] {
                  ui::InterfaceFile::parse(
                      "<storyboard initial=\"s\"><scene id=\"s\" class=\"Nobody\"><view/></scene></storyboard>", "A.storyboard")
                      ->check();
              }),
              "A.storyboard:1: <scene id=\"s\">: unknown class 'Nobody'");
    EXPECT_EQ(refusal([] {
                  ui::InterfaceFile::parse(
                      "<nib owner=\"FirstScreen\" view=\"v\">\n<view id=\"v\" customClass=\"Nobody\"/></nib>", "B.nib")
                      ->check();
              }),
              "B.nib:2: <view id=\"v\">: unknown class 'Nobody'");
    // Malformed XML is refused by parse itself; the message ends with the XML parser's own error
    // text.
    EXPECT_EQ(refusal([] { ui::InterfaceFile::parse("<storyboard initial=\"s\"><scene", "C.storyboard"); }),
              "C.storyboard:1: not well-formed XML: Error parsing start element tag");
    // An initial attribute that names no scene is refused by parse, not left for check().
    EXPECT_EQ(refusal([] {
                  ui::InterfaceFile::parse("<storyboard initial=\"t\"><scene id=\"s\" class=\"FirstScreen\"/></storyboard>",
                                           "D.storyboard");
              }),
              "D.storyboard:1: <storyboard>: no scene has the id 't'");
}

// At run time only the scene asked for is built: a broken scene beside it costs nothing until it is
// asked for, and then refuses with its message while the app goes on.
TEST_F(UiTest, TheRunTimeLoaderBuildsTheSceneAskedForAndRefusesABrokenOneCleanly) {
    const std::string text = R"(<storyboard initial="first">
<scene id="first" class="FirstScreen"><view id="root"><button id="b"/></view><outlet property="button" destination="b"/></scene>
<scene id="broken" class="SecondScreen" identifier="Broken"><view id="root"/>
<outlet property="buton" destination="root"/></scene>
</storyboard>)";
    launch();
    inApp([&] {
        auto storyboard = std::make_shared<ui::Storyboard>(ui::InterfaceFile::parse(text, "Two.storyboard"));
        // Building the initial scene succeeds although the other scene in the file is broken.
        auto first = std::dynamic_pointer_cast<FirstScreen>(storyboard->instantiateInitialViewController());
        ASSERT_TRUE(first);
        first->view();
        EXPECT_TRUE(first->button.lock());
        // Instantiating the broken controller by identifier does not fail; its scene is built when
        // its view is first loaded.
        auto broken = storyboard->instantiateViewController("Broken");
        EXPECT_EQ(refusal([&] { broken->view(); }),
                  "Two.storyboard:4: <outlet property=\"buton\">: class SecondScreen has no outlet 'buton'");
        // After the refused load the controller still has no view.
        EXPECT_FALSE(broken->isViewLoaded());
        // A check of the whole file reaches the broken scene and gives the same message.
        EXPECT_EQ(refusal([&] { storyboard->file().check(); }),
                  "Two.storyboard:4: <outlet property=\"buton\">: class SecondScreen has no outlet 'buton'");
    });
}

}  // namespace

// Launches of one device share what the first read of an interface file of its bundle; a file changed since
// is read again, and a broken one is refused at each launch.
TEST(InterfaceFileReuse, LaterLaunchesShareTheReadFileUntilItChanges) {
    // Uses its own folder and device instead of the UiTest fixture, so that the bundle can be
    // rewritten between launches.
    TempFolder folder;
    folder.write("App.bundle/Info.plist", "<plist><dict></dict></plist>");
    auto write = [&](const std::string& scene) {
        folder.write("App.bundle/Main.storyboard", "<storyboard initial=\"" + scene + "\"><scene id=\"" + scene +
                                                       "\" class=\"FirstScreen\"><view id=\"root\"/></scene></storyboard>");
    };
    device::Device device(folder.path / "device");
    device.trace().setKeepLines(false);
    device.install({"App", folder.path / "App.bundle", nullptr});
    // Each launch starts the app again and returns the "Main" storyboard, read inside the launched
    // process.
    auto launch = [&] { return device.in(device.launch("App"), [] { return ui::Storyboard::named("Main"); }); };

    write("first");
    const auto first = launch();
    const auto again = launch();
    // Equal addresses show that the second launch reuses the file object the first launch read.
    EXPECT_EQ(&again->file(), &first->file());
    // A different initial scene makes the new content visible through initialScene().
    write("second-scene");
    const auto changed = launch();
    EXPECT_NE(&changed->file(), &first->file());
    EXPECT_EQ(changed->file().initialScene(), "second-scene");
    folder.write("App.bundle/Main.storyboard", "<storyboard");
    // Two launches show that the refusal repeats, rather than happening only on the first read.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(launch(), ui::InterfaceFileError);
}
