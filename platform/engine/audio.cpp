/*
 * Keeps a source's playback state and tells its output of each change. output_ is never null,
 * since the shared null output stands in, so calls to it need no check.
 */
#include "platform/engine/audio.h"

#include "platform/engine/engine.h"

namespace engine {

AudioClipRef makeAudioClip(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = lengthSeconds;
    return clip;
}

NullAudioOutput& NullAudioOutput::shared() {
    static NullAudioOutput output;
    return output;
}

void AudioSource::onCreated() {
    // An output set before creation is kept, and no voice is opened for it.
    if (AudioDevice* device = engine().audioDevice(); device && output_ == &NullAudioOutput::shared()) {
        voice_ = device->openVoice();
        if (voice_) output_ = voice_.get();
    }
}

void AudioSource::setOutput(AudioOutput* output) {
    // Stopped before the switch, so that the old output is the one told.
    if (playing_) stop();
    output_ = output ? output : &NullAudioOutput::shared();
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    output_->volumeChanged(volume);
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // A restart, also from pause, ends the old playback for the output before starting anew.
    if (playing_) output_->stopped();
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    output_->started(*clip_, volume_);
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    output_->paused();
}

void AudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    output_->resumed();
}

void AudioSource::stop() {
    const bool was = playing_;
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    if (was) output_->stopped();
}

void AudioSource::everyFrame() {
    if (!isPlaying()) return;
    time_ += engine().time().delta;
    // A 0.05 s clip at 0.02 s a frame ends on the third frame, at 0.06.
    if (!clip_ || time_ >= clip_->length) stop();
}

void AudioSource::onDisabled() { stop(); }

}  // namespace engine
