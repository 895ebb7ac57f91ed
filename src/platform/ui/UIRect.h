// The rectangle of a widget inside its parent's. Anchors are fractions of the parent's rect
// (equal for a fixed-size widget, apart to stretch with the parent); the anchored position,
// which is the node's local x and y, puts the pivot relative to the anchors; the node's
// local scale scales the widget and its children around the pivot. So node tweens (LocalMoveTo,
// ScaleTo) move and scale widgets. Screen points are pixels from the bottom-left, y up; under a
// world-space canvas the same calls give points of the canvas's plane, in its units, from its node.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

// A rectangle on the screen. [Units: px]
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

class Canvas;

class UIRect : public Component {
public:
    UIRect() = default;
    UIRect(const UIRect& other) = default;

    // [Limit: each in [0, 1], min <= max]
    glm::vec2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(glm::vec2 fraction) { anchorMin_ = fraction; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(glm::vec2 fraction) { anchorMax_ = fraction; }
    // Both anchors at one point of the parent (0.5, 0.5: its centre).
    void Anchor(glm::vec2 fraction) { anchorMin_ = anchorMax_ = fraction; }
    // Fills the parent: anchors at its corners, no extra size.
    void Stretch();
    // The point the rect is placed and scaled by, as a fraction of its own size.
    glm::vec2 Pivot() const { return pivot_; }
    void Pivot(glm::vec2 fraction) { pivot_ = fraction; }

    // [Units: canvas units] the node's local x and y.
    glm::vec2 AnchoredPosition() const;
    void AnchoredPosition(glm::vec2 position);
    // The rect's size in canvas units, before scale; setting it keeps the anchors.
    glm::vec2 Size() const;
    void Size(glm::vec2 size);
    // What the size adds to the span of the anchors.
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(glm::vec2 delta) { sizeDelta_ = delta; }

    // Where it shows, scales included. [Units: px]
    ScreenRect OnScreen() const;
    // The pivot on the screen, and placing it there (a label over a world point). [Units: px]
    glm::vec2 ScreenPosition() const;
    void ScreenPosition(glm::vec2 pixels);

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

// The canvas the widget is drawn on: the nearest one on its object or above; nullptr if none.
const Canvas* CanvasOf(const Component& widget);

// True when the widget can be seen: active and enabled, under an enabled canvas, and not
// scaled to nothing by itself or by anything up to that canvas.
bool IsShownOnScreen(const Component& widget);

}  // namespace platform
