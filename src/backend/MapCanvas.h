// A picture of the level from above, drawn in world metres (x east, z north) and written as
// a PNG: filled and outlined shapes, lines, dots and names. Cairo does the drawing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace backend {

class MapCanvas {
public:
    // The area shown, [min, max] in world x and z [Units: m], at pixelsPerMetre, with a margin
    // (and a strip below for a legend) in pixels.
    MapCanvas(glm::vec2 min, glm::vec2 max, float pixelsPerMetre, int margin, int legendHeight);
    ~MapCanvas();
    MapCanvas(const MapCanvas&) = delete;
    MapCanvas& operator=(const MapCanvas&) = delete;

    void Shape(const std::vector<glm::vec2>& corners, glm::vec4 fill, glm::vec4 stroke, float strokePixels);
    void Path(const std::vector<glm::vec2>& points, glm::vec4 color, float pixels, bool dashed = false);
    void Dot(glm::vec2 at, float radiusPixels, glm::vec4 fill, glm::vec4 stroke);
    void Text(glm::vec2 at, const std::string& text, float sizePixels, glm::vec4 color);
    // In pixels from the picture's top left, for the legend.
    void TextAtPixel(glm::vec2 pixel, const std::string& text, float sizePixels, glm::vec4 color);
    void SwatchAtPixel(glm::vec2 pixel, glm::vec4 fill);
    glm::ivec2 Size() const;
    int LegendTop() const;

    // False (and why) when the file cannot be written.
    bool WritePng(const std::filesystem::path& file, std::string& why) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
