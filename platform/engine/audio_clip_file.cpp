/*
 * Reads sound files through libsndfile, the header first and the samples only when the limits
 * allow them. Inside, a failure travels as a reason string that is empty on success; loadAudioClip
 * logs it and returns a clip without samples, while readAudioFormat hands it to its caller.
 */
#include "platform/engine/audio_clip_file.h"

#include <sndfile.h>

#include <exception>
#include <memory>
#include <string>

#include "platform/engine/log_escape.h"

namespace engine {
namespace {

struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, CloseSoundFile>;

// Opens `file` and reads its header into `info`; the reason it could not, or an empty string.
std::string open(const std::filesystem::path& file, SoundFile& sound, SF_INFO& info) {
    info = SF_INFO{};
    sound.reset(sf_open(file.c_str(), SFM_READ, &info));
    // Without a handle to ask, a null argument fetches the reason the last open failed.
    if (!sound) return sf_strerror(nullptr);
    // Later steps divide by the sample rate and size the buffer by frames times channels, so bad
    // values stop here.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) return "it holds no sound format";
    return {};
}

AudioFormat formatOf(const SF_INFO& info) { return {info.frames, info.samplerate, info.channels}; }

// Reads `file` into `clip`; the reason it could not, or an empty string.
std::string readInto(const std::filesystem::path& file, const AudioLimits& limits, AudioClip& clip) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // Judged before opening, so an oversized file is not even parsed. A failed size query is no
    // error yet; opening a missing file gives the reason.
    if (!ec && bytes > limits.maxBytes) return "it " + audioBeyondLimits(bytes, {}, limits);
    SF_INFO info{};
    SoundFile sound;
    if (std::string why = open(file, sound, info); !why.empty()) return why;
    // An unknown size counts as 0, which leaves the header's values to be judged.
    if (std::string beyond = audioBeyondLimits(ec ? 0 : bytes, formatOf(info), limits); !beyond.empty())
        return "it " + beyond;
    try {
        // One float per channel and frame: 44100 stereo frames take 88200.
        clip.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    } catch (const std::exception&) {
        return "it is too large to hold in memory";
    }
    const sf_count_t frames = sf_readf_float(sound.get(), clip.samples.data(), info.frames);
    // A short read without an error is accepted. If the header promises 1000 frames and 900
    // arrive, the samples are trimmed and the length comes from 900.
    if (frames < info.frames && sf_error(sound.get()) != SF_ERR_NO_ERROR) return sf_strerror(sound.get());
    clip.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels));
    clip.channels = info.channels;
    clip.sampleRate = info.samplerate;
    clip.length = static_cast<float>(static_cast<double>(frames) / info.samplerate);
    return {};
}

}  // namespace

AudioClipRef loadAudioClip(const std::filesystem::path& file, const Log& log, const AudioLimits& limits) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    if (const std::string reason = readInto(file, limits, *clip); !reason.empty()) {
        log.write("Audio clip '" + escapeForLog(file.filename().string()) +
                  "' could not be read: " + escapeForLog(reason));
        // A fresh clip, because the failed one may already hold a sized buffer; its length of 0
        // ends playback at the source's first per-frame update.
        auto empty = std::make_shared<AudioClip>();
        empty->name = clip->name;
        return empty;
    }
    return clip;
}

std::optional<AudioFormat> readAudioFormat(const std::filesystem::path& file, std::string& why) {
    SF_INFO info{};
    SoundFile sound;
    // No limits are applied here; judging the format is left to the caller.
    why = open(file, sound, info);
    if (!why.empty()) return std::nullopt;
    return formatOf(info);
}

}  // namespace engine
