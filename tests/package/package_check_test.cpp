// The check of a content package: a small valid package has no problems, and each fault of a
// table of broken packages is reported with its file, JSON pointer and message.
#include "package/package_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "package/component_registry.h"
#include "package_folder.h"

namespace package {
namespace {

namespace fs = std::filesystem;

// The tiny package's documents, held in memory so that a case can edit them before check() writes
// them out. The JSON pointers of both tables lean on the order here: Panel is /objects/0 with
// components 0 UiRect, 1 RightToLeftLabel and 2 GroupFader, its child Close is
// /objects/0/children/0, and Page is /objects/1 with 0 ImageTarget and 1 ScrollView. So a
// component appended to Panel lands at index 3, one appended to Page at 2, and an object appended
// to the scene at 2. Reordering or adding entries here shifts the expected pointers.
struct Files {
    // Two languages but a single scene, in EN. The scene's string keys are still looked up in both
    // languages, which is how a key erased from fr comes to be reported on the EN scene's text.
    Json manifest{{"name", "tiny"}, {"version", "1"}, {"firstScene", "EN"}, {"languages", {"EN", "FR"}},
                  {"scenes", {"EN"}}};
    // In these nested braces a list whose entries are all pairs that begin with a string becomes
    // an object, and any other list becomes an array. A list holding one object therefore needs a
    // further pair of braces, and a dropped pair changes the shape of the document without a
    // compile error.
    Json scene{{"language", "EN"},
               {"objects",
                {{{"name", "Panel"},
                  {"components",
                   {{{"component", "UiRect"}, {"sizeDelta", {10, 20}}},
                    {{"component", "RightToLeftLabel"}, {"text", {{"string", "hello"}}}, {"alignment", "middleCenter"}},
                    {{"component", "GroupFader"}, {"alpha", 0.5}}}},
                  {"children",
                   {{{"name", "Close"},
                     {"components",
                      {{{"component", "Button"},
                        {"onClick", {{{"object", "Panel"}, {"component", "GroupFader"}, {"operation", "x"}}}}}}}}}}},
                 {{"name", "Page"},
                  {"position", {0, 0, 1}},
                  {"components",
                   {{{"component", "ImageTarget"}, {"imageFile", "page.png"}, {"printedWidth", 0.2}},
                    {{"component", "ScrollView"}, {"content", {{"object", "Panel"}}}}}}}}}};
    // The label of Panel uses the key "hello", so both languages must hold it; otherwise the valid
    // cases would fail and the others would count a problem too many.
    Json en{{"hello", "Hello"}};
    Json fr{{"hello", "Bonjour"}};
    Json theme;  // theme.json, written when not null
};

// Runs the check on a package folder on disk. The fixture is built anew for each TEST_F but not
// for each case of a table, so a file that one case writes is still there for the cases after it
// in the same test.
class PackageCheck : public PackageFolderTest {
protected:
    // The scene's ImageTarget names page.png, so the file has to exist before any check. A header
    // is enough, since pictures are judged from their size and header, and 840x1188 lies between
    // the 480 needed on the short side and the cap of 4096.
    PackageCheck() { writePictureHeader("targets/page.png", 840, 1188); }

