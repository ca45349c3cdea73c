/*
 * Opens an SDL window with an OpenGL 3.3 core context, keeps the app's screen facts up to date and
 * feeds window events to the input source. Opening goes step by step, and a step that fails undoes
 * the ones before it. The event pump takes the drawable size from the facts that describe() fills,
 * so describe() must run before the first pump for input to be scaled rightly.
 */
#include "platform/backends/desktop/window/desktop_window.h"

#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The message is copied before the clean-up, since further SDL calls may replace it.
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The runner paces frames itself.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, context));
}

// NOTE: the video subsystem stays up until the process ends. Shutting it down unloads the
// display and GL libraries SDL loaded, and what they keep until exit could then no longer be
// told apart from the app's own memory by the sanitizer build's leak check.
DesktopWindow::~DesktopWindow() {
    // The context goes first, while the window it was made for still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void DesktopWindow::describe(AppFacts& facts) const {
    int w = 0, h = 0;
    // This is the size in pixels, which on a high-density display can exceed the window size in
    // points.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    facts.screenWidth = w;
    facts.screenHeight = h;
    facts.screenDpi = desktopWindowDpi;  // whatever the monitor reports
}

bool DesktopWindow::pumpEvents(SdlInputSource& input, AppFacts& facts) {
    bool open = true;
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    // Scales from window points to drawable pixels: 2560 pixels over 1280 points gives 2. A width
    // of zero falls back to 1 to avoid dividing by it.
    const float pixelsPerPoint =
        pointsW > 0 ? static_cast<float>(facts.screenWidth) / static_cast<float>(pointsW) : 1.0f;
    const Vec2 drawable(static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight));
    SDL_Event e;
    // A close request does not stop the loop: the queue is drained and the remaining events still
    // reach the input, then false tells the caller to end.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            describe(facts);
        input.handle(e, pixelsPerPoint, drawable);
    }
    return open;
}

void DesktopWindow::present() { SDL_GL_SwapWindow(window_); }

std::string DesktopWindow::rendererName() const {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

}  // namespace engine
