// The intro of a language scene: a 3D paragraph of the intro's lines, seen through an
// orthographic camera of its own, narrated by one clip of the lines spoken one after another,
// and the intro panel with its two children; plus the home layer's button that plays it.
//
//   IntroCamera           orthographic camera, tagged "Untagged" and disabled until the intro
//                         opens; far above the AR content, looking along +z
//     Intro               Pragraph3D, AnimationController, AudioSource; its plates face the camera
//   UI
//     IntroPanel          UI layer (sorting order 3)
//       Playing           shown while the intro plays: "Button-SkipIntro"
//       Done              shown once the last line is in: "Button-StartIntro"
//     HomeCanvas
//       Button-Intro      plays the intro (again)
//
// The paragraph's keyframes come from the lengths of the spoken lines: line k enters when the
// lines before it have been spoken, and the last keyframe is the end of the narration.
#pragma once

#include "ar/ui_handler.h"
#include "platform/engine.h"

namespace content {

void buildIntro(engine::Engine& engine, int languageIndex, ar::UIHandler& ui);

}  // namespace content
