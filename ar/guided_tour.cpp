/*
 * Leads the reader from page to page by opening scenes and showing a prompt. Each frame the
 * view-centre rest is stepped first, with this object as its choice of scene through afterRest and
 * afterClose; then the prompt is shown or hidden. No tour position is stored: tourPage works it
 * out from the scenes' visited flags, so a scene visited in another way moves the tour on too.
 */
#include "ar/guided_tour.h"

#include <algorithm>

#include "ar/annotated_scene.h"
#include "ar/book_mode.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/ui_handler.h"
#include "platform/engine/ui.h"
#include "platform/text.h"
#include "platform/tracking/tracking_source.h"
#include "shell/app_settings.h"
#include "shell/experience_choice.h"

namespace ar {

namespace {

bool found(const CustomTrackableEventHandler* page) { return page && engine::countsAsFound(page->newStatus()); }

}  // namespace

void GuidedTour::onCreated() {
    instance = this;
    shell::ExperienceChoice::read(engine().settings());
}

void GuidedTour::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

// Without a picker it returns with built_ still false, and everyFrame tries again in the next
// frame.
void GuidedTour::build() {
    const MainScript* picker = MainScript::instance.get();
    if (!picker) return;
    built_ = true;
    pages_ = scenesByPage(*picker);
    engine::SceneObject& box = engine().createObject("Prompt");
    box.setParent(&object(), false);
    auto& rect = box.addComponent<engine::UiRect>();
    rect.anchorMin = {0.5f, 0.0f};
    rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0.0f, bottom};
    rect.sizeDelta = size;
    auto& image = box.addComponent<engine::UiImage>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    engine::SceneObject& text = engine().createObject("Label");
    text.setParent(&box, false);
    auto& tr = text.addComponent<engine::UiRect>();
    tr.anchorMin = {0.0f, 0.0f};
    tr.anchorMax = {1.0f, 1.0f};
    // The anchors stretch the label over the box and the negative size insets it: in the default
    // 560 by 96 box the label is 536 by 84.
    tr.sizeDelta = {-24.0f, -12.0f};
    auto& label = text.addComponent<engine::RightToLeftLabel>();
    label.fontSize = fontSize;
    label.color = textColor;
    label.alignment = engine::TextAnchor::middleCenter;
    box.setActive(false);
    prompt_ = &box;
}

// A scene that no longer exists is skipped, so it cannot hold the tour on its page. If page 0 is
// all visited and page 1 has one scene left, the result is 1.
int GuidedTour::tourPage() const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        for (const auto& scene : pages_[i].scenes)
            if (const AnnotatedScene* s = scene.get(); s && !s->visited) return static_cast<int>(i);
    return -1;
}

std::string GuidedTour::shownPrompt() const {
    const engine::SceneObject* box = prompt_.get();
    if (!box || !box->activeSelf()) return {};
    return box->child(0).getComponent<engine::RightToLeftLabel>()->text;
}

void GuidedTour::hide() {
    if (engine::SceneObject* box = prompt_.get(); box && box->activeSelf()) box->setActive(false);
}

// Answers only for the tour's own page; a rest on another page gets null. The test for -1 must
// come before the index is used.
AnnotatedScene* GuidedTour::firstNotVisited(const CustomTrackableEventHandler* page) const {
    const int at = tourPage();
    if (at < 0 || !page || pages_[static_cast<std::size_t>(at)].handler.get() != page) return nullptr;
    for (const auto& ref : pages_[static_cast<std::size_t>(at)].scenes)
        if (AnnotatedScene* s = ref.get(); s && !s->visited) return s;
    return nullptr;
}

AnnotatedScene* GuidedTour::afterRest(const UnderViewCentre& under) { return firstNotVisited(under.page); }

// The closed scene is not excluded by itself, only passed over through its visited flag.
AnnotatedScene* GuidedTour::afterClose(const AnnotatedScene&, const CustomTrackableEventHandler& page) {
    return firstNotVisited(&page);
}

void GuidedTour::everyFrame() {
    if (!built_) build();
    MainScript* picker = MainScript::instance.get();
    const UIHandler* ui = UIHandler::instance.get();
    if (!shell::ExperienceChoice::guided || !built_ || !picker || !picker->isActiveAndEnabled()) {
        rest_.forget();
        return hide();
    }
    const cursor* centre = cursor::instance.get();
    const UnderViewCentre under = centre ? underViewCentre(engine(), centre->transform()) : UnderViewCentre{};
    // Runs before the page and the current scene are read, so the prompt is decided on what this
    // step has changed.
    rest_.step(*picker, under, engine().time().delta, *this);

    const int at = tourPage();
    const AnnotatedScene* current = picker->currentScene.get();
    const bool open = current && current->isOpened;
    if (at < 0 || open || shell::AppSettings::MenuOpened || (ui && ui->IntroOPened)) return hide();
    const Page& page = pages_[static_cast<std::size_t>(at)];
    // In the book without the camera the pages count as found, so the found test alone would not
    // call for a prompt there; the page under the view centre decides instead.
    const bool toFind = !found(page.handler.get()) || (BookMode::inForce() && under.page != page.handler.get());
    if (!toFind) return hide();
    engine::SceneObject& box = prompt_.require();
    // promptFor_ starts at -1 and `at` is 0 or more here, so the first prompt always gets its
    // text.
    if (promptFor_ != at) {
        std::string text = prompt;
        const std::string number = std::to_string(at + 1);
        // Replaces every "{page}", 6 characters long, and searches on behind the inserted number:
        // for index 1, "Find page {page}" becomes "Find page 2".
        for (auto p = text.find("{page}"); p != std::string::npos; p = text.find("{page}", p + number.size()))
            text.replace(p, 6, number);
        box.child(0).getComponent<engine::RightToLeftLabel>()->text = std::move(text);
        promptFor_ = at;
    }
    if (!box.activeSelf()) box.setActive(true);
}

}  // namespace ar
