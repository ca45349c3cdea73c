// Sound through SDL's dummy audio driver, which needs no sound card: the device is opened
// without starting SDL's mixing thread, and the test pulls the mix by hand, so it advances
// exactly as far as the test says and never waits for time.
#include "platform/backends/desktop/audio/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/backends/test/test_host.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"

namespace engine {
namespace {

// A mono tone of `seconds` at 22050 frames a second.
AudioClipRef tone(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->channels = 1;
    clip->sampleRate = 22050;
    const auto frames = static_cast<std::size_t>(seconds * 22050.0f);
    for (std::size_t i = 0; i < frames; ++i) clip->samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.1f));
    clip->length = static_cast<float>(frames) / 22050.0f;
    return clip;
}

class DummyAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        device = SdlAudioDevice::open(error, false);
        ASSERT_NE(device, nullptr) << error;
        rate = device->sampleRate();
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    // Mixes `seconds` of output; returns its loudest sample.
    float mix(double seconds) {
        std::vector<float> out(static_cast<std::size_t>(seconds * rate) * SdlAudioDevice::channels);
        device->mix(out.data(), static_cast<int>(out.size() / SdlAudioDevice::channels));
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    std::unique_ptr<SdlAudioDevice> device;
    int rate = 0;
};

TEST_F(DummyAudio, AClipSoundsForItsRealLengthAndHoldsWhilePaused) {
    const AudioClipRef clip = tone(0.5f);
    auto voice = device->openVoice();
    auto& v = static_cast<SdlAudioDevice::Voice&>(*voice);
    voice->started(*clip, 1.0f);
    EXPECT_GT(mix(0.2), 0.3f);
    voice->paused();
    const std::uint64_t held = v.framesSounded();
    EXPECT_EQ(mix(0.3), 0.0f);  // silence while paused, and no progress
    EXPECT_EQ(v.framesSounded(), held);
    voice->resumed();
    EXPECT_GT(mix(0.4), 0.3f);
    EXPECT_FALSE(v.sounding());  // ended before the mix did
    // 0.5 s of clip at the device's rate, to within the rounding of the resampling step.
    EXPECT_NEAR(static_cast<double>(v.framesSounded()), 0.5 * rate, 2.0);
    EXPECT_EQ(mix(0.1), 0.0f);
}

TEST_F(DummyAudio, VolumeScalesAndVoicesAddUp) {
    const AudioClipRef clip = tone(1.0f);
    auto a = device->openVoice();
    auto b = device->openVoice();
    a->started(*clip, 0.5f);
    const float alone = mix(0.1);
    EXPECT_NEAR(alone, 0.25f, 0.01f);
    a->stopped();
    a->started(*clip, 0.5f);
    b->started(*clip, 0.5f);
    EXPECT_NEAR(mix(0.1), 2.0f * alone, 0.01f);
    b->volumeChanged(0.0f);
    a->stopped();
    EXPECT_EQ(mix(0.1), 0.0f);
}

TEST_F(DummyAudio, EverySourceOfAnEngineGetsAVoiceOfItsOwn) {
    MemoryLogSink log;
    RecordingAppHost app;
    SeededRandom random{1u};
    HostServices host;
    host.log = &log;
    host.app = &app;
    host.random = &random;
    host.audio = device.get();
    Engine e(std::move(host));
    auto& source = e.createObject("speaker").addComponent<AudioSource>();
    source.setClip(tone(0.25f));
    source.play();
    EXPECT_GT(mix(0.1), 0.3f);
    source.pause();
    EXPECT_EQ(mix(0.1), 0.0f);
    source.unPause();
    EXPECT_GT(mix(0.1), 0.3f);
    source.stop();
    EXPECT_EQ(mix(0.1), 0.0f);
}

TEST(SdlAudio, OpeningWithoutAnOutputDeviceFailsWithAReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudioDevice::open(error), nullptr);
    EXPECT_FALSE(error.empty());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
