#pragma once
// SessionView: the session's image view as the engine sees it; the workspace's view registers
// itself with the session (Corvane::SetView). A filter panel's request for input in the image
// (a point, a colour) goes to the view, whose answer the session hands back to the panel.
// The spot and red-eye panels reach the view's selected spot or rectangle through the session.
#include "src/corvane/engine/SpotRepair.h"

namespace OndixCorvane {

class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void StartPointRequest() = 0;
    virtual void StartColourRequest() = 0;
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
};

} // namespace OndixCorvane
