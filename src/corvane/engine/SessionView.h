#pragma once
// SessionView: the session's image view as the engine sees it; the workspace's view registers
// itself with the session (Corvane::SetView). A filter panel's request for input in the image
// (a point, a colour) goes to the view, whose answer the session hands back to the panel.
namespace OndixCorvane {

class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void StartPointRequest() = 0;
    virtual void StartColourRequest() = 0;
    // Drops any pending request and redraws.
    virtual void CancelRequests() = 0;
};

} // namespace OndixCorvane
