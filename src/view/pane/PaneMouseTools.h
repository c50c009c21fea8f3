#pragma once
// What receives an active bitmap pane's input in image pixels: its current mouse tool, or
// its owner while no tool is current. CActivePaneMouseTool turns button and move messages
// into clicks, drags, hovering and status texts; the pan tool drags the picture, the zoom
// tool steps through fixed zoom levels.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <QCursor>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

class CActiveBitmapPane;
class CActivePaneLayer;
class CActivePaneMouseTool;
class CPaneStatusText;
class QPainter;

class CActivePaneResponsiveObject {
public:
    virtual ~CActivePaneResponsiveObject() = default;
    virtual void OnLButtonDown(UINT, CPoint) {}
    virtual void OnLButtonUp(UINT, CPoint) {}
    virtual void OnMouseMove(UINT, CPoint) {}
    virtual void OnRButtonDown(UINT, CPoint) {}
    virtual void OnRButtonUp(UINT, CPoint) {}
    virtual void OnBeginDrag(UINT, CPoint) {}
    virtual void OnDrag(UINT, CPoint) {}
    virtual void OnEndDrag(UINT, CPoint) {}
    virtual void OnChar(UINT, UINT, UINT) {}
    virtual CActivePaneMouseTool* AsMouseTool() { return nullptr; }
};

class CActiveBitmapPaneOwner : public CActivePaneResponsiveObject {
public:
    // The pan tool's ability to scroll changed.
    static constexpr int kScrollAbilityChanged = 1;
    // The zoom was set.
    static constexpr int kZoomChanged = 4;
    virtual void Notify(int, LPARAM) {}
};

class CActivePaneMouseTool : public CActivePaneResponsiveObject {
public:
    static constexpr UINT kShift = 0x4;
    static constexpr int kDragThreshold = 3;

    CActivePaneMouseTool();
    ~CActivePaneMouseTool() override;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    CActivePaneMouseTool* AsMouseTool() override { return this; }

    virtual bool IsAvailable();
    virtual bool HasOverlay() const { return false; }
    // Draws the overlay; every pixel drawn inverts the composite there.
    virtual void DrawOverlay(QPainter&) {}
    virtual std::string GetCurrentStatusText() const { return GetStatusText(); }
    virtual std::string GetStatusText() const { return {}; }
    void HideFeedback();
    void ShowFeedback();
    virtual void ToggleFeedback() {}
    virtual void OnButtonDown(UINT, CPoint) {}
    virtual void OnButtonUp(UINT, CPoint) {}
    virtual void OnHover(UINT, CPoint) {}
    virtual void OnButtonMove(UINT, CPoint) {}
    virtual void OnRightButtonDown(UINT, CPoint) {}
    virtual void OnRightButtonUp(UINT, CPoint) {}
    virtual bool GetCursor(QCursor&) const { return false; }
    virtual void OnEnterLayer() {}
    virtual void OnLeaveLayer() {}
    virtual void ShowStatusText();
    virtual void HideStatusText();
    virtual void OnLayerChanged(const CActivePaneLayer*, const CRect&) {}

    void SetPane(CActiveBitmapPane* pane) { m_pane = pane; }
    CActiveBitmapPane* GetPane() const { return m_pane; }
    CActivePaneLayer* GetLayer() const;
    void NotifyOwner(int code, LPARAM parameter);
    // Clears the overlay and lets the tool draw it in white.
    void RenderOverlay();
    const QImage& GetOverlay() const { return m_overlay; }
    const CRect& GetOverlayRect() const { return m_overlayRect; }
    bool IsDragging() const { return m_dragging; }
    int GetFeedbackHideCount() const { return m_hideCount; }
    const CPaneStatusText* GetStatusEntry() const { return m_status.get(); }

protected:
    CActiveBitmapPane* m_pane = nullptr;
    QImage m_overlay; // one byte per pixel
    CRect m_overlayRect;
    std::unique_ptr<CPaneStatusText> m_status;
    CPoint m_lastPoint, m_dragStart, m_dragPoint, m_buttonDown, m_rightPoint;
    int m_hideCount = 1;
    bool m_leftDown = false, m_rightDown = false, m_dragging = false, m_insideLayer = false;
};

class CActivePaneMoveTool : public CActivePaneMouseTool {
public:
    void OnBeginDrag(UINT flags, CPoint point) override;
    void OnDrag(UINT flags, CPoint point) override;
    void OnEndDrag(UINT flags, CPoint point) override;
    bool IsAvailable() override;
    std::string GetStatusText() const override;
    bool GetCursor(QCursor& cursor) const override;
    void OnLayerChanged(const CActivePaneLayer* layer, const CRect& rect) override;
    // Whether the tool's layer is wider or higher than the window at the pane's zoom.
    bool CanScroll() const;

private:
    CPoint m_scrollAtDrag;
    bool m_canScroll = false;
};

class CActivePaneZoomTool : public CActivePaneMouseTool {
public:
    CActivePaneZoomTool();
    void OnButtonUp(UINT flags, CPoint point) override;
    void OnRightButtonUp(UINT flags, CPoint point) override;
    bool IsAvailable() override { return true; }
    std::string GetStatusText() const override;
    bool GetCursor(QCursor& cursor) const override;
    const std::vector<double>& GetLevels() const { return m_levels; }

private:
    void Step(bool in, CPoint anchor);

    std::vector<double> m_levels;
};
