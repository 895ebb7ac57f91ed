/*
 * Draws a scene's canvases into one ImGui draw list and returns how many widgets and edge arrows
 * it drew. Root canvases are split into world-space labels, which need a camera and are placed by
 * projection, and screen canvases, whose rects are already in pixels. Labels are painted first,
 * from far to near, then the arrows, then the screen canvases, so the screen UI ends up on top. A
 * single Painter walks each canvas's object tree. Scene coordinates run up from the bottom-left,
 * and each drawing path flips y for ImGui, which runs down from the top-left.
 */
#include "backend/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "backend/ArtAtlas.h"
#include "backend/SceneLists.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/OffScreenPointer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace backend {

namespace {

// How a canvas's points land on the screen: pixels from the bottom-left = origin + p * scale.
struct Placement {
    glm::vec2 origin{0.0f};
    float scale = 1.0f;  // pixels per point of ScreenRect (1 on screen canvases)
};

// A rectangle in ImGui's space: min is the top-left corner and max the bottom-right, with y
// growing downwards.
struct Box {
    ImVec2 min;
    ImVec2 max;
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
};

ImU32 Color(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f))); }

// Flipping y swaps the vertical corners, so the rect's upper edge becomes min.y. On a screen 1000
// px high, a rect from y 100 to 300 becomes a box from 700 to 900.
Box ToImGui(const platform::ScreenRect& r, const Placement& p, float screenHeight) {
    const glm::vec2 lo = p.origin + r.min * p.scale;
    const glm::vec2 hi = p.origin + r.max * p.scale;
    return {ImVec2(lo.x, screenHeight - hi.y), ImVec2(hi.x, screenHeight - lo.y)};
}

// Goes through intptr_t to widen the texture number to pointer size before it is turned into a
// pointer.
ImTextureID TextureId(unsigned int texture) { return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)); }

// A picture name the atlas does not have: a magenta and black checker nobody takes for art.
void Checker(ImDrawList& dl, const Box& box, float alpha) {
    // A quarter of the shorter side, but at least 4 px, which bounds the cell count on tiny boxes.
    // A 100 by 60 box gets 15 px cells in 7 columns and 4 rows; the last column is cut to 10 px at
    // the box's edge.
    const float cell = std::max(4.0f, std::min(box.Width(), box.Height()) / 4.0f);
    const int columns = static_cast<int>(std::ceil(box.Width() / cell));
    const int rows = static_cast<int>(std::ceil(box.Height() / cell));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const ImVec2 lo(box.min.x + cell * static_cast<float>(i), box.min.y + cell * static_cast<float>(j));
            const ImVec2 hi(std::min(lo.x + cell, box.max.x), std::min(lo.y + cell, box.max.y));
            dl.AddRectFilled(lo, hi, (i + j) % 2 ? Color({0, 0, 0, alpha}) : Color({1, 0, 1, alpha}));
        }
}

