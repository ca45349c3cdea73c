// The most a loader reads of one asset file, by kind, and the one rule that judges a file against
// them from its size and header alone, before any of its contents is read: a file beyond its
// kind's limits is refused with a reason and never read, so it cannot fill memory or stall a
// frame. The engine has no values of its own; its callers pass their content's caps (the content
// package's stand in package/package_caps.h), and a package's check uses the same rule.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A sound file: its bytes on disk, and from its header its length, channels and sample rate.
struct AudioLimits {
    std::uintmax_t maxBytes;
    double maxSeconds;
    int maxChannels;
    int maxSampleRate;  // frames a second
};

// What a sound file's header says.
struct AudioFormat {
    std::int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
};

// A picture file: its bytes on disk, and from its header its size in pixels.
struct PictureLimits {
    std::uintmax_t maxBytes;
    std::uint32_t maxWidth;
    std::uint32_t maxHeight;
};

// Why a sound file of `bytes` whose header says `format` is beyond `limits`, as a predicate
// ("is 70000000 bytes, more than the 67108864 a sound file may have"); empty when it is within.
// The size is judged first, then the channels, the sample rate and the length.
[[nodiscard]] std::string audioBeyondLimits(std::uintmax_t bytes, const AudioFormat& format, const AudioLimits& limits);

// Why a picture file of `bytes` and `width` x `height` pixels is beyond `limits`, in the same
// form; empty when it is within. The size is judged first, then the pixels.
[[nodiscard]] std::string pictureBeyondLimits(std::uintmax_t bytes, std::uint32_t width, std::uint32_t height,
                                              const PictureLimits& limits);

}  // namespace engine
