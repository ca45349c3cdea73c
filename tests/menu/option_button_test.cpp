/*
 * Checks that a settings option keeps three things in agreement: its isOn state, the text stored
 * under its key, and the widget that shows it, be it a tinted image, a switch or a slider. The
 * fixture builds the widgets first and the option last, inside a build scope, so the option's
 * creation already sees its type, its scene value and its widgets. From there the tests change one
 * side (a click, a drag, an edit of the store while the object is inactive) and look at the
 * others. A recording option menu notes what clicks report. The fixture's settings go to a file,
 * which a second engine over the same directory reads to prove that a change was saved.
 */
#include "menu/option_button.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "menu/button_type.h"
#include "menu_world.h"
#include "platform/engine/button.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_switch.h"

namespace menu_testing {
namespace {

using menu::ButtonType;
using menu::OptionButton;

// Selects the widgets addOption puts on the object: button means an image and a Button,
// switchButton adds a UiSwitch to those two, slider means a Slider alone, and nothing leaves the
// object bare.
enum class Shows { button, switchButton, slider, nothing };

// Records what the option menu was told: each button's type and state.
class RecordingOptionMenu final : public Component, public shell::OptionMenuLink {
public:
    // In the order of the calls; each entry holds its own copy of the type's name, so the record
    // does not depend on the button any more.
    std::vector<std::pair<std::string, bool>> told;
    void OptionMenu(const shell::OptionButtonLink& btn) override {
        told.emplace_back(std::string(btn.optionType()), btn.optionIsOn());
    }

protected:
    // Registers itself as the option menu in effect at creation, so a test only has to add this
    // component before the clicks it wants recorded.
    void onCreated() override { shell::ContentLinks::optionMenu.set(*this); }
};

class OptionButtonTest : public MenuTest {
protected:
    // sceneIsOn plays the value saved in the scene: it counts only when the store has nothing
    // readable under the option's key.
    OptionButton& addOption(ButtonType type, Shows shows, bool sceneIsOn = true) {
        SceneObject& o = t->createObject(std::string(menu::buttonTypeName(type)));
        // The widgets must be on the object before the option, because nothing here hands them
        // over: the option looks up its own button and slider.
        if (shows == Shows::button || shows == Shows::switchButton) {
            o.addComponent<UiImage>();
            o.addComponent<Button>();
        }
        if (shows == Shows::switchButton) o.addComponent<UiSwitch>();
        if (shows == Shows::slider) o.addComponent<Slider>();
        // The scope closes as the function returns, so both assignments below come before
        // creation, yet the caller gets an option that has already read or written the store.
        Engine::BuildScope build(*t);  // the scene's value is in place before creation
        auto& option = o.addComponent<OptionButton>();
        option.isOn = sceneIsOn;
        option.type = type;
        return option;
    }
    // Only for options built as button or switchButton, the two kinds that carry a UiImage.
    [[nodiscard]] static Color imageColor(const OptionButton& o) { return require(o.getComponent<UiImage>()).color; }

    testing_support::TestEngine t{persistent()};

