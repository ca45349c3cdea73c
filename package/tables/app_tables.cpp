// The tables of the app's components (the AR experience, the side menu, the camera navigator
// and the motions), and addAppTables, which adds them with the platform's, the gate's and the
// shell's.
#include <algorithm>
#include <limits>

#include "ar/annotated_scene.h"
#include "ar/auto_play.h"
#include "ar/book_mode.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/guided_tour.h"
#include "ar/main_script.h"
#include "ar/page_swipe.h"
#include "ar/page_bar.h"
#include "ar/scene_scale.h"
#include "ar/scene_annotation.h"
#include "ar/ui_handler.h"
#include "menu/language_mark.h"
#include "menu/option_button.h"
#include "menu/reset_toggle.h"
#include "menu/side_menu.h"
#include "menu/toggle_button.h"
#include "motion/animation_controller.h"
#include "navigation/camera_navigator.h"
#include "package/component_registry.h"
#include "package/table_builder.h"
#include "package/tables/button_bindings.h"
#include "paragraph/pragraph3d.h"
#include "shell/app_settings.h"

namespace package {

// Registers the app's components so that content files can set their fields and run their
// operations by name. Each adder builds a table with TableOf, ends it with done() and hands it to
// the registry; addAppTables runs them all, after the three declared here, which are defined in
// other source files. Most entries are plain member pointers, while the lambdas cover values that
// need the load scope, another component or a conversion. The quoted names are the keys content
// files use, so renaming one breaks the content that uses it.
void addPlatformTables(ComponentRegistry& registry);
void addGateTables(ComponentRegistry& registry);
void addShellTables(ComponentRegistry& registry);

namespace {

// The pointers and lambdas are checked against the component classes at compile time, but the
// quoted type names given to ref and refs are plain text, looked up only when a file is loaded. A
// misspelt one still compiles.
void addArTables(ComponentRegistry& r) {
    using namespace ar;
    r.add(TableOf<UIHandler>("UIHandler")
              .ref("Intro", &UIHandler::Intro, "Pragraph3D")
              .field("IntroPanel", &UIHandler::IntroPanel)
              .field("InstructionPanel", &UIHandler::InstructionPanel)
              .field("MenuCanvas", &UIHandler::MenuCanvas)
              .field("HomeCanvas", &UIHandler::HomeCanvas)
              .operation("skipIntro", [](UIHandler& u) { u.skipIntro(); })
              .operation("repeatIntro", [](UIHandler& u) { u.repeatIntro(); })
              .operation("enableAudio", FieldKind::boolean, [](UIHandler& u, const Json& j) { u.enableAudio(j.get<bool>()); })
              .done());
    r.add(TableOf<MainScript>("MainScript").refs("scenes", &MainScript::scenes, "AnnotatedScene").done());
    r.add(TableOf<AnnotatedScene>("AnnotatedScene")
              // The clip, and its cue list beside it for the captions.
              .property("sound", FieldKind::audioClip,
                        [](AnnotatedScene& s, const Json& j, LoadScope& scope) {
                            // One JSON value gives both the clip and its captions, so the two are
                            // replaced together. Reading back writes the clip alone.
                            s.sound = scope.audio(j);
                            s.captions = scope.captions(j);
                        },
                        [](const AnnotatedScene& s) { return Codec<engine::AudioClipRef>::write(s.sound); })
              .field("SceneBorder", &AnnotatedScene::SceneBorder)
              .field("title", &AnnotatedScene::title)
              .done());
    // The names must stay in the order of the enumeration, as their positions are stored: "left"
    // becomes 2.
    r.add(TableOf<SceneAnnotation>("SceneAnnotation")
              .choice("animationDirection", &SceneAnnotation::animationDirection, {"up", "down", "left", "right"})
              .field("audioKeyFrame", &SceneAnnotation::audioKeyFrame)
              // The keyframe as a fraction of the narration of the annotated scene above, so
              // that it falls inside the narration however long the spoken clip turns out.
              .property("audioKeyFraction", FieldKind::number,
                        [](SceneAnnotation& a, const Json& j, LoadScope&) {
                            // The scene's clip must already be set when this runs, because its
                            // length is read here and not later. Without an annotated scene above,
                            // or without a clip, the length is 0 and so is the keyframe.
                            const AnnotatedScene* scene = a.object().componentInParent<AnnotatedScene>();
                            const float length = scene && scene->sound ? scene->sound->length : 0.0f;
                            // A fraction of 0.25 with a clip of length 40 gives a keyframe of 10.
                            // This writes the same member as "audioKeyFrame", so if a file sets
                            // both, the one applied last wins. Having no getter, the fraction does
                            // not read back; its result shows in "audioKeyFrame".
                            a.audioKeyFrame = j.get<float>() * length;
                        })
              .field("animationDuration", &SceneAnnotation::animationDuration)
              .field("audioSync", &SceneAnnotation::audioSync)
              .done());
    // A table without fields still carries the component's name, its type match and, for a
    // default-constructible class, the way to add it.
    r.add(TableOf<cursor>("cursor").done());
    r.add(TableOf<AutoPlay>("AutoPlay").done());
    r.add(TableOf<BookMode>("BookMode").done());
    r.add(TableOf<PageSwipe>("PageSwipe").done());
    r.add(TableOf<SceneScale>("SceneScale").done());
    r.add(TableOf<PageBar>("PageBar")
              .field("entryColor", &PageBar::entryColor)
              .field("textColor", &PageBar::textColor)
              .field("visitedTextColor", &PageBar::visitedTextColor)
              .field("openOutline", &PageBar::openOutline)
              .field("shadowColor", &PageBar::shadowColor)
              .field("cornerRadius", &PageBar::cornerRadius)
              .field("openOutlineWidth", &PageBar::openOutlineWidth)
              .field("fontSize", &PageBar::fontSize)
              .field("gap", &PageBar::gap)
              .field("top", &PageBar::top)
              .field("margin", &PageBar::margin)
              .field("entryHeight", &PageBar::entryHeight)
              .field("minEntryWidth", &PageBar::minEntryWidth)
              .field("padding", &PageBar::padding)
              .done());
    r.add(TableOf<GuidedTour>("GuidedTour")
              .field("prompt", &GuidedTour::prompt)
              .field("color", &GuidedTour::color)
              .field("textColor", &GuidedTour::textColor)
              .field("cornerRadius", &GuidedTour::cornerRadius)
              .field("fontSize", &GuidedTour::fontSize)
              .field("bottom", &GuidedTour::bottom)
              .field("size", &GuidedTour::size)
              .done());
    r.add(TableOf<CustomTrackableEventHandler>("CustomTrackableEventHandler").done());
    r.add(TableOf<motion::AnimationController>("AnimationController")
              .field("pause", &motion::AnimationController::pause)
              .done());
}

void addMenuTables(ComponentRegistry& r) {
    using namespace menu;
    using Op = std::function<void(SideMenu&, const Json&)>;
    // The builder is held in a variable because the loops below add operations to it between the
    // chained calls.
    TableOf<SideMenu> side("SideMenu");
    side.ref("MainMenuPanel", &SideMenu::MainMenuPanel, "UiRect")
        .ref("BG", &SideMenu::BG, "UiImage")
        .field("PagesCanvas", &SideMenu::PagesCanvas)
        .field("Options", &SideMenu::Options);
    // The methods here share one signature, so a row is all that a further show method needs. The
    // JSON boolean is passed on as it is: "OpenMenu" with false calls OpenMenu(false).
    const std::pair<const char*, void (SideMenu::*)(bool)> shows[] = {
        {"OpenMenu", &SideMenu::OpenMenu},         {"ShowCredits", &SideMenu::ShowCredits},
        {"ShowReferences", &SideMenu::ShowReferences}, {"ShowSettings", &SideMenu::ShowSettings},
        {"ShowExternalDialog", &SideMenu::ShowExternalDialog}, {"ShowHelp", &SideMenu::ShowHelp}};
    for (const auto& [name, show] : shows)
        side.operation(name, FieldKind::boolean, Op([show](SideMenu& m, const Json& j) { (m.*show)(j.get<bool>()); }));
    // The same scheme for methods that take a text, such as the language to switch to.
    const std::pair<const char*, void (SideMenu::*)(const std::string&)> named[] = {
        {"switchLanguage", &SideMenu::switchLanguage}, {"LaunchExternalApp", &SideMenu::LaunchExternalApp},
        {"OpenExternalInStore", &SideMenu::OpenExternalInStore}, {"SendEmail", &SideMenu::SendEmail}};
    for (const auto& [name, run] : named)
        side.operation(name, FieldKind::text, Op([run](SideMenu& m, const Json& j) { (m.*run)(j.get<std::string>()); }));
    // A number argument may be any JSON number; the experience index is held to an int's range
    // (NaN cannot come from JSON) so that the conversion is always defined.
    side.operation("switchExperience", FieldKind::number, [](SideMenu& m, const Json& j) {
            // 1e12 is held to 2147483647 where int has 32 bits, and the cast then drops any
            // fraction, so 2.7 selects 2.
            const double index = std::clamp(j.get<double>(), static_cast<double>(std::numeric_limits<int>::min()),
                                            static_cast<double>(std::numeric_limits<int>::max()));
            m.switchExperience(static_cast<int>(index));
        })
        // Flips the mode: with the camera, or without it.
        .operation("toggleMode", [](SideMenu& m) { m.switchMode(!shell::AppSettings::nonAR); })
        .operation("Restart", [](SideMenu& m) { m.Restart(); })
        .operation("Exit", [](SideMenu& m) { m.Exit(); });
    r.add(side.done());
    // The names come from the button types themselves, so a new type needs no change here. As
    // choice stores positions, allButtonTypes must list the types in the order of their values,
    // starting from 0.
    std::vector<std::string> types;
    for (ButtonType t : allButtonTypes) types.emplace_back(buttonTypeName(t));
    r.add(TableOf<OptionButton>("OptionButton")
              .field("isOn", &OptionButton::isOn)
              .choice("type", &OptionButton::type, types)
              .operation("onClick", [](OptionButton& b) { b.onClick(); })
              .done());
    // Naming Button as a base lets a reference of kind "Button" accept a toggle too. It brings in
    // none of Button's fields, which is why the pressed tint and the click bindings are added
    // again here.
    TableOf<ToggleButton> toggle("ToggleButton", {"Button"});
    // The cast makes this a pointer to a member of ToggleButton even if pressedTint is declared in
    // a base, so B is deduced as ToggleButton.
    toggle.field("pressedTint", static_cast<engine::Color ToggleButton::*>(&ToggleButton::pressedTint));
    toggle.ref("graphic", &ToggleButton::graphic, "UiGraphic")
        // Shows the mode as it stands: checked without the camera.
        .operation("showMode", [](ToggleButton& t) { t.setIsOn(shell::AppSettings::nonAR); });
    // withClickBindings appends "onClick" to this same builder and returns it, so done() yields
    // the table with everything added above.
    r.add(withClickBindings(toggle).done());
    r.add(TableOf<ResetToggle>("ResetToggle").field("choice", &ResetToggle::choice).done());
    r.add(TableOf<LanguageMark>("LanguageMark")
              .field("language", &LanguageMark::language)
              .field("selectedColor", &LanguageMark::selectedColor)
              .field("outlineColor", &LanguageMark::outlineColor)
              .field("outlineWidth", &LanguageMark::outlineWidth)
              .done());
}

// What the scene sets of the navigator; its working state starts afresh before its first frame.
void addNavigationTables(ComponentRegistry& r) {
    using navigation::CameraNavigator;
    // The key "naviagtionEnabled" is spelled as the member is, and content files must use exactly
    // that spelling.
    r.add(TableOf<CameraNavigator>("CameraNavigator")
              .field("naviagtionEnabled", &CameraNavigator::naviagtionEnabled)
              .field("currentObj", &CameraNavigator::currentObj)
              .field("camStartPos", &CameraNavigator::camStartPos)
              .field("camStartRot", &CameraNavigator::camStartRot)
              .done());
}

}  // namespace

// The adders in the unnamed namespace can be reached only from this source file, so a new one has
// no effect until it is called here.
void addAppTables(ComponentRegistry& registry) {
    addPlatformTables(registry);
    addGateTables(registry);
    addShellTables(registry);
    addArTables(registry);
    addMenuTables(registry);
    addNavigationTables(registry);
}

}  // namespace package
