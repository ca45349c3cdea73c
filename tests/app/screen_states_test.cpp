// Every screen state of screen_states.txt, in English and Arabic, in the app's window under
// Xvfb (Mesa's llvmpipe): the layout rules of layout_rules.h over the UI tree and the picture of
// the state's frame (in the states where the AR view shows, its centre kept clear too), and,
// at 1280x720 and 720x1280, the picture against its golden
// (golden_pictures.h; ARC_UPDATE_GOLDENS=1 rewrites them).
//
// The test run holds every state at 1280x720; ARC_ALL_SCREEN_SIZES=1 (make layout-check) adds
// 720x1280, 1080x1920 and 640x480.
//
// Layouts that break a rule today are listed in knownFailures, each with its state, size,
// language, element and rule. A failure not in the list fails the test, and so does a listed one
// that no longer happens: a mended layout drops its entries, so the list says what is still
// wrong and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/golden_pictures.h"
#include "app/layout_rules.h"
#include "app/screen_states.h"

namespace app_testing {
namespace {

struct KnownFailure {
    const char* state;
    const char* size;
    const char* language;
    const char* path;
    const char* rule;
};

// clang-format off
const std::vector<KnownFailure> knownFailures = {
#include "app/layout_known_failures.inc"
};
// clang-format on

struct Case {
    std::string state;
    std::string language;
    ScreenSize size;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.state << " " << c.language << " " << c.size.text(); }

bool allSizes() { return std::getenv("ARC_ALL_SCREEN_SIZES") != nullptr; }

// The sanitizer build leaves the screen states to the plain one: they hold layouts and
// pictures, which the sanitizers do not change, and they are a third of its test time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underSanitizers = true;
#else
constexpr bool underSanitizers = false;
#endif

std::vector<Case> cases() {
    if (underSanitizers) return {};
    std::vector<ScreenSize> sizes{{1280, 720}};
    if (allSizes()) sizes.insert(sizes.end(), {{720, 1280}, {1080, 1920}, {640, 480}});
    std::vector<Case> out;
    for (const ScreenState& s : screenStates())
        for (const char* language : {"EN", "AR"})
            for (const ScreenSize& size : sizes) out.push_back({s.name, language, size});
    return out;
}

// The states in which the AR view shows, the camera's picture with the pages found in it: the
// UI keeps the view's centre, where the reader aims, clear in each.
bool showsTheArView(const std::string& state) {
    return state == "ar-view" || state == "found-page" || state == "open-scene";
}

bool hasGolden(ScreenSize size) {
    return (size.width == 1280 && size.height == 720) || (size.width == 720 && size.height == 1280);
}

class ScreenStates : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenStates, KeepTheirLayoutAndLook) {
    const Case& c = GetParam();
    const auto state = std::find_if(screenStates().begin(), screenStates().end(),
                                    [&](const ScreenState& s) { return s.name == c.state; });
    ASSERT_NE(state, screenStates().end());
    const ScreenRun r = runScreenState(*state, c.language, c.size);
    ASSERT_EQ(r.run.failure, "") << r.run.log;
    ASSERT_EQ(r.run.shots.size(), 1u);
    std::string error;
    const UiTree tree = readUiTree(r.ui, error);
    ASSERT_EQ(error, "");
    const engine::RgbaImage& picture = r.run.shots.front();

    std::vector<LayoutFailure> failures = treeFailures(tree);
    for (LayoutFailure& f : contrastFailures(tree, picture)) failures.push_back(std::move(f));
    if (showsTheArView(c.state))
        for (LayoutFailure& f : viewCentreFailures(tree)) failures.push_back(std::move(f));
    const std::string size = c.size.text();
    const auto listed = [&](const KnownFailure& k) {
        return k.state == c.state && k.size == size && k.language == c.language;
    };
    for (const LayoutFailure& f : failures) {
        const bool known = std::any_of(knownFailures.begin(), knownFailures.end(), [&](const KnownFailure& k) {
            return listed(k) && k.path == f.path && k.rule == f.rule;
        });
        if (!known)
            ADD_FAILURE() << "new layout failure (" << f.detail << "):\n    {\"" << c.state << "\", \"" << size << "\", \""
                          << c.language << "\", \"" << f.path << "\", \"" << f.rule << "\"},";
    }
    for (const KnownFailure& k : knownFailures) {
        if (!listed(k)) continue;
        const bool still = std::any_of(failures.begin(), failures.end(),
                                       [&](const LayoutFailure& f) { return k.path == f.path && k.rule == f.rule; });
        if (!still)
            ADD_FAILURE() << "a listed layout failure no longer happens; drop it from the table:\n    {\"" << k.state
                          << "\", \"" << k.size << "\", \"" << k.language << "\", \"" << k.path << "\", \"" << k.rule
                          << "\"},";
    }
    if (hasGolden(c.size)) {
        const std::string why = holdToGolden(c.state + "-" + c.language + "-" + size, picture);
        EXPECT_EQ(why, "") << c.state << " in " << c.language << " at " << size;
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScreenStates);
INSTANTIATE_TEST_SUITE_P(Window, ScreenStates, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = info.param.state + "_" + info.param.language + "_" + info.param.size.text();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
}  // namespace app_testing
