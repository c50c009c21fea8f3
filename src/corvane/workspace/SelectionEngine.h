#pragma once
// SelectionEngineBase: the mask brush's selection engine. It holds a picture and a selection of
// its pixels; strokes of a round brush add to or take from the selection, which a graph cut of
// the picture's colours (the smart selection's paint session) spreads from the stroke up to the
// edges of the region it lies in (the further the more Grow is set; at 0 a stroke takes its own
// pixels alone); the selection goes out as closed polygons along pixel edges and comes in as
// polygons; it renders previews of the picture with the selection, plain or refined. Every call
// is serialised under one lock, so the mask worker may render while the window thread paints.
#include "platform/geom2d/O2DOutline.h"
#include "platform/kernel/RefCount.h"
#include "src/smartselect/PaintSelectionSession.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <mutex>
#include <vector>

namespace OndixCrop {

class SelectionEngineCallback {
public:
    virtual ~SelectionEngineCallback() = default;
    // The selection changed (a stroke painted or ended).
    virtual void OnSelectionChanged() = 0;
};

class SelectionEngineBase : public Kernel::CRefCount {
public:
    // Render flags: the preview shows the selection as the area filters act on (Select), or
    // the rest of the picture (Protect).
    static constexpr int kSelectFlag = 0x8000;
    static constexpr int kProtectFlag = 0x80;

    static Kernel::CPtr<SelectionEngineBase> Create();

    // 0 when the picture is taken (8 or 16 bits a channel, three or four channels), else 1.
    int SetImage(Kernel::CPtr<LockedBitmap> image);
    void Clear();
    void SetCallback(SelectionEngineCallback* callback);
    // 0: strokes add to the selection; 1: they remove from it.
    void SetMode(int mode);
    // Diameter in pixels, at least 1.
    void SetBrushSize(int size);
    int GetBrushSize() const;
    // 0..100: how far a stroke spreads into the region of like colours it lies in.
    void SetGrow(int grow);
    // The selection becomes the pixels whose centres the polygons hold (even-odd).
    void SetRegions(const O2DPolyPolygon& regions);
    // The selection's boundary: closed polygons along pixel edges (even-odd).
    void GetRegions(O2DPolyPolygon* regions) const;
    void OnMouseDown(const CPoint* point, UINT flags);
    void OnMouseMove(const CPoint* point, UINT flags);
    void OnMouseUp(const CPoint* point, UINT flags);
    // The picture at full brightness where filters act and dimmed elsewhere: from the plain
    // selection, or refined (feather, expand or contract in pixels, opacity in per cent).
    void RenderAlpha(const CRect* area, int flag, Kernel::CPtr<LockedBitmap>& out) const;
    void RenderRefined(const CRect* area, int flag, int feather, int expand, int opacity, Kernel::CPtr<LockedBitmap>& out) const;

    // The selection, one byte a pixel (255 selected), for tests.
    std::vector<BYTE> GetSelection() const;

private:
    SelectionEngineBase() = default;
    void Dab(CPoint centre);
    void StrokeTo(CPoint point);
    void Notify();
    void Render(int flag, const std::vector<BYTE>& weights, Kernel::CPtr<LockedBitmap>& out) const;
    // The seed's selected pixels, one byte a pixel (255 selected).
    std::vector<BYTE> Selection() const;

    mutable std::recursive_mutex m_lock;
    Kernel::CPtr<LockedBitmap> m_image;
    int m_width = 0, m_height = 0;
    PaintSelectionSession m_cut;
    SelectionEngineCallback* m_callback = nullptr;
    int m_mode = 0;
    int m_brushSize = 1;
    int m_grow = 0;
    bool m_painting = false;
    CPoint m_last;
};

} // namespace OndixCrop
