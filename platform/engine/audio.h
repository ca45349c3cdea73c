// Audio clips and audio sources. A clip is a named sound of a known length, with its samples
// when it was read from a file (audio_clip_file.h); a source plays one clip at a time through
// an audio output. Tests and headless runs use the null output, which
// makes no sound: a source's playback time is advanced by the frame clock alone.
//
// Playback time, per frame: a playing source adds the frame delta to its time in its per-frame
// hook (before the routines of that frame resume); a paused source's time stands still. When
// the time reaches the clip's length the clip has ended: the source stops and its time goes
// back to 0. A source started in frame N therefore reads time = delta from frame N + 1 on.
//
// Sound: when the host gave the engine an audio device (HostServices::audio), every source takes
// a voice of its own from it when it is created, and its state changes play through that voice;
// otherwise they go to the null output.
//
// A source that is disabled (or whose object goes inactive) stops. play() on a source that is
// not in effect, or that has no clip, plays nothing; neither is an error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    // The sound itself, for an output that plays it: frames of `channels` samples each,
    // interleaved, in -1..1, `sampleRate` frames a second. Empty for a clip made by length alone.
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A clip of that length without samples (the null output needs none).
[[nodiscard]] AudioClipRef makeAudioClip(std::string name, float lengthSeconds);

// Where a source's sound goes. Told of every change of state, in the order they happen. The
// clip given to started() stays alive and unchanged until stopped() or the next started().
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void started(const AudioClip& clip, float volume) = 0;
    virtual void paused() = 0;
    virtual void resumed() = 0;
    virtual void stopped() = 0;
    virtual void volumeChanged(float volume) = 0;
};

// Makes no sound; the default output of every source.
class NullAudioOutput final : public AudioOutput {
public:
    void started(const AudioClip&, float) override {}
    void paused() override {}
    void resumed() override {}
    void stopped() override {}
    void volumeChanged(float) override {}

    [[nodiscard]] static NullAudioOutput& shared();
};

// The host's sound device: hands out one voice per audio source. It must outlive every voice.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    [[nodiscard]] virtual std::unique_ptr<AudioOutput> openVoice() = 0;
};

class AudioSource final : public Component {
public:
    // A new clip stops the one playing (the output may still be reading it).
    void setClip(AudioClipRef clip) {
        if (clip != clip_) stop();
        clip_ = std::move(clip);
    }
    [[nodiscard]] const AudioClipRef& clip() const { return clip_; }
    // The output must outlive the source; nullptr restores the null output.
    void setOutput(AudioOutput* output);

    [[nodiscard]] float volume() const { return volume_; }
    void setVolume(float volume);

    // Starts the clip from its beginning (also when it was playing or paused).
    void play();
    // Holds playback where it stands; nothing when it is not playing.
    void pause();
    // Goes on from where pause() held it; nothing when it is not paused.
    void unPause();
    // Ends playback; the time goes back to 0.
    void stop();

    // Playing and not paused.
    [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    [[nodiscard]] float time() const { return time_; }

protected:
    void onCreated() override;
    void everyFrame() override;
    void onDisabled() override;

private:
    AudioClipRef clip_;
    std::unique_ptr<AudioOutput> voice_;
    AudioOutput* output_ = &NullAudioOutput::shared();
    float volume_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
