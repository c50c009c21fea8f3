#pragma once
// CViewRenderCache: the back buffer of a document view's client area. Drawing never goes
// straight to the window: invalidation marks rectangles here, and the next paint redraws the
// invalid part of the buffer from the document and then shows the buffer. The pixels are
// 32-bit, blue first, as layers hold them, so a temporary layer can take the buffer as its
// bitmap and the window can show it without a copy. As a paint context it lets region
// outlines draw straight into the buffer, and it keeps the marching dashes drawn there for
// the steps of their march.
#include "platform/geom2d/O2DTransform.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <memory>
#include <optional>
#include <vector>

class CRegion;
class QPainter;

// The marching dashes of a region drawn in the buffer at a transform (its shifted copy too
// while shown): their runs of pixels and the rectangles that cover them, kept from one step of
// their march to the next.
struct KeptDashes {
    const CRegion* region = nullptr;
    O2DLtGeneral docToView;
    bool shiftShown = false;
    CSize shift;
    std::vector<CRect> runs;
    std::vector<CRect> cover;
};

class CViewRenderCache : public WinPaintContext {
public:
    // A cache of the size, all invalid; null when its bitmap cannot be made.
    static std::unique_ptr<CViewRenderCache> Create(CSize size);

    LockedBitmap* GetBitmap() const { return m_bitmap.get(); }
    CSize GetSize() const { return m_bitmap->GetSize(); }

    // Marks a rectangle (client coordinates) invalid; the part outside the cache is ignored.
    void InvalidateRect(const CRect& rect);
    void InvalidateAll() { InvalidateRect(m_bitmap->GetBounds()); }
    bool HasInvalid() const { return !m_invalid.empty(); }
    const std::vector<CRect>& GetInvalidRects() const { return m_invalid; }
    // The union of the invalid rectangles.
    CRect GetInvalidBounds() const;
    // Takes the invalid rectangles as the clip list for the redraw that follows.
    void EraseInvalid() { m_clip = m_invalid; }
    // Whether the rectangle meets the clip list.
    bool IntersectsClip(const CRect& rect) const;
    const std::vector<CRect>& GetClipList() const { return m_clip; }
    // The redraw is done: nothing is invalid and the clip list is empty.
    void ValidateAll();

    // Moves the pixels by the delta and marks the strips it uncovers invalid (everything when
    // the delta is as large as the cache).
    void Scroll(CSize delta);
    // Shows the part of the buffer inside the rectangle at the same place, clipped to it.
    void PaintTo(QPainter& painter, const CRect& rect) const;

    // The dashes kept for their march, or null. Invalidating a rectangle or scrolling drops
    // them: every change of the document, its selection or the view does one or the other.
    const KeptDashes* GetKeptDashes() const { return m_dashes ? &*m_dashes : nullptr; }
    const KeptDashes& KeepDashes(KeptDashes dashes) { return m_dashes.emplace(std::move(dashes)); }

private:
    explicit CViewRenderCache(Kernel::CPtr<LockedBitmap> bitmap);

    Kernel::CPtr<LockedBitmap> m_bitmap;
    std::vector<CRect> m_invalid;
    std::vector<CRect> m_clip;
    std::optional<KeptDashes> m_dashes;
};
