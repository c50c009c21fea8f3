#pragma once
// The window of the shear panel: the three lists and the curve editor of the shear.
#include "src/corvane/panels/ListCheckPanelWnd.h"
#include "src/corvane/panels/PluginShear.h"
#include "src/dialogs/controls/SplineWnd.h"

namespace OndixCorvane {

class ShearWnd : public ListCheckPanelWnd {
public:
    explicit ShearWnd(PluginShear& panel);

    void Refresh() override;
    CSplineWnd& GetCurveEditor() { return m_editor; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    PluginShear& m_shear;
    CSplineWnd m_editor;
    bool m_created = false;
};

} // namespace OndixCorvane