    // Writes all documents again on each call, so nothing an earlier case did to them remains,
    // then reads the folder back and returns the problems of reading and checking together. Asset
    // files are not touched: a case must have written its own before this call.
    Problems check(const Files& f) {
        write("package.json", f.manifest);
        write("scenes/EN.json", f.scene);
        write("strings/EN.json", f.en);
        write("strings/FR.json", f.fr);
        // A theme left by an earlier case would otherwise still apply: "theme:river" is valid in
        // one case because its theme defines river, and must be a fault in the next, which has no
        // theme. Removing a file that does not exist is no error.
        if (f.theme.is_null()) fs::remove(root() / "theme.json");
        else write("theme.json", f.theme);
        return readAndCheck();
    }
};

// The bound operation in the tiny package does not exist; every case but the first mends it.
void mendBinding(Files& f) { f.scene["objects"][0]["children"][0]["components"][0]["onClick"] = Json::array(); }

// Pins the baseline of the tables: with the binding left as it is there is exactly one problem, so
// once mendBinding has emptied onClick, whatever is reported comes from the case's own edit.
TEST_F(PackageCheck, TheOnlyFaultOfTheTinyPackageIsItsBinding) {
    // The package goes in unmended here, the one place where the result of checking it that way is
    // looked at.
    const Problems problems = check(Files{});
    // An ASSERT, not an EXPECT, because the next lines index the first problem and must not run on
    // an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, "/objects/0/children/0/components/0/onClick/0/operation");
    EXPECT_EQ(problems[0].message, "GroupFader has no operation 'x'");
}

// The manifest has the build speak one clip, whose text both languages hold.
void speak(Files& f) {
    // Voices are keyed by language and need an entry for each language of the package, while the
    // clip holds a string key and not the text itself.
    f.manifest["narration"] = {{"voices", {{"EN", "en"}, {"FR", "fr"}}},
                               {"clips", {{{"name", "intro"}, {"text", "narration.intro"}}}}};
    // The dot belongs to the key: this is one flat member of the strings file, not an object
    // "narration" with a member "intro". Its pointer is therefore /narration.intro.
    f.en["narration.intro"] = "Welcome.";
    f.fr["narration.intro"] = "Bienvenue.";
}

// A chain of objects `depth` deep ("Level" above "Level" ...) whose last object has a fault of
// its own, and the pointer from the chain's root to its object at `at` (1 for the root).
Json chain(std::size_t depth) {
    // Built from the inside out: this is the deepest object, and its "colour" is the fault that
    // shows whether the check got down to it.
    Json o{{"name", "Level"}, {"colour", "red"}};
    // The loop starts at 1 because the innermost object already counts as one level. chain(1) is
    // that object alone; chain(3) wraps it twice, so the fault sits at
    // /children/0/children/0/colour below the root.
    for (std::size_t level = 1; level < depth; ++level) o = Json{{"name", "Level"}, {"children", {o}}};
    return o;
}
// Counts levels as chain() does, so that the same number names the same object in both:
// below("/objects/2", 1) is "/objects/2" itself, and below("/objects/2", 3) is
// "/objects/2/children/0/children/0". For a chain of maxDepth + 8 the expected problem is at level
// maxDepth + 1, the first one too deep, and the faulty object further down must add nothing.
std::string below(std::string pointer, std::size_t at) {
    for (std::size_t level = 1; level < at; ++level) pointer += "/children/0";
    return pointer;
}

// An object "Light" with a SceneLight of these fields.
Json light(Json fields) {
    // The fields come by value, so the caller's are not changed. light({}) passes a null value,
    // which this assignment turns into an object, giving a light with no field but its type.
    fields["component"] = "SceneLight";
    // The array is spelled out so that the light is a list of one component, at /components/0 as
    // the expected pointers have it.
    return Json{{"name", "Light"}, {"components", Json::array({fields})}};
}

// One row of a table: an edit of the documents in memory, the single problem it must cause, and
// the files it needs on disk. The row's name is only used to trace a failure.
struct BrokenCase {
    const char* what;
    std::function<void(Files&)> breakIt;
    // A row that gives {} here expects no problem at all; the loops recognise it by the empty file
    // name. A real expectation must therefore always name its file, even where the pointer is
    // empty because the fault belongs to the whole document.
    Problem expected;
    // Does nothing by default, so a row that needs no files of its own can leave it out. It takes
    // the base fixture and writes straight to the folder, unlike breakIt, whose edits reach the
    // disk only through check().
    std::function<void(PackageFolderTest&)> writeAssets = [](PackageFolderTest&) {};
};

// The tiny package's first object plays `file` (in the package's sounds folder).
void playSound(Files& f, const std::string& file) {
    // Appended after the three components Panel already has, so a fault of the sound is expected
    // at /objects/0/components/3/sound/audio.
    f.scene["objects"][0]["components"].push_back({{"component", "AnnotatedScene"}, {"sound", {{"audio", "sounds/" + file}}}});
}
// The tiny package's target shows `file` (in the package's targets folder).
void showPicture(Files& f, const std::string& file) { f.scene["objects"][1]["components"][0]["imageFile"] = file; }

// Each row makes one edit to a mended package and expects exactly one problem, or none. Limits are
// tested from both sides where it matters: 600 * 1000 frames at 1000 Hz last 600 s and pass, one
// frame more lasts 600.001 s and fails; a 4096x4096 picture passes and one 4097 wide fails;
// -3.4028234e38 still fits a float and -1e39 does not.
TEST_F(PackageCheck, EachFaultIsReportedWithItsFileAndPointer) {
    const std::string scene = "scenes/EN.json";
    // Rows share the package folder and run in this order. A file name may be used twice, as
    // long.wav is, because each row writes its file again before its own check.
    const BrokenCase cases[] = {
        {"no fault", [](Files&) {}, {}},
        {"unknown component", [](Files& f) { f.scene["objects"][0]["components"][2]["component"] = "Teleporter"; },
         {scene, "/objects/0/components/2/component", "unknown component 'Teleporter'"}},
        {"unknown field", [](Files& f) { f.scene["objects"][0]["components"][0]["width"] = 3; },
         {scene, "/objects/0/components/0/width", "unknown field 'width' of UiRect"}},
        {"wrong type", [](Files& f) { f.scene["objects"][0]["components"][2]["alpha"] = "half"; },
         {scene, "/objects/0/components/2/alpha", "must be a number"}},
        {"a component switched off", [](Files& f) { f.scene["objects"][0]["components"][2]["enabled"] = false; }, {}},
        {"enabled not a bool", [](Files& f) { f.scene["objects"][0]["components"][2]["enabled"] = "no"; },
         {scene, "/objects/0/components/2/enabled", "must be a bool"}},
        {"not a choice", [](Files& f) { f.scene["objects"][0]["components"][1]["alignment"] = "middle"; },
         {scene, "/objects/0/components/1/alignment",
          "must be one of: upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, "
          "lowerCenter, lowerRight"}},
        {"reference to nowhere", [](Files& f) { f.scene["objects"][1]["components"][1]["content"]["object"] = "Panel/Gone"; },
         {scene, "/objects/1/components/1/content/object", "no object at path 'Panel/Gone'"}},
        {"reference to the wrong kind", [](Files& f) { f.scene["objects"][1]["components"][1]["content"]["object"] = "Page"; },
         {scene, "/objects/1/components/1/content/object", "object 'Page' has no UiRect"}},
        {"key missing from a language", [](Files& f) { f.fr.erase("hello"); },
         {scene, "/objects/0/components/1/text", "string key 'hello' is missing from language FR"}},
        {"target without an image", [](Files& f) { f.scene["objects"][1]["components"][0].erase("imageFile"); },
         {scene, "/objects/1/components/0", "a target needs its image (imageFile)"}},
        {"missing target image", [](Files& f) { f.scene["objects"][1]["components"][0]["imageFile"] = "other.png"; },
         {scene, "/objects/1/components/0/imageFile", "target image 'targets/other.png' is missing"}},
        {"target without a printed width", [](Files& f) { f.scene["objects"][1]["components"][0]["printedWidth"] = 0; },
         {scene, "/objects/1/components/0", "a target needs its printed width in metres (printedWidth > 0)"}},
        {"asset out of the package",
         [](Files& f) { f.scene["objects"][0]["components"].push_back({{"component", "AnnotatedScene"}, {"sound", {{"audio", "../x.wav"}}}}); },
         {scene, "/objects/0/components/3/sound/audio", "asset '../x.wav' leaves the package folder ('..')"}},
        {"missing asset",
         [](Files& f) { f.scene["objects"][0]["components"].push_back({{"component", "AnnotatedScene"}, {"sound", {{"audio", "a/{language}.wav"}}}}); },
         {scene, "/objects/0/components/3/sound/audio", "asset 'a/{language}.wav' is missing"}},
        {"argument of the wrong kind",
         [](Files& f) {
             // Panel needs the SideMenu so that the binding below finds its component and
             // operation; with either missing, the fault would be another one than the argument.
             f.scene["objects"][0]["components"].push_back({{"component", "SideMenu"}});
             // mendBinding has left onClick an empty array, and assigning to index 0 of it adds
             // the first element. OpenMenu takes a bool, so the text "yes" is the only thing
             // wrong.
             f.scene["objects"][0]["children"][0]["components"][0]["onClick"][0] =
                 Json{{"object", "Panel"}, {"component", "SideMenu"}, {"operation", "OpenMenu"}, {"argument", "yes"}};
         },
         {scene, "/objects/0/children/0/components/0/onClick/0/argument", "must be a bool"}},
        {"object property unknown", [](Files& f) { f.scene["objects"][1]["colour"] = "red"; },
         {scene, "/objects/1/colour",
          "is not a property of an object (name, tag, layer, active, position, rotation, scale, components, children)"}},
        {"scene name with a path", [](Files& f) { f.manifest["scenes"] = {"../EN"}; },
         {"package.json", "/scenes/0", "must be a name of letters, digits, '-' and '_' (at most 64)"}},
        {"first scene unknown", [](Files& f) { f.manifest["firstScene"] = "nowhere"; },
         {"package.json", "/firstScene", "names no scene: 'nowhere'"}},
        // A member that is not there is reported on what lacks it, so the pointer leads to a value.
        {"manifest without a version", [](Files& f) { f.manifest.erase("version"); },
         {"package.json", "", "needs \"version\": a non-empty string"}},
        {"scene without a language", [](Files& f) { f.scene.erase("language"); },
         {scene, "", "needs \"language\": one of the package's languages"}},
        {"object without a name", [](Files& f) { f.scene["objects"][1].erase("name"); },
         {scene, "/objects/1", "needs \"name\": a non-empty name without '/' (at most 256 characters)"}},
        {"component without a type", [](Files& f) { f.scene["objects"][0]["components"][2].erase("component"); },
         {scene, "/objects/0/components/2", "must be a component {\"component\": type, field: value, ...}"}},
        {"component that is not an object", [](Files& f) { f.scene["objects"][0]["components"][2] = "GroupFader"; },
         {scene, "/objects/0/components/2", "must be a component {\"component\": type, field: value, ...}"}},
        // Every member of a material is read by the loader.
        {"material texture not a string",
         [](Files& f) { f.scene["objects"][1]["components"].push_back({{"component", "Renderer"}, {"material", {{"shader", "unlit"}, {"texture", 5}}}}); },
         {scene, "/objects/1/components/2/material/texture", "must be a string"}},
        {"material member unknown",
         [](Files& f) { f.scene["objects"][1]["components"].push_back({{"component", "Renderer"}, {"material", {{"shader", "unlit"}, {"colour", 5}}}}); },
         {scene, "/objects/1/components/2/material/colour", "is not a member of a material (shader, color, renderQueue, texture)"}},
        {"material render queue beyond an int",
         [](Files& f) { f.scene["objects"][1]["components"].push_back({{"component", "Renderer"}, {"material", {{"shader", "unlit"}, {"renderQueue", 1LL << 40}}}}); },
         {scene, "/objects/1/components/2/material/renderQueue", "must be a whole number"}},
        {"whole number that only an unsigned holds",
         [](Files& f) { f.scene["objects"][1]["components"].push_back({{"component", "UiLayer"}, {"sortingOrder", ~0ULL}}); },
         {scene, "/objects/1/components/2/sortingOrder", "must be a whole number"}},
        // Siblings may share a name, but a reference must name one object.
        {"reference to siblings of one name",
         [](Files& f) {
             // A second top-level Panel makes the path ambiguous. The button's binding names Panel
             // too, but mendBinding has removed it, so the ScrollView's content is the one
             // reference left to be reported.
             f.scene["objects"].push_back({{"name", "Panel"}});
             // Already the value in the tiny package; set again so that the row shows the
             // reference it is about.
             f.scene["objects"][1]["components"][1]["content"]["object"] = "Panel";
         },
         {scene, "/objects/1/components/1/content/object",
          "path 'Panel' names 2 objects (siblings of one name); a reference needs a path that names one"}},
        // The theme: each entry's fault on its own pointer, and references from the scenes.
        {"a theme of the package's own entries", [](Files& f) { f.theme = {{"palette", {{"river", "#11556b"}}}, {"type", {{"huge", 90}}}}; }, {}},
        {"theme that is not an object", [](Files& f) { f.theme = Json::array(); }, {"theme.json", "", "must be a JSON object"}},
        {"theme section unknown", [](Files& f) { f.theme = {{"fonts", Json::object()}}; },
         {"theme.json", "/fonts", "is not a section of a theme (palette, type, spacing, radius, icons)"}},
        {"theme section not an object", [](Files& f) { f.theme = {{"palette", {1, 2}}}; },
         {"theme.json", "/palette", "must be an object of name to value"}},
        {"theme colour with a letter that is no hex digit", [](Files& f) { f.theme = {{"palette", {{"primary", "#11556G"}}}}; },
         {"theme.json", "/palette/primary", "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1"}},
        {"theme colour of five digits", [](Files& f) { f.theme = {{"palette", {{"primary", "#11556"}}}}; },
         {"theme.json", "/palette/primary", "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1"}},
        {"theme colour part above 1", [](Files& f) { f.theme = {{"palette", {{"text", {0, 0, 2, 1}}}}}; },
         {"theme.json", "/palette/text", "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1"}},
        {"theme size of zero", [](Files& f) { f.theme = {{"type", {{"body", 0}}}}; },
         {"theme.json", "/type/body", "must be a size: a finite number above 0"}},
        {"theme size below zero", [](Files& f) { f.theme = {{"radius", {{"card", -4}}}}; },
         {"theme.json", "/radius/card", "must be a size: a finite number above 0"}},
        {"theme size beyond any screen", [](Files& f) { f.theme = {{"spacing", {{"large", 1e300}}}}; },
         {"theme.json", "/spacing/large", "must be a size: a finite number above 0"}},
        {"theme size that is a text", [](Files& f) { f.theme = {{"spacing", {{"large", "32"}}}}; },
         {"theme.json", "/spacing/large", "must be a size: a finite number above 0"}},
        {"theme icon without a name", [](Files& f) { f.theme = {{"icons", {{"menu", ""}}}}; },
         {"theme.json", "/icons/menu", "must be an icon name: a non-empty string"}},
        {"scene colour naming a default palette entry",
         [](Files& f) { f.scene["objects"][0]["components"][1]["color"] = "theme:primary"; }, {}},
        {"scene colour naming the package's own entry",
         [](Files& f) {
             // A bare name after "theme:" is looked up in the palette, and one with a prefix, such
             // as type.body, among the sizes. "river" is in no default palette, as the next row
             // shows, so this row passes only through the package's own entry.
             f.theme = {{"palette", {{"river", {0.1, 0.3, 0.4, 1}}}}};
             f.scene["objects"][0]["components"][1]["color"] = "theme:river";
         },
         {}},
        {"scene colour naming no palette entry",
         [](Files& f) { f.scene["objects"][0]["components"][1]["color"] = "theme:river"; },
         {scene, "/objects/0/components/1/color", "names no colour of the theme's palette: 'theme:river'"}},
        {"scene colour naming a size", [](Files& f) { f.scene["objects"][0]["components"][1]["color"] = "theme:type.body"; },
         {scene, "/objects/0/components/1/color", "names no colour of the theme's palette: 'theme:type.body'"}},
        {"scene font size from the type scale",
         [](Files& f) { f.scene["objects"][0]["components"][1]["fontSize"] = "theme:type.body"; }, {}},
        {"scene font size naming no size", [](Files& f) { f.scene["objects"][0]["components"][1]["fontSize"] = "theme:type"; },
         {scene, "/objects/0/components/1/fontSize", "names no size of the theme (type., spacing. or radius. and a name): 'theme:type'"}},
        {"scene number naming a colour", [](Files& f) { f.scene["objects"][0]["components"][2]["alpha"] = "theme:primary"; },
         {scene, "/objects/0/components/2/alpha", "names no size of the theme (type., spacing. or radius. and a name): 'theme:primary'"}},
        {"text that reads like a theme reference stays a text",
         [](Files& f) { f.scene["objects"][0]["components"][1]["text"] = "theme:primary"; }, {}},
        // A scene's light: one, travelling somewhere, with colours a display shows.
        {"a scene light", [](Files& f) { f.scene["objects"].push_back(light({{"intensity", 0.5}})); }, {}},
        {"a light that travels nowhere", [](Files& f) { f.scene["objects"].push_back(light({{"direction", {0, 0, 0}}})); },
         {scene, "/objects/2/components/0/direction", "must not be zero: it is the way the light travels"}},
        {"a light of negative intensity", [](Files& f) { f.scene["objects"].push_back(light({{"intensity", -1}})); },
         {scene, "/objects/2/components/0/intensity", "must be 0 or more"}},
        {"a sky brighter than white",
         [](Files& f) { f.scene["objects"].push_back(light({{"skyColor", {0.5, 1.5, 0.5, 1}}})); },
         {scene, "/objects/2/components/0/skyColor", "must have every channel from 0 to 1"}},
        {"two lights in a scene",
         [](Files& f) {
             // This light becomes /objects/2, after Panel and Page.
             f.scene["objects"].push_back(light({}));
             // Added second but met first: the check goes down into Panel's children before it
             // reaches /objects/2. Close is child 0, so this light is /objects/0/children/1, the
             // one named as the first, and the problem falls on the light at /objects/2.
             f.scene["objects"][0]["children"].push_back(light({}));
         },
         {scene, "/objects/2/components/0",
          "a scene has one SceneLight; the first is at scenes/EN.json /objects/0/children/1/components/0"}},
        {"siblings of one name without a reference to them",
         [](Files& f) { f.scene["objects"][0]["children"].push_back({{"name", "Close"}}); }, {}},
        // The loader narrows every number of these kinds to a float: one that becomes infinite
        // is refused where it stands, the largest float is not.
        {"a number beyond a float", [](Files& f) { f.scene["objects"][0]["components"][2]["alpha"] = 1e308; },
         {scene, "/objects/0/components/2/alpha", "must be a number that a float holds (finite, at most 3.4e38 either way)"}},
        {"the largest float", [](Files& f) { f.scene["objects"][0]["components"][2]["alpha"] = -3.4028234e38; }, {}},
        {"a position beyond a float", [](Files& f) { f.scene["objects"][1]["position"] = {0, -1e39, 1}; },
         {scene, "/objects/1/position/1", "must be a number that a float holds (finite, at most 3.4e38 either way)"}},
        {"a vector field beyond a float", [](Files& f) { f.scene["objects"][0]["components"][0]["sizeDelta"] = {10, 4e38}; },
         {scene, "/objects/0/components/0/sizeDelta/1", "must be a number that a float holds (finite, at most 3.4e38 either way)"}},
        {"a material colour beyond a float",
         [](Files& f) {
             // Only the fourth channel is out of range, so the pointer must end in the index of
             // that channel, /color/3, and not at the colour as a whole.
             f.scene["objects"][1]["components"].push_back(
                 {{"component", "Renderer"}, {"material", {{"shader", "unlit"}, {"color", {1, 1, 1, 1e300}}}}});
         },
         {scene, "/objects/1/components/2/material/color/3", "must be a number that a float holds (finite, at most 3.4e38 either way)"}},
        {"a printed width beyond a float", [](Files& f) { f.scene["objects"][1]["components"][0]["printedWidth"] = 1e300; },
         {scene, "/objects/1/components/0/printedWidth", "must be a number that a float holds (finite, at most 3.4e38 either way)"}},
        {"a bound number beyond a float",
         [](Files& f) {
             // As in the row with the bool argument, the component must be on Panel for the
             // binding to resolve. It is the fourth there, but the fault is expected on the
             // button's argument and not on the menu.
             f.scene["objects"][0]["components"].push_back({{"component", "SideMenu"}});
             // switchExperience takes a number, and 1e300 is a finite one as a double. It is
             // refused because it would be infinite as a float.
             f.scene["objects"][0]["children"][0]["components"][0]["onClick"][0] =
                 Json{{"object", "Panel"}, {"component", "SideMenu"}, {"operation", "switchExperience"}, {"argument", 1e300}};
         },
         {scene, "/objects/0/children/0/components/0/onClick/0/argument",
          "must be a number that a float holds (finite, at most 3.4e38 either way)"}},
        // The narration the build would speak, as the narration generator reads it.
        {"a narration spoken in every language", speak, {}},
        {"a narration text missing from a language",
         [](Files& f) {
             // Must come first: it adds both the clip and the text that the next line erases.
             speak(f);
             // A missing key has no value to point at, so the problem is expected on the whole
             // strings file, with an empty pointer and the key in the message.
             f.fr.erase("narration.intro");
         },
         {"strings/FR.json", "", "has no text for key 'narration.intro' (narration clip 'intro')"}},
        {"a narration text that is empty",
         [](Files& f) {
             // Only the EN text is emptied afterwards; the FR text stays valid, so one language is
             // reported.
             speak(f);
             // Here the key exists, so unlike in the row above the pointer leads to the text
             // itself.
             f.en["narration.intro"] = "";
         },
         {"strings/EN.json", "/narration.intro", "must be a non-empty text without NUL characters"}},
        {"a narration without a voice for a language",
         [](Files& f) {
             // Both voices are set first, so that erasing one leaves an object that still has EN.
             // The pointer then names that object, as there is no FR member to point at.
             speak(f);
             f.manifest["narration"]["voices"].erase("FR");
         },
         {"package.json", "/narration/voices", "has no voice for 'FR'"}},
        // Every asset within its cap, judged from its size and header: a 3 GB file is refused at
        // once, without being read.
        {"a sound within its caps", [](Files& f) { playSound(f, "ok.wav"); }, {},
         [](PackageFolderTest& t) { t.writeSound("sounds/ok.wav", 48000, 2, 100); }},
        {"a sound of 3 GB", [](Files& f) { playSound(f, "huge.wav"); },
         {scene, "/objects/0/components/3/sound/audio",
          "asset 'sounds/huge.wav' is 3221225472 bytes, more than the 67108864 a sound file may have"},
         [](PackageFolderTest& t) {
             // The header is written within the other caps, one channel at 22050 Hz and 100
             // frames, so that the size of the file is the only fault.
             t.writeSound("sounds/huge.wav", 22050, 1, 100);
             // Must follow the write, which sets the file's length itself. 3ULL << 30 is
             // 3221225472 bytes, the number in the message; in a 32-bit int the shift would
             // overflow.
             t.resize("sounds/huge.wav", 3ULL << 30);
         }},
        {"a sound of 10 minutes", [](Files& f) { playSound(f, "long.wav"); }, {},
         [](PackageFolderTest& t) { t.writeSound("sounds/long.wav", 1000, 1, 600 * 1000); }},
        {"a sound longer than 10 minutes", [](Files& f) { playSound(f, "long.wav"); },
         {scene, "/objects/0/components/3/sound/audio", "asset 'sounds/long.wav' lasts 600.001 s, more than the 600 s a sound may last"},
         [](PackageFolderTest& t) { t.writeSound("sounds/long.wav", 1000, 1, 600 * 1000 + 1); }},
        {"a sound of six channels", [](Files& f) { playSound(f, "six.wav"); },
         {scene, "/objects/0/components/3/sound/audio", "asset 'sounds/six.wav' has 6 channels, more than the 2 a sound may have"},
         [](PackageFolderTest& t) { t.writeSound("sounds/six.wav", 22050, 6, 100); }},
        {"a sound at 96 kHz", [](Files& f) { playSound(f, "fast.wav"); },
         {scene, "/objects/0/components/3/sound/audio",
          "asset 'sounds/fast.wav' has a sample rate of 96000 Hz, more than the 48000 Hz a sound may have"},
         [](PackageFolderTest& t) { t.writeSound("sounds/fast.wav", 96000, 1, 100); }},
        {"a picture at its cap", [](Files& f) { showPicture(f, "square.png"); }, {},
         [](PackageFolderTest& t) { t.writePictureHeader("targets/square.png", 4096, 4096); }},
        {"a picture wider than its cap", [](Files& f) { showPicture(f, "wide.png"); },
         {scene, "/objects/1/components/0/imageFile",
          "target image 'targets/wide.png' is 4097x10 pixels, more than the 4096x4096 a picture may have"},
         [](PackageFolderTest& t) { t.writePictureHeader("targets/wide.png", 4097, 10); }},
        {"a picture file larger than its cap", [](Files& f) { showPicture(f, "heavy.png"); },
         {scene, "/objects/1/components/0/imageFile",
          "target image 'targets/heavy.png' is 4194305 bytes, more than the 4194304 a target picture may have"},
         [](PackageFolderTest& t) {
             // 1000x1000 pixels satisfy both the largest and the smallest size of a picture, which
             // leaves the file's length as the only fault.
             t.writePictureHeader("targets/heavy.png", 1000, 1000);
             // One byte over the cap: 4 << 20 is 4194304, and the file becomes 4194305 bytes. The
             // other table has the same picture at exactly the cap, where it passes.
             t.resize("targets/heavy.png", (4u << 20) + 1);
         }},
        {"a picture that is no PNG", [](Files& f) { showPicture(f, "text.png"); },
         {scene, "/objects/1/components/0/imageFile", "target image 'targets/text.png' is not a PNG or JPEG picture"},
         [](PackageFolderTest& t) { t.writeText("targets/text.png", "not a picture, though named as one"); }},
        // Objects at the depth limit are checked; nothing below it is looked at, faults included.
        {"objects nested at the depth limit", [](Files& f) { f.scene["objects"].push_back(chain(maxDepth)); },
         {scene, below("/objects/2", maxDepth) + "/colour",
          "is not a property of an object (name, tag, layer, active, position, rotation, scale, components, children)"}},
        {"objects nested deeper than the limit", [](Files& f) { f.scene["objects"].push_back(chain(maxDepth + 8)); },
         {scene, below("/objects/2", maxDepth + 1), "objects nest deeper than 32"}},
    };
    // The order of the steps below matters: mend, break, write the assets, check.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row, so that no edit carries over to the next.
        Files f;
        // Before breakIt, because some rows put a faulty binding of their own into onClick, and
        // mending afterwards would wipe it out.
        mendBinding(f);
        c.breakIt(f);
        // After the documents are edited but before check(), which reads the asset files from the
        // folder.
        c.writeAssets(*this);
        const Problems problems = check(f);
        // The row expects no fault. Going on to the next row keeps the lines below from indexing a
        // list that should be empty.
        if (c.expected.file.empty()) {
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].line());
            continue;
        }
        // A second problem is as wrong as none, since one fault must not set off others. A failure
        // here ends the whole test, so the rows after it do not run, whereas a failed EXPECT lets
        // the loop go on.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[0].line() + " ...");
        // Compares the whole problem, so a changed wording of a message fails the test just as a
        // wrong file or pointer does.
        EXPECT_EQ(problems[0], c.expected) << problems[0].line();
    }
}

