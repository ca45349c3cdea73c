// The soak's seeded random script: before a frame it may do one thing a user or the tracking
// package could do to the running sample app, chosen at random among the kinds that make sense
// in the app's state (the menu open or closed, the language page up or not). The same seed gives
// the same actions, frame for frame, as long as the app answers the same way.
//
// Kinds, and how each is done:
//   tap a scene      the primary pointer goes down over the centre of a random annotated
//                    scene's colliders (or a page's), as the main camera sees it, and up on the
//                    next frame; most of the time ARCamera is turned to look at it first
//   tap elsewhere    the same at a random pixel of the screen
//   tracking flip    a random target of the five gets a random status, 0-4
//   aim              ARCamera turns to look at a random scene or page, past the pages, or in a
//                    random direction in front of it
//   menu open/close, page open/close, option click, menu command, intro, language switch,
//   language choice (on the language page), restart, exit
//                    a press of a named button, as the runner's press step does
// Presses go through app::pressButton, so a button that takes no input now is a logged miss,
// counted as tried but not done.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "support/sample_app.h"

namespace soak {

enum class ActionKind {
    tapScene,
    tapElsewhere,
    trackingFlip,
    aim,
    menuOpen,
    menuClose,
    pageOpen,
    pageClose,
    optionClick,
    menuCommand,
    intro,
    languageSwitch,
    languageChoice,
    restart,
    exit,
};
inline constexpr std::size_t actionKindCount = 15;
[[nodiscard]] std::string_view actionName(ActionKind kind);

struct ActionCount {
    std::uint64_t tried = 0;
    std::uint64_t done = 0;  // presses that clicked, taps that found their point
};

struct DeltaOptions {
    float base = 1.0f / 30.0f;
    float jitter = 0.5f;               // each delta is base * (1 +- up to jitter)
    double hitchChance = 1.0 / 2000;   // a frame that took far longer than it should
    float hitchMax = 0.75f;            // seconds
};

class SoakScript {
public:
    explicit SoakScript(std::uint32_t seed, DeltaOptions deltas = {});

    // Before a frame: ends a tap begun in the previous frame, then acts with the chance given.
    void beforeFrame(testing_support::SampleApp& app);
    // The delta of the next frame.
    [[nodiscard]] float nextDelta();
    // While true, a language switch or choice takes a language whose scene has not loaded yet.
    void preferUnseenLanguages(bool prefer) { preferUnseen_ = prefer; }
    void languageLoaded(std::string_view code);
    [[nodiscard]] bool everyLanguageLoaded() const;
    // A new app is about to be stepped: nothing pending belongs to it.
    void appRelaunched() { tapUpPending_ = false; }

    [[nodiscard]] const std::array<ActionCount, actionKindCount>& counts() const { return counts_; }

private:
    void act(testing_support::SampleApp& app, ActionKind kind);
    void press(testing_support::SampleApp& app, ActionKind kind, const std::string& path);
    void tapAt(testing_support::SampleApp& app, ActionKind kind, const std::string& objectName);
    void aim(testing_support::SampleApp& app);
    [[nodiscard]] static std::optional<engine::Vec3> centreOf(testing_support::SampleApp& app, const std::string& objectName);
    bool turnCameraTo(testing_support::SampleApp& app, const std::string& objectName);
    static bool turnCamera(engine::SceneObject& camera, engine::Vec3 direction);
    [[nodiscard]] ActionKind pick();
    ActionCount& countOf(ActionKind kind) { return counts_[static_cast<std::size_t>(kind)]; }
    [[nodiscard]] std::string pickLanguage();
    [[nodiscard]] std::string sceneOrPageName();
    template <class Names>
    [[nodiscard]] std::string oneOf(const Names& names);

    std::mt19937 random_;
    DeltaOptions deltas_;
    double actChance_ = 1.0 / 12.0;
    std::array<ActionCount, actionKindCount> counts_{};
    bool tapUpPending_ = false;
    engine::Vec2 tapPixel_{0.0f};
    bool preferUnseen_ = false;
    unsigned seenLanguages_ = 0;  // a bit per language, in the sample package's order
};

}  // namespace soak
