/*
 * Turns script texts into timed steps and plays them in the running engine as pointer and touch
 * input, tracking statuses, camera aims and menu commands. The parser settles a step's form before
 * it is played. Each step then runs as its own routine on one component, waiting first for the
 * common start and then for its own second. The routines share the current aim, which is applied
 * again every frame. The tour is one long routine that uses the same helpers but also waits for
 * what the scenes report.
 */
#include "app/demo_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "ar/annotated_scene.h"
#include "ar/main_script.h"
#include "ar/ui_handler.h"
#include "ar/caption_bar.h"
#include "menu/button_type.h"
#include "menu/option_button.h"
#include "menu/side_menu.h"
#include "platform/engine/button.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/engine/render.h"
#include "shell/app_settings.h"

namespace app {

using engine::Routine;
using engine::TrackingStatus;
using engine::Vec2;
using engine::Vec3;

namespace {

// The whole text has to be one number: from_chars skips no blanks and stops at the first character
// it cannot use, so "2.5s" fails at ptr == end. It also reads "inf" and "nan", which isfinite
// turns away.
bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::optional<TrackingStatus> parseStatus(std::string_view text) {
    static constexpr std::pair<std::string_view, TrackingStatus> names[] = {
        {"no-pose", TrackingStatus::noPose},   {"limited", TrackingStatus::limited},
        {"detected", TrackingStatus::detected}, {"tracked", TrackingStatus::tracked},
        {"extended", TrackingStatus::extendedTracked}};
    for (const auto& [name, status] : names)
        if (text == name) return status;
    // One digit is cast straight to the enum, so renumbering the enum changes what existing
    // scripts mean. "5" and "03" are refused.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '4') return static_cast<TrackingStatus>(text[0] - '0');
    return std::nullopt;
}

// "X<within>Y".
bool parsePoint(std::string_view text, char within, Vec2& out) {
    // Splits at the first separator, so "10,20" gives (10, 20) and "10,20,30" fails on its second
    // half. out is written only on success, which lets parseScriptStep try a tap as a pixel and
    // fall back to a name.
    const auto at = text.find(within);
    double x = 0, y = 0;
    if (at == std::string_view::npos || !parseNumber(text.substr(0, at), x) || !parseNumber(text.substr(at + 1), y))
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// "POINT<between>POINT", each point "X<within>Y".
bool parsePointPair(std::string_view text, char between, char within, Vec2& a, Vec2& b) {
    const auto at = text.find(between);
    return at != std::string_view::npos && parsePoint(text.substr(0, at), within, a) &&
           parsePoint(text.substr(at + 1), within, b);
}

// The navigator gestures' forms; false when `what` does not read as its kind's form.
bool parseGesture(ScriptStep& step, std::string_view what) {
    auto& p = step.points;
    switch (step.kind) {
        case ScriptStep::Kind::drag: return parsePointPair(what, ':', ',', p[0], p[1]);
        // The comma parts the fingers here, so a point needs the slash: "10/20,30/40:50/60,70/80"
        // starts the fingers at (10, 20) and (30, 40) and ends them at (50, 60) and (70, 80).
        case ScriptStep::Kind::pinch: {
            const auto at = what.find(':');
            return at != std::string_view::npos && parsePointPair(what.substr(0, at), ',', '/', p[0], p[1]) &&
                   parsePointPair(what.substr(at + 1), ',', '/', p[2], p[3]);
        }
        case ScriptStep::Kind::doubleTap: return parsePoint(what, ',', step.pixel);
        case ScriptStep::Kind::wheel: {
            double turn = 0;
            if (!parseNumber(what, turn)) return false;
            step.wheel = static_cast<float>(turn);
            return true;
        }
        default: return false;
    }
}

// This table decides which kinds go to parseGesture as well as giving their error text, so a new
// gesture needs an entry here and a case there.
constexpr std::pair<ScriptStep::Kind, const char*> gestureForms[] = {
    {ScriptStep::Kind::drag, "X1,Y1:X2,Y2@SECONDS"},
    {ScriptStep::Kind::pinch, "A1,B1:A2,B2@SECONDS, each point X/Y"},
    {ScriptStep::Kind::doubleTap, "X,Y@SECONDS"},
    {ScriptStep::Kind::wheel, "DELTA@SECONDS"},
};

}  // namespace

// Reads the time first, then takes the kinds with a fixed form one by one. Track, aim, tap and
// press come last and share the check for an empty name. A new kind without a branch of its own
// would be read as a plain name.
std::optional<ScriptStep> parseScriptStep(ScriptStep::Kind kind, const std::string& text, std::string& error) {
    const auto at = text.rfind('@');
    ScriptStep step;
    step.kind = kind;
    if (at == std::string::npos || !parseNumber(std::string_view(text).substr(at + 1), step.at) || step.at < 0) {
        error = "'" + text + "' needs @SECONDS at its end (a number of seconds, 0 or more)";
        return std::nullopt;
    }
    std::string what = text.substr(0, at);
    for (const auto& [gesture, form] : gestureForms) {
        if (kind != gesture) continue;
        if (parseGesture(step, what)) return step;
        error = "'" + text + "' should read " + form;
        return std::nullopt;
    }
    if (kind == ScriptStep::Kind::option) {
        const auto equals = what.rfind('=');
        const std::string value = equals == std::string::npos ? std::string() : what.substr(equals + 1);
        const std::string name = equals == std::string::npos ? what : what.substr(0, equals);
        // The names come from the menu's own list, but the error text below spells them out by
        // hand and has to be kept in step with it.
        const bool known = std::any_of(std::begin(menu::allButtonTypes), std::end(menu::allButtonTypes),
                                       [&name](menu::ButtonType b) { return menu::buttonTypeName(b) == name; });
        if (!known || (value != "true" && value != "false")) {
            error = "'" + text + "' should read NAME=true|false@SECONDS, NAME one of subtitle, navigation, AutoPlay, "
                                 "stationsBar, Audio, ScaleSlider, HeightSlider";
            return std::nullopt;
        }
        step.name = name;
        step.on = value == "true";
        return step;
    }
    if (kind == ScriptStep::Kind::experience) {
        if (what != "guided" && what != "free") {
            error = "'" + text + "' should read guided|free@SECONDS";
            return std::nullopt;
        }
        step.name = what;
        step.on = what == "guided";
        return step;
    }
    if (kind == ScriptStep::Kind::mode) {
        if (what != "ar" && what != "book") {
            error = "'" + text + "' should read ar|book@SECONDS";
            return std::nullopt;
        }
        step.name = what;
        step.on = what == "book";
        return step;
    }
    if (kind == ScriptStep::Kind::track) {
        // The last colon splits, so "a:b:tracked" is the target "a:b". Without a colon status
        // stays empty and the step is refused, so colon is a real position by the time resize cuts
        // the name there.
        const auto colon = what.rfind(':');
        std::optional<TrackingStatus> status;
        if (colon != std::string::npos) status = parseStatus(std::string_view(what).substr(colon + 1));
        if (!status || colon == 0) {
            error = "'" + text + "' should read NAME:STATUS@SECONDS, STATUS 0-4 or no-pose, limited, detected, tracked, extended";
            return std::nullopt;
        }
        step.status = *status;
        what.resize(colon);
    }
    // Two numbers are read as a pixel, so an object named "3,4" cannot be tapped by name. For a
    // pixel name stays empty, which is how tapPixel tells the two apart.
    if (kind == ScriptStep::Kind::tap && parsePoint(what, ',', step.pixel)) return step;
    if (what.empty()) {
        error = "'" + text + "' names nothing before @";
        return std::nullopt;
    }
    step.name = std::move(what);
    return step;
}

bool pressButton(engine::Engine& engine, const std::string& name) {
    const std::string shown = engine::escapeForLog(name);
    engine.log().write("Demo: pressing '" + shown + "'.");
    // "A/B/NAME" names the button NAME below B below A (each the nearest of that name).
    std::vector<std::string> path;
    // Cuts the name at each slash. At the last part slash is npos, and substr clips the oversized
    // count to the end of the text.
    for (std::size_t from = 0;;) {
        const std::size_t slash = name.find('/', from);
        path.push_back(name.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    // Reads the path from its end while climbing the parents. The button itself must carry the
    // last part, but objects between the other parts are skipped, so "Settings/Button-Close" also
    // fits a button with a Header in between.
    const auto matches = [&path](const engine::SceneObject& o) {
        const engine::SceneObject* at = &o;
        for (auto part = path.rbegin(); part != path.rend(); ++part) {
            while (at && at->name() != *part) {
                if (part == path.rbegin()) return false;
                at = at->parent();
            }
            if (!at) return false;
            at = at->parent();
        }
        return true;
    };
    for (engine::Button* button : engine.findComponents<engine::Button>()) {
        if (!matches(button->object())) continue;
        // The climb begins at the button itself, since a fader on it counts too. A fader that
        // takes no input ends the press; a later button that also matches is not tried.
        for (const engine::SceneObject* o = &button->object(); o; o = o->parent()) {
            const auto* fader = o->getComponent<engine::GroupFader>();
            if (fader && (!fader->blocksInput || !fader->interactable)) {
                engine.log().write("Demo: '" + shown + "' takes no input now.");
                return false;
            }
        }
        return button->click();
    }
    engine.log().write("Demo: there is no button '" + shown + "' to press.");
    return false;
}

// Gives the middle of one world-space box round all the colliders, not the mean of their centres:
// boxes spanning 0 to 1, 1 to 2 and 9 to 10 on x give 5, where the mean is about 3.8.
std::optional<Vec3> colliderCentre(const engine::SceneObject& object) {
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    // The script aims every frame: one buffer, kept, spares the frame an allocation.
    thread_local std::vector<engine::Collider*> colliders;
    object.componentsInChildren(colliders, true);
    for (const engine::Collider* c : colliders) {
        const engine::LocalBox box = c->localBox();
        const engine::Mat4 world = c->object().transform().worldMatrix();
        // Each bit picks min or max on one axis, so corner 5 (binary 101) is max x, min y, max z.
        // A rotated box can have its world extremes at any corner.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                             corner & 4 ? box.max.z : box.min.z};
            const Vec3 p = Vec3(world * engine::Vec4(local, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return (lo + hi) * 0.5f;
}

namespace {

// A rotation whose forward (+z) is `direction`, keeping `up` as near up as it can.
engine::Quat lookRotation(Vec3 direction, Vec3 up = Vec3(0, 1, 0)) {
    const Vec3 z = glm::normalize(direction);
    // When up runs nearly along the view, the cross product below shrinks towards zero and fixes
    // no side axis. Another up is taken then: world up, or -z if the view itself is nearly
    // vertical.
    if (std::abs(glm::dot(z, glm::normalize(up))) > 0.999f) up = std::abs(z.y) < 0.999f ? Vec3(0, 1, 0) : Vec3(0, 0, -1);
    const Vec3 x = glm::normalize(glm::cross(up, z));
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

// The page an object lies on: the nearest image target at or above it.
const engine::ImageTarget* pageOf(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (const auto* target = o->getComponent<engine::ImageTarget>()) return target;
    return nullptr;
}

class DemoScript final : public engine::Component {
public:
    static constexpr int gestureFrames = 10;

    explicit DemoScript(DemoScriptSetup setup) : setup_(std::move(setup)) {}

protected:
    void beforeFirstFrame() override {
        // Each step has its own routine and its own copy, so a long gesture does not hold up the
        // steps after it.
        for (const ScriptStep& step : setup_.steps) startRoutine(runStep(step));
        if (setup_.tour) startRoutine(tour());
    }

    void everyFrame() override {
        // started_ and base_ are set together, so a routine that sees started_ can rely on
        // scriptTime. With base_ at 12.5, a step at 2 is due when engine time reaches 14.5.
        if (!started_ && ar::MainScript::instance) {
            started_ = true;
            base_ = engine().time().time;
        }
        aimCamera();
    }

private:
    [[nodiscard]] bool languageSceneActive() const { return started_; }
    [[nodiscard]] double scriptTime() const { return engine().time().time - base_; }

    void aimCamera() {
        engine::SceneObject* camera = shell::AppSettings::ARCamera.get();
        if (!camera || !aiming_) return;
        // The pose the camera had when the script first saw it is its start pose.
        if (startCamera_.get() != camera) {
            // This must come before the first setPosition below, or an aimed pose would be kept as
            // the start. Another camera object gets its start position recorded afresh.
            startCamera_ = camera;
            startPosition_ = camera->transform().position();
        }
        engine::Transform& view = camera->transform();
        if (aim_.empty()) {
            view.setPosition(startPosition_);
            // The direction rises 0.6 for each 1 forward, about 31 degrees above level.
            view.setRotation(lookRotation(noneDirection));
            return;
        }
        // Looked up again only while absent (the scene is not up yet, or was reloaded).
        if (!aimObject_) aimObject_ = engine().find(aim_);
        engine::SceneObject* target = aimObject_.get();
        std::optional<Vec3> centre = target ? colliderCentre(*target) : std::nullopt;
        if (!centre) return;
        const engine::ImageTarget* page = pageOf(*target);
        if (!page) {
            // Off a page only the rotation changes, so the camera stays where the aim before left
            // it. A centre exactly at the eye gives no direction, hence the length test.
            const Vec3 direction = *centre - view.position();
            if (glm::length(direction) > 0.0f) view.setRotation(lookRotation(direction));
            return;
        }
        // Before the page, along the side its content stands on, its top up the view.
        const engine::Transform& onPage = page->transform();
        // For a flat page at the origin with up (0, 1, 0), the eye is at (0, 0.35, 0) looking
        // down. World up cannot fix the roll of such a view, so the page's forward serves as its
        // up.
        const Vec3 facing = glm::normalize(onPage.up()), top = glm::normalize(onPage.forward());
        const Vec3 eye = onPage.position() + facing * readingDistance;
        view.setPosition(eye);
        // The page itself is viewed square on, even if the centre of its colliders lies off its
        // origin.
        view.setRotation(lookRotation(target == &page->object() ? -facing : *centre - eye, top));
    }

    void setAim(std::string name) {
        aiming_ = true;
        aim_ = name == "none" ? std::string() : std::move(name);
        // aimCamera looks a name up only while this is empty, so without the reset it would keep
        // the old object. Aiming at once lets a later step of the same frame find the new view.
        aimObject_.reset();
        aimCamera();
    }

    // An aim step: as setAim, and one line when its object is not there to look at now (the
    // aim stays, and takes effect if such an object comes up later).
    void aimStep(const std::string& name) {
        setAim(name);
        // The missing object is reported here because aimCamera runs every frame and stays silent
        // about it.
        engine::SceneObject* target = name == "none" ? nullptr : engine().find(name);
        if (name != "none" && (!target || !colliderCentre(*target)))
            engine().log().write("Demo: there is nothing to aim at '" + engine::escapeForLog(name) + "'.");
    }

    // An experience step: the side menu's own command, as its entries call it.
    void experienceStep(const std::string& name, bool guided) {
        menu::SideMenu* side = menu::SideMenu::instance.get();
        if (!side) return engine().log().write("Demo: there is no side menu to choose the experience in.");
        engine().log().write("Demo: choosing the experience '" + name + "'.");
        side->switchExperience(guided ? 1 : 0);
    }

    // A mode step: the side menu's own command.
    void modeStep(const std::string& name, bool book) {
        menu::SideMenu* side = menu::SideMenu::instance.get();
        if (!side) return engine().log().write("Demo: there is no side menu to choose the mode in.");
        engine().log().write("Demo: choosing the mode '" + name + "'.");
        side->switchMode(book);
    }

    // An option step: the option's own click, when its state is not the one asked for.
    void optionStep(const std::string& name, bool on) {
        const char* state = on ? "on" : "off";
        for (menu::OptionButton* option : engine().findComponents<menu::OptionButton>(true)) {
            if (menu::buttonTypeName(option->type) != name) continue;
            // A hidden page's option has not read the store since it was last shown.
            if (!option->isActiveAndEnabled()) option->readState();
            // The state is changed by a click and not set directly, so isOn has to be current
            // here: a stale value would click in the wrong case.
            if (option->isOn == on) {
                engine().log().write("Demo: option '" + name + "' is already " + state + ".");
            } else {
                engine().log().write("Demo: switching option '" + name + "' " + state + ".");
                option->onClick();
            }
            return;
        }
        engine().log().write("Demo: there is no option '" + engine::escapeForLog(name) + "' to switch.");
    }

    void track(const std::string& name, TrackingStatus status) {
        if (setup_.tracking) setup_.tracking->setStatus(name, status);
    }

    // A track step: as track, and one line when no target of the loaded scenes has that name
    // (the source keeps the status for a target of that name declared later).
    void trackStep(const std::string& name, TrackingStatus status) {
        track(name, status);
        const auto targets = engine().findComponents<engine::ImageTarget>(true);
        if (std::none_of(targets.begin(), targets.end(), [&name](const engine::ImageTarget* t) { return t->name() == name; }))
            engine().log().write("Demo: there is no target '" + engine::escapeForLog(name) + "' to track.");
    }

    // The tap's pixel, origin bottom-left as the engine counts it.
    std::optional<Vec2> tapPixel(const ScriptStep& step) const {
        // Script pixels count down from the top: y = 100 on a screen 1080 high becomes 980.
        if (step.name.empty()) return Vec2(step.pixel.x, static_cast<float>(engine().facts().screenHeight) - step.pixel.y);
        engine::SceneObject* target = engine().find(step.name);
        const engine::Camera* camera = engine::findCameraWithTag(engine(), "MainCamera");
        std::optional<Vec3> centre = target ? colliderCentre(*target) : std::nullopt;
        if (!centre || !camera) return std::nullopt;
        // Needs no flip, and depends on where the camera stands in this frame, so an aim has to be
        // in effect before the tap.
        const Vec3 screen = camera->worldToScreenPoint(*centre);
        return Vec2(screen.x, screen.y);
    }

    // The step is taken by value because a reference could dangle once the routine has paused.
    Routine tap(ScriptStep step) {
        // Worked out once, so the release lands on the pixel of the press even if the camera or
        // the object moves in between.
        std::optional<Vec2> pixel = tapPixel(step);
        if (!pixel || !setup_.input) {
            engine().log().write("Demo: nothing to tap at '" + engine::escapeForLog(step.name) + "'.");
            co_return;
        }
        setup_.input->pointerDown(*pixel);
        co_await engine::nextFrame();
        setup_.input->pointerUp(*pixel);
    }

    // A script pixel (origin top-left) as the engine counts it (origin bottom-left).
    [[nodiscard]] Vec2 enginePixel(Vec2 p) const { return {p.x, static_cast<float>(engine().facts().screenHeight) - p.y}; }

    // `fingers` fingers (ids 0, 1) down at `from`, moved to `to` over gestureFrames frames and
    // lifted in the frame after.
    Routine gesture(std::array<Vec2, 2> from, std::array<Vec2, 2> to, int fingers) {
        if (!setup_.input) co_return;
        for (int f = 0; f < fingers; ++f) setup_.input->touchDown(f, enginePixel(from[f]));
        for (int k = 1; k <= gestureFrames; ++k) {
            co_await engine::nextFrame();
            // Measured from the start each time, so rounding does not add up and k = 10 ends on
            // the target: a drag from x = 100 to 200 passes 110, 120 and so on.
            const float part = static_cast<float>(k) / gestureFrames;
            for (int f = 0; f < fingers; ++f) setup_.input->touchMove(f, enginePixel(from[f] + (to[f] - from[f]) * part));
        }
        co_await engine::nextFrame();
        for (int f = 0; f < fingers; ++f) setup_.input->touchUp(f);
    }

    Routine doubleTap(Vec2 at) {
        if (!setup_.input) co_return;
        const Vec2 pixel = enginePixel(at);
        for (int tap = 0; tap < 2; ++tap) {
            // This frame keeps the lift and the second touch apart: down in frame 0, up in 1, down
            // in 2, up in 3.
            if (tap > 0) co_await engine::nextFrame();
            setup_.input->touchDown(0, pixel);
            co_await engine::nextFrame();
            setup_.input->touchUp(0);
        }
    }

    // NOTE: every predicate a routine waits on is a named local, never a temporary inside the
    // co_await expression: GCC 12 destroys such temporaries twice.
    Routine runStep(ScriptStep step) {
        const engine::Predicate active = [this] { return languageSceneActive(); };
        co_await engine::waitUntil(active);
        const engine::Predicate due = [this, at = step.at] { return scriptTime() >= at; };
        // A step already due goes on in this same frame instead of passing through a wait.
        if (scriptTime() < step.at) co_await engine::waitUntil(due);
        switch (step.kind) {
            case ScriptStep::Kind::track: trackStep(step.name, step.status); break;
            case ScriptStep::Kind::aim: aimStep(step.name); break;
            case ScriptStep::Kind::tap: co_await tap(step); break;
            case ScriptStep::Kind::press: pressButton(engine(), step.name); break;
            case ScriptStep::Kind::drag: co_await gesture({step.points[0]}, {step.points[1]}, 1); break;
            case ScriptStep::Kind::pinch:
                co_await gesture({step.points[0], step.points[1]}, {step.points[2], step.points[3]}, 2);
                break;
            case ScriptStep::Kind::doubleTap: co_await doubleTap(step.pixel); break;
            case ScriptStep::Kind::wheel:
                if (setup_.input) setup_.input->scroll(step.wheel);
                break;
            case ScriptStep::Kind::option: optionStep(step.name, step.on); break;
            case ScriptStep::Kind::experience: experienceStep(step.name, step.on); break;
            case ScriptStep::Kind::mode: modeStep(step.name, step.on); break;
        }
    }

    [[nodiscard]] ar::AnnotatedScene* scene(const std::string& name) const {
        // Looked up by name at each call, so the waiting predicates hold no pointer to a scene
        // that may be gone.
        engine::SceneObject* o = engine().find(name);
        return o ? o->getComponent<ar::AnnotatedScene>() : nullptr;
    }

    Routine openAndWait(std::string name, bool untilClosed) {
        setAim(name);
        // Gives the engine one frame with the new aim before tap works out its pixel.
        co_await engine::nextFrame();
        engine().log().write("Demo: tapping '" + name + "'.");
        ScriptStep step;
        step.kind = ScriptStep::Kind::tap;
        step.name = name;
        co_await tap(step);
        const engine::Predicate opened = [this, name] {
            const ar::AnnotatedScene* s = scene(name);
            return s && s->isOpened;
        };
        // Waits for the scene's own flag, without a time limit, so the tour goes on only once the
        // scene is open.
        co_await engine::waitUntil(opened);
        if (untilClosed) co_await waitClosed(name);
    }

    Routine waitClosed(std::string name) {
        const engine::Predicate closed = [this, name] {
            const ar::AnnotatedScene* s = scene(name);
            // A scene that is gone counts as closed, so its removal does not leave the tour
            // waiting.
            return !s || !s->isOpened;
        };
        co_await engine::waitUntil(closed);
    }

    // Runs one fixed sequence from the intro to quitting the engine. Each part relies on the state
    // the part before it left, such as a tracked target or an open scene, so the order matters.
    Routine tour() {
        const std::string target = "target-1";
        const engine::Predicate active = [this] { return languageSceneActive(); };
        co_await engine::waitUntil(active);
        co_await engine::waitSeconds(1.0f);
        pressButton(engine(), "Button-Intro");
        const engine::Predicate introOpen = [] { return ar::UIHandler::instance && ar::UIHandler::instance->IntroOPened; };
        co_await engine::waitUntil(introOpen);
        co_await engine::waitSeconds(3.0f);
        pressButton(engine(), "Button-SkipIntro");
        co_await engine::waitSeconds(1.0f);
        engine().log().write("Demo: finding '" + target + "'.");
        track(target, TrackingStatus::tracked);
        co_await engine::waitSeconds(1.0f);
        co_await openAndWait("scene-1-1", true);
        // Returns as soon as the scene is open, so the target can be lost and found without first
        // waiting for its end; waitClosed does that further down.
        co_await openAndWait("scene-1-2", false);
        co_await engine::waitSeconds(3.0f);
        engine().log().write("Demo: losing '" + target + "' for 2 seconds.");
        track(target, TrackingStatus::noPose);
        co_await engine::waitSeconds(2.0f);
        engine().log().write("Demo: finding '" + target + "' again.");
        track(target, TrackingStatus::tracked);
        co_await waitClosed("scene-1-2");
        engine().log().write("Demo: losing '" + target + "' for good.");
        track(target, TrackingStatus::noPose);
        co_await engine::waitSeconds(1.0f);
        // The side menu: its settings page, the audio option switched off, and closed again.
        for (const char* press : {"Button-Menu", "Button-Settings", "Option-Audio", "Settings/Header/Button-Close",
                                  "MainMenuPanel/Button-Close"}) {
            // Two of these names end in Button-Close, and the parents in the path tell them apart.
            // The result is ignored: a press that fails does not stop the tour.
            pressButton(engine(), press);
            co_await engine::waitSeconds(1.0f);
        }
        // With the sound off, the captions still tell the story: the page again, a scene, and
        // its first caption.
        engine().log().write("Demo: finding '" + target + "' again.");
        track(target, TrackingStatus::tracked);
        co_await engine::waitSeconds(1.0f);
        co_await openAndWait("scene-1-3", false);
        const engine::Predicate captioned = [] { return ar::CaptionBar::instance && ar::CaptionBar::instance->shown(); };
        co_await engine::waitUntil(captioned);
        co_await engine::waitSeconds(2.0f);
        engine().log().write("Demo: the tour is over.");
        engine().quit();
    }

    DemoScriptSetup setup_;
    bool started_ = false;
    double base_ = 0.0;
    // "none": well above the row of pages, so that the view centre passes over every page and
    // the content standing on it, while the pages stay in the lower part of the view.
    static constexpr Vec3 noneDirection{0.0f, 0.6f, 1.0f};

    bool aiming_ = true;  // the default aim is none
    std::string aim_;
    engine::Ref<engine::SceneObject> aimObject_;
    engine::Ref<engine::SceneObject> startCamera_;
    Vec3 startPosition_{0.0f};
};

}  // namespace

void startDemoScript(engine::Engine& engine, DemoScriptSetup setup) {
    engine::SceneObject& holder = engine.createObject("DemoScript");
    // The routines and the time base live on this object, so losing it in a scene load would end
    // the script.
    engine.scenes().keepAcrossLoads(holder);
    holder.addComponent<DemoScript>(std::move(setup));
}

}  // namespace app
