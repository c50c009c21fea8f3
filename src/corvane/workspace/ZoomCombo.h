#pragma once
// ZoomCombo: the zoom box of the session's command bar: a drop-down list of zooms from 500%
// down to 10% and "Full Image", each item's data the zoom in units of 1/960 (960 is 100%;
// "Full Image" carries 960 too). The bar decides what a choice does.
#include "platform/ui/bars/XTPControlWidgets.h"

namespace OndixCorvane {

class ZoomCombo : public CXTPControlComboBox {
    DECLARE_DYNCREATE(ZoomCombo)
public:
    ZoomCombo();
};

} // namespace OndixCorvane
