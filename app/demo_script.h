// Demo and test scripts for the runner: target statuses, where ARCamera looks, and taps, each
// at a time, plus the built-in tour whose steps wait for events instead of times.
//
// Time base: seconds since a language scene first became active (its scene picker registered,
// in the same frame as its tracking handlers). Later loads and restarts do not reset it. A step
// due before then takes effect in that first frame, right after the handlers have registered.
// Steps of one time take effect in the order they were given.
//
// The script lives on a kept object "DemoScript"; its steps are timed routines on it. A tap
// presses the primary pointer at its point in one frame and releases it in the next. An aim
// places ARCamera every frame from then on. An object on a page (a target, or anything below
// one) puts the camera at reading distance before that page, on the side its content stands
// on, with the page's top up the view: facing the page's centre for the target itself, turned
// to the centre of the named object's colliders for anything below it (a scene). Any other
// object only turns the camera to the centre of its colliders. "none", the default, puts the
// camera back at its start pose's position, looking well above the row of pages, past every
// target and its content. A name that nothing answers to when its step is due is one log
// line, whatever the kind: "Demo: there is no target 'NAME' to track.", "Demo: there is nothing
// to aim at 'NAME'.", "Demo: nothing to tap at 'NAME'." and "Demo: there is no button 'NAME'
// to press.". A press
// clicks the first active UI button, in hierarchy order, whose object has the name given
// ("A/B/NAME": named NAME, below an object B, below an object A), unless a group fader above it
// takes no input (not interactable, or not blocking input).
// Navigator gestures are touches: a drag puts finger 0 down in one frame, moves it in 10 equal
// steps over the next 10 frames and lifts it in the frame after; a pinch does so with fingers 0
// and 1 together; a double tap is two taps of finger 0 in a row, each down for one frame; a
// wheel step turns the scroll wheel once. An option step takes the option of that type to the
// state given by the road of a click: "Demo: switching option 'NAME' on." (or off) and the
// option's own click, which logs, tells the option menu and stores the state as every click
// does; "Demo: option 'NAME' is already on." (or off) and nothing else when it is; "Demo: there
// is no option 'NAME' to switch." when no option of that type is loaded. An option whose page
// is hidden reads its stored state first, as it does each time its page is shown. An experience
// step chooses the guided tour or free exploration as the side menu's entries do
// (SideMenu::switchExperience), logging "Demo: choosing the experience 'NAME'."; "Demo: there
// is no side menu to choose the experience in." when no side menu is loaded. A mode step
// switches the book without the camera on (book) or off (ar) as the side menu's command does
// (SideMenu::switchMode), logging "Demo: choosing the mode 'NAME'."; the same line as above
// with "the mode" when no side menu is loaded.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"

namespace app {

// How far before a page an aim puts the camera: where a reader holds a book, in metres.
inline constexpr float readingDistance = 0.35f;

struct ScriptStep {
    enum class Kind { track, aim, tap, press, drag, pinch, doubleTap, wheel, option, experience, mode };
    Kind kind = Kind::track;
    double at = 0.0;
    // The target, scene or object named; empty for a tap at a pixel.
    std::string name;
    engine::TrackingStatus status = engine::TrackingStatus::noPose;
    // A tap's pixel, origin top-left, when name is empty; a double tap's pixel.
    engine::Vec2 pixel{0.0f};
    // A gesture's pixels, origin top-left: a drag from points[0] to points[1]; a pinch from
    // points[0] and points[1] to points[2] and points[3].
    std::array<engine::Vec2, 4> points{};
    // A wheel step's turn, > 0 away from the user.
    float wheel = 0.0f;
    // An option step's state: on (true) or off; an experience step's: guided (true) or free; a mode step's: book (true) or ar.
    bool on = false;
};

// Parses "NAME:STATUS@SECONDS" (track), "NAME@SECONDS" (aim, press), "NAME@SECONDS" or
// "X,Y@SECONDS" (tap), "X1,Y1:X2,Y2@SECONDS" (drag), "A1,B1:A2,B2@SECONDS" with each point X/Y
// (pinch), "X,Y@SECONDS" (doubleTap), "DELTA@SECONDS" (wheel), "NAME=true|false@SECONDS"
// (option; NAME one of the settings page's option types: subtitle, navigation, AutoPlay,
// stationsBar, Audio, ScaleSlider, HeightSlider), "guided|free@SECONDS" (experience), "ar|book@SECONDS" (mode). A status is a number 0-4 or
// no-pose, limited, detected, tracked, extended. Numbers must be finite. Returns nullopt and
// sets `error` for text it cannot read.
[[nodiscard]] std::optional<ScriptStep> parseScriptStep(ScriptStep::Kind kind, const std::string& text,
                                                        std::string& error);

struct DemoScriptSetup {
    std::vector<ScriptStep> steps;
    bool tour = false;
    engine::ScriptedInputSource* input = nullptr;
    engine::SimulatedTrackingSource* tracking = nullptr;
};

// Starts the script on a kept object of `engine`; the sources must outlive the engine's frames.
void startDemoScript(engine::Engine& engine, DemoScriptSetup setup);

// Presses the button as a press step does: "Demo: pressing 'NAME'." and the click; false (with
// one more line) when there is no such button or it takes no input now.
bool pressButton(engine::Engine& engine, const std::string& name);

// The world-space centre of the colliders in `object`'s subtree (disabled ones included), their
// boxes combined; nullopt when it has none.
[[nodiscard]] std::optional<engine::Vec3> colliderCentre(const engine::SceneObject& object);

}  // namespace app
