// Templates in a content package: a template used in place in a scene is checked where it
// stands, its faults reported once in its own file; an object template named by a field is
// checked on its own, against the structure its component needs.
#include <gtest/gtest.h>

#include <functional>

#include "package/component_registry.h"
#include "package_folder.h"
#include "package/package_check.h"
#include "package/scene_loader.h"
#include "package/table_builder.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui.h"
#include "support/test_engine.h"

namespace package {
namespace {

namespace fs = std::filesystem;

// A component that instantiates a template whose root must have a child "Title".
struct Spawner final : engine::Component {
    // The scene writes it as {"template": "dialog"}. The field's name turns up in the expected
    // problem text, "(as made needs it)".
    engine::ObjectTemplate made;
};

// Gives paths relative to the template's root object: "/children" here is expected as
// "/objects/0/children" of the template's file. An empty list means the root fits.
std::vector<ShapeProblem> needsTitle(const Json& root) {
    // The contains test comes first because [] on a const Json may not be asked for a key it
    // lacks. Only direct children count, and a child without a name compares as "".
    if (root.contains("children"))
        for (const Json& c : root["children"])
            if (c.value("name", "") == "Title") return {};
    // Reached both by a root with no children and by one whose children all have other names.
    return {{"/children", "has no child \"Title\""}};
}

// A scene that places the template "row" twice, below "Page" and at its root, and a spawner.
struct TemplateFiles {
    // The cases below address these objects by index: 0 is Page, 1 the template entry, 2 Spawn.
    // Page carries a UiRect because the row's reference needs one to lead to.
    Json scene{{"language", "EN"},
               {"objects",
                {{{"name", "Page"},
                  {"components", {{{"component", "UiRect"}}}},
                  {"children", {{{"template", "row"}}}}},
                 {{"template", "row"}},
                 {{"name", "Spawn"}, {"components", {{{"component", "Spawner"}, {"made", {{"template", "dialog"}}}}}}}}}};
    // "Page" is nowhere in this file: the reference resolves only in a scene that has such an
    // object at its root, so the row is free of faults or not depending on the scene that uses it.
    Json row{{"objects",
              {{{"name", "Row"},
                {"components", {{{"component", "ScrollView"}, {"content", {{"object", "Page"}}}}}}}}}};
    // Further templates, each written to templates/<name>.json and named by the manifest.
    std::map<std::string, Json> more;
    // The path starts with the template's own root name, "Dialog", and not with an object of the
    // scene. Title meets both needs at once: the child needsTitle looks for and the UiRect the
    // reference leads to.
    Json dialog{{"objects",
                 {{{"name", "Dialog"},
                   {"components", {{{"component", "ScrollView"}, {"content", {{"object", "Dialog/Title"}}}}}},
                   {"children", {{{"name", "Title"}, {"components", {{{"component", "UiRect"}}}}}}}}}}};
};

// Holds one folder per test, so repeated writes in a test go over the earlier files. The base
// constructor has already put the app's tables into the registry when Spawner is added to it.
class TemplateCheck : public PackageFolderTest {
protected:
    TemplateCheck() {
        write("strings/EN.json", Json::object());
        registry_.add(TableOf<Spawner>("Spawner").field("made", &Spawner::made).shaped(needsTitle).done());
    }

