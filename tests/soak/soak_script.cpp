/*
 * Picks and carries out the random actions of a soak run. beforeFrame either finishes the tap of
 * the frame before or, now and then, has pick() weigh the kinds by the app's state and act()
 * perform one: a button press, a pointer tap, a tracking status or a turn of the camera. What can
 * be pressed or tapped is read once from the sample package and kept. The random choices all draw
 * from the one generator random_, so adding, dropping or reordering a draw changes what follows
 * for a given seed.
 */
#include "soak/soak_script.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "ar/ui_handler.h"
#include "content/content_files.h"
#include "app/demo_script.h"
#include "content/printed_book.h"
#include "menu/side_menu.h"
#include "package/scene_walk.h"
#include "platform/engine/render.h"
#include "shell/app_settings.h"

namespace soak {

namespace {

// Indexed by the value of ActionKind, so the order must follow the enum: restart is 13 and takes
// the fourteenth entry. One entry too few would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, actionKindCount> actionNames{
    "tap a scene",    "tap elsewhere",  "tracking flip", "aim",          "menu open",
    "menu close",     "page open",      "page close",    "option click", "menu command",
    "intro",          "language switch", "language choice", "restart",   "exit",
};

// What the script picks from, as the sample package holds it: its languages, and the book and
// the menu of its first language's scene (every language scene has the same ones).
struct SampleNames {
    std::vector<std::string> languages;
    std::vector<content::BookPage> book;
    std::vector<std::pair<std::string, std::string>> menuButtons;  // path from Options/, the side menu's operation
    std::vector<std::string> options;  // the settings page's option rows (a slider's handle), by path
};

const SampleNames& sample() {
    static const SampleNames names = [] {
        const std::shared_ptr<const package::ContentPackage> package = testing_support::samplePackage();
        const std::string& scene = engine::require(package.get()).languages.front();
        SampleNames n{package->languages, content::readBook(*package, scene), {}, {}};
        package::forEachObject(*package, scene, [&](const package::Json& o, const std::string& path) {
            const std::string name = o["name"].get<std::string>();
            // Only direct children of an Options object count as menu buttons. The first onClick
            // entry decides the operation; one without that key gives an empty operation, which
            // matches none of the names asked for below.
            if (package::parentPath(path).ends_with("/Options")) {
                for (const char* kind : {"Button", "ToggleButton"})
                    if (const package::Json* button = package::findComponent(o, kind); button && button->contains("onClick"))
                        n.menuButtons.emplace_back("Options/" + name, (*button)["onClick"][0].value("operation", ""));
            }
            // A row with a slider is pressed on its handle, so a slider row named Row gives
            // Row/Handle, and a row without one gives its own name.
            if (package::findComponent(o, "OptionButton"))
                n.options.push_back(package::findComponent(o, "Slider") ? name + "/Handle" : name);
        });
        return n;
    }();
    return names;
}

// The buttons of the menu panel whose click runs one of `operations` on the side menu, by path.
std::vector<std::string> menuButtons(std::initializer_list<std::string_view> operations) {
    std::vector<std::string> out;
    for (const auto& [path, operation] : sample().menuButtons)
        for (std::string_view wanted : operations)
            if (operation == wanted) out.push_back(path);
    return out;
}

// The paths each kind of press chooses from. Buttons of the menu panel are found by the operation
// they run, the others are written out. Each list needs at least one entry, as oneOf cannot choose
// from an empty one.
struct ButtonNames {
    std::vector<std::string> pageOpen =
        menuButtons({"ShowCredits", "ShowReferences", "ShowSettings", "ShowHelp", "LaunchExternalApp"});
    std::vector<std::string> pageClose{"Credits/Header/Button-Close", "References/Header/Button-Close",
                                       "Settings/Header/Button-Close", "Help/Header/Button-Close",
                                       "ExternalDialog/Button-Close"};
    std::vector<std::string> options = sample().options;
    std::vector<std::string> commands = [] {
        std::vector<std::string> c = menuButtons({"switchExperience", "toggleMode", "SendEmail"});
        c.push_back("ExternalDialog/Button-Store");
        return c;
    }();
    std::vector<std::string> menuClose = [] {
        std::vector<std::string> c = menuButtons({"OpenMenu"});
        c.push_back("MenuCanvas/BG");
        return c;
    }();
    std::vector<std::string> intro{"Button-Intro", "Button-SkipIntro", "Button-StartIntro"};
    std::vector<std::string> restart = menuButtons({"Restart"});
    std::vector<std::string> exit = menuButtons({"Exit"});
};

const ButtonNames& buttons() {
    static const ButtonNames names;
    return names;
}

// Relative weights of the kinds, by the app's state.
using Weights = std::array<double, actionKindCount>;
// With the menu closed: mostly the AR content, now and then a press that misses.
constexpr Weights menuClosedWeights{22, 8, 25, 15, 12, 1, 1, 0, 1, 0, 6, 0, 0, 0, 0};
// With the menu open: mostly its pages, options and commands.
constexpr Weights menuOpenWeights{2, 4, 10, 3, 0, 12, 18, 12, 20, 8, 0, 3, 0, 2, 1};

}  // namespace

