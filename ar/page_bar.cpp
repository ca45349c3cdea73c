/*
 * Shows the scenes of one page as a bar of title buttons. build makes one pool of entries for all
 * pages; refresh then runs every frame, chooses the page, fills and places the entries when the
 * page or the canvas size has changed, and repaints their colours. A click comes back as an index,
 * which entryClicked looks up in the shown page and hands to the picker. shown_ points into
 * pages_, so pages_ must not change once build has filled it.
 */
#include "ar/page_bar.h"

#include <algorithm>
#include <cmath>

#include "ar/annotated_scene.h"
#include "ar/book_mode.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/stored_option.h"
#include "ar/ui_handler.h"
#include "ar/view_centre_rest.h"
#include "platform/arabic.h"
#include "platform/engine/button.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/label_wrap.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/text_plate.h"
#include "platform/engine/text_setting.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "platform/tracking/tracking_source.h"
#include "shell/app_settings.h"

namespace ar {

namespace {

bool found(const CustomTrackableEventHandler* page) { return page && engine::countsAsFound(page->newStatus()); }

}  // namespace

void PageBar::onCreated() {
    instance = this;
    on_ = storedOption(engine().settings(), optionKey, true);
}

void PageBar::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void PageBar::showBar(bool on) {
    on_ = on;
    refresh();
}

void PageBar::everyFrame() { refresh(); }

// Without a picker built_ stays false and refresh tries again at its next call.
void PageBar::build() {
    const MainScript* picker = MainScript::instance.get();
    if (!picker) return;
    built_ = true;
    pages_ = scenesByPage(*picker);
    std::size_t most = 0;
    // The pool is sized for the fullest page: pages of 3, 5 and 2 scenes give 5 entries, and
    // refresh switches off those a page does not need.
    for (const Page& p : pages_) most = std::max(most, p.scenes.size());

    const auto topLeft = [](engine::UiRect& r) {
        // With anchors and pivot at the top left, positions count from that corner and y is
        // negative going down; place relies on this.
        r.anchorMin = r.anchorMax = r.pivot = {0.0f, 1.0f};
    };
    engine::SceneObject& entries = engine().createObject("Entries");
    entries.setParent(&object(), false);
    auto& viewport = entries.addComponent<engine::UiRect>();
    topLeft(viewport);
    engine::SceneObject& row = engine().createObject("Row");
    row.setParent(&entries, false);
    auto& content = row.addComponent<engine::UiRect>();
    topLeft(content);
    auto& scroll = entries.addComponent<engine::ScrollView>();
    scroll.viewport = &viewport;
    scroll.content = &content;
    scroll.horizontal = true;
    scroll.vertical = false;
    entries_ = &entries;
    row_ = &row;
    for (std::size_t i = 0; i < most; ++i) {
        engine::SceneObject& e = engine().createObject("Entry-" + std::to_string(i + 1));
        e.setParent(&row, false);
        auto& r = e.addComponent<engine::UiRect>();
        r.anchorMin = {0.0f, 1.0f};
        r.anchorMax = {0.0f, 1.0f};
        r.pivot = {0.0f, 1.0f};
        auto& image = e.addComponent<engine::UiImage>();
        image.cornerRadius = cornerRadius;
        image.shadowColor = shadowColor;
        image.shadowOffset = {0.0f, -4.0f};
        image.shadowSoftness = 8.0f;
        auto& button = e.addComponent<engine::Button>();
        // The listener keeps an index, not a scene, because the same button serves a different
        // scene on each page. It reaches the bar through a reference that it checks, so a click
        // after the bar is gone does nothing.
        button.addListener([self = engine::Ref<PageBar>(this), i] {
            if (PageBar* bar = self.get()) bar->entryClicked(i);
        });
        engine::SceneObject& text = engine().createObject("Label");
        text.setParent(&e, false);
        auto& tr = text.addComponent<engine::UiRect>();
        tr.anchorMin = {0.0f, 0.0f};
        tr.anchorMax = {1.0f, 1.0f};
        // The label stretches with its entry and stays `padding` away from each side, which is why
        // place adds twice the padding to the title sizes.
        tr.sizeDelta = {-2.0f * padding, -2.0f * padding};
        auto& label = text.addComponent<engine::RightToLeftLabel>();
        label.fontSize = fontSize;
        label.alignment = engine::TextAnchor::middleCenter;
        entryObjects_.emplace_back(&e);
    }
    entries.setActive(false);
}

// The rules apply in order: the page of the open scene, in the book without the camera the page
// under the view centre, the page shown before, then the first page found. Keeping the page shown
// before stops the bar from jumping when an earlier page comes into view.
const PageBar::Page* PageBar::choosePage() const {
    const MainScript* picker = MainScript::instance.get();
    const AnnotatedScene* current = picker ? picker->currentScene.get() : nullptr;
    if (current && current->isOpened) {
        const CustomTrackableEventHandler* page = current->object().componentInParent<CustomTrackableEventHandler>();
        // An open scene whose page is not found does not decide; the choice falls through to the
        // rules below.
        for (const Page& p : pages_)
            if (p.handler.get() == page && found(page)) return &p;
    }
    if (const cursor* centre = cursor::instance.get(); centre && BookMode::inForce()) {
        const CustomTrackableEventHandler* page = underViewCentre(engine(), centre->transform()).page;
        for (const Page& p : pages_)
            if (p.handler.get() == page) return &p;
    }
    if (shown_ && found(shown_->handler.get())) return shown_;
    for (const Page& p : pages_)
        if (found(p.handler.get())) return &p;
    return nullptr;
}

engine::Vec2 PageBar::canvasSize() const {
    const engine::AppFacts& facts = engine().facts();
    const auto* scaler = getComponent<engine::UiLayerScaler>();
    const float scale = scaler ? scaler->scaleFactor(facts.screenWidth, facts.screenHeight, facts.screenDpi) : 1.0f;
    // A scale of zero or less is replaced by 1 before the division. A screen 1080 pixels wide at
    // scale 2 gives a canvas 540 units wide.
    const float s = scale > 0.0f ? scale : 1.0f;
    return {static_cast<float>(facts.screenWidth) / s, static_cast<float>(facts.screenHeight) / s};
}

void PageBar::hide() {
    if (engine::SceneObject* e = entries_.get(); e && e->activeSelf()) e->setActive(false);
    // With no page shown, the next refresh that finds one fills and places the entries again, and
    // entryClicked ignores clicks until then.
    shown_ = nullptr;
}

void PageBar::refresh() {
    if (!built_) build();
    const UIHandler* ui = UIHandler::instance.get();
    const MainScript* picker = MainScript::instance.get();
    if (!on_ || !built_ || !picker || !picker->isActiveAndEnabled() || shell::AppSettings::MenuOpened ||
        (ui && ui->IntroOPened))
        return hide();
    const Page* page = choosePage();
    if (!page) return hide();
    const engine::Vec2 canvas = canvasSize();
    // Measuring titles and placing entries is kept to a change of page or canvas size; the colours
    // below are set every frame, because a scene can be visited, opened or closed without either
    // changing.
    if (page != shown_ || canvas != laidOutFor_) {
        for (std::size_t i = 0; i < entryObjects_.size(); ++i) {
            engine::SceneObject& e = entryObjects_[i].require();
            const AnnotatedScene* scene = i < page->scenes.size() ? page->scenes[i].get() : nullptr;
            e.setActive(scene != nullptr);
            if (scene) e.child(0).getComponent<engine::RightToLeftLabel>()->text = scene->title;
        }
        // The titles must be in the labels by now, because place measures the labels' text.
        place(page->scenes.size(), canvas);
        shown_ = page;
        laidOutFor_ = canvas;
    }
    const AnnotatedScene* current = picker->currentScene.get();
    for (std::size_t i = 0; i < page->scenes.size() && i < entryObjects_.size(); ++i) {
        const AnnotatedScene* scene = page->scenes[i].get();
        engine::SceneObject& e = entryObjects_[i].require();
        auto& image = *e.getComponent<engine::UiImage>();
        auto& label = *e.child(0).getComponent<engine::RightToLeftLabel>();
        const bool visited = scene && scene->visited;
        const bool open = scene && scene == current && scene->isOpened;
        image.color = visited ? AnnotatedScene::visitedColor : entryColor;
        label.color = visited ? visitedTextColor : textColor;
        image.outlineColor = open ? openOutline : engine::Color::clear;
        image.outlineWidth = open ? openOutlineWidth : 0.0f;
    }
    // Switched on last, so the bar appears with its entries already filled, placed and coloured.
    if (engine::SceneObject* e = entries_.get(); e && !e->activeSelf()) e->setActive(true);
}

float PageBar::layerScale() const {
    const engine::AppFacts& facts = engine().facts();
    const auto* scaler = getComponent<engine::UiLayerScaler>();
    const float scale = scaler ? scaler->scaleFactor(facts.screenWidth, facts.screenHeight, facts.screenDpi) : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

// The meaning of x depends on `width`. With a width of 0 or less the title is measured on one line
// and x is its length in layer units; with a positive width it is wrapped and x is the number of
// lines. In both cases y is the height in layer units. Without a font both are 0.
engine::Vec2 PageBar::titleSize(const std::string& title, float width) const {
    const engine::Font* font = engine().fonts().findFont(engine::textFace);
    if (!font || fontSize <= 0) return {0.0f, 0.0f};
    // As the label pass sets it: at the size the screen shows the layer's font size.
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * layerScale())));
    // Pixels per layer unit, taken from the rounded size so that rounding is allowed for: font
    // size 15 at scale 1.5 is measured at 23 pixels, so k is about 1.53 and not 1.5.
    const float k = static_cast<float>(size) / static_cast<float>(fontSize);
    const bool rightToLeft = engine::hasRightToLeftLetter(title);
    if (width <= 0.0f) {
        // Arabic letters change width when they join, so the length is taken from the shaped text.
        const std::string shown = rightToLeft ? engine::shapeArabic(title, {.hinduDigits = false}) : title;
        const engine::LabelTextExtent line = engine::measureLabelText(title, rightToLeft, *font, size, 0.0f);
        return {engine::lineSpan(shown, *font, size) / k, line.height / k};
    }
    const engine::LabelTextExtent wrapped = engine::measureLabelText(title, rightToLeft, *font, size, width * k);
    return {static_cast<float>(wrapped.lines), wrapped.height / k};
}

