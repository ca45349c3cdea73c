/*
 * Builds a theme by laying the sections of a JSON document over built-in defaults, and answers
 * lookups of its entries by reference. readTheme copies defaultTheme, then passes each section
 * through overlay with a reader that either yields a value or refuses it, so a bad entry costs one
 * problem and leaves the value beneath it in place. Theme::color and Theme::size take a reference
 * with or without its prefix and return nullopt when nothing matches. The defaults are built once
 * and shared read-only, and readTheme changes just its own copy.
 */
#include "package/theme.h"

#include <cmath>

namespace package {

namespace {

using nlohmann::json;

// Gives 0 to 15, or -1 for a character that is no hex digit; parseColor relies on the negative
// value to refuse the whole string.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view withoutPrefix(std::string_view reference) {
    if (reference.starts_with(themePrefix)) reference.remove_prefix(themePrefix.size());
    return reference;
}

template <class Map>
std::optional<typename Map::mapped_type> lookUp(const Map& map, std::string_view key) {
    // The maps compare with std::less<>, so find takes the string_view as it is and no temporary
    // std::string is built.
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

// is_number comes first because get<double> throws on a JSON string or object. Both bounds are
// exclusive: 999999 passes, 0 and 1000000 do not.
bool isSize(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0.0 && v.get<double>() < 1.0e6;
}

Theme makeDefault() {
    Theme t;
    // A calm paper-and-ink palette: dark ink on near-white surfaces, one deep river teal for
    // what can be pressed, each pairing well above 4.5:1 in contrast.
    t.palette = {
        {"background", {0.957f, 0.949f, 0.925f, 1.0f}},    // #F4F2EC, a page's paper
        {"surface", {1.0f, 1.0f, 1.0f, 1.0f}},             // cards and dialogs
        {"surfaceVariant", {0.894f, 0.918f, 0.929f, 1.0f}},  // #E4EAED, rows and entries
        {"primary", {0.067f, 0.333f, 0.42f, 1.0f}},        // #11556B
        {"primaryPressed", {0.039f, 0.227f, 0.29f, 1.0f}},  // #0A3A4A
        {"onPrimary", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"text", {0.075f, 0.11f, 0.145f, 1.0f}},           // #131C25
        {"textMuted", {0.27f, 0.32f, 0.36f, 1.0f}},
        {"outline", {0.62f, 0.68f, 0.71f, 1.0f}},
        {"pressed", {0.78f, 0.84f, 0.87f, 1.0f}},          // a surface entry held down
        {"pressedTint", {0.784f, 0.784f, 0.784f, 1.0f}},   // what a held button's image is multiplied by
        {"selected", {0.80f, 0.89f, 0.91f, 1.0f}},         // the entry in use
        {"switchOff", {0.72f, 0.72f, 0.72f, 1.0f}},
        {"knob", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"scrim", {0.0f, 0.0f, 0.0f, 0.55f}},
        {"shadow", {0.0f, 0.0f, 0.0f, 0.28f}},
        {"transparent", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"backdrop", {0.075f, 0.11f, 0.145f, 1.0f}},       // behind the language page and loading
        {"overlay", {0.075f, 0.11f, 0.145f, 0.88f}},       // plates over the camera picture
        {"onOverlay", {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    // Sizes are in the units of the layer that names them: density-independent pixels on
    // every layer but the dialogs', whose canvas is at least 800 x 600 units and so has its
    // own, larger entries (dialogTitle, dialogBody, dialogButton).
    t.type = {{"display", 28.0f},     {"title", 22.0f},      {"heading", 18.0f},      {"body", 16.0f},
              {"label", 15.0f},       {"caption", 13.0f},    {"icon", 26.0f},         {"dialogTitle", 40.0f},
              {"dialogBody", 34.0f},  {"dialogButton", 34.0f}};
    t.spacing = {{"xsmall", 4.0f}, {"small", 8.0f}, {"medium", 16.0f}, {"large", 24.0f}};
    t.radius = {{"button", 12.0f}, {"card", 16.0f}, {"dialog", 28.0f}, {"entry", 10.0f},
                {"shadow", 6.0f},  {"icon", 24.0f}};
    t.icons = {{"menu", "menu"},   {"close", "close"},           {"settings", "settings"},
               {"intro", "play_circle"}, {"check", "check"}, {"language", "translate"}};
    return t;
}

// read turns a JSON value into an optional Value, nullopt meaning refusal. Names the map does not
// hold yet are added. With body at 20 and title at -1 in the type section, body becomes 20, title
// keeps its default of 22 and one problem is filed at /type/title.
template <class Value, class Read>
void overlay(const json& doc, const char* section, std::map<std::string, Value, std::less<>>& into,
             const std::string& file, Problems& problems, const char* expected, Read read) {
    const auto s = doc.find(section);
    if (s == doc.end()) return;
    const std::string at = std::string("/") + section;
    if (!s->is_object()) return problems.push_back({file, at, "must be an object of name to value"});
    for (const auto& [key, value] : s->items()) {
        if (std::optional<Value> v = read(value)) into[key] = *v;
        else problems.push_back({file, at + "/" + pointerToken(key), std::string("must be ") + expected});
    }
}

}  // namespace

std::optional<engine::Color> Theme::color(std::string_view reference) const {
    return lookUp(palette, withoutPrefix(reference));
}

std::optional<float> Theme::size(std::string_view reference) const {
    const std::string_view r = withoutPrefix(reference);
    // Splits at the first dot: theme:type.body looks up body in type and gives 16 from the
    // defaults, while a further dot stays part of the key. A name without a dot yields nullopt, as
    // does a section that holds no sizes, such as icons.
    const std::size_t dot = r.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view section = r.substr(0, dot), key = r.substr(dot + 1);
    if (section == "type") return lookUp(type, key);
    if (section == "spacing") return lookUp(spacing, key);
    if (section == "radius") return lookUp(radius, key);
    return std::nullopt;
}

const Theme& defaultTheme() {
    // Initialised on the first call, which C++ makes thread-safe for a local static, and kept
    // until the program ends, so callers may hold the reference.
    static const Theme theme = makeDefault();
    return theme;
}

std::optional<engine::Color> parseColor(const json& value) {
    if (value.is_array()) {
        if (value.size() != 4) return std::nullopt;
        float c[4];
        for (int i = 0; i < 4; ++i) {
            if (!value[i].is_number()) return std::nullopt;
            const double d = value[i].get<double>();
            // Values out of range are refused, not clamped. Both comparisons are false for NaN, so
            // isfinite is what stops it.
            if (!std::isfinite(d) || d < 0.0 || d > 1.0) return std::nullopt;
            c[i] = static_cast<float>(d);
        }
        return engine::Color{c[0], c[1], c[2], c[3]};
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    // One '#' plus six or eight digits. The length check also guarantees that s[i + 1] below
    // exists for each pair.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1, so a six-digit colour, which fills just three parts, is opaque. "#11556B"
    // gives 17, 85 and 107 over 255, about 0.067, 0.333 and 0.42.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, n = 0; i < s.size(); i += 2, ++n) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[n] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

// Tests the prefix alone; whether the name exists shows when color or size looks it up.
bool isThemeReference(const json& value) {
    return value.is_string() && value.get_ref<const std::string&>().starts_with(themePrefix);
}

Theme readTheme(const json& doc, const std::string& file, Problems& problems) {
    Theme theme = defaultTheme();
    if (!doc.is_object()) {
        problems.push_back({file, "", "must be a JSON object"});
        return theme;
    }
    // Unknown sections are reported but do not stop the known ones from being read.
    for (const auto& [key, _] : doc.items())
        if (key != "palette" && key != "type" && key != "spacing" && key != "radius" && key != "icons")
            problems.push_back({file, "/" + pointerToken(key), "is not a section of a theme (palette, type, spacing, radius, icons)"});
    const char* colour = "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";
    const char* size = "a size: a finite number above 0";
    const auto readSize = [](const json& v) -> std::optional<float> {
        if (!isSize(v)) return std::nullopt;
        return v.get<float>();
    };
    overlay(doc, "palette", theme.palette, file, problems, colour, parseColor);
    overlay(doc, "type", theme.type, file, problems, size, readSize);
    overlay(doc, "spacing", theme.spacing, file, problems, size, readSize);
    overlay(doc, "radius", theme.radius, file, problems, size, readSize);
    overlay(doc, "icons", theme.icons, file, problems, "an icon name: a non-empty string",
            [](const json& v) -> std::optional<std::string> {
                if (!v.is_string() || v.get_ref<const std::string&>().empty()) return std::nullopt;
                return v.get<std::string>();
            });
    return theme;
}

}  // namespace package