std::string_view actionName(ActionKind kind) { return actionNames[static_cast<std::size_t>(kind)]; }

SoakScript::SoakScript(std::uint32_t seed, DeltaOptions deltas) : random_(seed), deltas_(deltas) {}

// Most frames get base * (1 +- jitter), by default about 0.0167 to 0.05 s. About one in 2,000 is a
// hitch of 0.1 s up to hitchMax, which must not be below 0.1, as the distribution needs its bounds
// in order.
float SoakScript::nextDelta() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(random_) < deltas_.hitchChance)
        return std::uniform_real_distribution<float>(0.1f, deltas_.hitchMax)(random_);
    return deltas_.base * (1.0f + std::uniform_real_distribution<float>(-deltas_.jitter, deltas_.jitter)(random_));
}

// Compares the bits seen with a mask of one bit per language: three languages give (1 << 3) - 1 =
// 7, so bits 0 to 2 must all be set. The shift needs fewer languages than unsigned has bits.
bool SoakScript::everyLanguageLoaded() const { return seenLanguages_ == (1u << sample().languages.size()) - 1; }

void SoakScript::languageLoaded(std::string_view code) {
    const std::vector<std::string>& codes = sample().languages;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) seenLanguages_ |= 1u << i;
}

void SoakScript::beforeFrame(testing_support::SampleApp& app) {
    // A tap takes two frames, down and then up at the same pixel, so the app steps once with the
    // pointer held. The frame of the release gets no other action.
    if (tapUpPending_) {
        app.input.pointerUp(tapPixel_);
        tapUpPending_ = false;
        return;
    }
    if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= actChance_) return;
    act(app, pick());
}

// Starts from the table for the menu's state and adjusts it. A weight of 0 stays 0 under the
// factors, so restart and exit are picked only with the menu open. Weights are relative: with the
// menu open, no page up and unseen languages preferred, languageSwitch goes from 3 of 95 to 30 of
// 122.
ActionKind SoakScript::pick() {
    Weights w = shell::AppSettings::MenuOpened ? menuOpenWeights : menuClosedWeights;
    const auto weight = [&w](ActionKind k) -> double& { return w[static_cast<std::size_t>(k)]; };
    const engine::SceneObject* languagePage =
        shell::AppSettings::instance ? shell::AppSettings::instance->languagePage() : nullptr;
    if (languagePage && languagePage->activeInHierarchy()) weight(ActionKind::languageChoice) = 30;
    // A page that is up draws presses on itself, as it would draw a user's eye.
    if (const menu::SideMenu* side = menu::SideMenu::instance.get(); side && shell::AppSettings::MenuOpened) {
        const engine::SceneObject* pages = side->PagesCanvas.get();
        for (std::size_t i = 0; pages && i < pages->childCount(); ++i) {
            if (!pages->child(i).activeInHierarchy()) continue;
            weight(ActionKind::pageClose) *= 2;
            // The child's index is compared with the Page enum, so the order of the pages under
            // PagesCanvas matters. With only settings up, pageClose goes from 12 to 24 and
            // optionClick from 20 to 80.
            if (i == static_cast<std::size_t>(menu::SideMenu::Page::settings)) weight(ActionKind::optionClick) *= 4;
        }
    }
    if (ar::UIHandler::instance && ar::UIHandler::instance->IntroOPened) weight(ActionKind::intro) *= 3;
    if (preferUnseen_) {
        // Until every language scene has loaded once: open the menu and switch more often.
        weight(ActionKind::menuOpen) *= 3;
        weight(ActionKind::languageSwitch) *= 10;
    }
    return static_cast<ActionKind>(std::discrete_distribution<std::size_t>(w.begin(), w.end())(random_));
}

