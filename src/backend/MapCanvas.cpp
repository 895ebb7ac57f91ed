/*
 * Draws into one Cairo image surface through one context, both kept for the life of the canvas.
 * World-space methods turn their points into pixels through Impl::Pixel, the legend methods take
 * pixels directly, and later calls paint over earlier ones. The context remembers its settings
 * between calls, so a method that changes the dash has to put it back. WritePng saves whatever has
 * been drawn so far.
 */
#include "backend/MapCanvas.h"

#include <cairo.h>

#include <cmath>

namespace backend {

struct MapCanvas::Impl {
    glm::vec2 min, max;
    float scale;
    int margin;
    int legendTop;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    ~Impl() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
    // World y grows upwards and pixel y downwards, hence max.y - world.y. With margin 20, scale 10
    // and an area from (0, 0) to (30, 20), the point (5, 0) lands at (70, 220).
    glm::dvec2 Pixel(glm::vec2 world) const {
        return {margin + (world.x - min.x) * scale, margin + (max.y - world.y) * scale};
    }
    void Color(glm::vec4 c) const { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
};

MapCanvas::MapCanvas(glm::vec2 min, glm::vec2 max, float pixelsPerMetre, int margin, int legendHeight)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.min = min;
    m.max = max;
    m.scale = pixelsPerMetre;
    m.margin = margin;
    // Rounded up so a partial pixel at the edge is kept: 10.25 m at 10 pixels per metre with a
    // margin of 20 gives 103 + 40 = 143.
    const int width = static_cast<int>(std::ceil((max.x - min.x) * pixelsPerMetre)) + 2 * margin;
    m.legendTop = static_cast<int>(std::ceil((max.y - min.y) * pixelsPerMetre)) + 2 * margin;
    m.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, m.legendTop + legendHeight);
    m.cr = cairo_create(m.surface);
    cairo_set_source_rgb(m.cr, 1, 1, 1);
    cairo_paint(m.cr);
    cairo_select_font_face(m.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_line_join(m.cr, CAIRO_LINE_JOIN_ROUND);
}

MapCanvas::~MapCanvas() = default;

void MapCanvas::Shape(const std::vector<glm::vec2>& corners, glm::vec4 fill, glm::vec4 stroke, float strokePixels) {
    if (corners.size() < 3) return;
    const Impl& m = *impl_;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::dvec2 p = m.Pixel(corners[i]);
        i ? cairo_line_to(m.cr, p.x, p.y) : cairo_move_to(m.cr, p.x, p.y);
    }
    cairo_close_path(m.cr);
    m.Color(fill);
    cairo_fill_preserve(m.cr);
    m.Color(stroke);
    cairo_set_line_width(m.cr, strokePixels);
    if (strokePixels > 0) cairo_stroke(m.cr);
    // With no stroke, the path kept by cairo_fill_preserve is still there and would join the next
    // shape.
    cairo_new_path(m.cr);
}

void MapCanvas::Path(const std::vector<glm::vec2>& points, glm::vec4 color, float pixels, bool dashed) {
    if (points.size() < 2) return;
    const Impl& m = *impl_;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::dvec2 p = m.Pixel(points[i]);
        i ? cairo_line_to(m.cr, p.x, p.y) : cairo_move_to(m.cr, p.x, p.y);
    }
    const double dash[] = {6.0, 4.0};
    cairo_set_dash(m.cr, dash, dashed ? 2 : 0, 0);
    m.Color(color);
    cairo_set_line_width(m.cr, pixels);
    cairo_stroke(m.cr);
    // Back to solid, or outlines drawn later by Shape and Dot would be dashed too.
    cairo_set_dash(m.cr, nullptr, 0, 0);
}

void MapCanvas::Dot(glm::vec2 at, float radiusPixels, glm::vec4 fill, glm::vec4 stroke) {
    const Impl& m = *impl_;
    const glm::dvec2 p = m.Pixel(at);
    cairo_arc(m.cr, p.x, p.y, radiusPixels, 0, 2 * M_PI);
    m.Color(fill);
    cairo_fill_preserve(m.cr);
    m.Color(stroke);
    cairo_set_line_width(m.cr, 1.0);
    cairo_stroke(m.cr);
}

void MapCanvas::Text(glm::vec2 at, const std::string& text, float sizePixels, glm::vec4 color) {
    const glm::dvec2 p = impl_->Pixel(at);
    // The size must be set before measuring. A name 40 pixels wide starts 20 left of the point,
    // and at size 10 its baseline is 6 above it.
    cairo_set_font_size(impl_->cr, sizePixels);
    cairo_text_extents_t e;
    cairo_text_extents(impl_->cr, text.c_str(), &e);
    TextAtPixel({p.x - e.width / 2, p.y - sizePixels * 0.6}, text, sizePixels, color);
}

void MapCanvas::TextAtPixel(glm::vec2 pixel, const std::string& text, float sizePixels, glm::vec4 color) {
    const Impl& m = *impl_;
    cairo_set_font_size(m.cr, sizePixels);
    // A white halo keeps names readable over floors and paths.
    cairo_move_to(m.cr, pixel.x, pixel.y);
    cairo_text_path(m.cr, text.c_str());
    cairo_set_source_rgba(m.cr, 1, 1, 1, 0.85);
    cairo_set_line_width(m.cr, 2.5);
    cairo_stroke(m.cr);
    // Stroking the halo used up the path and the current point, so the start is set again for the
    // letters.
    cairo_move_to(m.cr, pixel.x, pixel.y);
    m.Color(color);
    cairo_show_text(m.cr, text.c_str());
}

void MapCanvas::SwatchAtPixel(glm::vec2 pixel, glm::vec4 fill) {
    const Impl& m = *impl_;
    // The given pixel is the bottom left corner, so a label drawn at the same y has its baseline
    // level with the box's lower edge.
    cairo_rectangle(m.cr, pixel.x, pixel.y - 10, 14, 10);
    m.Color(fill);
    cairo_fill_preserve(m.cr);
    cairo_set_source_rgb(m.cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(m.cr, 1.0);
    cairo_stroke(m.cr);
}

glm::ivec2 MapCanvas::Size() const {
    return {cairo_image_surface_get_width(impl_->surface), cairo_image_surface_get_height(impl_->surface)};
}

int MapCanvas::LegendTop() const { return impl_->legendTop; }

bool MapCanvas::WritePng(const std::filesystem::path& file, std::string& why) const {
    cairo_surface_flush(impl_->surface);
    const cairo_status_t status = cairo_surface_write_to_png(impl_->surface, file.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    // Set only on failure; after a success why keeps its old text.
    why = cairo_status_to_string(status);
    return false;
}

}  // namespace backend
