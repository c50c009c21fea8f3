/*
 * Reads the undo settings afresh from the user registry on each call, passing null when there is
 * no registry set.
 */
#include "src/undo/core/UndoPreferences.h"

#include "platform/common/OCAppRegistry.h"
#include "src/app/settings/PreferenceSettings.h"

#include <algorithm>

namespace {
const OCRegistry* UserRegistry()
{
    OCAppRegistry* registries = OCAppRegistry::Instance();
    return registries ? registries->GetRegistry(OCAppRegistry::kUser) : nullptr;
}
} // namespace

bool ReadUndoEnabled()
{
    return ReadSetting(UserRegistry(), kUndoEnabled);
}

int ReadUndoSteps()
{
    // A stored -4 becomes 0.
    return std::max(ReadSetting(UserRegistry(), kUndoSteps), 0);
}
