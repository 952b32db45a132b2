// A broken interface file fails to load with one message naming the file, the line and the element.
#include "UiTestSupport.h"

#include "ui/InterfaceFile.h"
#include "ui/Storyboard.h"

#include <cctype>

namespace {

using namespace uitest;

struct Case {
    const char* what;
    const char* body;  // the scene's content after its view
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
    {"unknown element", R"(<outlett property="button" destination="b"/>)", "Broken.storyboard:5: <outlett property=\"button\">: unknown element"},
    {"unknown attribute", R"(<segue id="x" destination="s" colour="red"/>)",
     "Broken.storyboard:5: <segue id=\"x\">: unknown attribute 'colour'"},
    {"tap count below one", R"(<tapGesture id="t" view="root" taps="0"/>)",
     "Broken.storyboard:5: <tapGesture id=\"t\">: taps takes a whole number from 1, not '0'"},
    {"touch count beyond any integer", R"(<panGesture id="p" view="root" maxTouches="1e20"/>)",
     "Broken.storyboard:5: <panGesture id=\"p\">: maxTouches takes a whole number from 1, not '1e20'"},
    {"segue to nowhere", R"(<segue id="x" destination="elsewhere"/>)",
     "Broken.storyboard:5: <segue id=\"x\">: no scene has the id 'elsewhere'"},
};

class LoaderErrorsTest : public UiTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LoaderErrorsTest, NamesFileLineAndElement) {
    const Case& c = GetParam();
    const std::string text = std::string("<storyboard initial=\"s\">\n<scene id=\"s\" class=\"FirstScreen\">\n") +
                             "<view id=\"root\"><button id=\"b\"/></view>\n\n" + c.body + "\n</scene>\n</storyboard>\n";
    try {
        ui::InterfaceFile::parse(text, "Broken.storyboard");
        FAIL() << c.what << " loaded";
    } catch (const ui::InterfaceFileError& e) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderErrorsTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(UiTest, ViewsNestedDeeperThanAnyScreenAreRefusedNotAStackOverflow) {
    for (int levels : {100, 101, 50'000}) {
        std::string views;
        for (int i = 1; i <= levels; ++i) views += "<view id=\"v" + std::to_string(i) + "\">";
        for (int i = 1; i <= levels; ++i) views += "</view>";
        const std::string text = "<storyboard initial=\"s\">\n<scene id=\"s\" class=\"FirstScreen\">\n" + views +
                                 "\n</scene>\n</storyboard>\n";
        if (levels <= 100) {
            EXPECT_NO_THROW(ui::InterfaceFile::parse(text, "Deep.storyboard"));
            continue;
        }
        try {
            ui::InterfaceFile::parse(text, "Deep.storyboard");
            FAIL() << levels << " levels loaded";
        } catch (const ui::InterfaceFileError& e) {
            EXPECT_EQ(std::string(e.what()), "Deep.storyboard:3: <view id=\"v101\">: views nest deeper than 100 levels");
        }
    }
}

TEST_F(UiTest, UnknownClassAndMalformedXmlFailToLoad) {
    EXPECT_THROW(ui::InterfaceFile::parse("<storyboard initial=\"s\"><scene id=\"s\" class=\"Nobody\"><view/></scene></storyboard>", "A.storyboard"),
                 ui::InterfaceFileError);
    try {
        ui::InterfaceFile::parse("<nib owner=\"FirstScreen\" view=\"v\">\n<view id=\"v\" customClass=\"Nobody\"/></nib>", "B.nib");
        FAIL();
    } catch (const ui::InterfaceFileError& e) {
        EXPECT_EQ(std::string(e.what()), "B.nib:2: <view id=\"v\">: unknown class 'Nobody'");
    }
    EXPECT_THROW(ui::InterfaceFile::parse("<storyboard initial=\"s\"><scene", "C.storyboard"), ui::InterfaceFileError);
}

}  // namespace
