#pragma once
// CZoomMt: zooms in on a click, out on a Shift-click, and onto a dragged rectangle. With
// "Resize Windows To Fit" the window is fitted around the zoomed image; with "Zoom All
// Windows" every other document window zooms by the same ratio about the corresponding
// point, or to the corresponding rectangle, of its own document.
#include "src/tools/view/ToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

class CTavrinView;

class CZoomMt : public CBaseMt, public CToolSettings {
public:
    static constexpr int kModeDrag = 2;
    // The zoom of a window (thousandths) never leaves this range when windows follow another.
    static constexpr LONG kMinZoom = 62;
    static constexpr LONG kMaxZoom = 32000;

    explicit CZoomMt(int commandId);

    bool GetResizeWindowsToFit() const { return m_resizeWindowsToFit; }
    void SetResizeWindowsToFit(bool on) { m_resizeWindowsToFit = on; }
    bool GetZoomAllWindows() const { return m_zoomAllWindows; }
    void SetZoomAllWindows(bool on) { m_zoomAllWindows = on; }

    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    // The pan and zoom tools share the menu "ZoomTool".
    std::optional<std::string> GetContextMenu() const override { return "ZoomTool"; }
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

    // One zoom step in or out about a document point of the view.
    void ZoomAtPoint(CTavrinView& view, CPoint docPoint, bool zoomIn) const;
    // Fits a document rectangle into the view; a fit of 3200 % or more is capped and centred.
    void ZoomToRect(CTavrinView& view, const CRect& docRect) const;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override { BeginTrackingInMode(kModeDrag, flags, point); }
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    static void FitRect(CTavrinView& view, const CRect& docRect);

    CPoint m_dragStart;
    CPoint m_dragEnd;
    CRect m_zoomRect;
    bool m_resizeWindowsToFit = false;
    bool m_zoomAllWindows = false;
};
