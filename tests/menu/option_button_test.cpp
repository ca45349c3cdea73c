#include "menu/option_button.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "menu/button_type.h"
#include "menu_world.h"
#include "platform/engine/button.h"
#include "platform/engine/ui.h"

namespace menu_testing {
namespace {

using menu::ButtonType;
using menu::OptionButton;

enum class Shows { button, slider, nothing };

// Records what the option menu was told: each button's type and state.
class RecordingOptionMenu final : public Component, public shell::OptionMenuLink {
public:
    std::vector<std::pair<std::string, bool>> told;
    void OptionMenu(const shell::OptionButtonLink& btn) override {
        told.emplace_back(std::string(btn.optionType()), btn.optionIsOn());
    }

protected:
    void onCreated() override { shell::ContentLinks::optionMenu.set(*this); }
};

class OptionButtonTest : public MenuTest {
protected:
    OptionButton& addOption(ButtonType type, Shows shows, bool sceneIsOn = true) {
        SceneObject& o = t->createObject(std::string(menu::buttonTypeName(type)));
        if (shows == Shows::button) {
            o.addComponent<UiImage>();
            o.addComponent<Button>();
        }
        if (shows == Shows::slider) o.addComponent<Slider>();
        Engine::BuildScope build(*t);  // the scene's value is in place before creation
        auto& option = o.addComponent<OptionButton>();
        option.isOn = sceneIsOn;
        option.type = type;
        return option;
    }
    [[nodiscard]] static Color imageColor(const OptionButton& o) { return require(o.getComponent<UiImage>()).color; }

    testing_support::TestEngine t{persistent()};