    // Files of an earlier call's extra templates stay in the folder, but the manifest is written
    // anew and no longer names them.
    Problems check(const TemplateFiles& f) {
        Json names{"row", "dialog"};
        for (const auto& [name, doc] : f.more) {
            names.push_back(name);
            write(ContentPackage::templateFile(name), doc);
        }
        write("package.json", Json{{"name", "t"}, {"version", "1"}, {"firstScene", "EN"}, {"languages", {"EN"}},
                                   {"scenes", {"EN"}}, {"templates", names}});
        write("scenes/EN.json", f.scene);
        write("templates/row.json", f.row);
        write("templates/dialog.json", f.dialog);
        return readAndCheck();
    }
};

struct TemplateCase {
    const char* what;
    // Changes the documents in memory, before they are written to the folder.
    std::function<void(TemplateFiles&)> breakIt;
    // Compared as a whole list, so the order of the problems counts too.
    std::vector<Problem> expected;
};

TEST_F(TemplateCheck, FaultsAreReportedWhereTheyAreWritten) {
    const std::string scene = "scenes/EN.json", row = "templates/row.json", dialog = "templates/dialog.json";
    const TemplateCase cases[] = {
        {"no fault", [](TemplateFiles&) {}, {}},
        {"a template the package lacks", [](TemplateFiles& f) { f.scene["objects"][1]["template"] = "column"; },
         {{scene, "/objects/1/template", "no template 'column' in the package"}}},
        {"a template entry with more in it", [](TemplateFiles& f) { f.scene["objects"][1]["name"] = "Row2"; },
         {{scene, "/objects/1", "a template entry is {\"template\": name} and nothing else"}}},
        {"a fault inside a template used twice is one problem",
         [](TemplateFiles& f) { f.row["objects"][0]["components"][0]["speed"] = 1; },
         {{row, "/objects/0/components/0/speed", "unknown field 'speed' of ScrollView"}}},
        {"a template reference that leads nowhere in the scene",
         [](TemplateFiles& f) { f.row["objects"][0]["components"][0]["content"]["object"] = "Gone"; },
         {{row, "/objects/0/components/0/content/object", "no object at path 'Gone'"}}},
        {"a template that uses itself",
         [](TemplateFiles& f) { f.row["objects"][0]["children"] = Json::array({{{"template", "row"}}}); },
         {{row, "/objects/0/children/0/template", "template 'row' uses itself"}}},
        {"an object template the package lacks", [](TemplateFiles& f) { f.scene["objects"][2]["components"][0]["made"]["template"] = "card"; },
         {{scene, "/objects/2/components/0/made/template", "no template 'card' in the package"}}},
        {"an object template written as a path", [](TemplateFiles& f) { f.scene["objects"][2]["components"][0]["made"] = "dialog"; },
         {{scene, "/objects/2/components/0/made", "must be an object template {\"template\": name}"}}},
        {"an object template with two roots",
         [](TemplateFiles& f) { f.dialog["objects"].push_back({{"name", "Second"}}); },
         {{dialog, "/objects", "an object template holds exactly one object (its root), written out"}}},
        {"an object template without the structure its component needs",
         [](TemplateFiles& f) {
             // The reference is renamed along with the child; otherwise "Dialog/Title" would lead
             // nowhere and add a second problem to the one about structure.
             f.dialog["objects"][0]["children"][0]["name"] = "Heading";
             f.dialog["objects"][0]["components"][0]["content"]["object"] = "Dialog/Heading";
         },
         {{dialog, "/objects/0/children", "has no child \"Title\" (as made needs it)"}}},
        // Row uses t101 in place, t101 uses t102, and so on: the 33rd is not entered there; the
        // ones beyond, used nowhere else, are checked on their own, as every unused template is.
        {"templates used in place inside one another deeper than the limit",
         [](TemplateFiles& f) {
             // Gives t101 for 1, t132 for 32 and t137 for 37.
             auto name = [](std::size_t i) { return "t" + std::to_string(100 + i); };
             f.row["objects"][0]["children"] = Json::array({{{"template", name(1)}}});
             // With a limit of 32 this writes t101 to t136, each naming the next. Row is the first
             // template in place and t131 the 32nd, so the problem stands at the entry in t131
             // that would enter t132.
             for (std::size_t i = 1; i <= maxDepth + 4; ++i)
                 f.more[name(i)] = Json{{"objects", Json::array({{{"template", name(i + 1)}}})}};
             // The fault in the last template shows that the part beyond the limit is still
             // checked: from t132 to t137 is a chain of six, well within the limit.
             f.more[name(maxDepth + 5)] = Json{{"objects", Json::array({{{"name", "Leaf"}, {"colour", "red"}}})}};
         },
         {{"templates/t131.json", "/objects/0/template", "templates used in place nest deeper than 32"},
          {"templates/t137.json", "/objects/0/colour",
           "is not a property of an object (name, tag, layer, active, position, rotation, scale, components, children)"}}},
        {"an object template's references start at its own root",
         [](TemplateFiles& f) { f.dialog["objects"][0]["components"][0]["content"]["object"] = "Page"; },
         {{dialog, "/objects/0/components/0/content/object", "no object at path 'Page'"}}},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so one break never carries over into the next.
        TemplateFiles f;
        c.breakIt(f);
        const Problems problems = check(f);
        std::string lines;
        for (const Problem& p : problems) lines += p.line() + "\n";
        EXPECT_EQ(problems, c.expected) << lines;
    }
}

// What a template used in place refers to is looked for in each scene that uses it, whichever
// scene is checked first; its other faults are one problem however many scenes use it.
TEST_F(TemplateCheck, EachSceneThatUsesATemplateHoldsWhatItRefersTo) {
    TemplateFiles f;
    f.row["objects"][0]["components"][0]["speed"] = 1;
    const Json withPage = f.scene;
    // Uses the row but has no Page, so the row's reference leads nowhere in this scene alone.
    Json withoutPage{{"language", "EN"}, {"objects", {{{"template", "row"}}}}};
    const std::string row = "templates/row.json";
    // The unknown field is expected once though both scenes use the row; the lost reference comes
    // only from the scene without the page.
    const Problems expected{{row, "/objects/0/components/0/speed", "unknown field 'speed' of ScrollView"},
                            {row, "/objects/0/components/0/content/object", "no object at path 'Page'"}};
    for (const bool pageFirst : {true, false}) {
        SCOPED_TRACE(pageFirst ? "the scene with the page first" : "the scene without the page first");
        // Written out here because check() makes a package of the single scene EN, and this one
        // needs two.
        write("package.json", Json{{"name", "t"}, {"version", "1"}, {"firstScene", "A"}, {"languages", {"EN"}},
                                   {"scenes", {"A", "B"}}, {"templates", {"row", "dialog"}}});
        write("scenes/A.json", pageFirst ? withPage : withoutPage);
        write("scenes/B.json", pageFirst ? withoutPage : withPage);
        write("templates/row.json", f.row);
        write("templates/dialog.json", f.dialog);
        const Problems problems = readAndCheck();
        if (pageFirst) {
            EXPECT_EQ(problems, expected);
        } else {
            // With the pageless scene as A, the lost reference is expected ahead of the unknown
            // field.
            EXPECT_EQ(problems, (Problems{expected[1], expected[0]}));
        }
    }
}

TEST_F(TemplateCheck, ATemplateThatIsNotAnObjectListIsRefusedWhenRead) {
    TemplateFiles f;
    f.row = Json::array();
    // The scene still uses the row, yet one problem is all: readAndCheck returns the problems of
    // reading and skips the check when there are some.
    const Problems problems = check(f);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line(), "templates/row.json: must be a JSON object with \"objects\": an array of objects");
}

TEST_F(TemplateCheck, TemplatesBuildInPlaceAndOnTheirOwn) {
    TemplateFiles f;
    // Also writes the folder that is read again below, since check() hands back only the problems
    // and not the package.
    ASSERT_EQ(check(f), Problems{});
    Problems problems;
    auto p = std::make_shared<ContentPackage>(readPackage(root(), {}, problems));
    // A copy of the fixture's registry, Spawner included, because the app's scenes take a shared
    // one.
    auto registry = std::make_shared<ComponentRegistry>(registry_);
    testing_support::TestEngine t;
    registerPackageScenes(*t, p, registry);
    (void)t->scenes().loadSceneAsync("EN");
    // The load is asynchronous, so the scene is looked at only after some frames.
    t.step(3);
    const engine::Scene& scene = engine::require(t->scenes().activeScene());
    // Page, Row and Spawn: the template entry is replaced by its object at the same place in the
    // list.
    ASSERT_EQ(scene.rootObjects().size(), 3u);
    EXPECT_EQ(scene.rootObjects()[1]->name(), "Row");
    const engine::SceneObject& page = *scene.rootObjects()[0];
    const engine::SceneObject& nested = engine::require(page.findChild("Row"));
    // The template's reference is a path in the scene that uses it.
    EXPECT_EQ(engine::require(nested.getComponent<engine::ScrollView>()).content.get(), page.getComponent<engine::UiRect>());

    const engine::ObjectTemplate made = engine::require(scene.rootObjects()[2]->getComponent<Spawner>()).made;
    // The name is that of the template's root object, the source that of the template itself; here
    // they differ only in the capital.
    EXPECT_EQ(made.name, "Dialog");
    EXPECT_EQ(made.source, "dialog");
    p.reset();  // the template keeps what it is built from
    registry.reset();
    // Title is looked up in the dialog of this pass, so a second instance whose reference still
    // led to the first one's Title would fail.
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& dialog = t->instantiate(made, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
        const engine::SceneObject& title = engine::require(dialog.findChild("Title"));
        // References inside an object template lead into its own instance.
        EXPECT_EQ(engine::require(dialog.getComponent<engine::ScrollView>()).content.get(), title.getComponent<engine::UiRect>());
    }
}

}  // namespace
}  // namespace package
