/*
 * Describes the menu's components to the package's registry, one table for each, tying names to
 * the members they fill and the operations they run. A table is filled first, ended with done()
 * and then added. Operations that take an argument get it as JSON and convert it before calling
 * the component; the others call it directly. The mode operations read shell::AppSettings::nonAR
 * when they run, not when the tables are built.
 */
#include "menu/menu_tables.h"

#include <algorithm>
#include <limits>

#include "menu/language_mark.h"
#include "menu/option_button.h"
#include "menu/reset_toggle.h"
#include "menu/side_menu.h"
#include "menu/toggle_button.h"
#include "package/table_builder.h"
#include "package/tables/button_bindings.h"
#include "shell/app_settings.h"

namespace menu {

using package::FieldKind;
using package::Json;
using package::TableOf;

void addMenuTables(package::ComponentRegistry& r) {
    using Op = std::function<void(SideMenu&, const Json&)>;
    // Kept in a local because the loops below still add operations to it before done() ends it.
    TableOf<SideMenu> side("SideMenu");
    side.ref("MainMenuPanel", &SideMenu::MainMenuPanel, "UiRect")
        .ref("BG", &SideMenu::BG, "UiImage")
        .field("PagesCanvas", &SideMenu::PagesCanvas)
        .field("Options", &SideMenu::Options);
    // These commands share one signature, so a row with a name and a member pointer is enough to
    // add another.
    const std::pair<const char*, void (SideMenu::*)(bool)> shows[] = {
        {"OpenMenu", &SideMenu::OpenMenu},         {"ShowCredits", &SideMenu::ShowCredits},
        {"ShowReferences", &SideMenu::ShowReferences}, {"ShowSettings", &SideMenu::ShowSettings},
        {"ShowExternalDialog", &SideMenu::ShowExternalDialog}, {"ShowHelp", &SideMenu::ShowHelp}};
    // The lambda copies the member pointer, so the operation stays valid after this local array is
    // gone.
    for (const auto& [name, show] : shows)
        side.operation(name, FieldKind::boolean, Op([show](SideMenu& m, const Json& j) { (m.*show)(j.get<bool>()); }));
    const std::pair<const char*, void (SideMenu::*)(const std::string&)> named[] = {
        {"switchLanguage", &SideMenu::switchLanguage}, {"LaunchExternalApp", &SideMenu::LaunchExternalApp},
        {"OpenExternalInStore", &SideMenu::OpenExternalInStore}, {"SendEmail", &SideMenu::SendEmail}};
    for (const auto& [name, run] : named)
        side.operation(name, FieldKind::text, Op([run](SideMenu& m, const Json& j) { (m.*run)(j.get<std::string>()); }));
    // A number argument may be any JSON number; the experience index is held to an int's range
    // (NaN cannot come from JSON) so that the conversion is always defined.
    side.operation("switchExperience", FieldKind::number, [](SideMenu& m, const Json& j) {
            const double index = std::clamp(j.get<double>(), static_cast<double>(std::numeric_limits<int>::min()),
                                            static_cast<double>(std::numeric_limits<int>::max()));
            // The cast drops the fraction: 0.5 becomes 0 and chooses free exploration, 1.9 becomes
            // 1 and chooses the guided tour. A value of 3e9 has been clamped to 2147483647 and
            // still means guided.
            m.switchExperience(static_cast<int>(index));
        })
        // Flips the mode: with the camera, or without it.
        .operation("toggleMode", [](SideMenu& m) { m.switchMode(!shell::AppSettings::nonAR); })
        .operation("Restart", [](SideMenu& m) { m.Restart(); })
        .operation("Exit", [](SideMenu& m) { m.Exit(); });
    r.add(side.done());
    // The names follow allButtonTypes, whose order matches the enumerators' values 0 to 6, so a
    // name's position equals its type's value. Keep the two in step when adding a type.
    std::vector<std::string> types;
    for (ButtonType t : allButtonTypes) types.emplace_back(buttonTypeName(t));
    // The isOn given here is only a starting value: readState replaces it as soon as the store
    // holds a readable one.
    r.add(TableOf<OptionButton>("OptionButton")
              .field("isOn", &OptionButton::isOn)
              .choice("type", &OptionButton::type, types)
              .operation("onClick", [](OptionButton& b) { b.onClick(); })
              .done());
    TableOf<ToggleButton> toggle("ToggleButton", {"Button"});
    // The address of an inherited member has the base class's pointer type; the cast makes it a
    // pointer to a member of ToggleButton either way.
    toggle.field("pressedTint", static_cast<engine::Color ToggleButton::*>(&ToggleButton::pressedTint));
    toggle.ref("graphic", &ToggleButton::graphic, "UiGraphic")
        // Shows the mode as it stands: checked without the camera.
        .operation("showMode", [](ToggleButton& t) { t.setIsOn(shell::AppSettings::nonAR); });
    r.add(package::withClickBindings(toggle).done());
    r.add(TableOf<ResetToggle>("ResetToggle").field("choice", &ResetToggle::choice).done());
    r.add(TableOf<LanguageMark>("LanguageMark")
              .field("language", &LanguageMark::language)
              .field("selectedColor", &LanguageMark::selectedColor)
              .field("outlineColor", &LanguageMark::outlineColor)
              .field("outlineWidth", &LanguageMark::outlineWidth)
              .done());
}

}  // namespace menu
