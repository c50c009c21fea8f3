#pragma once
// SessionHistogram: the session's histogram window as the engine sees it (the workspace's
// histogram pane or floating window registers itself with Corvane::SetHistogram). The session
// hands it the picture to count and, optionally, the filter parameters to see it through.
class CFilterParams;
class LockedBitmap;

namespace OndixCorvane {

class SessionHistogram {
public:
    virtual ~SessionHistogram() = default;
    // The window exists and is shown.
    virtual bool IsEnabled() const = 0;
    virtual void UpdateHistogram(const LockedBitmap* bitmap, const CFilterParams* params) = 0;
    // The floating window shows or hides itself; a pane stays as it is.
    virtual void OnHistogram() = 0;
};

} // namespace OndixCorvane
