/*
 * Loads sound files from a temporary folder and checks both outcomes of loadAudioClip. A readable
 * file gives a clip with its samples, length, channels and rate, and leaves the log empty. A file
 * that is missing, malformed or beyond a limit still gives a clip that is not null, but an empty
 * one, with one log line carrying the reason. The fixture writes the files and holds the log and
 * the limits that the tests pass in.
 */
#include "platform/engine/audio_clip_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TempDir;

namespace {

class AudioClipFile : public testing::Test {
protected:
    TempDir dir;
    MemoryLogSink sink;
    Log log{&sink};
    // In order: 1048576 bytes, 60 seconds, 2 channels, 48000 Hz. The refusal messages expected
    // below quote these numbers, so the two change together.
    AudioLimits limits{1u << 20, 60.0, 2, 48000};

    // A 16-bit WAV whose frame i holds i / frames on every channel.
    std::filesystem::path writeWav(const std::string& name, int channels, int rate, int frames) {
        const std::filesystem::path file = dir.path() / name;
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = rate;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
        EXPECT_NE(sound, nullptr) << sf_strerror(nullptr);
        std::vector<float> samples;
        // Samples are interleaved, frame by frame. With frames at 0 the loop never runs, so the
        // division by frames is not reached.
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(static_cast<float>(i) / frames);
        // The call counts frames, not single samples: a stereo file of 11025 frames passes 22050
        // floats and gets 11025 back.
        EXPECT_EQ(sf_writef_float(sound, samples.data(), frames), frames);
        sf_close(sound);
        return file;
    }
    std::filesystem::path writeBytes(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = dir.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

TEST_F(AudioClipFile, KeepsTheSamplesAndTakesItsLengthFromTheFile) {
    const AudioClipRef clip = loadAudioClip(writeWav("narration-en.wav", 2, 22050, 11025), log, limits);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "narration-en");
    // 11025 frames at 22050 Hz last half a second.
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->samples.size(), 2u * 11025u);
    // Frame 5000 of a stereo clip starts at index 10000, with the other channel right after it.
    // The tolerance leaves room for rounding to 16 bits, whose step is about 0.00003.
    EXPECT_NEAR(clip->samples[2 * 5000], 5000.0f / 11025.0f, 1e-3f);
    EXPECT_NEAR(clip->samples[2 * 5000 + 1], 5000.0f / 11025.0f, 1e-3f);
    EXPECT_TRUE(sink.lines().empty());

    // A mono file without a single frame is a clip of length 0, and no failure.
    const AudioClipRef silent = loadAudioClip(writeWav("silence.wav", 1, 8000, 0), log, limits);
    EXPECT_FLOAT_EQ(silent->length, 0.0f);
    EXPECT_EQ(silent->channels, 1);
    EXPECT_TRUE(sink.lines().empty());
}

// A file beyond the limits is refused from its size and header, before its samples are read.
TEST_F(AudioClipFile, AFileThatCannotBeReadIsOneLogLineAndAnEmptyClip) {
    const std::filesystem::path big = writeWav("big.wav", 1, 8000, 10);
    // One byte over the limit, with the valid WAV header left in place, so that size alone is the
    // reason to refuse it.
    std::filesystem::resize_file(big, limits.maxBytes + 1);
    // Each file that is over a limit breaks just that one. The 61000 mono frames at 1000 Hz last
    // 61 s, yet take only about 122 kB, well within the byte limit.
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::string reason = {};  // empty: any
    } cases[] = {
        {"missing", dir.path() / "missing.wav"},
        {"garbage", writeBytes("garbage.wav", std::string(4096, '\x5a'))},
        {"empty", writeBytes("empty.wav", "")},
        {"a header cut short", writeBytes("cut.wav", "RIFF\x24\x00\x00\x00WAVEfmt ")},
        {"a folder", dir.path()},
        {"more bytes than the limit", big, "it is 1048577 bytes, more than the 1048576 a sound file may have"},
        {"more channels than the limit", writeWav("six.wav", 6, 8000, 10), "it has 6 channels, more than the 2 a sound may have"},
        {"a higher sample rate than the limit", writeWav("fast.wav", 1, 96000, 10),
         "it has a sample rate of 96000 Hz, more than the 48000 Hz a sound may have"},
        {"longer than the limit", writeWav("long.wav", 1, 1000, 61000), "it lasts 61 s, more than the 60 s a sound may last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the count of one line below belongs to this file alone.
        sink.clear();
        const AudioClipRef clip = loadAudioClip(c.file, log, limits);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.file.stem().string());
        EXPECT_FLOAT_EQ(clip->length, 0.0f);
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_EQ(clip->channels, 0);
        ASSERT_EQ(sink.lines().size(), 1u);
        const std::string prefix = "Audio clip '" + c.file.filename().string() + "' could not be read: ";
        // Finding the prefix at position 0 means that the line starts with it; the next check asks
        // for some reason after it.
        EXPECT_EQ(sink.lines()[0].rfind(prefix, 0), 0u) << sink.lines()[0];
        EXPECT_GT(sink.lines()[0].size(), prefix.size());
        if (!c.reason.empty()) {
            EXPECT_EQ(sink.lines()[0], prefix + c.reason);
        }
    }
}

}  // namespace
