// A content package's look: one palette, a type scale, spacings, corner radii and the names of
// its icons, read from theme.json. Every entry the app reads has a default here, so a package
// without the file, or with a file that names only some entries, still has each of them; a
// package may add entries of its own for its scenes to name.
//
// The file: {"palette": {name: colour}, "type": {name: size}, "spacing": {name: size},
//            "radius": {name: size}, "icons": {name: icon name}}, every section optional. A
// colour is "#RRGGBB" or "#RRGGBBAA" (hex digits, either case) or [r, g, b, a] in 0..1; a
// size is a finite number above 0; an icon name is a non-empty string.
//
// A scene names an entry instead of a literal value: a colour field takes "theme:primary" (a
// palette entry), a number or whole-number field "theme:type.body", "theme:spacing.medium" or
// "theme:radius.card". The reference is resolved once, when the scene loads; the check refuses
// one that names nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "package/problem.h"
#include "platform/engine/color.h"

namespace package {

inline constexpr std::string_view themeFile = "theme.json";
inline constexpr std::string_view themePrefix = "theme:";

struct Theme {
    std::map<std::string, engine::Color, std::less<>> palette;
    std::map<std::string, float, std::less<>> type;
    std::map<std::string, float, std::less<>> spacing;
    std::map<std::string, float, std::less<>> radius;
    std::map<std::string, std::string, std::less<>> icons;

    // The entry a reference names ("theme:" taken off or not); nullopt when it names none.
    [[nodiscard]] std::optional<engine::Color> color(std::string_view reference) const;
    [[nodiscard]] std::optional<float> size(std::string_view reference) const;
};

// Every entry the app reads, at its default value.
[[nodiscard]] const Theme& defaultTheme();

// The default theme with the entries of `doc` (the contents of theme.json) laid over it. Each
// fault is one problem against `file` and the entry's pointer; a faulty entry keeps its default.
[[nodiscard]] Theme readTheme(const nlohmann::json& doc, const std::string& file, Problems& problems);

// A colour written as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with each part in 0..1.
[[nodiscard]] std::optional<engine::Color> parseColor(const nlohmann::json& value);

// Whether a field value is a theme reference ("theme:..."), which a field of a colour, number
// or whole-number kind takes in place of a literal.
[[nodiscard]] bool isThemeReference(const nlohmann::json& value);

}  // namespace package
