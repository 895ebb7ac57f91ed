/*
 * Turns a JSON string field into a zone type, or fails with a message listing the names it
 * accepts.
 */
#include "content/EnumFields.h"

namespace content {

Source::Scripts::ZoneType ReadZone(const JsonReader& r, const std::string& field) {
    Source::Scripts::ZoneType zone{};
    const std::string name = r.String(field);
    if (!Source::Scripts::FromString(name, zone))
        r.Fail(field, "'" + name + "' is not a zone (MainZone, Business, Yard)");
    return zone;
}

}  // namespace content
