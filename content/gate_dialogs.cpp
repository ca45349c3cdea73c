/*
 * Builds the gate's two dialogs as object trees in code. Each template pairs a root name with a
 * build function, which puts the UI layer on the root and then makes the left-to-right panel and
 * the right-to-left one with shared helpers. Creation order matters throughout: DialogEcho reads
 * the panels as children 0 and 1 of the root, and the notification hides a button by its index.
 * Panels start transparent, so a new dialog shows nothing until a panel's alpha is raised.
 */
#include "content/gate_dialogs.h"

#include "platform/engine/button.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAnchor;
using engine::UiRect;
using engine::Vec2;

// Which label component label() adds. It is chosen apart from the panel's side: the permission
// dialog uses rightToLeft in both of its panels.
enum class LabelKind { rich, rightToLeft };

// Layout in reference pixels of a 1080 x 1920 portrait screen.
constexpr Vec2 referenceResolution{1080.0f, 1920.0f};
constexpr Vec2 contentSize{900.0f, 700.0f};
// Holds two buttons at x = -130 and 130: each is 220 wide, so they leave a gap of 40 and reach 240
// to either side, within the row's 250.
constexpr float buttonRowWidth = 500.0f;
constexpr Vec2 buttonSize{220.0f, 100.0f};
constexpr engine::Color panelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color cardColor{0.97f, 0.97f, 0.97f, 1.0f};
constexpr engine::Color buttonColor{0.16f, 0.45f, 0.78f, 1.0f};
constexpr engine::Color textColor{0.1f, 0.1f, 0.1f, 1.0f};

UiRect& rect(SceneObject& o, Vec2 size, Vec2 position = {0.0f, 0.0f}) {
    UiRect& r = o.addComponent<UiRect>();
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return r;
}

// With the anchors at the parent's opposite corners, sizeDelta is the difference from the parent's
// size, so zero fills it at any screen size.
void stretch(UiRect& r) {
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.sizeDelta = {0.0f, 0.0f};
}

void label(SceneObject& o, LabelKind kind, int fontSize, TextAnchor alignment, engine::Color color) {
    engine::LabelText* text = nullptr;
    if (kind == LabelKind::rich)
        text = &o.addComponent<engine::UiRichLabel>();
    else
        text = &o.addComponent<engine::RightToLeftLabel>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = color;
}

void button(SceneObject& row, const char* name, LabelKind kind, float x) {
    SceneObject& b = row.createChild(name);
    rect(b, buttonSize, {x, 0.0f});
    b.addComponent<engine::UiImage>().color = buttonColor;
    b.addComponent<engine::Button>();
    label(b, kind, 40, TextAnchor::middleCenter, engine::Color::white);
}

// The sorting orders put the permission dialog (20) above a notification (10) when both are open.
void layer(SceneObject& root, int sortingOrder) {
    auto& l = root.addComponent<engine::UiLayer>();
    l.sortingOrder = sortingOrder;
    auto& scaler = root.addComponent<engine::UiLayerScaler>();
    scaler.scaleMode = engine::UiLayerScaler::ScaleMode::scaleWithScreenSize;
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = 0.5f;
    stretch(root.addComponent<UiRect>());
}

// A panel with its backdrop and content holder; returns the content holder.
SceneObject& panel(SceneObject& root, const char* name, LabelKind kind, bool rightToLeft) {
    SceneObject& p = root.createChild(name);
    stretch(p.addComponent<UiRect>());
    p.addComponent<engine::GroupFader>().alpha = 0.0f;
    SceneObject& backdrop = p.createChild("Backdrop");
    stretch(backdrop.addComponent<UiRect>());
    backdrop.addComponent<engine::UiImage>().color = panelShade;
    SceneObject& content = p.createChild("Content");
    rect(content, contentSize);
    content.addComponent<engine::UiImage>().color = cardColor;
    const TextAnchor titleAlign = rightToLeft ? TextAnchor::upperRight : TextAnchor::upperLeft;
    const TextAnchor bodyAlign = rightToLeft ? TextAnchor::middleRight : TextAnchor::middleLeft;
    SceneObject& title = content.createChild("Title");
    // Down the card, whose half height is 350, the title spans 320 to 200, the body 180 to -140
    // and the button row -200 to -300. A taller part needs the others moved, or they overlap.
    rect(title, {820.0f, 120.0f}, {0.0f, 260.0f});
    label(title, kind, 54, titleAlign, textColor);
    SceneObject& body = content.createChild("Body");
    rect(body, {820.0f, 320.0f}, {0.0f, 20.0f});
    label(body, kind, 40, bodyAlign, textColor);
    return content;
}

SceneObject& buttonRow(SceneObject& content, const char* name) {
    SceneObject& row = content.createChild(name);
    rect(row, {buttonRowWidth, buttonSize.y}, {0.0f, -250.0f});
    return row;
}

void buildNotification(SceneObject& root) {
    layer(root, 10);
    const struct {
        const char* name;
        LabelKind kind;
        bool rightToLeft;
    } panels[] = {{"PanelLTR", LabelKind::rich, false}, {"PanelRTL", LabelKind::rightToLeft, true}};
    for (const auto& p : panels) {
        SceneObject& row = buttonRow(panel(root, p.name, p.kind, p.rightToLeft), "BottonsPanel");
        // Button 1 reads first: on the left in the left-to-right panel, on the right in the other.
        const float first = p.rightToLeft ? 130.0f : -130.0f;
        button(row, "Button1", p.kind, first);
        button(row, "Button2", p.kind, -first);
        button(row, "ButtonSingle", p.kind, 0.0f);
        // Child 2 is ButtonSingle, by the order of the calls above. Centred at 0, it covers -110
        // to 110 and would overlap the pair, whose inner edges are at -20 and 20.
        row.child(2).setActive(false);
    }
}

void buildPermissionDialog(SceneObject& root) {
    layer(root, 20);
    const struct {
        const char* name;
        bool rightToLeft;
    } panels[] = {{"PanelLTR", false}, {"PanelRTL", true}};
    for (const auto& p : panels) {
        // Only the text alignment and the button order differ between these two panels; Refuse
        // takes the reading-first place in both.
        SceneObject& row = buttonRow(panel(root, p.name, LabelKind::rightToLeft, p.rightToLeft), "Buttons");
        const float first = p.rightToLeft ? 130.0f : -130.0f;
        button(row, "Refuse", LabelKind::rightToLeft, first);
        button(row, "Accept", LabelKind::rightToLeft, -first);
    }
}

}  // namespace

// Nothing is built here: the template carries the function that fills a root given to it.
engine::ObjectTemplate notificationTemplate() { return {"Notification", buildNotification}; }

engine::ObjectTemplate permissionDialogTemplate() { return {"PermissionDialog", buildPermissionDialog}; }

}  // namespace content
