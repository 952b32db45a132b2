// The texts of an interface file given by key read in the device's language; those that stand as they
// are stay as they are.
#include "UiTestSupport.h"

#include "ui/InterfaceFile.h"

#include <fstream>

namespace {

using namespace uitest;

// The nib mixes texts given as they stand ("+", "Torchlet"), keys found in both tables, and the
// key "missing", which neither table has; the expectations show that a missing key reads as the
// key itself.
const char* const kNib = R"(<nib owner="FirstScreen" view="v">
  <view id="v">
    <button title="+" accessibilityLabel="+"/>
    <button titleKey="go" selectedTitleKey="going" accessibilityLabelKey="start"/>
    <label textKey="hello"/>
    <label text="Torchlet"/>
    <button titleKey="missing"/>
  </view>
</nib>)";

class InterfaceTextsTest : public UiTest {
protected:
    void SetUp() override {
        const auto bundle = folder / "Test.bundle";
        // Writes one Localizable.strings into en.lproj and one into de.lproj of the bundle that
        // UiTest's constructor made; there is no fr table, so the "fr" test reads the English
        // texts.
        for (const auto& [language, table] :
             {std::pair{"en", R"("go" = "Go"; "going" = "Going"; "start" = "Start"; "hello" = "Hello";)"},
              {"de", R"("go" = "Los"; "going" = "Läuft"; "start" = "Starten"; "hello" = "Hallo";)"}}) {
            std::filesystem::create_directories(bundle / (std::string(language) + ".lproj"));
            std::ofstream(bundle / (std::string(language) + ".lproj") / "Localizable.strings") << table;
        }
    }

    // The texts of the nib's views, built in the device's language.
    std::vector<std::string> texts(const std::string& language) {
        // The language goes into the device profile before launch(), so the launched app starts in
        // it.
        device->profile().language = language;
        launch();
        return inApp([&] {
            auto owner = std::make_shared<FirstScreen>();
            // A nib names no scene, so instantiate gets ""; the owner is a FirstScreen, as the
            // nib's owner attribute asks.
            auto built = ui::InterfaceFile::parse(kNib, "Texts.nib")->instantiate("", *owner);
            std::vector<std::string> out;
            // Buttons report "normal|selected|accessibility label", with "-" for a title that has
            // no value, so "missing|-|" means no selected title and an empty accessibility label.
            for (const auto& v : built.view->subviews()) {
                if (auto* b = dynamic_cast<ui::Button*>(v.get()))
                    out.push_back(b->title(ui::ControlState::normal).value_or("-") + "|" +
                                  b->title(ui::ControlState::selected).value_or("-") + "|" + b->accessibilityLabel());
                else if (auto* l = dynamic_cast<ui::Label*>(v.get())) out.push_back(l->text());
            }
            return out;
        });
    }
};

TEST_F(InterfaceTextsTest, KeyedTextsReadInTheDevicesLanguage) {
    EXPECT_EQ(texts("de"), (std::vector<std::string>{"+|-|+", "Los|Läuft|Starten", "Hallo", "Torchlet", "missing|-|"}));
}

TEST_F(InterfaceTextsTest, KeyedTextsFallBackToTheDevelopmentLanguage) {
    EXPECT_EQ(texts("fr"), (std::vector<std::string>{"+|-|+", "Go|Going|Start", "Hello", "Torchlet", "missing|-|"}));
}

}  // namespace
