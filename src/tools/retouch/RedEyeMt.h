#pragma once
// CRedEyeMt: a click on an eye, or an ellipse dragged round it, corrects red eye in the
// current layer through the red-eye filter, applied as an effect command (one undo step).
#include "src/view/toolbase/BaseMt.h"

#include <functional>
#include <memory>

class CCmd;
class CRedEyeParams;
class CTavrinDoc;

// Makes the command that applies the filter to the active layer without a dialog; the
// commands above the tools install it. Unset: the tool changes nothing.
using RedEyeCommandMaker = std::function<Kernel::CPtr<CCmd>(std::unique_ptr<CRedEyeParams> params)>;
RedEyeCommandMaker& GetRedEyeCommandMaker();

class CRedEyeMt : public CBaseMt {
public:
    static constexpr int kModeDragging = 2;

    explicit CRedEyeMt(int commandId) : CBaseMt(commandId) {}

    // The point (for a drag under 8 view pixels, its top-left) or the rectangle in the active
    // layer's pixels for a drag in view pixels whose document rectangle is given.
    static std::unique_ptr<CRedEyeParams> ParamsFor(const CRect& viewDrag, CRect documentRect, CPoint layerTopLeft);
    // Whether the document's current layer takes the correction: a visible raster layer with
    // unlocked pixels being edited, in an RGB document.
    static bool CanCorrect(const CTavrinDoc& document);

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void EndTrack(UINT flags) override;
};
