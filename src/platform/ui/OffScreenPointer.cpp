/*
 * Hands the target pointer to the clone map, which may redirect it.
 */
#include "platform/ui/OffScreenPointer.h"

#include "platform/CloneMap.h"

namespace platform {

void OffScreenPointer::RemapReferences(const CloneMap& map) { map.Remap(target_); }

}  // namespace platform
