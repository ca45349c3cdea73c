// PageBar: the page bar option ("stationsBar"). While a page is found, a row of entries along
// the top of the view, under the home layer's buttons, lists that page's scenes by title in
// the picker's scene order: the open scene's entry is outlined, a visited scene's entry takes
// the visited colour of the scenes' borders. Tapping an entry opens its scene as a tap on the
// scene does (MainScript::openScene) and tells the picker that the release was taken, so the
// picker does not also act on it (whatever scene lies behind the entry on the screen).
//
// Which page: the open scene's page while it is found; in the book without the camera (where
// every page counts as found) the page under the view centre (the cursor's), so the bar follows
// the page read; otherwise the page shown last while it is still found; otherwise the first
// found page in scene order. No bar while no page is found,
// the side menu is open, the intro is open, the picker is disabled (a restart) or the option is
// off.
//
// Layout, in the layer's units (screen pixels on a layer without a scaler): entries of
// `entryHeight`, at least `minEntryWidth` wide, as many to a row as fit between the side
// margins with `gap` between them, sharing the row's width; further rows below, `gap` apart.
// The first row's top lies `top` below the top edge. For Arabic the entries run from the right.
// A title longer than its entry wraps (the text path wraps a label to its box).
//
// Order of things:
//   creation: `instance` is set; the option is read from the settings store
//     ("setting_stationsBar", "True" or "False" in any letter case; absent or unreadable: on).
//   the first frame with a picker: the scenes are grouped by page and one entry per scene of
//     the largest page is built under this object ("Entries/Entry-N", each a button with an
//     image and a right-to-left label).
//   every frame (a per-frame hook): the page is chosen and the entries shown; titles and
//     places change only when the page or the layer's size does, colours are set in place, so
//     nothing is allocated in the frames between.
//   showBar (the option menu, on every click of the option): off hides the bar at once; on
//     shows it at once when a page is found.
#pragma once

#include <vector>

#include "ar/scenes_by_page.h"
#include "platform/engine.h"
#include "platform/engine/color.h"

namespace ar {

class AnnotatedScene;
class CustomTrackableEventHandler;

class PageBar final : public engine::Component {
public:
    static constexpr const char* optionKey = "setting_stationsBar";
    static constexpr const char* optionType = "stationsBar";

    static inline engine::Ref<PageBar> instance;

    // --- set in the scene (theme entries) ---
    engine::Color entryColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color visitedTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color openOutline{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color shadowColor = engine::Color::clear;
    float cornerRadius = 14.0f;
    float openOutlineWidth = 6.0f;
    int fontSize = 28;
    float gap = 16.0f;
    // --- set in the scene (layout) ---
    float top = 224.0f;
    float margin = 40.0f;
    float entryHeight = 96.0f;
    float minEntryWidth = 260.0f;
    float padding = 12.0f;

    void showBar(bool on);
    [[nodiscard]] bool barOn() const { return on_; }

    // What the bar shows now: none while it is hidden.
    [[nodiscard]] const CustomTrackableEventHandler* shownPage() const;
    // The entries in scene order; only the first shownCount() are shown.
    [[nodiscard]] std::size_t shownCount() const;
    [[nodiscard]] engine::SceneObject* entry(std::size_t i) const;
    [[nodiscard]] AnnotatedScene* entryScene(std::size_t i) const;

protected:
    void onCreated() override;
    void onDestroyed() override;
    void everyFrame() override;

private:
    using Page = PageScenes;
    void build();
    void refresh();
    void hide();
    void place(std::size_t count, engine::Vec2 canvas);
    void entryClicked(std::size_t i);
    [[nodiscard]] const Page* choosePage() const;
    [[nodiscard]] engine::Vec2 canvasSize() const;

    bool on_ = true;
    bool built_ = false;
    std::vector<Page> pages_;
    engine::Ref<engine::SceneObject> entries_;
    std::vector<engine::Ref<engine::SceneObject>> entryObjects_;
    // What is shown: the page (none: hidden) and the canvas it was laid out for.
    const Page* shown_ = nullptr;
    engine::Vec2 laidOutFor_{0.0f};
};

}  // namespace ar
