// The build has spoken every scene's narration in every language into a WAV clip where
// narrationClipPath says, and each clip is real speech of a sensible length.
#include "content/narration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "content/sample_tables.h"

namespace content {
namespace {

// What the RIFF header of a PCM WAV file says about its audio.
struct WavFacts {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint32_t dataBytes = 0;
    bool hasFormat = false;
    bool hasData = false;
};

std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the chunks of a RIFF/WAVE file; nothing when the file is not one.
std::optional<WavFacts> readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return std::nullopt;
    if (std::string(riff, riff + 4) != "RIFF" || std::string(riff + 8, riff + 12) != "WAVE") {
        return std::nullopt;
    }
    WavFacts facts;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::string id(chunk, chunk + 4);
        const std::uint32_t size = le(chunk + 4, 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
            facts.format = static_cast<std::uint16_t>(le(fmt, 2));
            facts.channels = static_cast<std::uint16_t>(le(fmt + 2, 2));
            facts.sampleRate = le(fmt + 4, 4);
            facts.byteRate = le(fmt + 8, 4);
            facts.hasFormat = true;
            in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
        } else if (id == "data") {
            facts.dataBytes = size;
            facts.hasData = true;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return facts;
}

TEST(NarrationClips, PathIsTheLanguageFolderAndTheSceneName) {
    const std::filesystem::path path = narrationClipPath("GE", "scene-2-3");
    EXPECT_EQ(path.filename(), "scene-2-3.wav");
    EXPECT_EQ(path.parent_path().filename(), "GE");
    EXPECT_EQ(narrationClipPath("AR", "scene-1-1").parent_path().parent_path(),
              path.parent_path().parent_path());
}

TEST(NarrationClips, EverySceneHasASpokenClipInEveryLanguage) {
    for (const std::string_view code : sample::languageCodes) {
        for (const sample::Target& target : sample::targets) {
            for (const sample::Scene& scene : target.scenes) {
                const std::filesystem::path file = narrationClipPath(code, scene.name);
                SCOPED_TRACE(file.string());
                ASSERT_TRUE(std::filesystem::is_regular_file(file));
                const std::optional<WavFacts> wav = readWav(file);
                ASSERT_TRUE(wav.has_value()) << "not a RIFF/WAVE file";
                ASSERT_TRUE(wav->hasFormat && wav->hasData);
                EXPECT_EQ(wav->format, 1) << "PCM";
                EXPECT_GE(wav->channels, 1);
                EXPECT_GT(wav->sampleRate, 0u);
                ASSERT_GT(wav->byteRate, 0u);
                // Two or three sentences of speech: seconds, not a blip and not a runaway.
                const double seconds = static_cast<double>(wav->dataBytes) / wav->byteRate;
                EXPECT_GE(seconds, 3.0);
                EXPECT_LE(seconds, 25.0);
            }
        }
    }
}

}  // namespace
}  // namespace content
