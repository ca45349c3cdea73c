/*
 * Connects SDL's audio thread to a list of voices that the engine controls. SDL calls callback(),
 * which turns the byte count into frames and has mix() add up the voices; each voice keeps its own
 * place in its clip and moves it on as it is mixed. The voice list and the voices' state are
 * shared with the controlling thread, so the methods that change or read them take the device
 * lock, while mix() takes none because SDL already holds that lock around its callback. Voices
 * register in openVoice() and leave in their destructor, which is why the device must still exist
 * then.
 */
#include "platform/backends/desktop/audio/sdl_audio_device.h"

#include <algorithm>
#include <cstring>

#include "platform/backends/desktop/audio/alsa_messages.h"

namespace engine {

namespace {

// Holds SDL's device lock for a scope, which keeps the callback from running meanwhile; a zero
// handle is skipped because there is no device to lock.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error, bool start) {
    silenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->voices_.reserve(64);
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = channels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts anything else, so mix() can
    // count on float stereo and needs to learn only the real rate.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->sampleRate_ = have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "unknown";
    // An SDL device opens paused, so the callback first runs here, after the sample rate it reads
    // has been stored.
    if (start) SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing stops the callback before the voice list it walks is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioOutput> SdlAudioDevice::openVoice() {
    auto voice = std::make_unique<Voice>(*this);
    DeviceLock lock(device_);
    // The list holds a plain pointer; the caller owns the voice, and its destructor takes the
    // pointer out again.
    voices_.push_back(voice.get());
    return voice;
}

void SdlAudioDevice::remove(Voice* voice) {
    DeviceLock lock(device_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int bytes) {
    // One frame is two floats, 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
    static_cast<SdlAudioDevice*>(self)->mix(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(sizeof(float) * channels));
}

void SdlAudioDevice::mix(float* out, int frames) {
    // Voices add to what is in the buffer, so it must start as silence.
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * channels);
    for (Voice* voice : voices_) voice->mixInto(out, frames, sampleRate_);
    // Limiting waits until all voices are in: 0.8 + 0.7 gives 1.5 and becomes 1.0, while 0.8 + 0.7
    // - 0.6 stays 0.9.
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

SdlAudioDevice::Voice::~Voice() { device_.remove(this); }

// Reads the clip at a fractional position that advances by clip rate over device rate for each
// output frame. A 24000 Hz clip on a 48000 Hz device steps by 0.5, so 100 clip frames fill 200
// device frames.
void SdlAudioDevice::Voice::mixInto(float* out, int frames, int deviceRate) {
    if (state_ != State::playing || !clip_) return;
    const AudioClip& clip = *clip_;
    const int ch = clip.channels;
    const std::size_t clipFrames = ch > 0 ? clip.samples.size() / static_cast<std::size_t>(ch) : 0;
    const double step = deviceRate > 0 ? static_cast<double>(clip.sampleRate) / deviceRate : 0.0;
    for (int f = 0; f < frames; ++f) {
        const auto i = static_cast<std::size_t>(position_);
        // An empty clip or an unusable rate ends the voice just as running past the last frame
        // does; the rest of the buffer keeps what other voices added.
        if (clipFrames == 0 || step <= 0.0 || i >= clipFrames) {
            state_ = State::silent;
            return;
        }
        const auto t = static_cast<float>(position_ - static_cast<double>(i));
        // The last frame has no successor and blends with itself: in a 100-frame clip, position
        // 99.5 reads frame 99 twice.
        const std::size_t next = std::min(i + 1, clipFrames - 1);
        for (int c = 0; c < channels; ++c) {
            // Mono gives channel 0 to both sides; a clip with more than two channels is heard
            // through its first two.
            const int from = std::min(c, ch - 1);
            const float a = clip.samples[i * ch + from], b = clip.samples[next * ch + from];
            out[f * channels + c] += (a + (b - a) * t) * volume_;
        }
        position_ += step;
        ++sounded_;
    }
}

void SdlAudioDevice::Voice::started(const AudioClip& clip, float volume) {
    DeviceLock lock(device_.device_);
    // Only the address is kept, so the clip must stay alive while this voice may still be mixed.
    clip_ = &clip;
    position_ = 0.0;
    volume_ = volume;
    sounded_ = 0;
    state_ = State::playing;
}

void SdlAudioDevice::Voice::paused() {
    DeviceLock lock(device_.device_);
    // Pausing a silent voice changes nothing, so a later resumed() cannot restart a clip that has
    // ended.
    if (state_ == State::playing) state_ = State::paused;
}

void SdlAudioDevice::Voice::resumed() {
    DeviceLock lock(device_.device_);
    if (state_ == State::paused) state_ = State::playing;
}

void SdlAudioDevice::Voice::stopped() {
    DeviceLock lock(device_.device_);
    state_ = State::silent;
    clip_ = nullptr;
}

void SdlAudioDevice::Voice::volumeChanged(float volume) {
    DeviceLock lock(device_.device_);
    volume_ = volume;
}

std::uint64_t SdlAudioDevice::Voice::framesSounded() const {
    DeviceLock lock(device_.device_);
    return sounded_;
}

bool SdlAudioDevice::Voice::sounding() const {
    DeviceLock lock(device_.device_);
    // Stays true after the last frame until a mix tries to go past it, and is false while paused.
    return state_ == State::playing;
}

}  // namespace engine
