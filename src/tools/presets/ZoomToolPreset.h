#pragma once
// CZoomToolPreset: the zoom tool's two switches.
#include "src/view/toolbase/ToolPreset.h"

class CZoomToolPreset : public CToolPreset {
    DECLARE_SERIAL(CZoomToolPreset)
public:
    int GetToolId() const override;
    // Its schema, the base's part, then the two switches as 32-bit booleans.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    bool m_resizeWindowToFit = false;
    bool m_zoomAllWindows = false;
};
