#pragma once
// Interface files: storyboards and nibs in a small XML schema of our own, read with pugixml.
//
//   <storyboard initial="SCENE">                  scenes; `initial` names the first one
//     <scene id="SCENE" class="CLASS" [identifier="STORYBOARD-ID"]>
//       one view element: the controller's view (with its subviews inside)
//       <constraint .../> <tapGesture .../> <panGesture .../> <outlet .../> <action .../> <segue .../>
//     </scene>
//   </storyboard>
//
//   <nib owner="CLASS" view="ID">                 the owner is the controller that loads the nib;
//     view elements: top-level views (`view` names the owner's view; the others live outside it)
//     <constraint .../> <tapGesture .../> <panGesture .../> <outlet .../> <action .../>
//   </nib>
//
// View elements, nested for subviews: view, label, button, slider, switch, imageView, visualEffectView,
// control. Attributes of all: id, customClass (a registered class of that kind), frame="x y w h",
// resize="WORD ..." (how it follows its superview's size, as the phone's autoresizing: the flexible parts
// among width, height, leftMargin, rightMargin, topMargin, bottomMargin; "width topMargin" spans a
// widened screen and keeps its distance from the bottom, "leftMargin rightMargin" stays centred),
// alpha, hidden="yes", backgroundColor="#RRGGBB[AA]|clear", tag, cornerRadius, userInteraction="no",
// accessibilityLabel, semantic="forceLeftToRight|forceRightToLeft". Besides: label text; button title,
// selectedTitle, image and selectedImage (background images), enabled, selected; slider min/max/value,
// continuous, enabled; switch on, enabled; imageView image; visualEffectView blur (the raw style number);
// control enabled.
// A text a person reads or hears (text, title, selectedTitle, accessibilityLabel) stands as it is, or its
// twin with "Key" appended (textKey, titleKey, selectedTitleKey, accessibilityLabelKey) names its key in
// the main bundle's default string table, and the view gets the text in the device's language; an
// element gives one of the two.
// Numbers are finite; tag, blur, taps and the touch counts are whole (taps and touches at least 1).
// Views nest at most 100 deep.
//
//   <constraint id item="VIEW" attribute="top|bottom|leading|trailing|centerX|centerY|width|height|none"
//               constant="N" [base="N"] [safeArea="top"] [active="no"] [to="VIEW"]/>   a constraint of the
//        layout pass: the edge, the centre's offset from the superview's or the size becomes constant +
//        base (+ the top safe-area inset); with `to`, an edge or centre is measured from that view's facing
//        edge or its centre instead; see LayoutConstraint
//   <tapGesture id view="VIEW" [taps="N"] [enabled="no"]/>
//   <panGesture id view="VIEW" [minTouches="N"] [maxTouches="N"] [enabled="no"]/>
//   <outlet property="NAME" destination="ID"/>      sets the owner's outlet NAME
//   <action selector="SEL" source="ID" [event="touchDown touchUpInside touchUpOutside touchCancel valueChanged"]/>
//        the owner's action; a control names its events, a gesture recogniser none
//   <segue id="IDENTIFIER" destination="SCENE" [animated="no"]/>   presents a new destination controller
//
// The build checks everything (check(), as the phone's build compiles its interface files): an unknown
// element, attribute, class, outlet, selector or id, an outlet whose object is of the wrong kind, fails
// with one message "FILE:LINE: <element ...>: what is wrong". At run time a file is only read and
// indexed when it loads, and a scene is built when it is asked for; the same faults then refuse that
// scene with the same message.
#include "ui/Object.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class View;

class InterfaceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SegueInfo {
    std::string identifier;
    std::string destination;  // scene id
    bool animated = true;
};

class InterfaceFile {
public:
    enum class Kind { storyboard, nib };

    // Read and indexed once per device while the file stays unchanged (and shared by its processes); throws
    // InterfaceFileError for a file that is no well-formed storyboard or nib. Scenes are checked as they
    // are built.
    static std::shared_ptr<const InterfaceFile> load(const std::filesystem::path& file);
    static std::shared_ptr<const InterfaceFile> parse(const std::string& text, const std::string& fileName);

    // Builds every scene (or the nib) as a dry run, with no owner: what the build runs on each file.
    // Throws InterfaceFileError at the first fault.
    void check() const;

    ~InterfaceFile();
    InterfaceFile(const InterfaceFile&) = delete;
    InterfaceFile& operator=(const InterfaceFile&) = delete;

    Kind kind() const;
    const std::string& fileName() const;

    // Storyboards.
    const std::string& initialScene() const;
    std::optional<std::string> sceneWithIdentifier(const std::string& identifier) const;
    std::vector<std::string> scenes() const;
    std::string sceneClass(const std::string& sceneId) const;
    std::optional<SegueInfo> segue(const std::string& sceneId, const std::string& identifier) const;
    // Nibs.
    const std::string& ownerClass() const;

    // Builds the views and objects of a scene (or of the nib, with an empty scene id), connecting
    // outlets and actions to `owner`. The view is the owner's view; `objects` keeps everything alive.
    // A scene is read from the file at its first build; later builds make its objects only.
    struct Built {
        std::shared_ptr<View> view;
        std::vector<std::shared_ptr<Object>> objects;
    };
    Built instantiate(const std::string& sceneId, Object& owner) const;
    // Where the object the file names `id` lies among a build's objects of that scene.
    std::optional<std::size_t> objectIndex(const std::string& sceneId, std::string_view id) const;
    // The ids the file gives that scene's objects, in order of their names.
    std::vector<std::string> objectIds(const std::string& sceneId) const;

private:
    struct Impl;
    explicit InterfaceFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
