// The image-target tracking package: the target component on a target's scene object, the
// status callbacks, the tracking camera, the package's runtime and the module that carries
// reports from a tracking source to the targets.
//
// Order of things:
//   1. The host owns a TrackingModule over its source and attaches it (TrackingModule::attach);
//      the module must outlive the engine's frames, as every module does.
//   2. A content scene comes up; its components ask the package to re-associate its trackables
//      (reassociateTrackables): every ImageTarget in the loaded scenes, active or not, gets an
//      index, and the source is told the list. The TrackingCamera in effect is taken as the
//      camera the poses are relative to.
//   3. A component that implements TrackableStatusListener registers with a target; the target
//      answers at once with (no pose, its current status).
//   4. In each frame's input phase the module polls the source. A report with a pose places the
//      target's object (world pose = camera world pose x pose in camera), unless the target's
//      poses are held (posesHeld: a view that lays the pages out itself); a report whose status
//      differs from the target's changes it and calls every registered listener, in
//      registration order, with (previous, new). A listener that throws is logged in one line;
//      the others still hear of the change. The tracking camera's Camera then takes the
//      source's intrinsics as its lens (none for a source without a camera), so that it draws
//      and casts rays as the camera's pictures show the scene.
//
// Everything runs on the main thread. initialise() creates the package's runtime on a kept
// object "TrackingPackage" the first time it is called and returns the same runtime on every
// later call. An initialisation error is handed to every initialisation-error display in
// effect at that moment; a disabled display shows nothing, which is how the app replaces the
// default display with its own handling.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/png_header.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

// The status-callback interface.
class TrackableStatusListener {
public:
    virtual ~TrackableStatusListener() = default;
    virtual void OnTrackableStateChanged(TrackingStatus previousStatus, TrackingStatus newStatus) = 0;
};

// The target component on a printed target's scene object.
class ImageTarget final : public Component {
public:
    // The trackable's name; empty means the object's name.
    std::string targetName;
    // The printed image and its printed width in metres.
    std::string imageFile;
    float printedWidth = 0.0f;
    // The image's size in pixels, as its file's header states it when the content is loaded;
    // zero when it is unknown.
    PictureSize pictureSize;
    // While true, reports still change the status but leave the object where it stands.
    bool posesHeld = false;

    [[nodiscard]] const std::string& name() const;
    // The printed page's height in metres: printedWidth times the picture's height over its
    // width, whatever its shape; an A4 page in portrait (printedWidth x 0.297 / 0.21) while the
    // picture's size is unknown.
    [[nodiscard]] float printedHeight() const;
    [[nodiscard]] TrackingStatus status() const { return status_; }

    // Registers `listener` (a component implementing TrackableStatusListener) and calls it at
    // once with (no pose, the current status). A listener registered twice is called once per
    // change. The registration is weak: a destroyed listener is dropped.
    template <class C>
    void registerListener(C& listener) {
        static_assert(std::is_base_of_v<Component, C> && std::is_base_of_v<TrackableStatusListener, C>,
                      "register a Component that implements TrackableStatusListener");
        add(static_cast<Component&>(listener), static_cast<TrackableStatusListener&>(listener));
    }
    template <class C>
    void unregisterListener(C& listener) {
        remove(static_cast<Component&>(listener));
    }

    // Sets the status; on a change, tells every listener (see the header comment).
    void changeStatus(TrackingStatus status);

private:
    struct Listener {
        Ref<Component> component;
        TrackableStatusListener* callback;
    };
    void add(Component& component, TrackableStatusListener& callback);
    void remove(Component& component);

    TrackingStatus status_ = TrackingStatus::noPose;
    std::vector<Listener> listeners_;
};

// The plate of a printed page: an object below an ImageTarget whose x and z axes span the page
// (a "flat" mesh, a collider). Before its first frame it takes the shape of its target's
// picture: its z scale becomes its x scale times the picture's height over its width, so that
// the page's width stays as the content set it and its height follows the picture. Without an
// ImageTarget on its parent it is left as it is.
class PagePlate final : public Component {
public:
    void beforeFirstFrame() override;
};

// Marks the camera whose pose the tracked poses are relative to.
class TrackingCamera final : public Component {};

// Whether `camera` draws `target`'s printed page when it has no camera picture to show: a
// tracking camera draws the pages of the found targets, a camera that shows the printed pages
// (Camera::showsPrintedPages) every page, found or not. The renderer draws by this rule.
[[nodiscard]] bool drawsPrintedPage(const Camera& camera, const ImageTarget& target);

// Carries reports from a source to the targets, once per frame in the input phase.
class TrackingModule final : public EngineModule {
public:
    explicit TrackingModule(TrackingSource& source) : source_(source) {}

    // Makes `module` the one that of(engine) returns and adds it to the engine's modules.
    static void attach(Engine& engine, TrackingModule& module);
    [[nodiscard]] static TrackingModule* of(const Engine& engine);

    // Gives every ImageTarget of the loaded scenes an index and tells the source.
    void reassociate(Engine& engine);
    [[nodiscard]] TrackingSource& source() { return source_; }

    void inputSnapshot(Engine& engine) override;

private:
    TrackingSource& source_;
    std::vector<Ref<ImageTarget>> targets_;
    Ref<SceneObject> camera_;
    std::vector<TrackingReport> reports_;
};

// The package's default error display, placed on the AR camera's object.
class TrackingInitErrorDisplay final : public Component {
public:
    // The error shown, "" while none has been shown.
    [[nodiscard]] const std::string& shownError() const { return shownError_; }
    // Shows `error` and writes "Tracking initialisation failed: " + error to the log.
    void show(const std::string& error);

private:
    std::string shownError_;
};

class TrackingPackage final : public Component {
public:
    // Initialises the package for `engine` once; later calls return the runtime already there.
    static TrackingPackage& initialise(Engine& engine);
    // The runtime; nullptr before initialise().
    [[nodiscard]] static TrackingPackage* of(const Engine& engine);

    [[nodiscard]] bool initialised() const { return error_.empty(); }
    [[nodiscard]] const std::string& initialisationError() const { return error_; }
    // Records that initialisation failed (the tracking source could not start) and shows the
    // error on every display in effect.
    void reportInitialisationError(std::string error);

    // The state manager's re-association of trackables with their scene objects; nothing when
    // the host attached no tracking module.
    void reassociateTrackables();

private:
    std::string error_;
};

}  // namespace engine
