#pragma once
// SessionView: the session's image view as the engine sees it; the workspace's view registers
// itself with the session (Corvane::SetView). A filter panel's request for input in the image
// (a point, a colour, a rectangle, a path, an angle and distance, an offset) goes to the view,
// whose answer the session hands back to the panel. Points are image pixels. The spot and
// red-eye panels reach the view's selected spot or rectangle through the session.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"
#include "src/corvane/engine/SpotRepair.h"

class CFilterParams;

namespace OndixCorvane {

class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void StartPointRequest() = 0;
    virtual void StartColourRequest() = 0;
    virtual void StartRectRequest(const O2DDblRect& rect) = 0;
    virtual void StartPathRequest(CPoint start, CPoint end) = 0;
    // Angle in hundredths of a degree, distance in image pixels.
    virtual void StartAngleDistanceRequest(int angle, double distance) = 0;
    virtual void StartPanRequest(CSize offset) = 0;
    virtual void EndPathRequest() = 0;
    virtual void EndAngleDistanceRequest() = 0;
    virtual void EndPanRequest() = 0;
    // The crop tool's straighten line and fixed-aspect rectangle: the next drag draws one.
    virtual void StartStraighten() = 0;
    virtual void CancelStraighten() = 0;
    virtual void StartAspect(double ratio) = 0;
    virtual void CancelAspect() = 0;
    // Drops any pending request and redraws.
    virtual void CancelRequests() = 0;

    // The selected spot or red-eye rectangle; deleting one is one undoable step.
    virtual bool CanDeleteCurSpot() const { return false; }
    virtual void DeleteCurSpot() {}
    virtual bool CanDeleteCurRedEye() const { return false; }
    virtual void DeleteCurRedEye() {}
    // The spot panel changes the selected spot's settings between these two, as one undoable step.
    virtual void StartAlterSpot() {}
    virtual void EndAlterSpot() {}
    virtual void SetSpotSize(int) {}
    virtual void SetSpotOpacity(int) {}
    virtual void SetSpotType(SpotType) {}

    // The parameters the view applies to the picture while drawing it (not owned; they live
    // until the next call); null draws the picture as it is.
    virtual void UpdateRealtimeEffect(const CFilterParams*) {}
};

} // namespace OndixCorvane
