// Whether panels and profiles can work on a picture, and so whether the session lets a
// profile be applied to its current image.
#include "platform/gdi/filters/SupportedFormat.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/engine/Profile.h"

#include <algorithm>

namespace OndixCorvane {

bool CvnPlugin::SupportsImage(const Kernel::CBaseBitmap& picture, bool byColourFormat) const
{
    const DWORD formats = byColourFormat ? SupportMaskFromColourOrder(picture.GetColourOrder())
                                         : DWORD(Kernel::FormatOfLayout(picture.GetColourOrder(), picture.GetBitsPerPixel()));
    return (ImageSupport() & formats) != 0;
}

bool Profile::SupportsImage(const Kernel::CBaseBitmap& picture, bool byColourFormat) const
{
    return std::all_of(m_panels.begin(), m_panels.end(),
                       [&](const auto& panel) { return panel->SupportsImage(picture, byColourFormat); });
}

bool Corvane::IsBlocked(const Profile& profile) const
{
    const LockedBitmap* picture = GetSourceBitmap(false);
    return picture && !profile.SupportsImage(*picture, GetUISettings().m_bColourFormatTest);
}

} // namespace OndixCorvane
