#pragma once

#include <string>
#include <typeindex>

namespace Corvane {

// A class's readable name for messages ("Source::Scripts::Systems::ShopSystem").
std::string TypeName(std::type_index type);

}  // namespace Corvane