    // An engine over the same settings file, as the next start of the app sees it.
    static testing_support::TestEngineOptions overConfigOf(const testing_support::TestEngine& e) {
        testing_support::TestEngineOptions o;
        o.configDir = e.configDir();
        return o;
    }

private:
    static testing_support::TestEngineOptions persistent() {
        testing_support::TestEngineOptions o;
        o.persistentSettings = true;
        return o;
    }
};

TEST(ButtonType, ValuesAndSettingsKeys) {
    struct Case {
        ButtonType type;
        int value;
        const char* key;
    };
    const Case cases[] = {
        {ButtonType::subtitle, 0, "setting_subtitle"},       {ButtonType::navigation, 1, "setting_navigation"},
        {ButtonType::AutoPlay, 2, "setting_AutoPlay"},       {ButtonType::stationsBar, 3, "setting_stationsBar"},
        {ButtonType::Audio, 4, "setting_Audio"},             {ButtonType::ScaleSlider, 5, "setting_ScaleSlider"},
        {ButtonType::HeightSlider, 6, "setting_HeightSlider"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(menu::optionSettingsKey(c.type), c.key);
    }
}

TEST(StoredBool, IgnoresLetterCaseAndBlanks) {
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true},  {"false", false}, {"  TRUE\t", true}, {"\nFaLsE ", false},
        {"yes", std::nullopt}, {"", std::nullopt}, {"true1", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(menu::parseStoredBool(text), value) << text;
}

TEST_F(OptionButtonTest, FirstStartStoresEachOptionsStateAndShowsIt) {
    struct Case {
        ButtonType type;
        Shows shows;
        bool sceneIsOn;
    };
    const Case cases[] = {
        {ButtonType::subtitle, Shows::button, true},     {ButtonType::navigation, Shows::button, false},
        {ButtonType::AutoPlay, Shows::nothing, true},    {ButtonType::stationsBar, Shows::button, true},
        {ButtonType::Audio, Shows::button, true},        {ButtonType::ScaleSlider, Shows::slider, true},
        {ButtonType::HeightSlider, Shows::slider, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(menu::buttonTypeName(c.type)));
        OptionButton& option = addOption(c.type, c.shows, c.sceneIsOn);
        EXPECT_EQ(t->settings().getString(option.key()), c.sceneIsOn ? "True" : "False");
        if (c.shows == Shows::button) {
            EXPECT_EQ(imageColor(option), c.sceneIsOn ? Color::white : OptionButton::offColor);
        }
        if (c.shows == Shows::slider) {
            EXPECT_FLOAT_EQ(option.slider->value(), c.sceneIsOn ? 1.0f : 0.0f);
        }
    }
    // Each option saved the store: the file holds all seven.
    testing_support::TestEngine again(overConfigOf(t));
    EXPECT_EQ(again->settings().entries().size(), 7u);
    EXPECT_EQ(again->settings().getString("setting_HeightSlider"), "False");
}

TEST_F(OptionButtonTest, AStoredValueWinsOverTheScenesAndIsLogged) {
    t->settings().setString("setting_ScaleSlider", "False");
    t->settings().setString("setting_subtitle", " TRUE ");
    OptionButton& slider = addOption(ButtonType::ScaleSlider, Shows::slider, true);
    OptionButton& button = addOption(ButtonType::subtitle, Shows::button, false);
    EXPECT_FALSE(slider.isOn);
    EXPECT_FLOAT_EQ(slider.slider->value(), 0.0f);
    EXPECT_TRUE(button.isOn);
    EXPECT_EQ(imageColor(button), Color::white);
    // Read at creation and again as it is enabled.
    EXPECT_EQ(t.log.count("setting_ScaleSlider : False"), 2u);
    EXPECT_EQ(t.log.count("setting_subtitle : True"), 2u);
}

TEST_F(OptionButtonTest, AnUnreadableStoredValueIsKeptAndTheStateStays) {
    t->settings().setString("setting_Audio", "loud");
    OptionButton& option = addOption(ButtonType::Audio, Shows::button, true);
    EXPECT_TRUE(option.isOn);
    EXPECT_EQ(t->settings().getString("setting_Audio"), "loud");
    EXPECT_TRUE(t.log.contains("Stored option 'setting_Audio' is 'loud', not True or False; keeping True."));
}

TEST_F(OptionButtonTest, AClickFlipsShowsTellsTheOptionMenuAndStores) {
    auto& menu = t->createObject("UI").addComponent<RecordingOptionMenu>();
    OptionButton& audio = addOption(ButtonType::Audio, Shows::button);
    OptionButton& height = addOption(ButtonType::HeightSlider, Shows::slider);
    t.log.clear();

    audio.button->addListener([&audio] { audio.onClick(); });
    ASSERT_TRUE(audio.button->click());
    EXPECT_FALSE(audio.isOn);
    EXPECT_EQ(imageColor(audio), OptionButton::offColor);
    EXPECT_EQ(t->settings().getString("setting_Audio"), "False");
    height.onClick();
    EXPECT_FLOAT_EQ(height.slider->value(), 0.0f);
    audio.onClick();
    EXPECT_EQ(imageColor(audio), Color::white);

    EXPECT_EQ(menu.told, (std::vector<std::pair<std::string, bool>>{{"Audio", false}, {"HeightSlider", false},
                                                                     {"Audio", true}}));
    EXPECT_EQ(t.log.count("OptionButton is Clicked"), 3u);
    testing_support::TestEngine again(overConfigOf(t));
    EXPECT_EQ(again->settings().getString("setting_Audio"), "True");
    EXPECT_EQ(again->settings().getString("setting_HeightSlider"), "False");
}

TEST_F(OptionButtonTest, WithNothingToShowTheStateIsStillFlippedToldAndStored) {
    auto& menu = t->createObject("UI").addComponent<RecordingOptionMenu>();
    OptionButton& option = addOption(ButtonType::AutoPlay, Shows::nothing);
    option.onClick();
    EXPECT_FALSE(option.isOn);
    EXPECT_EQ(t->settings().getString("setting_AutoPlay"), "False");
    ASSERT_EQ(menu.told.size(), 1u);
    menu.object().setActive(false);  // no handler in effect: the click goes on without it
    t->destroyNow(menu.object());
    option.onClick();
    EXPECT_EQ(t->settings().getString("setting_AutoPlay"), "True");
}

TEST_F(OptionButtonTest, EnablingAgainTakesTheStateFromTheStore) {
    OptionButton& option = addOption(ButtonType::navigation, Shows::button);
    option.object().setActive(false);
    t->settings().setString("setting_navigation", "False");
    option.object().setActive(true);
    EXPECT_FALSE(option.isOn);
    EXPECT_EQ(imageColor(option), OptionButton::offColor);

    // A forgotten key (a restart forgets the audio option) is written again from the state.
    option.object().setActive(false);
    t->settings().deleteKey("setting_navigation");
    option.object().setActive(true);
    EXPECT_EQ(t->settings().getString("setting_navigation"), "False");
}

}  // namespace
}  // namespace menu_testing