template <class Names>
std::string SoakScript::oneOf(const Names& names) {
    // Both bounds are inclusive, hence size() - 1; with no names that would wrap round to a huge
    // index.
    return std::string(names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random_)]);
}

std::string SoakScript::pickLanguage() {
    const std::vector<std::string>& codes = sample().languages;
    // Takes the first unseen language in package order without drawing a number, so that warm-up
    // works through them one by one instead of by luck.
    if (preferUnseen_ && !everyLanguageLoaded()) {
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (!(seenLanguages_ & (1u << i))) return std::string(codes[i]);
    }
    return oneOf(codes);
}

std::string SoakScript::sceneOrPageName() {
    const std::vector<content::BookPage>& pages = sample().book;
    const content::BookPage& page = pages[std::uniform_int_distribution<std::size_t>(0, pages.size() - 1)(random_)];
    const std::size_t which = std::uniform_int_distribution<std::size_t>(0, page.scenes.size())(random_);
    // One pick in five is the page itself (past the scenes, on the printed paper).
    return which == page.scenes.size() ? page.target.name : page.scenes[which].name;
}

void SoakScript::act(testing_support::SampleApp& app, ActionKind kind) {
    const ButtonNames& b = buttons();
    switch (kind) {
        case ActionKind::tapScene: tapAt(app, kind, sceneOrPageName()); return;
        case ActionKind::tapElsewhere: tapAt(app, kind, ""); return;
        case ActionKind::trackingFlip: {
            const std::vector<content::BookPage>& pages = sample().book;
            const std::string& target =
                pages[std::uniform_int_distribution<std::size_t>(0, pages.size() - 1)(random_)].target.name;
            const auto status = static_cast<engine::TrackingStatus>(std::uniform_int_distribution<int>(0, 4)(random_));
            app.tracking.setStatus(target, status);
            ++countOf(kind).tried;
            ++countOf(kind).done;
            return;
        }
        case ActionKind::aim: aim(app); return;
        case ActionKind::menuOpen: press(app, kind, "HomeCanvas/Button-Menu"); return;
        case ActionKind::menuClose: press(app, kind, oneOf(b.menuClose)); return;
        case ActionKind::pageOpen: press(app, kind, oneOf(b.pageOpen)); return;
        case ActionKind::pageClose: press(app, kind, oneOf(b.pageClose)); return;
        case ActionKind::optionClick: press(app, kind, oneOf(b.options)); return;
        case ActionKind::menuCommand: press(app, kind, oneOf(b.commands)); return;
        case ActionKind::intro: press(app, kind, oneOf(b.intro)); return;
        case ActionKind::languageSwitch: press(app, kind, "Options/Button-Lang-" + pickLanguage()); return;
        case ActionKind::languageChoice: press(app, kind, "Canvas-language/Button-" + pickLanguage()); return;
        case ActionKind::restart: press(app, kind, oneOf(b.restart)); return;
        case ActionKind::exit: press(app, kind, oneOf(b.exit)); return;
    }
}

