// What the runner adds to the engine when it opens a window: the window itself (screen facts
// and input), the SDL audio device (or the null output, with one log line, when there is no
// device), the OpenGL renderer, the UI pointer, the desktop controls and the screenshots.
//
// Order: open() before the engine is made (the facts and the audio device go into the host
// services), attach() once the engine and its content exist, then per frame beginFrame()
// (false once the window was closed), the engine's frame, endFrame() (screenshots of that
// frame, then the picture is shown); after the last frame, screenshotFailures(). Destroy it
// after the engine. UI dumps (ui_dump.h) asked for with dumpUiAt() are written at the end of
// their frame, after its screenshots, and are counted among the screenshots' failures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop_controls.h"
#include "platform/backends/desktop/renderer/glyph_atlas.h"
#include "platform/backends/desktop/audio/sdl_audio_device.h"
#include "platform/backends/desktop/renderer/gl_renderer.h"
#include "platform/backends/desktop/window/desktop_window.h"
#include "platform/engine/input.h"
#include "platform/engine/ui_pointer.h"

namespace app {

// A screenshot to take: the picture shown at that frame (the app's first frame is 1).
struct Screenshot {
    std::uint64_t frame = 0;
    std::string file;
};
// Reads "FRAME:FILE.png"; nullopt with `error` set for anything else.
[[nodiscard]] std::optional<Screenshot> parseScreenshot(const std::string& text, std::string& error);
// Reads "WxH" (each 16 to 8192); false for anything else.
[[nodiscard]] bool parseWindowSize(const std::string& text, int& width, int& height);

class WindowedHost {
public:
    // The window and the audio device; nullptr with `error` set when no window can be opened.
    // The window's events go into `script`, which the demo script drives too.
    [[nodiscard]] static std::unique_ptr<WindowedHost> open(const engine::WindowOptions& options,
                                                            engine::ScriptedInputSource& script,
                                                            const engine::Log& log, std::string& error);
    ~WindowedHost();

    void describe(engine::AppFacts& facts) const { window_->describe(facts); }
    [[nodiscard]] engine::AudioDevice* audio() const { return audio_.get(); }
    // The input source the engine's input module reads.
    [[nodiscard]] engine::InputSource& inputSource() { return *input_; }

    // The renderer reads its sprites and target pages from `assets`.
    void attach(engine::Engine& engine, engine::SimulatedTrackingSource& tracking, const engine::AssetFolders& assets,
                std::vector<Screenshot> shots);
    // The UI tree of each frame named, written as the frame's screenshot is ("FRAME:FILE.json").
    void dumpUiAt(std::vector<Screenshot> dumps);
    // From now on only the frames of a screenshot or a UI dump are drawn and shown: the others
    // run every step but the drawing, so a run that is there for its pictures costs the drawing
    // of those frames alone. What a drawn frame shows is the same, since drawing reads the
    // scene and changes nothing in it.
    void drawCapturedFramesOnly() { capturedOnly_ = true; }
    bool beginFrame(engine::Engine& engine);
    void endFrame(engine::Engine& engine);
    // One line for each screenshot asked for and not written whole: first the writes that
    // failed, in frame order, then the frames the run never reached (it ended at `lastFrame`).
    [[nodiscard]] std::vector<std::string> screenshotFailures(std::uint64_t lastFrame) const;
    [[nodiscard]] engine::GlRenderer& renderer() { return *renderer_; }

private:
    WindowedHost() = default;

    const engine::Log* log_ = nullptr;
    std::unique_ptr<engine::SdlAudioDevice> audio_;
    std::unique_ptr<engine::DesktopWindow> window_;
    std::unique_ptr<engine::SdlInputSource> input_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    // The engine's drawing module: the renderer, behind the captured-frames choice.
    class DrawGate final : public engine::EngineModule {
    public:
        explicit DrawGate(WindowedHost& host) : host_(host) {}
        void draw(engine::Engine& engine) override;
        void releaseUnusedAssets(engine::Engine& engine) override { host_.renderer_->releaseUnusedAssets(engine); }

    private:
        WindowedHost& host_;
    };
    [[nodiscard]] bool capturesFrame(std::uint64_t frame) const;
    DrawGate drawGate_{*this};
    bool capturedOnly_ = false;
    std::unique_ptr<DesktopControls> controls_;
    engine::UiPointerModule pointer_;
    std::vector<Screenshot> shots_;
    std::vector<bool> shotsDone_;  // per shot: its frame was drawn
    std::vector<Screenshot> dumps_;
    std::vector<bool> dumpsDone_;
    std::unique_ptr<engine::GlyphAtlas> dumpAtlas_;  // made at the first dump
    std::vector<std::string> failures_;
};

}  // namespace app
