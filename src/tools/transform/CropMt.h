#pragma once
// CCropMt: drags out a crop rectangle on the current view, adjusts it with eight handles or
// moves it, and crops the document to it as one undo step (double-click inside or the bar's
// Apply). The area to be discarded is shaded; a fixed print size keeps the rectangle at its
// aspect ratio (Shift frees it, Ctrl makes it square); a rule-of-thirds grid can be drawn.
#include "platform/common/OCConfigurable.h"
#include "src/tools/transform/CropSizes.h"
#include "src/view/toolbase/BaseMt.h"

class CTavrinView;

class CCropMt : public CBaseMt, public OCConfigurable {
public:
    static constexpr int kModeNewRect = 2;
    static constexpr int kModeOverHandle = 6;
    static constexpr int kModeInside = 15;
    static constexpr int kModeMoving = 16;
    static constexpr int kModeResizing = 17;
    static constexpr COLORREF kOutlineColour = 0xFF0000;

    explicit CCropMt(int commandId);
    ~CCropMt() override;

    // Registry section "Preferences\Crop": "Opacity", "Colour", "Shade Cropped Area",
    // "Draw Thirds" and "Destructive Crop".
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    const CRect& GetCropRect() const { return m_crop; }
    int GetHandle() const { return m_handle; }
    CropSize GetFixedSize() const { return {m_fixedWidth, m_fixedHeight, m_unit}; }
    void SetFixedSize(double width, double height);
    void SetUnit(int unit) { m_unit = unit; }
    bool GetShade() const { return m_shade; }
    void SetShade(bool on);
    COLORREF GetShadingColour() const { return m_shadingColour; }
    void SetShadingColour(COLORREF colour);
    int GetShadingOpacity() const { return m_shadingOpacity; }
    void SetShadingOpacity(int percent);
    bool GetThirdsGrid() const { return m_thirds; }
    void SetThirdsGrid(bool on);
    bool GetDestructive() const { return m_destructive; }
    void SetDestructive(bool on) { m_destructive = on; }
    // Crops the active document to the rectangle (one undo step), then removes the rectangle.
    void ApplyCrop();
    // Removes the rectangle and its view.
    void ResetCrop();

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void RenderOverlay(CLayer& tile, const O2DLtBase& docToView) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void OnDeactivate() override { ResetCrop(); }
    void OnViewActivate(bool activate, IToolView* view) override;
    void CancelTracking() override;
    bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;
    void OnDoubleClickAction(CPoint point) override;
    void Nudge(UINT key, UINT repeat) override;

private:
    // Handle index 0 to 7 whose 9 x 9 view box holds the view point, else -1.
    int HitTestHandle(const CTavrinView& view, CPoint point) const;
    bool PointInRect(const CTavrinView& view, CPoint point) const;
    void ResizeByHandle(const CTavrinView& view, CSize offset, UINT flags);
    void InvalidateCropView() const;

    int m_handle = -1;
    CPoint m_anchor;
    CPoint m_dragPoint;
    CRect m_crop;
    CRect m_startRect;
    CTavrinView* m_cropView = nullptr;
    bool m_shade = true;
    COLORREF m_shadingColour = 0;
    int m_shadingOpacity = 50;
    double m_fixedWidth = 0;
    double m_fixedHeight = 0;
    int m_unit = 1;
    bool m_thirds = false;
    bool m_destructive = false;
};

// The eight handle centres of a view rectangle: corners and edge midpoints, in handle order.
void CropHandleCentres(const CRect& viewRect, CPoint (&centres)[8]);
