/*
 * Runs the desktop side of a session: it parses the capture arguments, owns the window, input,
 * audio and renderer, and brackets each engine frame with event handling before and captures
 * after. The capture lists are shared state: the draw gate consults them while the engine draws,
 * and endFrame consults them again to read back, dump and present. Both go by the engine's frame
 * count, so endFrame has to run before that count moves on. Write errors are collected rather than
 * returned, and screenshotFailures joins them with the captures whose frame never came.
 */
#include "app/windowed_host.h"

#include <charconv>

#include "app/flags.h"
#include "app/ui_dump.h"
#include "package/package_caps.h"
#include "platform/engine/log_escape.h"

namespace app {

namespace {

// Accepts the text only when the whole of it is one decimal number: "12a", " 12", "+12" and an
// empty text fail, and so does a value too large for long long. A minus sign is accepted, so the
// callers check the range themselves.
bool readNumber(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// Splits at the first colon, so the file name may hold more of them: "12:C:/a.png" gives frame 12
// and the file "C:/a.png". The file's extension is not looked at.
std::optional<Screenshot> parseScreenshot(const std::string& text, std::string& error) {
    const std::size_t colon = text.find(':');
    long long frame = 0;
    // The test for a missing colon has to come first, since the later ones count on a real
    // position. The last one refuses an empty file name, as in "5:".
    if (colon == std::string::npos || !readNumber(std::string_view(text).substr(0, colon), frame) || frame < 1 ||
        frame > maxFrame || colon + 1 >= text.size()) {
        error = "--screenshot takes FRAME:FILE.png with a frame from 1 to " + std::to_string(maxFrame) + ", not '" +
                text + "'";
        return std::nullopt;
    }
    return Screenshot{static_cast<std::uint64_t>(frame), text.substr(colon + 1)};
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long long w = 0, h = 0;
    // For "1280x720" the x is at 4 and the two halves are read apart. "1280x" leaves an empty
    // second half and "1x2x3" leaves "2x3", both of which readNumber refuses. The outputs are
    // written only after every check has passed, so a failed call leaves the caller's values
    // alone.
    if (x == std::string::npos || !readNumber(std::string_view(text).substr(0, x), w) ||
        !readNumber(std::string_view(text).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::unique_ptr<WindowedHost> WindowedHost::open(const engine::WindowOptions& options,
                                                 engine::ScriptedInputSource& script, const engine::Log& log,
                                                 std::string& error) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<WindowedHost> host(new WindowedHost());
    host->log_ = &log;
    host->input_ = std::make_unique<engine::SdlInputSource>(script);
    host->window_ = engine::DesktopWindow::open(options, error);
    if (!host->window_) return nullptr;
    // A missing audio device is no failure of open(), so its message goes to a separate string and
    // not to the caller's error. audio() then returns null.
    std::string audioError;
    host->audio_ = engine::SdlAudioDevice::open(audioError);
    if (!host->audio_) log.write("Audio: no output device (" + engine::escapeForLog(audioError) + "); sound is off");
    return host;
}

WindowedHost::~WindowedHost() {
    renderer_.reset();  // before the window's context goes
}

void WindowedHost::attach(engine::Engine& engine, engine::SimulatedTrackingSource& tracking,
                          const engine::AssetFolders& assets, std::vector<Screenshot> shots) {
    shots_ = std::move(shots);
    shotsDone_.assign(shots_.size(), false);
    controls_ = std::make_unique<DesktopControls>(tracking);
    renderer_ = std::make_unique<engine::GlRenderer>(
        *log_, assets, engine.fonts());
    // The gate is registered in place of the renderer, so that drawing can be skipped for a frame
    // while releaseUnusedAssets still gets through.
    engine.addModule(drawGate_);
    engine::UiPointerModule::attach(engine, pointer_);
    log_->write("Window: " + std::to_string(engine.facts().screenWidth) + "x" +
                std::to_string(engine.facts().screenHeight) + ", drawn by " +
                engine::escapeForLog(window_->rendererName()));
}

void WindowedHost::dumpUiAt(std::vector<Screenshot> dumps) {
    // A later call replaces the earlier list and its done marks together; the two vectors must
    // keep the same length, as they share an index.
    dumps_ = std::move(dumps);
    dumpsDone_.assign(dumps_.size(), false);
}

bool WindowedHost::capturesFrame(std::uint64_t frame) const {
    for (const Screenshot& shot : shots_)
        if (shot.frame == frame) return true;
    for (const Screenshot& dump : dumps_)
        if (dump.frame == frame) return true;
    return false;
}

void WindowedHost::DrawGate::draw(engine::Engine& engine) {
    if (!host_.capturedOnly_ || host_.capturesFrame(engine.frameCount())) host_.renderer_->draw(engine);
}

bool WindowedHost::beginFrame(engine::Engine& engine) {
    if (!window_->pumpEvents(*input_, engine.facts())) return false;
    controls_->apply(engine, input_->takeNumberKeys(), input_->takeCameraDrag());
    return true;
}

void WindowedHost::endFrame(engine::Engine& engine) {
    // The loop goes on after a match, since two entries may name the same frame with different
    // files.
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        const Screenshot& shot = shots_[i];
        if (shot.frame != engine.frameCount()) continue;
        // Marked before the write is tried: a failed write is then reported once, as a failure,
        // and not a second time as a frame never reached.
        shotsDone_[i] = true;
        std::string error;
        const engine::RgbaImage picture =
            renderer_->readScreen(engine.facts().screenWidth, engine.facts().screenHeight);
        if (engine::writePng(shot.file, picture, error))
            log_->write("Screenshot of frame " + std::to_string(shot.frame) + ": " + engine::escapeForLog(shot.file));
        else
            failures_.push_back("the screenshot of frame " + std::to_string(shot.frame) + " was not written: " + error);
    }
    for (std::size_t i = 0; i < dumps_.size(); ++i) {
        const Screenshot& dump = dumps_[i];
        if (dump.frame != engine.frameCount()) continue;
        dumpsDone_[i] = true;
        if (!dumpAtlas_) dumpAtlas_ = std::make_unique<engine::GlyphAtlas>(*log_);
        std::string error;
        if (writeUiDump(engine, *dumpAtlas_, dump.file, error))
            log_->write("UI of frame " + std::to_string(dump.frame) + ": " + engine::escapeForLog(dump.file));
        else
            failures_.push_back("the UI of frame " + std::to_string(dump.frame) + " was not written: " + error);
    }
    // Presenting comes last because the back buffer's contents are undefined after a swap, and
    // readScreen needs the drawn picture. A frame the gate skipped is not presented either, as
    // nothing new was drawn for it.
    if (!capturedOnly_ || capturesFrame(engine.frameCount())) window_->present();
}

std::vector<std::string> WindowedHost::screenshotFailures(std::uint64_t lastFrame) const {
    // With captures at frames 10 and 50 and a run that ended at 30, frame 10 appears here only if
    // its write failed, and frame 50 is added below.
    std::vector<std::string> out = failures_;
    for (std::size_t i = 0; i < shots_.size(); ++i)
        if (!shotsDone_[i])
            out.push_back("no screenshot of frame " + std::to_string(shots_[i].frame) + " was taken: the run ended at frame " +
                          std::to_string(lastFrame));
    for (std::size_t i = 0; i < dumps_.size(); ++i)
        if (!dumpsDone_[i])
            out.push_back("no UI of frame " + std::to_string(dumps_[i].frame) + " was written: the run ended at frame " +
                          std::to_string(lastFrame));
    return out;
}

}  // namespace app
