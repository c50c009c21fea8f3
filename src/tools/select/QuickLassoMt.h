#pragma once
// CQuickLassoMt: the standard selection tool (command 11838) behind the rectangle and ellipse
// members of its fly-out. A drag makes a rectangle or ellipse selection combined by the
// combine mode in effect at the release; styles give a fixed size, a fixed aspect ratio, or
// (rectangles only) full-width rows and full-height columns. A click without a drag
// deselects. The bar is the lasso bar with the style list and the size edits.
#include "src/tools/select/LassoMt.h"

class CQuickLassoMt : public CStoredLassoMt {
public:
    enum Shape { kRectangle = 0, kEllipse = 1 };
    enum Style { kNormal = 0, kFixedSize = 1, kFixedAspect = 2, kRows = 3, kColumns = 4 };
    static constexpr int kMaxSize = 30000;
    static constexpr int kDefaultSize = 100;

    explicit CQuickLassoMt(int commandId);
    CQuickLassoMt();

    int GetShape() const { return m_shape; }
    void SetShape(int shape) { m_shape = shape == kEllipse ? kEllipse : kRectangle; }
    // The ellipse's style while the shape is the ellipse, the rectangle's otherwise.
    int GetStyle() const { return m_shape == kEllipse ? m_ellipseStyle : m_rectangleStyle; }
    // Sets the rectangle's style and, unless rows or columns, the ellipse's.
    void SetStyle(int style);
    CSize GetSize() const { return m_size; }
    void SetWidth(int width) { m_size.cx = std::clamp(width, 1, kMaxSize); }
    void SetHeight(int height) { m_size.cy = std::clamp(height, 1, kMaxSize); }

    void SaveConfiguration(std::string_view section) override;
    // Each style is kept to its own range (rectangle 0 to 4, ellipse 0 to 2); a size
    // outside 1 to 30000 gives 100.
    void LoadConfiguration(std::string_view section) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

protected:
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;

private:
    CPoint PlacedPoint(CPoint viewPoint) const;

    int m_shape = kRectangle;
    int m_ellipseStyle = kNormal;
    int m_rectangleStyle = kNormal;
    CSize m_size{kDefaultSize, kDefaultSize};
    CRect m_shapeRect;
    CPoint m_start;
    CPoint m_end;
};
