// The texture store's one line for a picture it cannot read carries the file's name escaped:
// a name that would break the line or drive the terminal forges no line of the log.
#include "platform/backends/desktop/renderer/texture_store.h"

#include <gtest/gtest.h>

#include "support/forged_lines.h"
#include "support/test_engine.h"

namespace engine {
namespace {

TEST(TextureStore, APictureItCannotReadIsNamedEscaped) {
    for (const std::string& text : testing_support::forgingTexts()) {
        testing_support::TempDir dir;
        MemoryLogSink sink;
        const Log log(&sink);
        TextureStore textures(log, PictureLimits{16u << 20, 4096, 4096});
        EXPECT_EQ(textures.get(dir.path() / text), nullptr);
        EXPECT_TRUE(testing_support::holdsEscaped(sink.lines(), text));
    }
}

}  // namespace
}  // namespace engine
