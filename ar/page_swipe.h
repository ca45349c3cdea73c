// PageSwipe: the free navigation option ("navigation") in the book without the camera. It lies
// on the navigator's camera, beside CameraNavigator and BookMode.
//
// While the book without the camera is in force (BookMode):
//   on: the navigator's gestures move the camera freely (naviagtionEnabled on).
//   off: the navigator is switched off and only a one-finger swipe across moves the camera: a
//     touch that ends at least swipePixels to the side of where it began, more across than up
//     or down, moves the camera to the reading view (BookMode::readingView) of the next page in
//     page order (a swipe to the left) or the previous one (to the right), its position and
//     its rotation over moveSeconds with CubeOut; at the first or last page nothing moves. The
//     page it is at: the one nearest the camera across when the mode began, then the one each
//     swipe went to. When the view changes shape (the phone turned) with no move under way,
//     the camera takes the reading view of that page for the new shape at once.
// In the AR mode the navigator stays as the content set it (its naviagtionEnabled when this
// component first ran, given back when the book mode ends), and the option changes nothing.
//
// Order of things: creation reads the option from the settings store ("setting_navigation",
// "True" or "False" in any letter case; absent or unreadable: off); setOn (the option menu, on
// every click) acts on the next frame. Every frame (a per-frame hook) the rules above run.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace ar {

class CustomTrackableEventHandler;

class PageSwipe final : public engine::Component {
public:
    static constexpr const char* optionKey = "setting_navigation";
    static constexpr const char* optionType = "navigation";
    static constexpr float moveSeconds = 0.6f;
    static constexpr float swipePixels = 80.0f;

    static inline engine::Ref<PageSwipe> instance;

    void setOn(bool on) { on_ = on; }
    [[nodiscard]] bool on() const { return on_; }
    // The page the camera is at, in page order; -1 outside the book mode.
    [[nodiscard]] int page() const { return inBook_ ? at_ : -1; }

protected:
    void onCreated() override;
    void onDestroyed() override;
    void everyFrame() override;

private:
    void go(int step);
    [[nodiscard]] float viewAspect() const;

    bool on_ = false;
    bool contentRead_ = false;
    bool contentNavigation_ = false;
    bool inBook_ = false;
    int at_ = 0;
    float aspect_ = 0.0f;
    float movingFor_ = 0.0f;
    bool touching_ = false;
    engine::Vec2 downAt_{0.0f};
};

}  // namespace ar
