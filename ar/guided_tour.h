// GuidedTour: the guided tour of the experience choice (shell::ExperienceChoice). While the tour
// is chosen, the pages are taken one after another in the picker's scene order:
//   the tour's page: the first page, in order of its first scene in the picker, that still has
//     a scene not visited. With every scene of every page visited the tour is over.
//   the prompt: while the tour's page is not found (in the book without the camera, where every
//     page counts as found: while the view centre is not on it), no scene is open and the side
//     menu and the intro are closed, a label names it: `prompt` with "{page}" replaced by the
//     page's number in that order (1 for the first), as "Find page 2".
//   the scenes: they open by the view centre's rest and follow-on, as play scenes by themselves
//     opens them (ViewCentreRest, restSeconds and nextSeconds): once the view centre (the
//     cursor's) has rested on the tour's page (on any of its colliders), found, with no scene
//     open and the menu and the intro closed, the page's first scene not visited (in scene
//     order) opens; after a scene of the page closed itself, its next scene not visited opens
//     nextSeconds later if then the centre is on the page; after the page's last scene the
//     prompt names the next page.
// A tap still opens any scene at once, on any page; the tour then goes on with the first scene
// of its page not visited. Explore freely (the tour not chosen) shows no prompt and opens
// nothing; switching to it hides the prompt and drops the rest at once, a scene already open
// plays on.
//
// Order of things: creation sets `instance` and reads the stored choice. The first frame with a
// picker groups its scenes by page and builds the prompt under this object ("Prompt", an image
// with a right-to-left label "Label"), at the bottom centre of the layer. Every frame (a
// per-frame hook) the rest runs, then the page is chosen and the prompt shown or hidden; the
// prompt's text changes only when the page does, so nothing is allocated in the frames between.
#pragma once

#include <string>
#include <vector>

#include "ar/scenes_by_page.h"
#include "ar/view_centre_rest.h"
#include "platform/engine.h"
#include "platform/engine/color.h"

namespace ar {

class AnnotatedScene;
class CustomTrackableEventHandler;

class GuidedTour final : public engine::Component, private SceneChoice {
public:
    static constexpr float restSeconds = ViewCentreRest::restSeconds;
    static constexpr float nextSeconds = ViewCentreRest::nextSeconds;

    static inline engine::Ref<GuidedTour> instance;

    // --- set in the scene ---
    // The prompt's text in the scene's language; "{page}" stands for the page's number.
    std::string prompt;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
    float cornerRadius = 14.0f;
    int fontSize = 32;
    float bottom = 220.0f;
    engine::Vec2 size{560.0f, 96.0f};

    // The tour's page: its index in page order; -1 when the tour is over or there is no picker.
    [[nodiscard]] int tourPage() const;
    // The prompt while it is shown; empty otherwise.
    [[nodiscard]] std::string shownPrompt() const;

protected:
    void onCreated() override;
    void onDestroyed() override;
    void everyFrame() override;

private:
    using Page = PageScenes;
    void build();
    void hide();
    [[nodiscard]] AnnotatedScene* firstNotVisited(const CustomTrackableEventHandler* page) const;
    AnnotatedScene* afterRest(const UnderViewCentre& under) override;
    AnnotatedScene* afterClose(const AnnotatedScene& closed, const CustomTrackableEventHandler& page) override;

    bool built_ = false;
    std::vector<Page> pages_;
    engine::Ref<engine::SceneObject> prompt_;
    int promptFor_ = -1;
    ViewCentreRest rest_;
};

}  // namespace ar
