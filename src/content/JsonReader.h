// Reads one value of a data file and knows where it is ("assets/level.json: objects[3]
// 'Cell2': field 'at'"), so every complaint names the file, the object and the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/ContentError.h"

namespace content {

class JsonReader {
public:
    // The shipped files are a few kB; a larger one is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // Parses the file; a missing, oversized or malformed file is a ContentError.
    static nlohmann::json ParseFile(const std::filesystem::path& file, const std::string& shownName);

    JsonReader(const nlohmann::json& value, std::string where);

    const nlohmann::json& Value() const { return *value_; }
    const std::string& Where() const { return where_; }
    bool Has(const std::string& field) const;

    // The field as a reader; throws when it is missing.
    JsonReader Field(const std::string& field) const;
    // Each element of an array field (a missing field reads as empty when optional).
    std::vector<JsonReader> Items(const std::string& field, bool optional = false) const;
    // The same reader, now naming the object it reads ("objects[3] 'Cell2'").
    JsonReader Named(const std::string& label) const;

    std::string String(const std::string& field) const;
    std::string String(const std::string& field, const std::string& fallback) const;
    // A finite number that a float holds.
    float Number(const std::string& field) const;
    float Number(const std::string& field, float fallback) const;
    // A number within [min, max].
    float Number(const std::string& field, float fallback, float min, float max) const;
    int Integer(const std::string& field) const;
    // A required whole number within [min, max].
    int Integer(const std::string& field, int min, int max) const;
    int Integer(const std::string& field, int fallback, int min, int max) const;
    bool Boolean(const std::string& field, bool fallback) const;
    // Positions in the level, in metres: [Limit: each coordinate within +-kMaxCoordinate].
    static constexpr double kMaxCoordinate = 10000.0;
    glm::vec2 Vec2(const std::string& field) const;
    glm::vec3 Vec3(const std::string& field) const;
    glm::vec3 Vec3(const std::string& field, glm::vec3 fallback) const;
    std::vector<std::string> Strings(const std::string& field) const;

    // Every field of this object must be one of these (catches typos in designer files).
    void OnlyFields(const std::vector<std::string>& known) const;

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    const nlohmann::json& Require(const std::string& field) const;
    float Coordinate(const nlohmann::json& number, const std::string& field) const;

    const nlohmann::json* value_;
    std::string where_;
};

}  // namespace content
