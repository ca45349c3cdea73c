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
#include "platform/engine/button.h"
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

void PageBar::build() {
    const MainScript* picker = MainScript::instance.get();
    if (!picker) return;
    built_ = true;
    pages_ = scenesByPage(*picker);
    std::size_t most = 0;
    for (const Page& p : pages_) most = std::max(most, p.scenes.size());

    engine::SceneObject& entries = engine().createObject("Entries");
    entries.setParent(&object(), false);
    auto& rect = entries.addComponent<engine::UiRect>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    entries_ = &entries;
    for (std::size_t i = 0; i < most; ++i) {
        engine::SceneObject& e = engine().createObject("Entry-" + std::to_string(i + 1));
        e.setParent(&entries, false);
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
        button.addListener([self = engine::Ref<PageBar>(this), i] {
            if (PageBar* bar = self.get()) bar->entryClicked(i);
        });
        engine::SceneObject& text = engine().createObject("Label");
        text.setParent(&e, false);
        auto& tr = text.addComponent<engine::UiRect>();
        tr.anchorMin = {0.0f, 0.0f};
        tr.anchorMax = {1.0f, 1.0f};
        tr.sizeDelta = {-2.0f * padding, -2.0f * padding};
        auto& label = text.addComponent<engine::RightToLeftLabel>();
        label.fontSize = fontSize;
        label.alignment = engine::TextAnchor::middleCenter;
        entryObjects_.emplace_back(&e);
    }
    entries.setActive(false);
}

const PageBar::Page* PageBar::choosePage() const {
    const MainScript* picker = MainScript::instance.get();
    const AnnotatedScene* current = picker ? picker->currentScene.get() : nullptr;
    if (current && current->isOpened) {
        const CustomTrackableEventHandler* page = current->object().componentInParent<CustomTrackableEventHandler>();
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
    const float s = scale > 0.0f ? scale : 1.0f;
    return {static_cast<float>(facts.screenWidth) / s, static_cast<float>(facts.screenHeight) / s};
}

void PageBar::hide() {
    if (engine::SceneObject* e = entries_.get(); e && e->activeSelf()) e->setActive(false);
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
    if (page != shown_ || canvas != laidOutFor_) {
        for (std::size_t i = 0; i < entryObjects_.size(); ++i) {
            engine::SceneObject& e = entryObjects_[i].require();
            const AnnotatedScene* scene = i < page->scenes.size() ? page->scenes[i].get() : nullptr;
            e.setActive(scene != nullptr);
            if (scene) e.child(0).getComponent<engine::RightToLeftLabel>()->text = scene->title;
        }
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
    if (engine::SceneObject* e = entries_.get(); e && !e->activeSelf()) e->setActive(true);
}

void PageBar::place(std::size_t count, engine::Vec2 canvas) {
    if (count == 0) return;
    const float inner = std::max(0.0f, canvas.x - 2.0f * margin);
    const auto fit = static_cast<std::size_t>(std::max(1.0f, std::floor((inner + gap) / (minEntryWidth + gap))));
    const std::size_t perRow = std::min(count, fit);
    const float width = (inner - gap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
    const bool mirrored = shell::AppSettings::language == "AR";
    for (std::size_t i = 0; i < count && i < entryObjects_.size(); ++i) {
        const std::size_t row = i / perRow;
        const std::size_t col = mirrored ? perRow - 1 - i % perRow : i % perRow;
        auto& r = *entryObjects_[i].require().getComponent<engine::UiRect>();
        r.anchoredPosition = {margin + static_cast<float>(col) * (width + gap),
                              -(top + static_cast<float>(row) * (entryHeight + gap))};
        r.sizeDelta = {width, entryHeight};
    }
}

void PageBar::entryClicked(std::size_t i) {
    MainScript* picker = MainScript::instance.get();
    if (!picker || !picker->isActiveAndEnabled() || !shown_ || i >= shown_->scenes.size()) return;
    picker->takeRelease();
    if (AnnotatedScene* scene = shown_->scenes[i].get()) picker->openScene(*scene);
}

const CustomTrackableEventHandler* PageBar::shownPage() const { return shown_ ? shown_->handler.get() : nullptr; }

std::size_t PageBar::shownCount() const { return shown_ ? std::min(shown_->scenes.size(), entryObjects_.size()) : 0; }

engine::SceneObject* PageBar::entry(std::size_t i) const { return i < entryObjects_.size() ? entryObjects_[i].get() : nullptr; }

AnnotatedScene* PageBar::entryScene(std::size_t i) const {
    return shown_ && i < shown_->scenes.size() ? shown_->scenes[i].get() : nullptr;
}

}  // namespace ar