// A target picture is a plain-named PNG or JPEG file of targets/, of at most 4 MiB, at least 480
// pixels on its short side, and the target's name is a plain word: each fault is one line that
// names the file.
TEST_F(PackageCheck, TargetPicturesAreWhatTheTrackerCanFindPagesBy) {
    const std::string scene = "scenes/EN.json";
    // The pointer for the rows whose fault lies in the picture. The two rows about the target's
    // name have pointers of their own.
    const std::string image = "/objects/1/components/0/imageFile";
    // Names are judged before files: "my page.png" and "page.gif" are never written, yet the one
    // problem expected is the name and not a missing file. On the short side 480 passes and 479
    // fails, with 3000 on the long side to show which side counts. The cut JPEG is built with an
    // explicit length of 10, because its bytes hold a NUL at which a plain literal would end.
    const BrokenCase cases[] = {
        {"a JPEG picture", [](Files& f) { showPicture(f, "photo.jpg"); }, {},
         [](PackageFolderTest& t) { t.writeJpegHeader("targets/photo.jpg", 1200, 900); }},
        {"a JPEG picture named .jpeg", [](Files& f) { showPicture(f, "photo.jpeg"); }, {},
         [](PackageFolderTest& t) { t.writeJpegHeader("targets/photo.jpeg", 1200, 900); }},
        {"a short side of 480 pixels", [](Files& f) { showPicture(f, "strip.png"); }, {},
         [](PackageFolderTest& t) { t.writePictureHeader("targets/strip.png", 3000, 480); }},
        {"a short side of 479 pixels", [](Files& f) { showPicture(f, "strip.png"); },
         {scene, image, "target image 'targets/strip.png' is 3000x479 pixels, less than the 480 a target picture needs on its short side"},
         [](PackageFolderTest& t) { t.writePictureHeader("targets/strip.png", 3000, 479); }},
        {"a small JPEG picture", [](Files& f) { showPicture(f, "thumb.jpg"); },
         {scene, image, "target image 'targets/thumb.jpg' is 320x240 pixels, less than the 480 a target picture needs on its short side"},
         [](PackageFolderTest& t) { t.writeJpegHeader("targets/thumb.jpg", 320, 240); }},
        {"4 MiB exactly", [](Files& f) { showPicture(f, "heavy.png"); }, {},
         [](PackageFolderTest& t) {
             // Within the limits on pixels, so that only the length set next decides the row.
             t.writePictureHeader("targets/heavy.png", 1000, 1000);
             // Exactly 4194304 bytes, the largest length allowed: the cap itself still passes.
             t.resize("targets/heavy.png", 4u << 20);
         }},
        {"a JPEG file cut before its frame", [](Files& f) { showPicture(f, "cut.jpg"); },
         {scene, image, "target image 'targets/cut.jpg' is not a JPEG picture"},
         [](PackageFolderTest& t) { t.writeText("targets/cut.jpg", std::string("\xff\xd8\xff\xe0\x00\x10JFIF", 10)); }},
        {"a picture name with a space", [](Files& f) { showPicture(f, "my page.png"); },
         {scene, image, "target image 'my page.png' must be a plain word ending in .png, .jpg or .jpeg, a file of targets/"}},
        {"a picture in a folder", [](Files& f) { showPicture(f, "../page.png"); },
         {scene, image, "target image '../page.png' must be a plain word ending in .png, .jpg or .jpeg, a file of targets/"}},
        {"a picture of another kind", [](Files& f) { showPicture(f, "page.gif"); },
         {scene, image, "target image 'page.gif' must be a plain word ending in .png, .jpg or .jpeg, a file of targets/"}},
        {"a target name that is no plain word",
         [](Files& f) { f.scene["objects"][1]["components"][0]["targetName"] = "page one"; },
         {scene, "/objects/1/components/0/targetName", "target name 'page one' must be a plain word (letters, digits, '-' and '_', at most 64)"}},
        {"a target named by an object name that is no plain word",
         [](Files& f) {
             // The ImageTarget has no targetName, so the target takes the name of its object, and
             // the colon makes that no plain word. With no targetName member to point at, the
             // problem is expected on the component.
             f.scene["objects"][1]["name"] = "Page:1";
             // The content names Panel and not the renamed object, so the new name breaks no
             // reference and stays the only fault.
             f.scene["objects"][1]["components"][1]["content"]["object"] = "Panel";
         },
         {scene, "/objects/1/components/0", "target name 'Page:1' must be a plain word (letters, digits, '-' and '_', at most 64)"}},
    };
    // The same steps in the same order as for the table above. strip.png is first written as
    // 3000x480 and then again as 3000x479, which works because each row writes its file just
    // before its own check.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        Files f;
        // Needed here too, or the valid rows would fail on the unknown operation and the others
        // would count two problems.
        mendBinding(f);
        c.breakIt(f);
        c.writeAssets(*this);
        const Problems problems = check(f);
        if (c.expected.file.empty()) {
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].line());
            continue;
        }
        // Stops before the index below when nothing was reported, and the message then says "none"
        // rather than reading an element that is not there.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[0].line() + " ...");
        EXPECT_EQ(problems[0], c.expected) << problems[0].line();
    }
}

