#pragma once
// The origin tools: while a Lens Flare, Radial Blur, Ripple or Zoom Blur panel is open, a
// click or drag in the document view sets the filter's origin (fractions of the picture's
// width and height, the right-most pixel giving (width - 1) / width), shows it as a cross
// drawn over the view and asks the panel for a preview at every move. The panel binds the
// tool to itself and its parameter object and unbinds it when it goes; an unbound tool draws
// and changes nothing.
#include "src/view/toolbase/BaseMt.h"

#include <array>
#include <optional>
#include <utility>

class CFilterParams;
class IFilterToolPanel;
class O2DLtBase;

class COriginMt : public CBaseMt {
public:
    static constexpr int kModeSetOrigin = 2;
    // The cross reaches this many view pixels to each side of the origin.
    static constexpr int kCrossReach = 10;
    static constexpr DWORD kCrossColour = 0x808080;

    // The tool of one filter kind (lens flare, radial blur, ripple or zoom blur).
    COriginMt(int commandId, int filterType);

    // The parameter object must be of the tool's filter kind, else the tool stays unbound.
    void Bind(IFilterToolPanel* panel, CFilterParams* params);
    void Unbind();
    bool IsBound() const { return m_panel && m_params; }
    // Whether the panel is the one the tool is bound to (a panel unbinds only its own binding).
    bool IsBoundTo(const IFilterToolPanel* panel) const { return panel && m_panel == panel; }

    // The origin of the bound parameters; none when unbound.
    std::optional<std::pair<double, double>> GetOrigin() const;
    void SetOrigin(double x, double y);

    // The origin of a document pixel, the pixel clamped into the picture of the size.
    static std::pair<double, double> OriginOfPixel(CPoint pixel, CSize picture);
    // The cross's two segments (horizontal, then vertical; ends in view pixels, end excluded)
    // for an origin in a picture of the size.
    static std::array<std::pair<CPoint, CPoint>, 2> CrossSegments(double x, double y, CSize picture,
                                                                   const O2DLtBase& docToView);

    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    std::optional<std::string> GetContextMenu() const override { return std::string("ZoomTool"); }
    void RenderOverlay(CLayer& tile, const O2DLtBase& docToView) override;
    void FillContextToolbar() override;

protected:
    void BeginTracking(UINT flags, CPoint point) override;
    void Track(UINT flags) override;
    void EndTrack(UINT) override {}

private:
    int m_filterType;
    IFilterToolPanel* m_panel = nullptr;
    CFilterParams* m_params = nullptr;
};
