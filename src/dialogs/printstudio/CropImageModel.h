#pragma once
// The rules of the "Crop Image" dialog without its window: the aspect choices, the crop they
// fit into the image, and the crop tool that draws, moves and resizes the crop with the mouse.
// Everything is in pixels of the source image.
#include "platform/win/Geometry.h"
#include "src/view/constrain/ConstrainMan.h"

#include <vector>

// What an entry of the aspect list holds the crop to.
enum class CropAspect { Unconstrained = 0, Cell = 1, Image = 2, Custom = 3 };

// The crop tool: hovering finds what the pointer is over, a drag draws a new crop (outside
// it), moves it (inside) or resizes it (on one of its eight handles). A corner handle keeps the
// crop's ratio while constrained; side handles and new crops never do.
class CCropTool {
public:
    enum Mode { Outside = 0, Inside = 2, Moving = 3, OnHandle = 4, Resizing = 5, Drawing = 6 };
    // Handles: 0 top-left, 1 top-middle, 2 top-right, 3 middle-left, 4 middle-right,
    // 5 bottom-left, 6 bottom-middle, 7 bottom-right.
    static constexpr int kHandleCount = 8;
    static constexpr int kHandleSize = 8; // view pixels

    CCropTool(CSize image, const CRect& crop) : m_image(image), m_crop(crop) {}

    const CRect& GetCrop() const { return m_crop; }
    void SetCrop(const CRect& crop) { m_crop = crop; }
    bool IsConstrained() const { return m_constrain; }
    void SetConstrained(bool constrain) { m_constrain = constrain; }
    int GetMode() const { return m_mode; }
    int GetHandle() const { return m_handle; }
    // The handle's point on the crop.
    CPoint HandlePoint(int handle) const;

    // The pointer without a button; pixelSize is the image pixels one view pixel covers.
    void Hover(CPoint point, double pixelSize);
    // Button down where the last hover was.
    void BeginDrag(CPoint point);
    // flags: CConstrainMan::kShift frees a corner's ratio, kCtrl makes it square.
    void DragTo(CPoint point, UINT flags);
    // A crop left without width or height goes back to the one before the drag.
    void EndDrag();
    bool IsDragging() const { return m_mode == Moving || m_mode == Resizing || m_mode == Drawing; }

private:
    // Aspect keeping only: nothing to snap to.
    class AspectRule : public CConstrainMan {
        bool AreGuidesVisible() const override { return false; }
        bool IsSnapEnabled() const override { return false; }
        bool SnapToGrid() const override { return false; }
        bool SnapToGuides() const override { return false; }
        bool SnapToEdges() const override { return false; }
        CSize GetCanvasSize() const override { return {}; }
        const CGuides* GetGuides(bool) const override { return nullptr; }
        const CSnapGrid* GetSnapGrid() const override { return nullptr; }
        O2DLtGeneral GetViewTransform() const override { return {}; }
    };
    CPoint ClampToImage(CPoint point) const;

    CSize m_image;
    CRect m_crop;
    CRect m_cropBefore;
    CRect m_startRect;
    CPoint m_start;
    int m_mode = Outside;
    int m_handle = -1;
    bool m_constrain = true;
    AspectRule m_aspect;
};

class CropImageModel {
public:
    static constexpr double kMinTerm = 1.0, kMaxTerm = 30000.0;

    // cell: the proportions of the layout cell, empty when there is none. A crop other than the
    // whole image opens on "Unconstrained", the whole image on "Image".
    CropImageModel(CSize image, const CRect& crop, CSize cell);

    const std::vector<CropAspect>& GetAspects() const { return m_aspects; }
    static const char* AspectText(CropAspect aspect);
    int GetAspectIndex() const { return m_aspectIndex; }
    CropAspect GetAspect() const { return m_aspects[size_t(m_aspectIndex)]; }
    // Selects an entry and applies it: a fixed aspect fits the largest crop of its proportions
    // centred into the image and constrains corner drags; "Unconstrained" keeps the crop.
    void SetAspectIndex(int index);
    // The custom ratio's terms, applied when "Custom" is chosen; false (nothing changes) when
    // one lies outside 1 to 30000.
    bool SetCustomTerms(double width, double height);
    double GetWidthTerm() const { return m_widthTerm; }
    double GetHeightTerm() const { return m_heightTerm; }
    bool AreTermsEnabled() const { return GetAspect() == CropAspect::Custom; }
    // The whole image, on "Image".
    void Clear();

    CSize GetImageSize() const { return m_image; }
    const CRect& GetCrop() const { return m_tool.GetCrop(); }
    CCropTool& GetTool() { return m_tool; }

private:
    void ApplyAspect();

    CSize m_image;
    CSize m_cell;
    std::vector<CropAspect> m_aspects;
    int m_aspectIndex = 0;
    double m_widthTerm = 1.0, m_heightTerm = 1.0;
    CCropTool m_tool;
};
