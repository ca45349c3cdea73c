/*
 * Runs ViewCentreRest once a frame and answers its two questions: which scene opens after a rest,
 * and which follows a scene that closed itself. The switch comes from the settings on creation,
 * and setOn() may change it later. Whatever blocks the option in a frame also forgets the rest
 * gathered so far, so waiting starts anew afterwards.
 */
#include "ar/auto_play.h"

#include "ar/annotated_scene.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/stored_option.h"
#include "shell/experience_choice.h"

namespace ar {

void AutoPlay::onCreated() {
    instance = this;
    on_ = storedOption(engine().settings(), optionKey, false);
}

void AutoPlay::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void AutoPlay::setOn(bool on) {
    on_ = on;
    rest_.forget();
}

AnnotatedScene* AutoPlay::afterRest(const UnderViewCentre& under) { return under.scene; }

AnnotatedScene* AutoPlay::afterClose(const AnnotatedScene& closed, const CustomTrackableEventHandler& page) {
    const MainScript* picker = MainScript::instance.get();
    if (!picker) return nullptr;
    const auto& scenes = picker->scenes;
    std::size_t at = scenes.size();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == &closed) at = i;
    // Walks on from the closed scene and wraps round: with four scenes and index 2 closed, it
    // tries 3, 0, 1.
    for (std::size_t k = 1; k <= scenes.size(); ++k) {
        AnnotatedScene* s = scenes[(at + k) % scenes.size()].get();
        if (s && s != &closed && !s->visited && s->object().componentInParent<CustomTrackableEventHandler>() == &page)
            return s;
    }
    return nullptr;
}

void AutoPlay::everyFrame() {
    MainScript* picker = MainScript::instance.get();
    if (!on_ || shell::ExperienceChoice::guided || !picker || !picker->isActiveAndEnabled()) return rest_.forget();
    rest_.step(*picker, underViewCentre(engine(), transform()), engine().time().delta, *this);
}

}  // namespace ar
