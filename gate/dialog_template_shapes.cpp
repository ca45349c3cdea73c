/*
 * Walks a template's JSON tree and gathers departures from the needed structure, each as a JSON
 * pointer plus a message. Both entry points first run DialogShape::panels, which tests what the
 * two dialogs share and hands back the content holder of each panel. They then test labels and
 * buttons for the panels whose holder was found. A fault does not end the whole check, so one pass
 * can report several, and an empty result means that no departure was found.
 */
#include "gate/dialog_template_shapes.h"

#include <array>

#include "package/package_caps.h"

namespace gate {

using package::Json;
using package::ShapeProblem;
using package::maxDepth;

namespace {

constexpr const char* richLabel = "UiRichLabel";
constexpr const char* rightToLeftLabel = "RightToLeftLabel";

// The tests run left to right, so "components" is looked up only in an object that has it; an
// object without a component array counts as carrying nothing.
bool carries(const Json& object, const char* component) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) return false;
    for (const Json& c : object["components"])
        if (c.is_object() && c.value("component", "") == component) return true;
    return false;
}

// `index` is written only on a match and lets the caller build a pointer to that one entry. The
// carries() call ensures that "components" exists and is an array before it is indexed.
const Json* component(const Json& object, const char* type, std::size_t* index = nullptr) {
    if (!carries(object, type)) return nullptr;
    const Json& list = object["components"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].value("component", "") == type) {
            if (index) *index = i;
            return &list[i];
        }
    }
    return nullptr;
}

// A missing "active" key counts as active; only a literal false switches an object off.
bool active(const Json& object) { return !object.contains("active") || object["active"] != false; }

// An index past the end and an entry that is not an object both give nullptr, so callers need a
// single test.
const Json* child(const Json& object, std::size_t i) {
    if (!object.is_object() || !object.contains("children") || !object["children"].is_array()) return nullptr;
    const Json& list = object["children"];
    return i < list.size() && list[i].is_object() ? &list[i] : nullptr;
}

// Looks at direct children only and takes the first match in list order; `index` stays untouched
// when nothing matches.
const Json* named(const Json& object, const char* name, std::size_t* index) {
    if (!object.contains("children") || !object["children"].is_array()) return nullptr;
    const Json& list = object["children"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_object() && list[i].value("name", "") == name) {
            *index = i;
            return &list[i];
        }
    }
    return nullptr;
}

class DialogShape {
public:
    std::vector<ShapeProblem> problems;

    // `pointer` starts at the template's root: "/children/1/components" is the component list of
    // the right-to-left panel.
    void fault(std::string pointer, std::string message) { problems.push_back({std::move(pointer), std::move(message)}); }

    void label(const Json& object, const std::string& at, const char* type, const std::string& what) {
        if (!carries(object, type)) fault(at + "/components", what + " carries no " + type);
    }

    // Root, the two panels and their holders; the holder of each panel, or nullptr.
    std::array<const Json*, 2> panels(const Json& root) {
        // Both entries start as nullptr, so a panel left early by `continue` reaches the callers
        // as one without a holder.
        std::array<const Json*, 2> holders{nullptr, nullptr};
        if (!carries(root, "UiLayer")) fault("/components", "the root carries no UiLayer");
        const char* names[] = {"the left-to-right panel (child 0)", "the right-to-left panel (child 1)"};
        for (std::size_t i = 0; i < 2; ++i) {
            const Json* panel = child(root, i);
            const std::string at = "/children/" + std::to_string(i);
            if (!panel) {
                fault("/children", std::string("the root has no ") + (names[i] + 4));  // without "the "
                continue;
            }
            std::size_t faderAt = 0;
            const Json* fader = component(*panel, "GroupFader", &faderAt);
            // The value is compared as a double, so 0 and 0.0 both pass, while an absent or
            // non-numeric alpha is a fault like any other value.
            if (!fader) fault(at + "/components", std::string(names[i]) + " carries no GroupFader");
            else if (!fader->contains("alpha") || !(*fader)["alpha"].is_number() || (*fader)["alpha"].get<double>() != 0.0)
                fault(at + "/components/" + std::to_string(faderAt), std::string(names[i]) + " must be fully transparent (alpha 0)");
            if (!active(*panel)) fault(at + "/active", std::string(names[i]) + " must be active");
            holders[i] = child(*panel, 1);
            if (!holders[i]) {
                fault(at + "/children", std::string(names[i]) + " has no content holder (child 1)");
                continue;
            }
            const std::string holderAt = at + "/children/1";
            for (const char* part : {"Title", "Body"}) {
                std::size_t k = 0;
                // Only presence is tested here. The label type differs between the dialogs, so the
                // callers test it, and they pass over a missing part because it is already
                // reported.
                if (!named(*holders[i], part, &k)) fault(holderAt + "/children", std::string("the content holder has no \"") + part + "\"");
            }
        }
        return holders;
    }
};

