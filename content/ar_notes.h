// Log lines that let a headless run show what a user would see of the AR content: a scene
// opening, its narration starting, pausing, resuming and ending (with the clip's length), each
// annotation entering, the scene closing with its visited colour, and the intro opening and
// closing, and the captions the caption bar shows. The components they
// watch write only their own lines; these notes only read them, once per frame.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/engine/log_escape.h"

namespace content {

// On an annotated scene's object.
class SceneNote final : public engine::Component {
protected:
    void everyFrame() override;

private:
    bool opened_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float lastTime_ = 0.0f;
};

// On an annotation's object.
class AnnotationNote final : public engine::Component {
protected:
    void everyFrame() override;

private:
    // A sprite starts opaque and its annotation makes it transparent at the end of its first
    // frame; that first fade is no entrance.
    float lastAlpha_ = 1.0f;
};

// On the caption bar's object: "Caption: 'TEXT'" each time the bar shows a text (escaped for
// the log), "Caption hidden" when it goes.
class CaptionNote final : public engine::Component {
protected:
    void everyFrame() override;

private:
    std::string shown_;
    bool visible_ = false;
};

// On the interface handler's object: the intro opening and closing.
class IntroNote final : public engine::Component {
protected:
    void everyFrame() override;

private:
    bool opened_ = false;
};

// On the language scene's marker object: logs "Language scene 'CODE' loaded." once built.
class LanguageSceneNote final : public engine::Component {
public:
    std::string code;

protected:
    void onCreated() override { engine().log().write("Language scene '" + engine::escapeForLog(code) + "' loaded."); }
};

}  // namespace content
