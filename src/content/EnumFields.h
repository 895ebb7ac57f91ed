// Enumeration values in data files, written by name ("MainZone"); an unknown name is the
// file's error.
#pragma once

#include <string>

#include "content/JsonReader.h"
#include "model/Enums.h"

namespace content {

Source::Scripts::ZoneType ReadZone(const JsonReader& r, const std::string& field = "zone");

}  // namespace content