    // An engine over the same settings file, as the next start of the app sees it.
    static testing_support::TestEngineOptions overConfigOf(const testing_support::TestEngine& e) {
        testing_support::TestEngineOptions o;
        // Sharing the directory is enough to see the other engine's file; what that engine holds
        // only in memory does not show here.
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

// Pins both the number and the key of each type, so reordering the enumerators or respelling a
// name fails here. The key is "setting_" and the name with its capitals kept: AutoPlay gives
// setting_AutoPlay, subtitle gives setting_subtitle.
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
    // An empty optional is not the same as false: it lets the caller tell unreadable text from a
    // stored off. "true1" shows that the whole trimmed text has to match, not just its beginning.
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
    // No key exists yet, so each scene value must reach the store unchanged. AutoPlay has no
    // widget at all and is stored just the same.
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
    // The test itself never asks for a save, so whatever this engine finds was written by the
    // options.
    EXPECT_EQ(again->settings().entries().size(), 7u);
    EXPECT_EQ(again->settings().getString("setting_HeightSlider"), "False");
}

TEST_F(OptionButtonTest, AStoredValueWinsOverTheScenesAndIsLogged) {
    // Stored before the options exist, since creation is when they first read the store. Both
    // values contradict the scene values passed below, so agreement cannot come about by chance.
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
    // The log gives the state as understood, not the raw text: " TRUE " appears as True.
    EXPECT_EQ(t.log.count("setting_subtitle : True"), 2u);
}

TEST_F(OptionButtonTest, AnUnreadableStoredValueIsKeptAndTheStateStays) {
    t->settings().setString("setting_Audio", "loud");
    OptionButton& option = addOption(ButtonType::Audio, Shows::button, true);
    EXPECT_TRUE(option.isOn);
    // Unreadable text still counts as a value, so it is not overwritten; only a missing key is
    // filled in from the state.
    EXPECT_EQ(t->settings().getString("setting_Audio"), "loud");
    EXPECT_TRUE(t.log.contains("Stored option 'setting_Audio' is 'loud', not True or False; keeping True."));
}

TEST_F(OptionButtonTest, AClickFlipsShowsTellsTheOptionMenuAndStores) {
    auto& menu = t->createObject("UI").addComponent<RecordingOptionMenu>();
    OptionButton& audio = addOption(ButtonType::Audio, Shows::button);
    OptionButton& height = addOption(ButtonType::HeightSlider, Shows::slider);
    t.log.clear();

    // Connects the button's press to the option as one listener, so one press makes one flip; the
    // slider option below is clicked by a direct call.
    audio.button->addListener([&audio] { audio.onClick(); });
    ASSERT_TRUE(audio.button->click());
    EXPECT_FALSE(audio.isOn);
    EXPECT_EQ(imageColor(audio), OptionButton::offColor);
    EXPECT_EQ(t->settings().getString("setting_Audio"), "False");
    height.onClick();
    EXPECT_FLOAT_EQ(height.slider->value(), 0.0f);
    audio.onClick();
    EXPECT_EQ(imageColor(audio), Color::white);

    // Each entry carries the state after the flip: audio goes on, off, on, and height goes on, off
    // in between.
    EXPECT_EQ(menu.told, (std::vector<std::pair<std::string, bool>>{{"Audio", false}, {"HeightSlider", false},
                                                                     {"Audio", true}}));
    // Clicking the height option moved its handle from 1 to 0, past the middle, and that move must
    // not count as a further click: audio, height, audio make three.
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
    // The record has to be read here, because the menu is destroyed below and the reference is
    // dead from then on.
    ASSERT_EQ(menu.told.size(), 1u);
    menu.object().setActive(false);  // no handler in effect: the click goes on without it
    t->destroyNow(menu.object());
    option.onClick();
    // The second flip, from off back to on, is stored although nobody was told of it.
    EXPECT_EQ(t->settings().getString("setting_AutoPlay"), "True");
}

TEST_F(OptionButtonTest, EnablingAgainTakesTheStateFromTheStore) {
    OptionButton& option = addOption(ButtonType::navigation, Shows::button);
    option.object().setActive(false);
    // Edited while the object is inactive, so the option notices the change only when it is
    // enabled again.
    t->settings().setString("setting_navigation", "False");
    option.object().setActive(true);
    EXPECT_FALSE(option.isOn);
    EXPECT_EQ(imageColor(option), OptionButton::offColor);

    // A forgotten key (a restart forgets the audio option) is written again from the state.
    option.object().setActive(false);
    t->settings().deleteKey("setting_navigation");
    option.object().setActive(true);
    // The scene value was on, so "False" proves that the option wrote the state it last held and
    // not the one it was built with.
    EXPECT_EQ(t->settings().getString("setting_navigation"), "False");
}


// A switch's knob stands at the right end of its track while on and at the left end while off
// (swapped when mirrored), and the slider's handle at 1 or 0, at every showing of the state.
TEST_F(OptionButtonTest, TheSwitchsKnobAndTheSlidersHandleFollowIsOn) {
    OptionButton& audio = addOption(ButtonType::Audio, Shows::switchButton);
    OptionButton& height = addOption(ButtonType::HeightSlider, Shows::slider, false);
    UiSwitch& look = require(audio.getComponent<UiSwitch>());
    const Vec2 rectMin{0.0f, 0.0f}, rectSize{600.0f, 120.0f};
    // Computes the layout anew at each call, so it follows both the switch's state and the later
    // change of mirrored.
    const auto knobX = [&] { return look.layout(rectMin, rectSize).knobCentre.x; };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool on;
        float sliderValue;
    };
    // The steps build on each other. Audio starts on and height off, so each click drives them in
    // opposite directions; the last step touches audio alone and height stays at 0.
    const Step steps[] = {
        {"as created", [] {}, true, 0.0f},
        {"after a click", [&] { audio.onClick(); height.onClick(); }, false, 1.0f},
        {"after another click", [&] { audio.onClick(); height.onClick(); }, true, 0.0f},
        {"enabled again over a stored False",
         [&] {
             audio.object().setActive(false);
             t->settings().setString("setting_Audio", "False");
             audio.object().setActive(true);
         },
         false, 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(look.on, audio.isOn);
        EXPECT_EQ(look.on, s.on);
        const UiSwitch::Layout l = look.layout(rectMin, rectSize);
        // Half the track's height is the knob's distance from the end: on a track 60 high its
        // centre stands 30 inside.
        const float r = (l.trackMax.y - l.trackMin.y) / 2;
        EXPECT_FLOAT_EQ(knobX(), s.on ? l.trackMax.x - r : l.trackMin.x + r);
        EXPECT_FLOAT_EQ(height.slider->value(), s.sliderValue);
        EXPECT_EQ(height.isOn, s.sliderValue == 1.0f);
    }
    look.mirrored = true;  // right to left: the knob's ends swap, the track goes to the left
    const UiSwitch::Layout l = look.layout(rectMin, rectSize);
    EXPECT_LT(l.trackMax.x, rectSize.x / 2);
    // Audio was left off by the last step. Off is the left end normally, so mirrored it has to be
    // the right one.
    EXPECT_FLOAT_EQ(knobX(), l.trackMax.x - (l.trackMax.y - l.trackMin.y) / 2);
}

// The image's colour (switchButtonColor's white or off-colour) tints the track.
TEST_F(OptionButtonTest, TheSwitchsTrackTakesTheImagesColourTimesTheStatesTint) {
    OptionButton& option = addOption(ButtonType::subtitle, Shows::switchButton);
    UiSwitch& look = require(option.getComponent<UiSwitch>());
    look.onTint = {0.1f, 0.3f, 0.4f, 1.0f};
    // The image is white while on, and white times the tint leaves the tint unchanged, so the
    // colours can be compared exactly.
    EXPECT_EQ(look.trackColor(imageColor(option)), look.onTint);
    option.onClick();
    EXPECT_EQ(imageColor(option), OptionButton::offColor);
    // onTint no longer plays a part once the option is off; the image's off-colour comes through
    // unaltered.
    EXPECT_EQ(look.trackColor(imageColor(option)), OptionButton::offColor);
}

// A slider's value crossing the middle of its range is one click; going on to the end, or
// moving on the side it stands on, clicks nothing more.
TEST_F(OptionButtonTest, DraggingASlidersHandlePastTheMiddleIsOneClick) {
    auto& menu = t->createObject("UI").addComponent<RecordingOptionMenu>();
    OptionButton& scale = addOption(ButtonType::ScaleSlider, Shows::slider, false);
    Slider& slider = *scale.slider;
    t.log.clear();
    struct Case {
        float value;
        bool on;
        std::size_t clicks;
    };
    // The clicks column is a running total. From 0.45 to 0.55 the value passes the middle, which
    // is click 1; 0.8, 1.0 and 0.6 stay on the upper side; 0.3 passes back, which is click 2.
    const Case drag[] = {{0.2f, false, 0}, {0.45f, false, 0}, {0.55f, true, 1}, {0.8f, true, 1},
                         {1.0f, true, 1},  {0.6f, true, 1},   {0.3f, false, 2}, {0.0f, false, 2}};
    for (const Case& c : drag) {
        SCOPED_TRACE(c.value);
        slider.setValue(c.value);
        EXPECT_EQ(scale.isOn, c.on);
        EXPECT_EQ(t.log.count("OptionButton is Clicked"), c.clicks);
    }
    EXPECT_EQ(menu.told.size(), 2u);
    // Two flips from off end at off, and the store follows the last one.
    EXPECT_EQ(t->settings().getString("setting_ScaleSlider"), "False");
    slider.setWholeNumbers(true);  // as in the scene: the value jumps from 0 to 1 at the middle
    // With whole numbers 0.7 is rounded to 1, so the handle jumps from end to end; that is still
    // one crossing and one click.
    slider.setValue(0.7f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_TRUE(scale.isOn);
    EXPECT_EQ(t.log.count("OptionButton is Clicked"), 3u);
}

}  // namespace
}  // namespace menu_testing
