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
// Layout, in the layer's units (screen pixels on a layer without a scaler). The bar's foot
// never comes within centreClearShare of the layer's height of the view's centre, where the
// reader aims; it keeps `gap` more. Of these, the first that keeps it:
//   1. rows under the home layer's buttons, the first `top` below the top edge: as many entries
//      to a row as fit between the side margins at `minEntryWidth` with `gap` between them,
//      sharing the row's width; further rows below, `gap` apart. Every entry is as tall as the
//      tallest title wrapped to its entry (label_wrap.h, at the screen's size), at least
//      `entryHeight`; taken only while no title needs more than maxTitleLines lines;
//   2. one row under the buttons, every title on one line, each entry as wide as its title
//      (at least `minEntryWidth`);
//   3. that row in the strip between the buttons, `besideTop` below the top edge and
//      `besideInset` in from each side (a short, wide window).
// A row longer than its place scrolls sideways (a scroll view, "Entries", over its content,
// "Row"); a shorter one is centred in it. For Arabic the entries run from the right, and a
// long row starts scrolled to its right end, where the first scene's entry stands.
//
// Order of things:
//   creation: `instance` is set; the option is read from the settings store
//     ("setting_stationsBar", "True" or "False" in any letter case; absent or unreadable: on).
//   the first frame with a picker: the scenes are grouped by page and one entry per scene of
//     the largest page is built under this object ("Entries/Row/Entry-N", each a button with
//     an image and a right-to-left label).
//   every frame (a per-frame hook): the page is chosen and the entries shown; titles and
//     places change only when the page or the layer's size does, colours are set in place, so
//     nothing is allocated in the frames between.
//   showBar (the option menu, on every click of the option): off hides the bar at once; on
//     shows it at once when a page is found.
#pragma once

#include <string>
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
    // The strip between the home layer's corner buttons, for a window too short for a row
    // under them: the buttons' margin, and their margin, width and a small gap. Kept with the
    // home layer's layout, which the scene does not restyle.
    float besideTop = 16.0f;
    float besideInset = 72.0f;

    // The share of the view's height about its centre that the bar keeps clear, each way.
    static constexpr float centreClearShare = 0.1f;
    // Titles wrapped to more lines than this take the one-line row.
    static constexpr int maxTitleLines = 2;
    // How far the bar's scroll view reaches past its entries, for their shadows.
    static constexpr float shadowRoom = 12.0f;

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
    // Screen pixels per unit of the layer.
    [[nodiscard]] float layerScale() const;
    // A title set in an entry's label, in layer units: with `width` > 0, wrapped to it, its
    // lines and its height; with none, on one line, its width and its height.
    [[nodiscard]] engine::Vec2 titleSize(const std::string& title, float width) const;
    void entryClicked(std::size_t i);
    [[nodiscard]] const Page* choosePage() const;
    [[nodiscard]] engine::Vec2 canvasSize() const;

    bool on_ = true;
    bool built_ = false;
    std::vector<Page> pages_;
    engine::Ref<engine::SceneObject> entries_;
    engine::Ref<engine::SceneObject> row_;
    std::vector<engine::Ref<engine::SceneObject>> entryObjects_;
    // What is shown: the page (none: hidden) and the canvas it was laid out for.
    const Page* shown_ = nullptr;
    engine::Vec2 laidOutFor_{0.0f};
};

}  // namespace ar