// A stretchable picture: its corners keep their size (border pixels on screen), its edges and
// middle stretch.
void NineSlice(ImDrawList& dl, ImTextureID texture, const ArtPicture& art, const Box& box, float border, ImU32 tint) {
    // Capped at half of each side so that opposite borders never cross. At the cap the middle
    // strip has no width or height, and the loop below skips such empty patches.
    border = std::min({border, 0.5f * box.Width(), 0.5f * box.Height()});
    // Turns the slice from picture pixels into texture coordinates. A slice of 16 in a picture 64
    // pixels wide takes a quarter of its u range.
    const glm::vec2 uvBorder = art.slice * (art.uvMax - art.uvMin) / art.pixels;
    const float xs[] = {box.min.x, box.min.x + border, box.max.x - border, box.max.x};
    const float ys[] = {box.min.y, box.min.y + border, box.max.y - border, box.max.y};
    const float us[] = {art.uvMin.x, art.uvMin.x + uvBorder.x, art.uvMax.x - uvBorder.x, art.uvMax.x};
    const float vs[] = {art.uvMin.y, art.uvMin.y + uvBorder.y, art.uvMax.y - uvBorder.y, art.uvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                dl.AddImage(texture, ImVec2(xs[i], ys[j]), ImVec2(xs[i + 1], ys[j + 1]), ImVec2(us[i], vs[j]),
                            ImVec2(us[i + 1], vs[j + 1]), tint);
}

// A picture drawn whole keeps its shape, as large as the box allows, centred.
void Whole(ImDrawList& dl, ImTextureID texture, const ArtPicture& art, const Box& box, ImU32 tint) {
    // The tighter axis decides the scale. A 200 by 100 picture in a 100 by 100 box gets k = 0.5
    // and is drawn 100 by 50, with 25 px left free above and below.
    const float k = std::min(box.Width() / art.pixels.x, box.Height() / art.pixels.y);
    const ImVec2 half(0.5f * art.pixels.x * k, 0.5f * art.pixels.y * k);
    const ImVec2 c((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    dl.AddImage(texture, ImVec2(c.x - half.x, c.y - half.y), ImVec2(c.x + half.x, c.y + half.y),
                ImVec2(art.uvMin.x, art.uvMin.y), ImVec2(art.uvMax.x, art.uvMax.y), tint);
}

// Paints canvases into the frame's draw list and counts the widgets. It keeps a reference to the
// frame, which must outlive it, and dereferences drawList at once, so that must not be null.
class Painter {
public:
    Painter(const UiFrame& f) : f_(f), dl_(*f.drawList), height_(static_cast<float>(f.screen.y)) {}

    int Drawn() const { return drawn_; }

    void Canvas(const platform::Canvas& canvas, const Placement& p) {
        Walk(canvas.Object(), p);
    }

private:
    // Depth first, parent before children, so children cover their parent and later siblings cover
    // earlier ones. An inactive object or a template hides its whole subtree, while an object
    // without a rect draws nothing itself but still has its children visited.
    void Walk(const platform::SceneObject& o, const Placement& p) {
        if (!o.ActiveInHierarchy() || o.IsTemplate()) return;
        const auto* rect = o.GetComponent<platform::UIRect>();
        if (rect) {
            // A joystick is drawn in place of any picture, slider or text on the same object; its
            // image, if it has one, only supplies the opacity.
            if (const auto* joystick = o.GetComponent<platform::Joystick>()) {
                if (platform::IsShownOnScreen(*joystick)) Joystick(*joystick, *rect, p);
            } else {
                const Box box = ToImGui(rect->OnScreen(), p, height_);
                if (const auto* image = o.GetComponent<platform::UIImage>(); image && platform::IsShownOnScreen(*image))
                    Image(*image, box, p);
                if (const auto* slider = o.GetComponent<platform::UISlider>(); slider && platform::IsShownOnScreen(*slider))
                    Slider(*slider, box);
                if (const auto* text = o.GetComponent<platform::UIText>(); text && platform::IsShownOnScreen(*text))
                    Text(*text, box, p);
            }
        }
        for (const auto& child : o.Children()) Walk(*child, p);
    }

    void Image(const platform::UIImage& image, const Box& box, const Placement& p) {
        if (image.Opacity() <= 0.0f || box.Width() <= 0.0f || box.Height() <= 0.0f) return;
        const std::string& id = image.Picture().id;
        const glm::vec4 color = image.Color();
        const float fill = image.FillAmount();
        if (fill <= 0.0f) return;
        // A partial fill cuts the picture off from the right instead of squeezing it: at 0.25, a
        // 200 px box shows its left 50 px undistorted. The clip is intersected with the one
        // already set, and all early returns come before the push so that the push and pop stay
        // paired.
        const ImVec2 clipMax(box.min.x + box.Width() * fill, box.max.y);
        dl_.PushClipRect(box.min, clipMax, true);
        // Null both for an empty name and for one that cannot be found. The branches below tell
        // them apart by testing the name first: an empty one gives a plain rectangle, a missing
        // picture the checker.
        const ArtPicture* art = id.empty() || !f_.art ? nullptr : f_.art->Find(id);
        if (id.empty()) {
            dl_.AddRectFilled(box.min, box.max, Color(color));  // a sheet: a dimmed background, a fade
        } else if (!art) {
            Checker(dl_, box, std::clamp(color.a, 0.0f, 1.0f));
        } else if (art->slice > 0.0f) {
            // The picture's units are the canvas's: half an atlas pixel each.
            const platform::Canvas* canvas = platform::CanvasOf(image);
            // A screen canvas is placed with scale 1, so its size in pixels per unit must come
            // from its scale factor; a world canvas has that in p.scale. With a slice of 32 and a
            // factor of 2, the border is 32 px.
            const float unit = canvas && !canvas->WorldSpace() ? canvas->ScaleFactor() : p.scale;
            NineSlice(dl_, TextureId(f_.art->Texture()), *art, box, 0.5f * art->slice * unit, Color(color));
        } else {
            Whole(dl_, TextureId(f_.art->Texture()), *art, box, Color(color));
        }
        dl_.PopClipRect();
        ++drawn_;
    }

    // The dark track fills the whole box and the green part grows over it from the left. At zero
    // the green part is left out. Both together count as one widget.
    void Slider(const platform::UISlider& slider, const Box& box) {
        const float rounding = 0.5f * box.Height();
        dl_.AddRectFilled(box.min, box.max, Color({0.0f, 0.0f, 0.0f, 0.45f}), rounding);
        const float v = slider.NormalizedValue();
        if (v > 0.0f)
            dl_.AddRectFilled(box.min, ImVec2(box.min.x + box.Width() * v, box.max.y),
                              Color({0.35f, 0.85f, 0.35f, 1.0f}), rounding);
        ++drawn_;
    }

    void Text(const platform::UIText& text, const Box& box, const Placement& p) {
        if (text.Text().empty() || text.Opacity() <= 0.0f || !f_.font) return;
        const platform::Canvas* canvas = platform::CanvasOf(text);
        const float unit = canvas && !canvas->WorldSpace() ? canvas->ScaleFactor() : p.scale;
        // A window popping in (scaled up from 0) takes its words with it.
        float grown = 1.0f;
        // Compares the text's height scale with its canvas's, so only scaling between the two
        // counts. Half the canvas's scale halves the letters, while anything larger is capped at
        // 1. A canvas scaled to almost nothing skips the division and leaves the factor at 1.
        if (canvas) {
            const float base = std::abs(canvas->Node().LossyScale().y);
            if (base > 1e-6f) grown = std::min(1.0f, std::abs(text.Node().LossyScale().y) / base);
        }
        float size = text.FontSize() * unit * grown;
        const char* begin = text.Text().c_str();
        const char* end = begin + text.Text().size();
        // Measured without wrapping first, as a wrap width of 0 means none. Only text wider than
        // its box needs the choice below.
        ImVec2 extent = f_.font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
        float wrap = 0.0f;
        if (extent.x > box.Width() && extent.x > 0.0f) {
            // A sentence in a tall rect wraps at its size, to stay readable on a phone; a long
            // number on one line shrinks to fit.
            const ImVec2 wrapped = f_.font->CalcTextSizeA(size, FLT_MAX, box.Width(), begin, end);
            // Wrapping is accepted only if the wrapped block fits the box's height; the extra
            // pixel of width allows for rounding.
            if (wrapped.y <= box.Height() && wrapped.x <= box.Width() + 1.0f) {
                wrap = box.Width();
                extent = wrapped;
            } else {
                // Shrinks by the ratio of the widths: text 300 px wide in a 200 px box drops to
                // two thirds of its size. It is measured again because the centring below needs
                // the new extent.
                size *= box.Width() / extent.x;
                extent = f_.font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
            }
        }
        // Letters under a pixel are not drawn, which also covers a window still at scale 0.
        if (size < 1.0f) return;
        // Centres the block as a whole, so text taller than its box sticks out equally above and
        // below.
        const ImVec2 at((box.min.x + box.max.x - extent.x) * 0.5f, (box.min.y + box.max.y - extent.y) * 0.5f);
        const glm::vec4 c = text.Color();
        const float drop = std::max(1.0f, size * 0.05f);
        // Light words get a dark drop shadow; dark ones (on light panels) need none.
        if (0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.5f)
            dl_.AddText(f_.font, size, ImVec2(at.x + drop, at.y + drop), Color({0.0f, 0.0f, 0.0f, 0.45f * c.a}), begin,
                        end, wrap);
        // Drawn after the shadow so the words lie over it, with the same wrap width so both break
        // at the same places.
        dl_.AddText(f_.font, size, at, Color(c), begin, end, wrap);
        ++drawn_;
    }

    // The floating joystick: where the drag began while dragged, else at rest in its rect.
    void Joystick(const platform::Joystick& joystick, const platform::UIRect& rect, const Placement& p) {
        const platform::Canvas* canvas = platform::CanvasOf(joystick);
        // The radius is in canvas units and needs the scale factor to become pixels.
        const float radius = joystick.Radius() * (canvas ? canvas->ScaleFactor() : 1.0f);
        float alpha = 0.6f;
        if (const auto* image = joystick.GetComponent<platform::UIImage>()) alpha = image->Opacity();
        glm::vec2 base = p.origin + rect.ScreenPosition() * p.scale;
        glm::vec2 knob = base;
        if (f_.drag) {
            // The drag's points are used as they come, as screen pixels from the bottom-left, so
            // the placement is not applied to them. Only the flip below is still needed.
            base = f_.drag->origin;
            knob = f_.drag->knob;
        } else {
            alpha *= 0.5f;  // at rest it only hints where to touch
        }
        const ImVec2 b(base.x, height_ - base.y);
        const ImVec2 k(knob.x, height_ - knob.y);
        dl_.AddCircleFilled(b, radius, Color({0.1f, 0.1f, 0.15f, 0.35f * alpha}), 48);
        dl_.AddCircle(b, radius, Color({1.0f, 1.0f, 1.0f, 0.8f * alpha}), 48, std::max(2.0f, radius * 0.04f));
        dl_.AddCircleFilled(k, radius * 0.42f, Color({1.0f, 1.0f, 1.0f, 0.9f * alpha}), 32);
        ++drawn_;
    }

    const UiFrame& f_;
    ImDrawList& dl_;
    float height_;
    // Counts widgets, not ImGui calls: a text with its shadow adds one.
    int drawn_ = 0;
};

// Where a world-space canvas shows: its node's point, at the size its distance gives.
std::optional<std::pair<Placement, float>> PlaceInWorld(const platform::Canvas& canvas, const platform::Camera& camera,
                                                        glm::ivec2 screen) {
    const glm::vec3 at = camera.WorldToScreenPoint(canvas.Node().Position(), screen);
    // A canvas at or before the near plane gets no placement. This also keeps the perspective
    // division below away from zero and negative depths.
    if (at.z <= camera.Near()) return std::nullopt;
    const float h = static_cast<float>(screen.y);
    // Screen height divided by the height in metres the camera sees at that depth. With 1000 px, a
    // 90 degree view and a depth of 10 m, it sees 20 m, which gives 50 px per metre. An
    // orthographic camera sees twice its size at any depth.
    const float perMetre = camera.Orthographic()
                               ? h / (2.0f * camera.OrthographicSize())
                               : h / (2.0f * at.z * std::tan(glm::radians(camera.FieldOfView()) * 0.5f));
    const float metresPerUnit = std::abs(canvas.Node().LossyScale().x);
    // The depth is returned alongside so that Draw can sort the labels by it.
    return std::make_pair(Placement{glm::vec2(at), perMetre * metresPerUnit}, at.z);
}

// The comparisons are strict, so boxes that only share an edge do not overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every widget box under `o` that shows, merged into one box (false when none shows).
bool Extent(const platform::SceneObject& o, const Placement& p, float screenHeight, Box& out, bool& any) {
    if (!o.ActiveInHierarchy() || o.IsTemplate()) return any;
    if (const auto* rect = o.GetComponent<platform::UIRect>()) {
        const Box b = ToImGui(rect->OnScreen(), p, screenHeight);
        // The first box replaces `out` and later ones widen it, so `out` means something only once
        // `any` is true. Both are shared through the recursion, which is why the inner calls'
        // results can be ignored.
        out = any ? Box{ImVec2(std::min(out.min.x, b.min.x), std::min(out.min.y, b.min.y)),
                        ImVec2(std::max(out.max.x, b.max.x), std::max(out.max.y, b.max.y))}
                  : b;
        any = true;
    }
    for (const auto& child : o.Children()) Extent(*child, p, screenHeight, out, any);
    return any;
}

// The HUD's plates, counters and buttons: what world labels must never cover. Sheets that
// cover most of the screen (a dimmed background) and the joystick do not count.
void CollectKeepOut(const platform::SceneObject& o, const glm::ivec2 screen, std::vector<Box>& out) {
    if (!o.ActiveInHierarchy() || o.IsTemplate()) return;
    const auto* rect = o.GetComponent<platform::UIRect>();
    const auto* image = o.GetComponent<platform::UIImage>();
    const auto* text = o.GetComponent<platform::UIText>();
    const bool shows = (image && platform::IsShownOnScreen(*image) && image->Opacity() > 0.0f) ||
                       (text && platform::IsShownOnScreen(*text) && !text->Text().empty() && text->Opacity() > 0.0f);
    // Only a picture or words make an object count here; one with just a slider adds no box.
    if (rect && shows && !o.GetComponent<platform::Joystick>()) {
        // Uses the same default placement that Draw paints screen canvases with, so these boxes
        // match what appears.
        const Box b = ToImGui(rect->OnScreen(), Placement{}, static_cast<float>(screen.y));
        const float area = static_cast<float>(screen.x) * static_cast<float>(screen.y);
        // Sheets of half the screen or more are passed over, but their children are still visited,
        // so a button on a dimmed background keeps its own box.
        if (b.Width() > 0.0f && b.Height() > 0.0f && b.Width() * b.Height() < 0.5f * area) out.push_back(b);
    }
    for (const auto& child : o.Children()) CollectKeepOut(*child, screen, out);
}

// A place out of view gets a bright arrow at the screen's edge, on the line from the centre
// towards it. Returns whether one was drawn.
bool EdgeArrow(ImDrawList& dl, const platform::Camera& camera, glm::vec3 target, glm::ivec2 screen) {
    const glm::vec2 size(screen);
    glm::vec3 at = camera.WorldToScreenPoint(target, screen);
    // The margin scales with the shorter side: 80 px on a 1000 by 2000 screen. A target inside the
    // margin already gets an arrow, though it is still in view.
    const float inset = 0.08f * std::min(size.x, size.y);
    const bool behind = at.z <= camera.Near();
    if (!behind && at.x >= inset && at.x <= size.x - inset && at.y >= inset && at.y <= size.y - inset) return false;
    const glm::vec2 centre = size * 0.5f;
    glm::vec2 d = glm::vec2(at) - centre;
    // Perspective projection mirrors a point behind the camera through the centre, so the
    // direction is turned round to point the right way.
    if (behind) d = -d;
    // A target projected onto the centre has no direction, and normalising a zero vector would
    // give NaN, so the arrow points down.
    if (glm::length(d) < 1e-3f) d = {0.0f, -1.0f};
    d = glm::normalize(d);
    // From the centre along d to the inset frame.
    const glm::vec2 room = centre - glm::vec2(inset);
    // Takes whichever side of the frame is hit first. On 1000 by 2000 the room is 420 by 920;
    // along (0.6, 0.8) the sides are 700 and 1150 away, so reach is 700 and the tip lands at (920,
    // 1560). The 1e9 stands for a side the line runs parallel to and avoids dividing by almost
    // zero.
    const float reach = std::min(std::abs(d.x) > 1e-4f ? room.x / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-4f ? room.y / std::abs(d.y) : 1e9f);
    const glm::vec2 tip = centre + d * reach;
    const glm::vec2 side(-d.y, d.x);
    // At 0.7 of the margin, the corners stay less than one margin from the tip, so the whole arrow
    // fits on the screen.
    const float r = 0.7f * inset;
    auto toImGui = [&](glm::vec2 p) { return ImVec2(p.x, size.y - p.y); };
    const ImVec2 pts[] = {toImGui(tip + d * r * 0.6f), toImGui(tip - d * r * 0.6f + side * r * 0.7f),
                          toImGui(tip - d * r * 0.6f - side * r * 0.7f)};
    dl.AddTriangleFilled(pts[0], pts[1], pts[2], Color({1.0f, 0.85f, 0.1f, 1.0f}));
    dl.AddTriangle(pts[0], pts[1], pts[2], Color({0.35f, 0.2f, 0.0f, 1.0f}), std::max(2.0f, r * 0.08f));
    return true;
}

// A canvas nested in another is reached by the walk of the outer one, so treating it as a root too
// would paint it twice. The search starts at the parent so that the canvas does not find itself.
bool IsRootCanvas(const platform::Canvas& c) {
    const platform::SceneObject* parent = c.Object().Parent();
    return !parent || !parent->GetComponentInParent<platform::Canvas>();
}

}  // namespace

int UiRenderer::Draw(const platform::Scene& scene, const UiFrame& frame) const {
    if (!frame.drawList) return 0;
    Painter painter(frame);
    // Without a main camera, world labels and edge arrows are left out, but screen canvases are
    // still drawn.
    const platform::Camera* camera = platform::Camera::Main(scene);
    std::vector<std::pair<float, std::pair<const platform::Canvas*, Placement>>> world;
    std::vector<const platform::Canvas*> screens;
    ForEachListed<platform::Canvas>(scene, [&](const platform::Canvas& c) {
        if (!IsRootCanvas(c)) return;
        if (!c.WorldSpace()) {
            screens.push_back(&c);
        } else if (camera) {
            if (const auto placed = PlaceInWorld(c, *camera, frame.screen))
                world.push_back({placed->second, {&c, placed->first}});
        }
    });
    // Far labels first, so near ones cover them; the screen's UI over everything, and a label
    // that would run under the HUD is left out rather than drawn over the counters.
    std::stable_sort(world.begin(), world.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Collected before any label is painted, although the HUD itself is painted last, because the
    // labels are tested against it.
    std::vector<Box> keepOut;
    for (const platform::Canvas* c : screens) CollectKeepOut(c->Object(), frame.screen, keepOut);
    const float height = static_cast<float>(frame.screen.y);
    for (const auto& [depth, entry] : world) {
        Box extent{};
        bool any = false;
        // A label without a single active rect has no extent to test and nothing to paint.
        if (!Extent(entry.first->Object(), entry.second, height, extent, any)) continue;
        // One overlap drops the whole label, not just the covered part.
        if (std::any_of(keepOut.begin(), keepOut.end(), [&](const Box& b) { return Overlap(extent, b); })) continue;
        painter.Canvas(*entry.first, entry.second);
    }
    int edges = 0;
    if (camera)
        for (const platform::Component* c : scene.Tracked<platform::OffScreenPointer>()) {
            // The cast relies on Tracked listing only components of the requested type.
            const auto& pointer = static_cast<const platform::OffScreenPointer&>(*c);
            if (pointer.Object().ActiveInHierarchy() && pointer.Target() &&
                EdgeArrow(*frame.drawList, *camera, pointer.Target()->Position(), frame.screen))
                ++edges;
        }
    // Painted last, in listing order, so the screen's UI also covers the edge arrows.
    for (const platform::Canvas* c : screens) painter.Canvas(*c, Placement{});
    return painter.Drawn() + edges;
}

}  // namespace backend
