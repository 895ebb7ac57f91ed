/*
 * Parses a JSON data file and hands out its values after checking type and range, reporting what
 * does not fit as a ContentError that carries its place. ParseFile returns the document; readers
 * point into it without owning it, so the document must outlive them. Require fetches a value that
 * must be there and Has tests for an optional one, and both treat null as missing. Readers made
 * for nested values extend the place text, which Fail puts in front of the problem.
 */
#include "content/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace content {

using nlohmann::json;

json JsonReader::ParseFile(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    // Name the path actually tried: with --assets it is not the repository's assets/.
    if (!in) throw ContentError(file.string() + ": cannot be read (missing or not permitted)");
    // A file of gigabytes (a wrong path, a runaway generator) must not be read into memory.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // When the size cannot be determined, ec is set and the limit is not applied; the file is then
    // read as it is.
    if (!ec && size > kMaxFileBytes)
        throw ContentError(shownName + ": too large (" + std::to_string(size) + " bytes; a data file holds at most " +
                           std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB)");
    std::stringstream text;
    text << in.rdbuf();
    // The last key read, to name the field of a number no double holds.
    std::string lastKey;
    // Returning true keeps every parsed value; the callback only watches the keys go by. For
    // {"at": [1, 1e400]} the last key is 'at', so the message can name it.
    const json::parser_callback_t noteKeys = [&lastKey](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key) lastKey = parsed.get<std::string>();
        return true;
    };
    try {
        return json::parse(text.str(), noteKeys);
    } catch (const json::parse_error& e) {
        // nlohmann names the byte; designers want the line too.
        const std::string body = text.str();
        const auto offset = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, body.size());
        const auto line = 1 + std::count(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        throw ContentError(shownName + ": line " + std::to_string(line) + ": not valid JSON (" +
                           e.what() + ")");
    } catch (const json::out_of_range& e) {
        // A number too large for a double (1e400) is not a parse error to nlohmann, and names no byte.
        throw ContentError(shownName + ": " + (lastKey.empty() ? "" : "field '" + lastKey + "': ") +
                           "a number too large (" + e.what() + ")");
    } catch (const json::exception& e) {
        // The general handler must stay last: parse_error and out_of_range derive from
        // json::exception and would otherwise end up here, without line or field.
        throw ContentError(shownName + ": not valid JSON (" + e.what() + ")");
    }
}

// Keeps only the address of the value, so a reader must not be made from a temporary.
JsonReader::JsonReader(const json& value, std::string where) : value_(&value), where_(std::move(where)) {}

void JsonReader::Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(where_ + ": field '" + field + "': " + problem);
}

void JsonReader::Fail(const std::string& problem) const { throw ContentError(where_ + ": " + problem); }

// The order of the tests matters: the const operator[] of nlohmann may not be used with a key that
// is absent, so contains comes first.
bool JsonReader::Has(const std::string& field) const {
    return value_->is_object() && value_->contains(field) && !(*value_)[field].is_null();
}

const json& JsonReader::Require(const std::string& field) const {
    if (!value_->is_object()) Fail("expected an object");
    const auto it = value_->find(field);
    // null is no value: a required field written as null is as missing as one left out.
    if (it == value_->end() || it->is_null()) Fail(field, "missing");
    return *it;
}

// Place texts nest: a fault in 'b' inside 'a' reads "file: field 'a': field 'b': missing".
JsonReader JsonReader::Field(const std::string& field) const {
    return JsonReader(Require(field), where_ + ": field '" + field + "'");
}

// Optional excuses only a missing or null field; a value of another type still fails as not being
// an array.
std::vector<JsonReader> JsonReader::Items(const std::string& field, bool optional) const {
    std::vector<JsonReader> out;
    if (optional && !Has(field)) return out;
    const json& array = Require(field);
    if (!array.is_array()) Fail(field, "expected an array");
    for (std::size_t i = 0; i < array.size(); ++i)
        out.emplace_back(array[i], where_ + ": " + field + "[" + std::to_string(i) + "]");
    return out;
}

JsonReader JsonReader::Named(const std::string& label) const {
    return JsonReader(*value_, where_ + " " + label);
}

std::string JsonReader::String(const std::string& field) const {
    const json& v = Require(field);
    if (!v.is_string()) Fail(field, "expected a string");
    return v.get<std::string>();
}

