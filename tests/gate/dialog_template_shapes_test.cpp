// The gate's dialog templates as the sample package ships them have the structure the gate
// relies on; each way of breaking it is reported at the object it concerns.
#include "gate/dialog_template_shapes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace gate {
namespace {

using package::Json;
using package::ShapeProblem;

// Returns a copy of the template's first object, so a case can break it freely. The problem
// pointers in the table start at this object, not at the top of the file.
Json shippedRoot(const std::string& name) {
    std::ifstream in(std::string(ARC_SOURCE_DIR) + "/content/sample_package/templates/" + name + ".json");
    return Json::parse(in)["objects"][0];
}

// One "pointer: message" line per problem, used as the failure text; the comparison itself works
// on pairs.
std::string lines(const std::vector<ShapeProblem>& problems) {
    std::string out;
    for (const ShapeProblem& p : problems) out += p.pointer + ": " + p.message + "\n";
    return out;
}

// One row of the table: the template is loaded, breakIt edits it, shape inspects it, and the
// problems must equal the expected ones.
struct ShapeCase {
    const char* what;
    std::function<std::vector<ShapeProblem>(const Json&)> shape;
    const char* templateName;
    // Edits the parsed root in place; an empty body leaves the template as shipped.
    std::function<void(Json&)> breakIt;
    // Pointer and message of each problem, in the order the shape function reports them. An empty
    // list means the template holds.
    std::vector<std::pair<std::string, std::string>> expected;
};

// Components of the sample templates' objects, by position: the root [UiLayer, UiLayerScaler,
// UiRect]; a panel [UiRect, GroupFader]; a label object [UiRect, label]; a button [UiRect,
// UiImage, Button, label].
TEST(DialogTemplateShapes, TheShippedTemplatesHoldAndEachBreakIsFound) {
    const auto notification = notificationTemplateShape;
    const auto permission = permissionDialogTemplateShape;
    // The left-to-right panel's button row: the panel is child 0 of the root, the content holder
    // is child 1 of the panel, and the row is child 2 of the holder.
    const std::string rowLtr = "/children/0/children/1/children/2";
    // A missing object or component is reported at the array that should hold it, a wrong value at
    // the field or component concerned. Hiding the left-to-right panel gives two problems, because
    // buttons below an inactive panel are not counted, hence "found 0". Erasing "active" from
    // button 2 shows it, since an absent key reads as active.
    const ShapeCase cases[] = {
        {"the notification as shipped", notification, "notification", [](Json&) {}, {}},
        {"the permission dialog as shipped", permission, "permission-dialog", [](Json&) {}, {}},
        {"no UI layer", notification, "notification", [](Json& r) { r["components"].erase(0); },
         {{"/components", "the root carries no UiLayer"}}},
        {"one panel", permission, "permission-dialog", [](Json& r) { r["children"].erase(1); },
         {{"/children", "the root has no right-to-left panel (child 1)"}}},
        {"a panel that shows", notification, "notification", [](Json& r) { r["children"][1]["components"][1]["alpha"] = 1; },
         {{"/children/1/components/1", "the right-to-left panel (child 1) must be fully transparent (alpha 0)"}}},
        {"a hidden panel", permission, "permission-dialog", [](Json& r) { r["children"][0]["active"] = false; },
         {{"/children/0/active", "the left-to-right panel (child 0) must be active"},
          {"/children/0", "the panel needs two buttons (refuse, then accept), found 0"}}},
        {"no title", notification, "notification", [](Json& r) { r["children"][0]["children"][1]["children"][0]["name"] = "Heading"; },
         {{"/children/0/children/1/children", "the content holder has no \"Title\""}}},
        {"a plain label in the right-to-left panel", notification, "notification",
         [](Json& r) { r["children"][1]["children"][1]["children"][1]["components"][1]["component"] = "UiRichLabel"; },
         {{"/children/1/children/1/children/1/components", "\"Body\" carries no RightToLeftLabel"}}},
        {"no button row", notification, "notification", [](Json& r) { r["children"][0]["children"][1]["children"][2]["name"] = "Row"; },
         {{"/children/0/children/1/children", "the content holder has no \"BottonsPanel\""}}},
        {"the single button shown", notification, "notification",
         [rowLtr](Json& r) { r[Json::json_pointer(rowLtr + "/children/2")].erase("active"); },
         {{rowLtr + "/children/2/active", "button 2 must be hidden in the template"}}},
        {"two buttons in the row", notification, "notification",
         [rowLtr](Json& r) { r[Json::json_pointer(rowLtr + "/children")].erase(2); },
         {{rowLtr + "/children", "the button row's child 2 must be a button (three in all)"}}},
        {"a button without its label", permission, "permission-dialog",
         [](Json& r) { r["children"][1]["children"][1]["children"][2]["children"][1]["components"].erase(3); },
         {{"/children/1/children/1/children/2/children/1/components", "button 2 carries no RightToLeftLabel"}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so one case's break does not carry over into the next.
        Json root = shippedRoot(c.templateName);
        c.breakIt(root);
        const std::vector<ShapeProblem> problems = c.shape(root);
        std::vector<std::pair<std::string, std::string>> got;
        for (const ShapeProblem& p : problems) got.emplace_back(p.pointer, p.message);
        // Compares the whole list, so an extra problem or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(got, c.expected) << lines(problems);
    }
}

}  // namespace
}  // namespace gate
