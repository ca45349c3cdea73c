// The AR part of a language scene, built from the sample tables: the scene picker, the five
// printed targets with their tracking handlers and target components, each target's four
// annotated scenes (border, set pieces with box colliders, narration, six annotations), and
// the view-centre watcher on an object that follows ARCamera's pose.
//
//   MainScript            MainScript (its scenes in table order)
//   ViewCentre            FollowsCamera (ARCamera), cursor
//   target-T              ImageTarget, CustomTrackableEventHandler; 1 m in front of ARCamera's
//                         start pose, its page (local x-z) turned to face the camera
//     Page                the printed page: a flat plate with a collider
//     scene-T-N           AnnotatedScene, AudioSource, SceneNote
//       Border            four bars (renderers) around the scene's footprint
//       Base, Piece-1..3  boxes with renderers and box colliders
//       annotation-T-N-K  SpriteRenderer, SceneAnnotation, AnnotationNote
//
// Narration clips are read once per process from the generated speech files; an annotation's
// keyframe is its table fraction of its scene's clip length, so it always falls inside the
// narration.
#pragma once

#include <string>

#include "platform/engine.h"

namespace content {

// Builds the AR content for the language at `languageIndex` (the tables' order) into the scene
// being built.
void buildArContent(engine::Engine& engine, int languageIndex);

// Keeps an object's world pose equal to another object's, each frame (before the components
// created after it run their per-frame step).
class FollowsCamera final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> followed;

protected:
    void everyFrame() override;
};

}  // namespace content