std::string JsonReader::String(const std::string& field, const std::string& fallback) const {
    return Has(field) ? String(field) : fallback;
}

// Checked as a double before narrowing, since the float conversion is where a large value would be
// lost.
float JsonReader::Number(const std::string& field) const {
    const json& v = Require(field);
    if (!v.is_number()) Fail(field, "expected a number");
    const double d = v.get<double>();
    // 1e39 is a JSON number but no float: it would turn into inf.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        Fail(field, "expected a finite number");
    return static_cast<float>(d);
}

// Expects a value already known to be a number, which Vec2 and Vec3 check first. The limit itself
// is allowed: 10000 passes, 10000.5 fails.
float JsonReader::Coordinate(const json& v, const std::string& field) const {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > kMaxCoordinate) {
        std::ostringstream out;
        out << "coordinates must be within -" << kMaxCoordinate << " and " << kMaxCoordinate << " m, is " << d;
        Fail(field, out.str());
    }
    return static_cast<float>(d);
}

float JsonReader::Number(const std::string& field, float fallback) const {
    return Has(field) ? Number(field) : fallback;
}

// The fallback goes through the same range check, so a default outside min and max fails even when
// the file leaves the field out.
float JsonReader::Number(const std::string& field, float fallback, float min, float max) const {
    const float v = Number(field, fallback);
    if (v < min || v > max) {
        std::ostringstream range;
        range << "must be between " << min << " and " << max << ", is " << v;
        Fail(field, range.str());
    }
    return v;
}

// Judged by how the number is written: 5 is accepted, 5.0 is a floating-point value to nlohmann
// and is refused.
int JsonReader::Integer(const std::string& field) const {
    const json& v = Require(field);
    if (!v.is_number_integer()) Fail(field, "expected a whole number");
    const auto i = v.get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) Fail(field, "is out of range");
    return static_cast<int>(i);
}

// Require throws on a missing or null field, so the 0 passed on as fallback is never used and need
// not lie within the range.
int JsonReader::Integer(const std::string& field, int min, int max) const {
    Require(field);
    return Integer(field, 0, min, max);
}

// With fallback 15 and range 1 to 200, a missing field gives 15, while a written 0 fails and is
// quoted in the message.
int JsonReader::Integer(const std::string& field, int fallback, int min, int max) const {
    const int v = Has(field) ? Integer(field) : fallback;
    if (v < min || v > max)
        Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max) +
                        ", is " + std::to_string(v));
    return v;
}

bool JsonReader::Boolean(const std::string& field, bool fallback) const {
    if (!Has(field)) return fallback;
    const json& v = Require(field);
    if (!v.is_boolean()) Fail(field, "expected true or false");
    return v.get<bool>();
}

glm::vec2 JsonReader::Vec2(const std::string& field) const {
    const json& v = Require(field);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(field, "expected an array of 2 numbers");
    return {Coordinate(v[0], field), Coordinate(v[1], field)};
}

glm::vec3 JsonReader::Vec3(const std::string& field) const {
    const json& v = Require(field);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Fail(field, "expected an array of 3 numbers");
    return {Coordinate(v[0], field), Coordinate(v[1], field), Coordinate(v[2], field)};
}

glm::vec3 JsonReader::Vec3(const std::string& field, glm::vec3 fallback) const {
    return Has(field) ? Vec3(field) : fallback;
}

// A missing field and an empty array both give an empty list; one element that is not a string
// fails the whole field.
std::vector<std::string> JsonReader::Strings(const std::string& field) const {
    std::vector<std::string> out;
    if (!Has(field)) return out;
    const json& v = Require(field);
    if (!v.is_array()) Fail(field, "expected an array of strings");
    for (const auto& s : v) {
        if (!s.is_string()) Fail(field, "expected an array of strings");
        out.push_back(s.get<std::string>());
    }
    return out;
}

// Stops at the first unknown key, and nlohmann's default objects iterate in key order, so that is
// the alphabetically first one, not the first in the file. It does not check that the known fields
// are present.
void JsonReader::OnlyFields(const std::vector<std::string>& known) const {
    if (!value_->is_object()) Fail("expected an object");
    for (const auto& [key, v] : value_->items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            Fail(key, "is not a known field here");
}

}  // namespace content
