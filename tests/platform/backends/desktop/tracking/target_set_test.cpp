// A target the tracker cannot load is reported in one line with its name and the reason, both
// escaped: a name that would break the line or drive the terminal forges no line of the log.
#include "platform/backends/desktop/tracking/target_set.h"

#include <gtest/gtest.h>

#include "support/forged_lines.h"
#include "support/test_engine.h"

namespace engine {
namespace {

TEST(TargetSet, ATargetItCannotLoadIsNamedEscaped) {
    for (const std::string& text : testing_support::forgingTexts()) {
        testing_support::TempDir dir;
        std::vector<std::string> errors;
        const std::vector<TargetModel> models = loadTargetSet({{text, dir.path() / text, 0.2f}}, {}, errors);
        EXPECT_EQ(models.size(), 1u);
        EXPECT_TRUE(testing_support::holdsEscaped(errors, text));
    }
}

}  // namespace
}  // namespace engine
