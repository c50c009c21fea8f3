#pragma once
// The lighting tool: while the Lighting panel is open, each light of the panel's parameters
// shows as a square at its position and a square at the end of its direction handle, joined
// by a dotted line, drawn over the view. Dragging a light's square moves it, dragging its
// handle turns it and sets its height (the handle is z / 5 document pixels long), and after
// ArmAddLight a click adds a light there. The tool keeps the selected light's index, which the
// panel's pages edit; the index is kept inside the list whenever the tool uses it. The panel
// binds the tool and unbinds it when it goes; an unbound tool draws and changes nothing.
#include "src/filters/tools/FilterToolPanel.h"
#include "src/view/toolbase/BaseMt.h"

#include <array>

class CLightingFilterParams;
struct CPointLight;

// The Lighting panel as the tool sees it: told when the selection or the lights changed.
class ILightingToolPanel : public IFilterToolPanel {
public:
    virtual void LightsChanged() = 0;
};

class CLightingMt : public CBaseMt {
public:
    static constexpr int kModeAdd = 15, kModeOverLight = 16, kModeOverHandle = 17, kModeMove = 18, kModeAim = 19;
    // Squares are hit within this many view pixels and drawn this big.
    static constexpr int kHitSize = 12, kMarkSize = 7, kSelectedMarkSize = 13;

    explicit CLightingMt(int commandId);

    // Clamps the selected index into the parameters' lights.
    void Bind(ILightingToolPanel* panel, CLightingFilterParams* params);
    void Unbind();
    bool IsBound() const { return m_panel && m_params; }
    // Whether the panel is the one the tool is bound to (a panel unbinds only its own binding).
    bool IsBoundTo(const IFilterToolPanel* panel) const { return panel && m_panel == panel; }

    // The selected light's index, clamped into the list (0 for an empty list).
    int GetSelected() const;
    void SetSelected(int index) { m_selected = index; }
    void ArmAddLight(bool arm);

    // The end of a light's direction handle in document pixels.
    static CPoint HandleEnd(const CPointLight& light);
    // The edits a press or a drag makes, in document pixels; each tells the panel.
    void AddLightAt(CPoint docPoint);
    void MoveLight(CPoint docPoint);
    void AimLight(CPoint docPoint);
    // The first light whose square (or handle's square) holds the view point; -1 for none.
    int HitLight(CPoint viewPoint, const O2DLtBase& docToView) const;
    int HitLightDirection(CPoint viewPoint, const O2DLtBase& docToView) const;

    bool GetCursor(Qt::CursorShape& cursor) override;
    void RenderOverlay(CLayer& tile, const O2DLtBase& docToView) override;
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    CPointLight* Selected() const;
    void Changed(bool preview) const;

    ILightingToolPanel* m_panel = nullptr;
    CLightingFilterParams* m_params = nullptr;
    int m_selected = 0;
};
