// The walk over a scene file sees the objects the loader would build, in its order and with the
// paths references use: template entries expanded where they stand (in a scene's list and in
// an object's children), a template that includes itself entered once, an unknown one passed
// over; and the package's image targets are listed once each, by their tracking name.
#include "package/scene_walk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace package {
namespace {

Json object(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

Json target(const std::string& name, Json extra = Json::object()) {
    Json image = {{"component", "ImageTarget"}, {"imageFile", name + ".png"}, {"printedWidth", 0.2}};
    image.update(extra);
    return object(name, Json::array({image}));
}

ContentPackage twoScenePackage() {
    ContentPackage p;
    p.manifest = {{"scenes", {"one", "two"}}};
    p.templates["page"] = {{"objects", {target("page-a"), object("Frame", {}, {{{"template", "corner"}}})}}};
    p.templates["corner"] = {{"objects", {object("Corner"), {{"template", "corner"}}}}};
    p.scenes["one"] = {{"language", "EN"},
                       {"objects", {object("Root", {}, {{{"template", "page"}}}), {{"template", "missing"}},
                                    target("poster", {{"targetName", "wall"}})}}};
    p.scenes["two"] = {{"language", "GE"}, {"objects", {{{"template", "page"}}, target("page-b")}}};
    return p;
}

TEST(SceneWalk, VisitsObjectsInBuildOrderWithTemplatesExpandedWhereTheyStand) {
    const ContentPackage p = twoScenePackage();
    std::vector<std::string> paths;
    forEachObject(p, "one", [&](const Json&, const std::string& path) { paths.push_back(path); });
    EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/page-a", "Root/Frame", "Root/Frame/Corner", "poster"}));

    paths.clear();
    forEachObject(p, "no such scene", [&](const Json&, const std::string& path) { paths.push_back(path); });
    EXPECT_TRUE(paths.empty());
}

// On a package that has not passed the check, the walk still goes no deeper than the check
// allows: not below maxDepth objects, nor through more than maxDepth templates used in place
// inside one another, nor past maxObjectsPerScene entries.
TEST(SceneWalk, GoesNoDeeperAndNoFurtherThanTheCheckAllows) {
    ContentPackage p;
    Json deep = object("Level");
    for (std::size_t level = 1; level < maxDepth + 10; ++level) deep = object("Level", {}, {deep});
    p.scenes["deep"] = {{"objects", {deep}}};
    // c<i> uses c<i+1> in place; d<i> uses d<i+1> twice. c40 and d40 hold the one object.
    for (std::size_t i = 0; i < 40; ++i) {
        const std::string next = std::to_string(i + 1);
        p.templates["c" + std::to_string(i)] = {{"objects", {{{"template", "c" + next}}}}};
        p.templates["d" + std::to_string(i)] = {{"objects", {{{"template", "d" + next}}, {{"template", "d" + next}}}}};
    }
    p.templates["c40"] = p.templates["d40"] = {{"objects", {object("Leaf")}}};
    const auto visits = [&](const std::string& first) {
        p.scenes["uses"] = {{"objects", {{{"template", first}}}}};
        std::size_t count = 0;
        forEachObject(p, "uses", [&](const Json&, const std::string&) { ++count; });
        return count;
    };
    std::size_t deepest = 0;
    forEachObject(p, "deep", [&](const Json&, const std::string& path) {
        deepest = std::max<std::size_t>(deepest, std::count(path.begin(), path.end(), '/') + 1);
    });
    EXPECT_EQ(deepest, maxDepth);
    EXPECT_EQ(visits("c9"), 1u) << "c9 to c40 are 32 templates";
    EXPECT_EQ(visits("c8"), 0u) << "c8 to c40 are 33";
    // d9 stands for 2^31 objects; the walk ends within the entries a scene may hold.
    const std::size_t doubled = visits("d9");
    EXPECT_GT(doubled, 0u);
    EXPECT_LT(doubled, maxObjectsPerScene);
}

TEST(SceneWalk, ListsEachImageTargetOnceInSceneOrder) {
    const std::vector<PackageTarget> targets = imageTargets(twoScenePackage());
    ASSERT_EQ(targets.size(), 3u);
    const struct {
        const char* name;
        const char* imageFile;
        const char* path;
    } expected[] = {{"page-a", "page-a.png", "Root/page-a"}, {"wall", "poster.png", "poster"},
                    {"page-b", "page-b.png", "page-b"}};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(targets[i].name, expected[i].name);
        EXPECT_EQ(targets[i].imageFile, expected[i].imageFile);
        EXPECT_EQ(targets[i].path, expected[i].path);
        EXPECT_FLOAT_EQ(targets[i].printedWidth, 0.2f);
    }
}

TEST(SceneWalk, ReadsATextFieldInALanguage) {
    ContentPackage p;
    p.strings["EN"] = {{"hello", "Hello"}};
    p.strings["GE"] = {{"hello", "Hallo"}};
    EXPECT_EQ(textIn(p, Json{{"string", "hello"}}, "GE"), "Hallo");
    EXPECT_EQ(textIn(p, "as written", "GE"), "as written");
    EXPECT_EQ(textIn(p, Json{{"string", "missing"}}, "EN"), std::nullopt);
    EXPECT_EQ(textIn(p, Json{{"string", "hello"}}, "FR"), std::nullopt);
    EXPECT_EQ(textIn(p, 42, "EN"), std::nullopt);
}

TEST(SceneWalk, FindsComponentsAndParents) {
    const Json o = target("t");
    ASSERT_NE(findComponent(o, "ImageTarget"), nullptr);
    EXPECT_EQ(findComponent(o, "ImageTarget")->at("imageFile"), "t.png");
    EXPECT_EQ(findComponent(o, "Renderer"), nullptr);
    EXPECT_EQ(findComponent(Json{{"name", "bare"}}, "ImageTarget"), nullptr);
    EXPECT_EQ(parentPath("a/b/c"), "a/b");
    EXPECT_EQ(parentPath("a"), "");
}

}  // namespace
}  // namespace package
