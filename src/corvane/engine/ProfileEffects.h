#pragma once
// A profile's panels as the effects of a render, at a scale of the picture they were set on.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

namespace OndixCorvane {

class EffectFilter;
class Profile;

// Adds the effects of the profile's switched-on panels to the request, their settings scaled by
// scale: each group under its mask (its first panel's), a panel outside a masked group under
// its own. The masks are drawn for a picture of the size given, through the same scale, into
// the profile's preview or full-size mask caches.
void AddProfileEffects(EffectFilter& request, const Profile& profile, CSize size, const O2DLtScale& scale, bool preview);

} // namespace OndixCorvane
