/*
 * Builds the side menu for one language as a tree of scene objects: a backdrop, a panel of
 * commands, full-screen pages above them and an opening button on the home canvas. buildSideMenu
 * turns the language index into a Language, which the helpers use to pick texts and to mirror the
 * layout for Arabic. Texts, commands and options come from tables, and the helpers stack them as
 * rows at fixed heights. The SideMenu component is created before the objects that call it,
 * because their press listeners capture a Ref to it. It is then handed the backdrop, panel,
 * options and pages as each is built. Settings rows instead send presses to their own
 * OptionButton.
 */
#include "content/side_menu_content.h"

#include <functional>
#include <string>

#include "content/sample_tables.h"
#include "content/side_menu_tables.h"
#include "menu/option_button.h"
#include "menu/reset_toggle.h"
#include "menu/side_menu.h"
#include "menu/toggle_button.h"
#include "platform/engine/button.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "shell/app_settings.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using menu::SideMenu;
using side_menu::Texts;

// The sizes here are in units of the 1440 x 2560 reference resolution set in buildSideMenu, not in
// device pixels. On a 1440 x 2560 screen the panel covers 900 of 1440 units in width; on a 720 x
// 1280 screen the same panel is 450 pixels wide.
constexpr float panelWidth = 900.0f;
// The step from one row's top to the next. controlRow draws its plate 10 units shorter, which
// leaves the gap between rows.
constexpr float rowHeight = 130.0f;
constexpr float headerHeight = 220.0f;
constexpr float paragraphHeight = 300.0f;
constexpr engine::Color panelColor{0.96f, 0.97f, 0.95f, 1.0f};
constexpr engine::Color pageColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color buttonColor{0.86f, 0.92f, 0.96f, 1.0f};
constexpr engine::Color checkColor{0.16f, 0.5f, 0.73f, 1.0f};

// What the builder needs of the language at hand.
struct Language {
    // Index into a Texts array, used without a bounds check, so it must be below the number of
    // languages.
    std::size_t index;
    bool arabic;

    [[nodiscard]] std::string text(const Texts& t) const { return std::string(t[index]); }
    // For paragraphs, which begin at the top of their box. Single-line rows choose a middle anchor
    // themselves.
    [[nodiscard]] engine::TextAnchor lineStart() const {
        return arabic ? engine::TextAnchor::upperRight : engine::TextAnchor::upperLeft;
    }
};

// Size is relative to the span between the anchors. Where the two anchors are equal, it is the
// full size; where they span the parent, it is added to the parent's size, so 0 fills the parent
// and -40 leaves it 40 units narrower.
engine::UiRect& placeRect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
    auto& rect = o.addComponent<engine::UiRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

// A rectangle as wide as its parent, `height` tall, its top `top` pixels below the parent's.
engine::UiRect& rowRect(SceneObject& o, float top, float height) {
    // The y axis points up, so a distance below the parent's top is negative: a top of 350 becomes
    // -350.
    auto& rect = placeRect(o, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, height}, {0.0f, -top});
    // With the pivot on the top edge, the offset places that edge. A centred pivot would move the
    // row up by half its height.
    rect.pivot = {0.5f, 1.0f};
    return rect;
}

void addLabel(SceneObject& parent, const std::string& name, std::string text, int fontSize,
              engine::TextAnchor alignment) {
    SceneObject& o = parent.createChild(name);
    placeRect(o, {0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, 0.0f}, {0.0f, 0.0f});
    auto& label = o.addComponent<engine::RightToLeftLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = engine::Color::black;
}

// A row that shows a label on a coloured plate; the caller adds the control.
SceneObject& controlRow(SceneObject& parent, const std::string& name, const std::string& text, float top,
                        const Language& lang) {
    // Plate and label only, because the controls differ: a Button, a ToggleButton, or an
    // OptionButton with or without a slider. Callers advance their own top by rowHeight after each
    // row.
    SceneObject& o = parent.createChild(name);
    rowRect(o, top, rowHeight - 10.0f);
    o.addComponent<engine::UiImage>().color = buttonColor;
    addLabel(o, "Label", text, 44, lang.arabic ? engine::TextAnchor::middleRight : engine::TextAnchor::middleLeft);
    return o;
}