// A scene that cannot be parsed must give one line for the file, with no further problems about
// what the scene would have held.
TEST_F(PackageCheck, AnUnreadableSceneFileIsOneProblem) {
    Files f;
    // Called only to put a whole package on disk. Its result is dropped, and it would hold the
    // binding fault, as nothing mends it here.
    check(f);
    // Has to come after check(), which writes a valid scene to the same path.
    writeText("scenes/EN.json", "{ not json");
    // The package is read directly instead of through check(), since that would write the valid
    // scene back over the broken one.
    Problems problems;
    (void)readPackage(root(), {}, problems);
    ASSERT_EQ(problems.size(), 1u);
    // With an empty pointer the line is just the file and the message.
    EXPECT_EQ(problems[0].line(), "scenes/EN.json: is not valid JSON");
}

// Tries three paths on fileInside directly: a link inside the folder that leads out, an absolute
// path, and an ordinary file.
TEST_F(PackageCheck, ALinkOutOfThePackageIsRefused) {
    std::string why;
    // The path targets/out.png has no ".." and looks like any other file of the package, so only
    // following the link can show that it leaves the folder.
    fs::create_symlink("/etc/hostname", root() / "targets" / "out.png");
    EXPECT_FALSE(fileInside(root(), "targets/out.png", why));
    EXPECT_EQ(why, "leads out of the package folder");
    // Joining an absolute path to root() with the path operator would drop root() altogether, so
    // such a path has to be refused too.
    EXPECT_FALSE(fileInside(root(), "/etc/hostname", why));
    // The picture written by the constructor shows that the function does not simply refuse
    // everything. The text in why is not looked at here, as it is only of use after a refusal.
    EXPECT_TRUE(fileInside(root(), "targets/page.png", why));
}

}  // namespace
}  // namespace package