// The objects with a button below `object` (itself included, at `depth`), depth first through
// active ones, no deeper than objects may nest in a package (the check reports deeper ones).
void buttonsDepthFirst(const Json& object, const std::string& at, std::size_t depth,
                       std::vector<std::pair<const Json*, std::string>>& out) {
    // An inactive object ends the descent, so buttons below it do not count even if they are
    // active themselves.
    if (!object.is_object() || !active(object) || depth > maxDepth) return;
    if (carries(object, "Button")) out.emplace_back(&object, at);
    if (!object.contains("children") || !object["children"].is_array()) return;
    for (std::size_t i = 0; i < object["children"].size(); ++i)
        buttonsDepthFirst(object["children"][i], at + "/children/" + std::to_string(i), depth + 1, out);
}

}  // namespace

std::vector<ShapeProblem> notificationTemplateShape(const Json& root) {
    DialogShape check;
    const std::array<const Json*, 2> holders = check.panels(root);
    for (std::size_t i = 0; i < 2; ++i) {
        if (!holders[i]) continue;
        const char* labelType = i == 0 ? richLabel : rightToLeftLabel;
        const std::string holderAt = "/children/" + std::to_string(i) + "/children/1";
        for (const char* part : {"Title", "Body"}) {
            std::size_t k = 0;
            if (const Json* o = named(*holders[i], part, &k))
                check.label(*o, holderAt + "/children/" + std::to_string(k), labelType, std::string("\"") + part + "\"");
        }
        std::size_t rowIndex = 0;
        const Json* row = named(*holders[i], "BottonsPanel", &rowIndex);
        if (!row) {
            check.fault(holderAt + "/children", "the content holder has no \"BottonsPanel\"");
            continue;
        }
        const std::string rowAt = holderAt + "/children/" + std::to_string(rowIndex);
        for (std::size_t b = 0; b < 3; ++b) {
            const Json* button = child(*row, b);
            const std::string at = rowAt + "/children/" + std::to_string(b);
            if (!button || !carries(*button, "Button")) {
                // Without a child object there is nothing to point at, so the fault names the
                // row's child list; a child that lacks the Button is named by its own component
                // list.
                check.fault(button ? at + "/components" : rowAt + "/children",
                            "the button row's child " + std::to_string(b) + " must be a button (three in all)");
                continue;
            }
            check.label(*button, at, labelType, "button " + std::to_string(b));
            // Being active must equal b < 2. For b = 2, a child with no "active" key counts as
            // active, true differs from false, and the fault is raised: the template has to write
            // false there.
            if (active(*button) != (b < 2))
                check.fault(at + "/active", b < 2 ? "buttons 0 and 1 must be shown in the template" : "button 2 must be hidden in the template");
        }
    }
    return check.problems;
}

std::vector<ShapeProblem> permissionDialogTemplateShape(const Json& root) {
    DialogShape check;
    const std::array<const Json*, 2> holders = check.panels(root);
    for (std::size_t i = 0; i < 2; ++i) {
        if (!holders[i]) continue;
        const std::string holderAt = "/children/" + std::to_string(i) + "/children/1";
        for (const char* part : {"Title", "Body"}) {
            std::size_t k = 0;
            if (const Json* o = named(*holders[i], part, &k))
                check.label(*o, holderAt + "/children/" + std::to_string(k), rightToLeftLabel, std::string("\"") + part + "\"");
        }
        std::vector<std::pair<const Json*, std::string>> buttons;
        const std::string panelAt = "/children/" + std::to_string(i);
        // A holder was found, so root["children"][i] is known to exist. The search starts at the
        // panel and not at its holder, so a button outside the holder counts too, in its
        // depth-first place.
        buttonsDepthFirst(root["children"][i], panelAt, 2, buttons);  // the root is at depth 1
        if (buttons.size() < 2) {
            check.fault(panelAt, "the panel needs two buttons (refuse, then accept), found " + std::to_string(buttons.size()));
            continue;
        }
        // Only the first two buttons in search order are tested. The messages number them 1 and 2,
        // where the notification's count from 0.
        for (std::size_t b = 0; b < 2; ++b)
            check.label(*buttons[b].first, buttons[b].second, rightToLeftLabel, "button " + std::to_string(b + 1));
    }
    return check.problems;
}

}  // namespace gate
