/*
 * Tests one limit after another and returns the text for the first that is exceeded, so a file
 * beyond several limits is told of one. The comparisons are strict: a value equal to its limit
 * passes.
 */
#include "platform/engine/asset_limits.h"

#include <cstdio>

namespace engine {

// A default AudioFormat holds zeros and passes the later checks under limits that are not
// negative, so a caller can judge the size alone.
std::string audioBeyondLimits(std::uintmax_t bytes, const AudioFormat& format, const AudioLimits& limits) {
    if (bytes > limits.maxBytes)
        return "is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(limits.maxBytes) +
               " a sound file may have";
    if (format.channels > limits.maxChannels)
        return "has " + std::to_string(format.channels) + " channels, more than the " +
               std::to_string(limits.maxChannels) + " a sound may have";
    if (format.sampleRate > limits.maxSampleRate)
        return "has a sample rate of " + std::to_string(format.sampleRate) + " Hz, more than the " +
               std::to_string(limits.maxSampleRate) + " Hz a sound may have";
    // Compared in frames, so that no rounding lets a longer sound pass.
    if (format.sampleRate > 0 && static_cast<double>(format.frames) > limits.maxSeconds * format.sampleRate) {
        char text[96];
        // At 44100 Hz and a limit of 30 s, 1323001 frames are one too many. Seven digits show that
        // as 30.00002, where plain %g would print 30.
        std::snprintf(text, sizeof text, "lasts %.7g s, more than the %g s a sound may last",
                      static_cast<double>(format.frames) / format.sampleRate, limits.maxSeconds);
        return text;
    }
    return {};
}

std::string pictureBeyondLimits(std::uintmax_t bytes, std::uint32_t width, std::uint32_t height,
                                const PictureLimits& limits) {
    if (bytes > limits.maxBytes)
        return "is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(limits.maxBytes) +
               " a picture file may have";
    // One side too long is enough: 5000x10 is refused under 4096x4096.
    if (width > limits.maxWidth || height > limits.maxHeight)
        return "is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than the " +
               std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight) + " a picture may have";
    return {};
}

}  // namespace engine