// Tries a grid of equal entries first and falls back to a single row with widths of its own; both
// end in the same steps, which set the viewport, the content and then the entries. The labels must
// hold their titles before the call.
void PageBar::place(std::size_t count, engine::Vec2 canvas) {
    if (count == 0) return;
    count = std::min(count, entryObjects_.size());
    const bool mirrored = shell::AppSettings::language == "AR";
    const auto titleOf = [&](std::size_t i) -> const std::string& {
        return entryObjects_[i].require().child(0).getComponent<engine::RightToLeftLabel>()->text;
    };
    // The lowest the bar's foot may reach: clear of the band about the view's centre.
    const float footLimit = canvas.y * (0.5f - centreClearShare) - gap;

    // Rows under the buttons, the entries sharing each row's width, as tall as their titles.
    const float inner = std::max(0.0f, canvas.x - 2.0f * margin);
    // n entries have n - 1 gaps between them, so one gap is added to both sides of the division:
    // an inner width of 620, a least width of 200 and a gap of 10 give 630 / 210 = 3. A canvas too
    // narrow for one entry still gets one per row.
    const auto fit = static_cast<std::size_t>(std::max(1.0f, std::floor((inner + gap) / (minEntryWidth + gap))));
    const std::size_t perRow = std::min(count, fit);
    // Rounds up: 5 entries at 2 per row give (5 + 1) / 2 = 3 rows.
    const std::size_t rows = (count + perRow - 1) / perRow;
    float width = (inner - gap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
    float height = entryHeight;
    bool titlesFit = true;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vec2 t = titleSize(titleOf(i), width - 2.0f * padding);
        // t.x is a number of lines here, because a width was passed. One title over maxTitleLines
        // is enough to give up the grid.
        titlesFit = titlesFit && t.x <= static_cast<float>(maxTitleLines);
        // The tallest title sets the height for all entries, which keeps the rows even.
        height = std::max(height, std::ceil(t.y) + 2.0f * padding);
    }
    const float gridFoot = top + static_cast<float>(rows) * height + static_cast<float>(rows - 1) * gap;
    std::vector<float> widths(count, width);
    float rowTop = top, inset = margin, contentWidth = inner, boxHeight = gridFoot - top;
    std::size_t columns = perRow;
    if (!titlesFit || gridFoot > footLimit) {
        // One row, each title on one line: under the buttons while that clears the centre, else
        // in the strip between them; it scrolls sideways when it is longer than its place.
        height = entryHeight;
        // With as many columns as entries, i / columns below is 0 for each of them, so they share
        // one row.
        columns = count;
        if (top + height > footLimit) {
            rowTop = besideTop;
            inset = besideInset;
        }
        // A title longer than the whole place wraps in an entry as wide as the place.
        const float place = std::max(minEntryWidth, canvas.x - 2.0f * inset);
        // Starts with the gaps alone; the loop adds each width as it is settled.
        contentWidth = gap * static_cast<float>(count - 1);
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vec2 line = titleSize(titleOf(i), 0.0f);
            // std::clamp needs its lower bound to be no greater than its upper one, which holds
            // because `place` is at least minEntryWidth.
            widths[i] = std::clamp(std::ceil(line.x) + 2.0f * padding, minEntryWidth, place);
            // A title too long for the place is measured again, wrapped to the place less its
            // padding, and that height counts; a shorter one keeps its one-line height.
            const float titleHeight =
                line.x + 2.0f * padding > place ? titleSize(titleOf(i), place - 2.0f * padding).y : line.y;
            height = std::max(height, std::ceil(titleHeight) + 2.0f * padding);
            contentWidth += widths[i];
        }
        boxHeight = height;
    }
    const float viewWidth = std::max(0.0f, canvas.x - 2.0f * inset);
    // A short row is centred in its place; a long one starts at the reading order's start.
    const float spare = std::max(0.0f, viewWidth - contentWidth);
    // At least as wide as the view, so that a short mirrored row can still be counted from the
    // view's right edge.
    const float rowWidth = std::max(contentWidth, viewWidth);
    // The scroll view clips what it holds to its viewport: both reach shadowRoom past the
    // entries above and below, and into the side margins when the row lies under the buttons,
    // so the entries' shadows show whole; beside the buttons the row ends where its place does.
    const float roomX = rowTop == besideTop ? 0.0f : std::min(shadowRoom, inset);
    const float roomY = shadowRoom;
    auto& viewport = *entries_.require().getComponent<engine::UiRect>();
    // The viewport moves out by the shadow room on the left and above; the same room is added to
    // each entry's position below, so the entries stay where the layout put them.
    viewport.anchoredPosition = {inset - roomX, -(rowTop - roomY)};
    viewport.sizeDelta = {viewWidth + 2.0f * roomX, boxHeight + 2.0f * roomY};
    auto& content = *row_.require().getComponent<engine::UiRect>();
    content.sizeDelta = {rowWidth + 2.0f * roomX, boxHeight + 2.0f * roomY};
    // A mirrored row longer than the view starts with its right end showing, where its first entry
    // is: a view of 300 and a row of 500 give -200.
    content.anchoredPosition = {mirrored ? viewWidth - rowWidth : 0.0f, 0.0f};
    // Only a single row is centred: a view of 400 with 300 of content starts at 50. Several rows
    // start at the edge.
    const float start = columns == count ? spare / 2.0f : 0.0f;
    float x = start;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t row = i / columns;
        // Starts each new row at the same x: with 3 columns, entry 3 opens row 1 and entry 4
        // stands second in it.
        if (i % columns == 0) x = start;
        auto& r = *entryObjects_[i].require().getComponent<engine::UiRect>();
        // Mirrored positions are measured back from the right edge: in a row of 500, a first entry
        // 120 wide gets its left side at 380.
        const float left = mirrored ? rowWidth - x - widths[i] : x;
        r.anchoredPosition = {roomX + left, -(roomY + static_cast<float>(row) * (height + gap))};
        r.sizeDelta = {widths[i], height};
        x += widths[i] + gap;
    }
}

void PageBar::entryClicked(std::size_t i) {
    MainScript* picker = MainScript::instance.get();
    if (!picker || !picker->isActiveAndEnabled() || !shown_ || i >= shown_->scenes.size()) return;
    // Taken before the scene is looked up, so the picker does not also cast this release at what
    // lies behind the bar, even when the entry's scene is gone.
    picker->takeRelease();
    if (AnnotatedScene* scene = shown_->scenes[i].get()) picker->openScene(*scene);
}

const CustomTrackableEventHandler* PageBar::shownPage() const { return shown_ ? shown_->handler.get() : nullptr; }

std::size_t PageBar::shownCount() const { return shown_ ? std::min(shown_->scenes.size(), entryObjects_.size()) : 0; }

// Looks in the pool, not the shown page, so the object returned may be switched off; entryScene
// gives null for an index beyond the shown page.
engine::SceneObject* PageBar::entry(std::size_t i) const { return i < entryObjects_.size() ? entryObjects_[i].get() : nullptr; }

AnnotatedScene* PageBar::entryScene(std::size_t i) const {
    return shown_ && i < shown_->scenes.size() ? shown_->scenes[i].get() : nullptr;
}

}  // namespace ar