void SoakScript::press(testing_support::SampleApp& app, ActionKind kind, const std::string& path) {
    ActionCount& count = countOf(kind);
    ++count.tried;
    if (app::pressButton(*app.t, path)) ++count.done;
}

// The random pixel is drawn even for a named object, where the object's place on the screen then
// replaces it. If the object has no centre or there is no main camera, the tap counts as tried but
// not done and no pointer event is sent. Done means that a point was found, not that something was
// hit there.
void SoakScript::tapAt(testing_support::SampleApp& app, ActionKind kind, const std::string& objectName) {
    ActionCount& count = countOf(kind);
    ++count.tried;
    const engine::AppFacts& facts = app.t->facts();
    engine::Vec2 pixel{std::uniform_real_distribution<float>(0.0f, static_cast<float>(facts.screenWidth))(random_),
                       std::uniform_real_distribution<float>(0.0f, static_cast<float>(facts.screenHeight))(random_)};
    if (!objectName.empty()) {
        // Most taps come after pointing the camera at what is tapped, as a user would.
        if (std::uniform_int_distribution<int>(0, 9)(random_) < 7) turnCameraTo(app, objectName);
        const std::optional<engine::Vec3> centre = centreOf(app, objectName);
        const engine::Camera* camera = engine::findCameraWithTag(*app.t, "MainCamera");
        if (!centre || !camera) return;
        const engine::Vec3 screen = camera->worldToScreenPoint(*centre);
        pixel = {screen.x, screen.y};
    }
    ++count.done;
    app.input.pointerDown(pixel);
    tapPixel_ = pixel;
    tapUpPending_ = true;
}

std::optional<engine::Vec3> SoakScript::centreOf(testing_support::SampleApp& app, const std::string& objectName) {
    const engine::SceneObject* target = app.t->find(objectName);
    return target ? app::colliderCentre(*target) : std::nullopt;
}

bool SoakScript::turnCameraTo(testing_support::SampleApp& app, const std::string& objectName) {
    engine::SceneObject* camera = shell::AppSettings::ARCamera.get();
    const std::optional<engine::Vec3> centre = centreOf(app, objectName);
    return camera && centre && turnCamera(*camera, *centre - camera->transform().position());
}

// Turns the camera to look along direction, with y up and z forward, so (0, 0, 1) gives no
// rotation at all. A zero direction returns false, since normalizing it would put NaN into the
// rotation.
bool SoakScript::turnCamera(engine::SceneObject& camera, engine::Vec3 direction) {
    if (glm::length(direction) <= 0.0f) return false;
    camera.transform().setRotation(glm::quatLookAtLH(glm::normalize(direction), engine::Vec3(0.0f, 1.0f, 0.0f)));
    return true;
}

void SoakScript::aim(testing_support::SampleApp& app) {
    ActionCount& count = countOf(ActionKind::aim);
    ++count.tried;
    engine::SceneObject* camera = shell::AppSettings::ARCamera.get();
    if (!camera) return;
    // Twenty equal outcomes: 0-11 look at a scene or page (60 %), 12-16 in a random direction (25
    // %) and 17-19 above the pages (15 %).
    const int how = std::uniform_int_distribution<int>(0, 19)(random_);
    bool turned = false;
    if (how < 12) {
        turned = turnCameraTo(app, sceneOrPageName());
    } else if (how < 17) {
        std::uniform_real_distribution<float> side(-1.0f, 1.0f);
        // The z part is fixed at 1, so the camera looks at most 45 degrees to the side and about
        // 31 degrees up or down. Braces evaluate left to right, which keeps the order of the two
        // draws fixed.
        turned = turnCamera(*camera, {side(random_), 0.6f * side(random_), 1.0f});
    } else {
        turned = turnCamera(*camera, {0.0f, 0.3f, 1.0f});  // just above the row of pages, past every target
    }
    if (turned) ++count.done;
}

}  // namespace soak
