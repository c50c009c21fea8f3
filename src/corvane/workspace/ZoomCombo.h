#pragma once
// ZoomCombo: the zoom box of the session's command bar: a drop-down list of zooms from 500%
// down to 10% and "Full Image", each item's data the zoom in units of 1/960 (960 is 100%;
// "Full Image" carries 960 too). A zoom may also be typed into the box. ReadZoom says what
// the box's text asks of the view; the bar carries it out.
#include "platform/ui/bars/XTPControlWidgets.h"

#include <string>

namespace OndixCorvane {

class ZoomCombo : public CXTPControlComboBox {
    DECLARE_DYNCREATE(ZoomCombo)
public:
    struct Entry {
        enum Kind { Fit, Percent, Ignored };
        Kind kind = Ignored;
        int percent = 0; // for Percent: rounded half away from zero, within the view's zoom range
    };

    ZoomCombo();

    // "Full Image" in any case fits; a number, with or without a trailing "%", is a percent;
    // anything else asks nothing (the box then shows the zoom as it stands again).
    static Entry ReadZoom(const std::string& text);
    // The text the box shows for a zoom.
    static std::string ZoomText(int percent);
};

} // namespace OndixCorvane
