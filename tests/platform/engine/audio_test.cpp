/*
 * Drives an audio source with an engine whose frames last a fixed quarter of a second, so playback
 * times can be compared with exact numbers. The source tells an output when it starts, pauses,
 * resumes or stops, and a recording output keeps those calls in order. Each test starts from a
 * source that has a one-second clip and has been through its first frame.
 */
#include "platform/engine/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Records what a source tells its output, in order.
class RecordingOutput final : public AudioOutput {
public:
    std::vector<std::string> calls;
    void started(const AudioClip& clip, float volume) override {
        calls.push_back("started " + clip.name + " " + std::to_string(volume));
    }
    void paused() override { calls.push_back("paused"); }
    void resumed() override { calls.push_back("resumed"); }
    void stopped() override { calls.push_back("stopped"); }
    void volumeChanged(float) override { calls.push_back("volume"); }
};

class AudioSourceTest : public testing::Test {
protected:
    // Declared before the engine, so destroyed after it: the source holds a pointer to this output
    // for as long as the engine lives.
    RecordingOutput output;
    TestEngine t{make()};
    static testing_support::TestEngineOptions make() {
        testing_support::TestEngineOptions o;
        o.delta = 0.25f;
        return o;
    }
    AudioSource& source = t->createObject("speaker").addComponent<AudioSource>();

    void SetUp() override {
        source.setOutput(&output);
        source.setClip(makeAudioClip("intro", 1.0f));
        t.step();  // the source's first frame
    }
};

TEST_F(AudioSourceTest, TimeFollowsTheFrameClockAndStandsStillWhilePaused) {
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    t.step();
    EXPECT_FLOAT_EQ(source.time(), 0.25f);

    // The three steps made while paused would add 0.75 s if the clock still ran for the source.
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    t.step(3);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);

    source.unPause();
    // Two more steps on top of the 0.25 s kept through the pause make 0.75 s, one step short of
    // the end.
    t.step(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.75f);

    // The clip ends once its length is reached.
    t.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    // Reaching the end is reported as stopped, just like a call to stop, and the time goes back to
    // 0 instead of resting at 1.
    EXPECT_EQ(output.calls,
              (std::vector<std::string>{"started intro 1.000000", "paused", "resumed", "stopped"}));
}

TEST_F(AudioSourceTest, StopAndDisableEndPlayback) {
    source.play();
    t.step();
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);

    source.play();
    // Disabling ends playback; it does not pause it. Enabling the source again further down does
    // not by itself start it.
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());

    // A source that is not in effect, or has no clip, plays nothing.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    source.setEnabled(true);
    source.setClip(nullptr);
    source.play();
    EXPECT_FALSE(source.isPlaying());

    // Pausing or resuming a source that does not play changes nothing.
    source.pause();
    source.unPause();
    EXPECT_FALSE(source.isPaused());
    EXPECT_TRUE(t.log.lines().empty());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndKeepsTheVolume) {
    source.setVolume(0.5f);
    source.play();
    t.step(2);
    source.pause();
    // Playing a paused source starts it over, where unPause would have gone on from 0.5 s.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
}

}  // namespace
