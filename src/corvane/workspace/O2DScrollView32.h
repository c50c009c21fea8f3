#pragma once
// O2DScrollView32: the zooming scroll view of the photo workspace's image view, on the
// program's scroll view: the document is a paper rectangle of 72000 units an inch, shown at
// 96 pixels an inch at 100 %; zooms are whole percents (fractions of 100) within a range.
#include "src/view/scroll/BaseScrollView.h"

namespace OndixCorvane {

class O2DScrollView32 : public CBaseScrollView {
public:
    static constexpr int kPaperUnitsPerInch = 72000;

    explicit O2DScrollView32(QWidget* parent = nullptr);

    const CRect& GetPaperRect() const { return GetDocumentRect(); }
    void SetPaperRect(const CRect& paper) { SetDocumentRect(paper); }
    // The zoom range in percent.
    void SetZoomRangePercent(int minimum, int maximum);
    int GetMinZoomPercent() const { return m_minZoom; }
    int GetMaxZoomPercent() const { return m_maxZoom; }
    // The zoom in percent, rounded half away from zero.
    int GetZoomPercent() const;
    void SetZoomPercent(int percent) { SetZoom(percent, 100); }
    // Fits the paper rectangle into the view, centred.
    void SetZoomToRect(const CRect& paper) { ZoomToRect(paper, true); }
    // Paper units to client pixels and back.
    const O2DLtGeneral& GetLtPaperToDevice() const { return GetDocToViewTransform(); }
    const O2DLtGeneral& GetLtDeviceToPaper() const { return GetViewToDocTransform(); }
    // Without scroll bars.
    void HideScrollBars();

protected:
    // Heard after every scroll (the placement's move in pixels) and zoom change.
    virtual void OnScrollChange(CSize) {}
    virtual void OnZoomChange() {}

private:
    void OnScrolled(CSize delta) final { OnScrollChange(delta); }
    void OnZoomChanged() final { OnZoomChange(); }

    int m_minZoom = 5;
    int m_maxZoom = 1000;
};

} // namespace OndixCorvane
