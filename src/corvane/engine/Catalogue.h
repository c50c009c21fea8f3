#pragma once
// The built-in clans of every session: Favourites (empty until the settings are read), the
// Adjustments clan, the two Effects clans and Quick add, the last four filled with the
// built-in catalogue of one-filter profiles.
#include "src/corvane/engine/Profile.h"

#include <memory>
#include <vector>

namespace OndixCorvane {

std::vector<std::unique_ptr<ProfileClan>> BuiltInClans();

} // namespace OndixCorvane
