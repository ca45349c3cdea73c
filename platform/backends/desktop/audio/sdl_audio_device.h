// Sound through SDL2's audio output: every audio source gets a voice; the device mixes the
// voices that play into one stereo float stream.
//
// A voice plays its clip's samples from the start, at the clip's own sample rate (resampled
// linearly to the device's), mono clips on both channels, scaled by its volume; the sum of the
// voices is clipped to -1..1. pause() holds its place, resume() goes on from there, stop() and
// the end of the clip silence it. So a clip sounds for exactly its real length, less the time
// it was paused. State changes come from the main thread and the mixing from SDL's audio
// thread; they meet under the device's lock.
//
// open() fails without an output device (SDL_AUDIODRIVER picks the driver; "dummy" and
// "disk" work without sound hardware); ALSA's own messages are kept off stderr meanwhile
// (alsa_messages.h), so the failure is SDL's error text alone. The device must outlive its voices, so it is made
// before the engine and destroyed after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/engine/audio.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int channels = 2;

    // The opened device, or nullptr with `error` set. Without `start`, nothing is mixed until
    // mix() is called by hand (for tests).
    [[nodiscard]] static std::unique_ptr<SdlAudioDevice> open(std::string& error, bool start = true);
    ~SdlAudioDevice() override;

    [[nodiscard]] std::unique_ptr<AudioOutput> openVoice() override;
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] const std::string& driver() const { return driver_; }
    // Mixes `frames` frames of every voice into `out` (frames x channels floats).
    void mix(float* out, int frames);

    class Voice;

private:
    SdlAudioDevice() = default;
    static void callback(void* self, Uint8* stream, int bytes);
    void remove(Voice* voice);

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
    std::string driver_;
    std::vector<Voice*> voices_;
    friend class Voice;
};

// One source's voice. Every call locks the device while it changes the voice.
class SdlAudioDevice::Voice final : public AudioOutput {
public:
    explicit Voice(SdlAudioDevice& device) : device_(device) {}
    ~Voice() override;

    void started(const AudioClip& clip, float volume) override;
    void paused() override;
    void resumed() override;
    void stopped() override;
    void volumeChanged(float volume) override;

    // Device frames this voice has sounded since it last started.
    [[nodiscard]] std::uint64_t framesSounded() const;
    [[nodiscard]] bool sounding() const;

private:
    friend class SdlAudioDevice;
    enum class State : std::uint8_t { silent, playing, paused };
    void mixInto(float* out, int frames, int deviceRate);

    SdlAudioDevice& device_;
    const AudioClip* clip_ = nullptr;
    double position_ = 0.0;  // in clip frames
    float volume_ = 1.0f;
    State state_ = State::silent;
    std::uint64_t sounded_ = 0;
};

}  // namespace engine
