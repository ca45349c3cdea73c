/*
 * Builds a small notification tree by hand and checks which parts findDialogPanel reports for it:
 * the panel at the given position, its content holder, its title and the buttons below it. The
 * right-to-left panel has no children, so asking for it must throw.
 */
#include <gtest/gtest.h>

#include "gate/dialog_panel.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Panel 0 of a notification: a decoration child, then the content holder with its button row.
TEST(DialogStructure, PartsByPositionAndButtonsDepthFirstThroughActiveDescendants) {
    TestEngine t;
    SceneObject& root = t->createObject("Notification");
    SceneObject& panel = root.createChild("LTR");
    root.createChild("RTL");
    // This button sits outside the content holder and still counts; it leads the expected list
    // because Frame comes before Content.
    Button& outer = panel.createChild("Frame").addComponent<Button>();
    SceneObject& content = panel.createChild("Content");
    SceneObject& title = content.createChild("Title");
    content.createChild("Body");
    SceneObject& row = content.createChild("BottonsPanel");
    Button& first = row.createChild("B1").addComponent<Button>();
    Button& second = row.createChild("B2").addComponent<Button>();
    SceneObject& hidden = row.createChild("B3");
    hidden.addComponent<Button>();
    // B3 carries a Button too, but an inactive object's buttons are left out.
    hidden.setActive(false);

    const gate::DialogPanel p = gate::findDialogPanel(root, gate::leftToRightPanel);
    EXPECT_EQ(p.panel, &panel);
    EXPECT_EQ(p.content, &content);
    EXPECT_EQ(p.title, &title);
    EXPECT_EQ(p.buttons, (std::vector<Button*>{&outer, &first, &second}));

    EXPECT_THROW((void)gate::findDialogPanel(root, gate::rightToLeftPanel), MissingObjectError);  // no content
}

}  // namespace
