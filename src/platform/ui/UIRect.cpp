/*
 * Maps widget rects to the screen by walking up the parents. FrameOf recurses through ParentFrame
 * until a canvas, or the whole screen above a root without one, gives the first frame, and each
 * level below derives its own from that. Nothing is cached, so a query sees the current anchors,
 * positions and scales. The setters solve the same formulas backwards, so their result depends on
 * the parent's size when they are called.
 */
#include "platform/ui/UIRect.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// How a rect's own units map to the screen: its bottom-left corner, pixels per unit, its size.
struct Frame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 size{0.0f};
};

Frame FrameOf(const SceneObject& object);

Frame ParentFrame(const SceneObject& object) {
    if (const SceneObject* parent = object.Parent()) return FrameOf(*parent);
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(ScreenSizeOf(object.GetScene().GetEngine()))};
}

// Where the anchored position is measured from, in the parent's units.
glm::vec2 AnchorReference(const UIRect& rect, glm::vec2 parentSize) {
    // Anchors 0 to 1 in a parent 200 wide with pivot 0.5 give 100; with equal anchors the span is
    // 0 and the pivot has no say here.
    const glm::vec2 span = (rect.AnchorMax() - rect.AnchorMin()) * parentSize;
    return rect.AnchorMin() * parentSize + span * rect.Pivot();
}

Frame ChildFrame(const Frame& parent, const UIRect& rect) {
    const glm::vec2 pivotAt = AnchorReference(rect, parent.size) + rect.AnchoredPosition();
    const glm::vec2 size = (rect.AnchorMax() - rect.AnchorMin()) * parent.size + rect.SizeDelta();
    Frame f;
    f.scale = parent.scale * glm::vec2(rect.Node().LocalScale());
    // Stepping back from the pivot by the scaled size keeps the pivot still. With it at 100 and a
    // width of 100, scale 1 covers 50 to 150 and scale 2 covers 0 to 200.
    f.origin = parent.origin + parent.scale * pivotAt - f.scale * (rect.Pivot() * size);
    f.size = size;
    return f;
}

Frame FrameOf(const SceneObject& object) {
    // Tested before UIRect and before the parents, so a canvas ends the recursion and nothing
    // above it moves or scales its widgets.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas->WorldSpace()) return {-0.5f * canvas->Size(), {1.0f, 1.0f}, canvas->Size()};
        const float k = canvas->ScaleFactor();
        return {canvas->ScreenOrigin(), {k, k}, canvas->Size()};
    }
    const Frame parent = ParentFrame(object);
    if (const UIRect* rect = object.GetComponent<UIRect>()) return ChildFrame(parent, *rect);
    // A plain object groups its children: it covers its parent, moved and scaled by its node.
    Frame f = parent;
    // Only the origin and scale change; the size stays the parent's, so children anchor as if
    // directly inside it.
    f.origin += parent.scale * glm::vec2(object.Node().LocalPosition());
    f.scale *= glm::vec2(object.Node().LocalScale());
    return f;
}

}  // namespace

void UIRect::Stretch() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
}

glm::vec2 UIRect::AnchoredPosition() const { return glm::vec2(Node().LocalPosition()); }

void UIRect::AnchoredPosition(glm::vec2 position) {
    // The node's z is kept, as only x and y belong to the layout.
    const glm::vec3 local = Node().LocalPosition();
    Node().LocalPosition({position, local.z});
}

glm::vec2 UIRect::Size() const {
    return (anchorMax_ - anchorMin_) * ParentFrame(Object()).size + sizeDelta_;
}

void UIRect::Size(glm::vec2 size) {
    // Stretched over a parent 200 wide, a width of 150 is stored as -50; if the parent grows to
    // 300, the rect becomes 250.
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * ParentFrame(Object()).size;
}

ScreenRect UIRect::OnScreen() const {
    const Frame f = FrameOf(Object());
    return {f.origin, f.origin + f.scale * f.size};
}

glm::vec2 UIRect::ScreenPosition() const {
    const Frame parent = ParentFrame(Object());
    return parent.origin +
           parent.scale * (AnchorReference(*this, parent.size) + AnchoredPosition());
}

void UIRect::ScreenPosition(glm::vec2 pixels) {
    const Frame parent = ParentFrame(Object());
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;  // nowhere to put it
    AnchoredPosition((pixels - parent.origin) / parent.scale - AnchorReference(*this, parent.size));
}

const Canvas* CanvasOf(const Component& widget) {
    for (const SceneObject* o = &widget.Object(); o; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

bool IsShownOnScreen(const Component& widget) {
    if (!widget.IsActiveAndEnabled()) return false;
    for (const SceneObject* o = &widget.Object(); o; o = o->Parent()) {
        const glm::vec3 s = o->Node().LocalScale();
        // Checked before the canvas test, so a canvas whose own scale is zero hides its widgets
        // too.
        if (s.x == 0.0f || s.y == 0.0f) return false;
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas->Enabled();
    }
    return false;  // not under a canvas: nothing draws it
}

}  // namespace platform
