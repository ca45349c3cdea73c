// The app's window: an SDL window with an OpenGL 3.3 core context (through libepoxy), the
// source of the screen's facts and of the input events.
//
// open() creates the window and makes its context current; the context stays current on the
// calling thread until the window is destroyed, so everything that draws must be destroyed
// first. Each frame, in this order: pumpEvents() (input to the input source, the window's
// drawable size and density into the app facts, closing noted), the engine's frame, then
// present(). The app facts hold the drawable size in pixels, so a resize is seen by the frame
// after it. Works under Xvfb with Mesa's software renderer.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/desktop/window/sdl_input_source.h"
#include "platform/engine/app.h"

namespace engine {

struct WindowOptions {
    std::string title = "ar-companion";
    int width = 1280;
    int height = 720;
};

class DesktopWindow {
public:
    // The window, or nullptr with `error` set when no window or context can be had.
    [[nodiscard]] static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every pending event; false once the window has been asked to close.
    bool pumpEvents(SdlInputSource& input, AppFacts& facts);
    // Writes the drawable size and the density into `facts`.
    void describe(AppFacts& facts) const;
    void present();
    // The renderer's description of the context, for the log.
    [[nodiscard]] std::string rendererName() const;

private:
    DesktopWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace engine