void addPressable(SceneObject& parent, const std::string& name, const std::string& text, float top,
                  const Language& lang, std::function<void()> onPress) {
    controlRow(parent, name, text, top, lang).addComponent<engine::Button>().addListener(std::move(onPress));
}

// A check mark at the row's line end, for the rows that show a choice.
engine::UiImage& addCheckMark(SceneObject& row, const Language& lang) {
    SceneObject& mark = row.createChild("Checkmark");
    // The line end is the left edge in Arabic and the right edge otherwise. The offset changes
    // sign with it, so that the mark moves inwards from either edge.
    const float edge = lang.arabic ? 0.0f : 1.0f;
    placeRect(mark, {edge, 0.5f}, {edge, 0.5f}, {60.0f, 60.0f}, {lang.arabic ? 60.0f : -60.0f, 0.0f});
    auto& image = mark.addComponent<engine::UiImage>();
    image.color = checkColor;
    return image;
}

// A page: the whole screen, transparent and letting input through until the menu shows it.
SceneObject& pageObject(SceneObject& pages, std::string_view name) {
    SceneObject& page = pages.createChild(std::string(name));
    placeRect(page, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& fader = page.addComponent<engine::GroupFader>();
    fader.alpha = 0.0f;
    // Pages fill the screen on a layer above the panel. One that blocked input while invisible
    // would swallow the presses meant for the menu below it.
    fader.blocksInput = false;
    page.addComponent<engine::UiImage>().color = pageColor;
    return page;
}

void addHeader(SceneObject& page, const Texts& title, const Language& lang, std::function<void()> onClose) {
    SceneObject& header = page.createChild("Header");
    rowRect(header, 0.0f, headerHeight);
    // The title reads from the side the language starts at; the close button takes the other.
    addLabel(header, "Title", lang.text(title), 64,
             lang.arabic ? engine::TextAnchor::middleRight : engine::TextAnchor::middleLeft);
    SceneObject& close = header.createChild("Button-Close");
    const float edge = lang.arabic ? 0.0f : 1.0f;
    // The offset is measured inwards from the chosen edge. For a centred pivot, 170 less half the
    // width of 260 leaves a margin of 40 units.
    placeRect(close, {edge, 0.5f}, {edge, 0.5f}, {260.0f, 120.0f}, {lang.arabic ? 170.0f : -170.0f, 0.0f});
    close.addComponent<engine::UiImage>().color = buttonColor;
    addLabel(close, "Label", lang.text(side_menu::closeLabel), 40, engine::TextAnchor::middleCenter);
    close.addComponent<engine::Button>().addListener(std::move(onClose));
}

// Header, then Scroll > Viewport > Content with one label per paragraph.
void buildTextPage(SceneObject& pages, const side_menu::TextPage& text, const Language& lang,
                   std::function<void()> onClose) {
    SceneObject& page = pageObject(pages, text.name);
    addHeader(page, text.title, lang, std::move(onClose));
    SceneObject& scroll = page.createChild("Scroll");
    // Leaves room for the header: the area is 260 units shorter than the page and its centre lies
    // 110 lower. With a centred pivot its top is 110 + 130 = 240 below the page's top, 20 under
    // the header, and its bottom is 20 above the page's end.
    placeRect(scroll, {0.0f, 0.0f}, {1.0f, 1.0f}, {-80.0f, -headerHeight - 40.0f}, {0.0f, -headerHeight / 2});
    auto& view = scroll.addComponent<engine::ScrollView>();
    SceneObject& viewport = scroll.createChild("Viewport");
    view.viewport = &placeRect(viewport, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    SceneObject& content = viewport.createChild("Content");
    // The content's height is fixed by the number of paragraphs, not by their measured text: three
    // paragraphs give 900 units. A text that needs more than its 280 unit box requires a larger
    // paragraphHeight.
    const float height = paragraphHeight * static_cast<float>(text.paragraphs.size());
    auto& contentRect = placeRect(content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, height}, {0.0f, 0.0f});
    // Pinned by its top edge, so that the text starts at the top of the viewport and extra height
    // extends downwards.
    contentRect.pivot = {0.0f, 1.0f};
    view.content = &contentRect;
    float top = 0.0f;
    int n = 0;
    for (const Texts& paragraph : text.paragraphs) {
        SceneObject& o = content.createChild("Paragraph-" + std::to_string(++n));
        rowRect(o, top, paragraphHeight - 20.0f);
        auto& label = o.addComponent<engine::RightToLeftLabel>();
        label.text = lang.text(paragraph);
        label.fontSize = 44;
        label.alignment = lang.lineStart();
        label.color = engine::Color::black;
        top += paragraphHeight;
    }
}

void buildSettingsPage(SceneObject& pages, const Language& lang, std::function<void()> onClose) {
    SceneObject& page = pageObject(pages, "Settings");
    addHeader(page, side_menu::settingsTitle, lang, std::move(onClose));
    float top = headerHeight;
    for (const side_menu::Option& option : side_menu::options) {
        const std::string name = "Option-" + std::string(menu::buttonTypeName(option.type));
        SceneObject& row = controlRow(page, name, lang.text(option.label), top, lang);
        top += rowHeight;
        // The OptionButton sits on the row in both cases; what differs is which object takes the
        // press, the handle or the whole row.
        menu::OptionButton* button = nullptr;
        if (option.slider) {
            // The slider only shows the state; its handle's press flips it.
            row.addComponent<engine::Slider>().setWholeNumbers(true);
            SceneObject& handle = row.createChild("Handle");
            const float edge = lang.arabic ? 0.0f : 1.0f;
            placeRect(handle, {edge, 0.5f}, {edge, 0.5f}, {160.0f, 80.0f}, {lang.arabic ? 100.0f : -100.0f, 0.0f});
            button = &row.addComponent<menu::OptionButton>();
            // The listener outlives this loop pass, so it captures a Ref by value and not the
            // local pointer.
            const engine::Ref<menu::OptionButton> target(button);
            handle.addComponent<engine::Button>().addListener([target] { target->onClick(); });
        } else {
            auto& press = row.addComponent<engine::Button>();
            button = &row.addComponent<menu::OptionButton>();
            const engine::Ref<menu::OptionButton> target(button);
            press.addListener([target] { target->onClick(); });
        }
        // Both branches have set button by now. The table supplies the type and the starting
        // state.
        button->type = option.type;
        button->isOn = option.isOn;
    }
}

void buildExternalDialog(SceneObject& pages, const Language& lang, const engine::Ref<SideMenu>& side) {
    SceneObject& page = pageObject(pages, "ExternalDialog");
    const side_menu::ExternalDialog& dialog = side_menu::externalDialog;
    SceneObject& title = page.createChild("Title");
    rowRect(title, 400.0f, headerHeight);
    addLabel(title, "Text", lang.text(dialog.title), 64, engine::TextAnchor::middleCenter);
    SceneObject& body = page.createChild("Body");
    // The body follows the title directly: 400 + 220 = 620, and it ends at 1020, 80 units above
    // the first button at 1100. Changing either height means moving the buttons too.
    rowRect(body, 400.0f + headerHeight, 400.0f);
    addLabel(body, "Text", lang.text(dialog.body), 48, engine::TextAnchor::middleCenter);
    // The listener keeps its own copy of the package name, because it runs long after this
    // function has returned.
    const std::string package(side_menu::otherAppPackage);
    addPressable(page, "Button-Store", lang.text(dialog.storeButton), 1100.0f, lang,
                 [side, package] { side->OpenExternalInStore(package); });
    addPressable(page, "Button-Close", lang.text(side_menu::closeLabel), 1100.0f + rowHeight, lang,
                 [side] { side->ShowExternalDialog(false); });
}

// What a command's press does.
std::function<void()> commandAction(const side_menu::MenuCommand& c, const engine::Ref<SideMenu>& side) {
    using side_menu::Command;
    // Copied into a string that the listeners can own; only the commands that take an argument
    // capture it.
    const std::string argument(c.argument);
    switch (c.command) {
        case Command::showCredits: return [side] { side->ShowCredits(true); };
        case Command::showReferences: return [side] { side->ShowReferences(true); };
        case Command::showSettings: return [side] { side->ShowSettings(true); };
        case Command::showHelp: return [side] { side->ShowHelp(true); };
        case Command::switchLanguage: return [side, argument] { side->switchLanguage(argument); };
        case Command::switchExperience: return [side] { side->switchExperience(1); };
        // The flag is read when the button is pressed, not when the menu is built, so each press
        // passes the opposite of the mode in force at that moment.
        case Command::switchMode: return [side] { side->switchMode(!shell::AppSettings::nonAR); };
        case Command::launchOtherApp: return [side, argument] { side->LaunchExternalApp(argument); };
        case Command::sendEmail: return [side, argument] { side->SendEmail(argument); };
        case Command::restart: return [side] { side->Restart(); };
        case Command::exit: return [side] { side->Exit(); };
        case Command::closeMenu: return [side] { side->OpenMenu(false); };
    }
    // Reached only for a value outside the cases above. An empty lambda can still be called,
    // whereas an empty std::function would throw on the press.
    return [] {};
}

void buildCommands(SceneObject& options, const Language& lang, const engine::Ref<SideMenu>& side) {
    float top = 0.0f;
    for (const side_menu::MenuCommand& c : side_menu::menuCommands) {
        SceneObject& row = controlRow(options, "Button-" + std::string(c.name), lang.text(c.label), top, lang);
        top += rowHeight;
        std::function<void()> action = commandAction(c, side);
        if (c.command == side_menu::Command::switchMode) {
            // The toggle's check mark follows the mode after each press.
            auto& toggle = row.addComponent<menu::ToggleButton>();
            engine::UiImage& mark = addCheckMark(row, lang);
            // Sets the starting look without a fade: the duration is 0, and the mark is visible
            // only if nonAR is already set.
            mark.crossFadeAlpha(shell::AppSettings::nonAR ? 1.0f : 0.0f, 0.0f, true);
            toggle.graphic = &mark;
            const engine::Ref<menu::ToggleButton> self(toggle);
            // Added before the listener that reads nonAR back. The mark follows the new mode only
            // if the listeners run in this order; the other way round it would show the mode from
            // before the press.
            toggle.addListener(std::move(action));
            toggle.addListener([self] { self->setIsOn(shell::AppSettings::nonAR); });
            // The toggle takes the press itself, and action has been moved from, so this row must
            // not reach the plain Button below.
            continue;
        }
        if (c.command == side_menu::Command::switchExperience)
            addCheckMark(row, lang).object().addComponent<menu::ResetToggle>();
        // The switchExperience row gets this Button as well; its ResetToggle sits on the check
        // mark's object, not on the row.
        row.addComponent<engine::Button>().addListener(std::move(action));
    }
}

void addMenuButton(SceneObject& home, const Language& lang, const engine::Ref<SideMenu>& side) {
    SceneObject& o = home.createChild("Button-Menu");
    // The button sits at the top corner on the side where the panel lies, right for Arabic and
    // left otherwise.
    const float edge = lang.arabic ? 1.0f : 0.0f;
    placeRect(o, {edge, 1.0f}, {edge, 1.0f}, {220.0f, 160.0f}, {lang.arabic ? -150.0f : 150.0f, -120.0f});
    o.addComponent<engine::UiImage>().color = buttonColor;
    addLabel(o, "Label", lang.text(side_menu::menuButtonLabel), 44, engine::TextAnchor::middleCenter);
    o.addComponent<engine::Button>().addListener([side] { side->OpenMenu(true); });
}

}  // namespace

