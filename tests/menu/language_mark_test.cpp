// The language mark: the menu entry of the stored language takes the selected look at its
// enabling; the others keep the scene's colours.
#include "menu/language_mark.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/test_engine.h"

namespace {

using namespace engine;

TEST(LanguageMark, TheEntryOfTheStoredLanguageIsMarkedAtItsEnabling) {
    struct Case {
        std::optional<std::string> stored;
        const char* entry;
        bool marked;
    };
    const Case cases[] = {
        {"EN", "EN", true}, {"EN", "AR", false}, {"AR", "AR", true}, {std::nullopt, "EN", false}, {"en", "EN", false},
    };
    const Color sceneColour{0.9f, 0.9f, 0.9f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " with " + c.stored.value_or("nothing") + " stored");
        testing_support::TestEngine t;
        if (c.stored) t->settings().setString(menu::LanguageMark::storedKey, *c.stored);
        SceneObject& o = t->createObject("Button-Lang");
        auto& image = o.addComponent<UiImage>();
        image.color = sceneColour;
        menu::LanguageMark* added = nullptr;
        {
            Engine::BuildScope build(*t);  // the scene's value is in place before enabling
            added = &o.addComponent<menu::LanguageMark>();
            added->language = c.entry;
        }
        const menu::LanguageMark& mark = *added;
        EXPECT_EQ(mark.inUse(), c.marked);
        EXPECT_EQ(image.color, c.marked ? mark.selectedColor : sceneColour);
        EXPECT_EQ(image.outlineWidth > 0.0f, c.marked);
    }
}

}  // namespace
