// App facts and the host seams through which the app ends, opens URLs and draws random
// numbers. The desktop and test implementations live in platform/backends/.
#pragma once

#include <string>

namespace engine {

// The density the desktop window counts as: a 320-dpi phone, so one density-independent pixel
// is two drawable pixels and a window of a phone's pixel size shows what that phone would. The
// headless host keeps AppFacts' own screen, a 1080 x 1920 phone at 420 dpi.
inline constexpr float desktopWindowDpi = 320.0f;

struct AppFacts {
    std::string versionName = ARC_VERSION_NAME;
    std::string packageIdentifier = "com.arcompanion.app";
    bool developmentEnvironment = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 420.0f;
};

class AppHost {
public:
    virtual ~AppHost() = default;
    // Ends the app. The engine has already saved the settings store.
    virtual void quit() = 0;
    [[nodiscard]] virtual bool quitRequested() const = 0;
    // Opens `url` with the host's opener. The URL is passed as one argument, never through a
    // shell. Returns false when the opener could not be started.
    virtual bool openUrl(const std::string& url) = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform float in the closed interval [min, max]; min when max <= min.
    [[nodiscard]] virtual float range(float min, float max) = 0;
};

}  // namespace engine
