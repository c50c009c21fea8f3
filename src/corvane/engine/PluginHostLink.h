#pragma once
// What a filter panel tells the frame that shows it and asks of it. The frame (the panel host
// of the workspace's windows) implements it; the panel holds it while its window exists.
#include "platform/geom2d/O2DTypes.h"

namespace OndixCorvane {

class PluginHostLink {
public:
    virtual ~PluginHostLink() = default;
    // A control (controlId, -1 for the panel as a whole) changed; with enable a disabled panel
    // is switched on first; record asks the stack to record undo.
    virtual void OnPluginSettingChanged(int controlId, bool enable, bool record) = 0;
    // The enable button follows the panel's state.
    virtual void SetEnabled(bool enabled) = 0;
    // The panel's window changed its size (expanded or collapsed).
    virtual void OnPluginSizeChanged() = 0;
    // Requests for input in the image, answered through the panel's callbacks.
    virtual void RequestPoint() = 0;
    virtual void RequestRect(const O2DDblRect& rect) = 0;
    virtual void RequestColour() = 0;
    virtual void CancelRequest() = 0;
    // Angle-and-distance and pan requests: the panel asking again renews its own request; the
    // answers come until the panel ends it. Angle in hundredths of a degree, lengths in image
    // pixels.
    virtual void StartAngleDistanceRequest(int /*angle*/, double /*distance*/) {}
    virtual void EndAngleDistanceRequest() {}
    virtual void StartPanRequest(const O2DDblSize& /*offset*/) {}
    virtual void EndPanRequest() {}
};

} // namespace OndixCorvane