// The languageIndex must be from 0 to languageCount - 1, as it is used unchecked, and
// ui.HomeCanvas must already be set. Each call adds a new canvas and menu button and removes
// nothing, so call it once for a given ui.
void buildSideMenu(engine::Engine&, int languageIndex, ar::UIHandler& ui) {
    const auto index = static_cast<std::size_t>(languageIndex);
    // Arabic is recognised by its code, not its position. The menu's own tables must still keep
    // the order of languageCodes, since the same index reads both.
    const Language lang{index, sample::languageCodes[index] == "AR"};

    SceneObject& canvas = ui.object().createChild("MenuCanvas");
    canvas.addComponent<engine::UiLayer>().sortingOrder = 5;
    auto& scaler = canvas.addComponent<engine::UiLayerScaler>();
    scaler.scaleMode = engine::UiLayerScaler::ScaleMode::scaleWithScreenSize;
    scaler.referenceResolution = {1440.0f, 2560.0f};
    scaler.matchWidthOrHeight = 0.5f;
    auto& side = canvas.addComponent<SideMenu>();
    const engine::Ref<SideMenu> menuRef(side);

    SceneObject& bg = canvas.createChild("BG");
    placeRect(bg, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& backdrop = bg.addComponent<engine::UiImage>();
    backdrop.color = engine::Color::black.withAlpha(0.0f);
    // A press on the backdrop, which spans the whole canvas, closes the menu.
    bg.addComponent<engine::Button>().addListener([menuRef] { menuRef->OpenMenu(false); });
    side.BG = &backdrop;

    // The panel lies against the edge the language reads from, just off the screen.
    SceneObject& panel = canvas.createChild("MainMenuPanel");
    const float edge = lang.arabic ? 1.0f : 0.0f;
    // The panel is as tall as the canvas and is shifted outwards by half its width, 450 units: to
    // the right for Arabic, to the left otherwise.
    auto& panelRect = placeRect(panel, {edge, 0.0f}, {edge, 1.0f}, {panelWidth, 0.0f},
                                {(lang.arabic ? 1.0f : -1.0f) * panelWidth / 2, 0.0f});
    panel.addComponent<engine::UiImage>().color = panelColor;
    side.MainMenuPanel = &panelRect;
    SceneObject& title = panel.createChild("Title");
    rowRect(title, 40.0f, headerHeight);
    addLabel(title, "Text", lang.text(sample::bookTitle), 60, engine::TextAnchor::middleCenter);
    SceneObject& options = panel.createChild("Options");
    // Starts at 280, 20 units below the title, which spans 40 to 260. The height grows with the
    // table: ten commands take 1300 units. There is no scroll view here, so a longer table has to
    // fit the panel.
    rowRect(options, headerHeight + 60.0f, rowHeight * static_cast<float>(side_menu::menuCommands.size()));
    buildCommands(options, lang, menuRef);
    side.Options = &options;

    SceneObject& pages = canvas.createChild("PagesCanvas");
    // One above the menu's own layer, so that an open page covers the panel and the backdrop.
    pages.addComponent<engine::UiLayer>().sortingOrder = 6;
    buildTextPage(pages, side_menu::creditsPage, lang, [menuRef] { menuRef->ShowCredits(false); });
    buildTextPage(pages, side_menu::referencesPage, lang, [menuRef] { menuRef->ShowReferences(false); });
    buildSettingsPage(pages, lang, [menuRef] { menuRef->ShowSettings(false); });
    buildExternalDialog(pages, lang, menuRef);
    buildTextPage(pages, side_menu::helpPage, lang, [menuRef] { menuRef->ShowHelp(false); });
    side.PagesCanvas = &pages;

    ui.MenuCanvas = &canvas;
    // Placed on the home canvas and not under MenuCanvas, so the button does not depend on the
    // menu's own canvas being shown.
    addMenuButton(ui.HomeCanvas.require(), lang, menuRef);
}

}  // namespace content
