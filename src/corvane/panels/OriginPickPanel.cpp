/*
 * Turns clicks in the image view into an origin held as fractions of the original image: x at 200
 * in an image 400 wide becomes 0.5. Pick asks the host for points or cancels the request, and
 * CallbackPoint receives them. Picked and loaded origins both go through SetOrigin, so a
 * KeepOrigin override limits either.
 */
#include "src/corvane/panels/OriginPickPanel.h"

#include "src/corvane/panels/ImagePlaces.h"

namespace OndixCorvane {

namespace {
constexpr std::string_view kPickOriginKey = "Origin";
} // namespace

std::string OriginPickPanel::GetOriginLabel() const { return PointLabel(m_origin, OriginalImageSize(*this)); }

void OriginPickPanel::Pick()
{
    m_picking = !m_picking;
    if (PluginHostLink* host = GetHost()) {
        if (m_picking)
            host->RequestPoint();
        else
            host->CancelRequest();
    }
    TellWindow();
}

void OriginPickPanel::CallbackPoint(const O2DDblPoint& point)
{
    const CSize size = OriginalImageSize(*this);
    // Without a size there is nothing to divide by, so the point is dropped.
    if (size.cx <= 0 || size.cy <= 0) return;
    SetOrigin({point.x / double(size.cx), point.y / double(size.cy)});
    TellWindow();
    OnSettingChanged(int(kOriginButton));
}

void OriginPickPanel::CallbackCancel()
{
    m_picking = false;
    TellWindow();
}

bool OriginPickPanel::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    WritePoint(list, kPickOriginKey, m_origin);
    return true;
}

bool OriginPickPanel::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    O2DDblPoint origin = m_origin;
    ReadPoint(list, kPickOriginKey, origin);
    SetOrigin(origin);
    TellWindow();
    return true;
}

} // namespace OndixCorvane
