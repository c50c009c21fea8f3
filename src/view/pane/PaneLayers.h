#pragma once
// The pictures an active bitmap pane composes, bottom to top, into its composite: the top
// layer that holds the pane's image, plain layers with a bitmap of their own (a copy of the
// image region at first), and proxy layers through which the host draws. Bitmaps are 32-bit,
// blue, green, red, alpha.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <memory>

class CActiveBitmapPane;

// A new 32-bit bitmap holding a copy of the part (origin, size) of the source.
Kernel::CPtr<Kernel::CBaseBitmap> CopyBitmapPart(const Kernel::CBaseBitmap& source, CPoint origin, CSize size);

class CActivePaneLayer {
public:
    CActivePaneLayer() = default;
    CActivePaneLayer(const CActivePaneLayer& other);
    CActivePaneLayer& operator=(const CActivePaneLayer&) = delete;
    virtual ~CActivePaneLayer() = default;

    virtual void SetImage(Kernel::CBaseBitmap*) {}
    // Called by the pane after every scroll.
    virtual void ViewChanged() {}
    virtual std::unique_ptr<CActivePaneLayer> Clone() const { return std::make_unique<CActivePaneLayer>(*this); }
    // The other layer's bitmap shared, or a copy of its region.
    virtual bool TakeFrom(const CActivePaneLayer& other, bool share);
    virtual bool SetBitmap(Kernel::CBaseBitmap* bitmap, bool share);
    // Blends the layer over the destination inside the rectangle (composite pixels); the
    // destination's alpha becomes 0.
    virtual void Draw(Kernel::CBaseBitmap& destination, const CRect& rect);

    // The stored size, or the bitmap's less the origin while the size is (-1, -1).
    int GetWidth() const;
    int GetHeight() const;
    // A copy of the used part of the bitmap; null without a bitmap.
    Kernel::CPtr<Kernel::CBaseBitmap> CopyRegion() const;
    // Starts as a copy of the pane image's region.
    bool Prepare(const CActivePaneLayer& topLayer);
    void DrawInto(Kernel::CBaseBitmap& destination, const CRect& rect);

    Kernel::CBaseBitmap* GetBitmap() const { return m_bitmap.get(); }
    CPoint GetOrigin() const { return m_origin; }
    void SetOrigin(CPoint origin) { m_origin = origin; }
    CSize GetStoredSize() const { return m_size; }
    void SetStoredSize(CSize size) { m_size = size; }
    CActiveBitmapPane* GetPane() const { return m_pane; }
    void SetPane(CActiveBitmapPane* pane) { m_pane = pane; }
    bool IsPrepared() const { return m_prepared; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool NeedsFullRedraw() const { return m_fullRedraw; }
    void SetFullRedraw(bool on) { m_fullRedraw = on; }

protected:
    Kernel::CPtr<Kernel::CBaseBitmap> m_bitmap;
    CPoint m_origin;
    CSize m_size{-1, -1};
    CActiveBitmapPane* m_pane = nullptr;
    bool m_prepared = false;
    bool m_visible = true;
    bool m_fullRedraw = false;
};

// The pane's own bottom layer, holding a copy of its image.
class CTopActivePaneLayer : public CActivePaneLayer {
public:
    void SetImage(Kernel::CBaseBitmap* bitmap) override;
};

class CProxyPaneLayerCallback {
public:
    virtual ~CProxyPaneLayerCallback() = default;
    virtual void DrawLayer(Kernel::CBaseBitmap& destination, const CRect& rect) = 0;
    virtual void OnViewChanged() = 0;
};

// A layer the host draws through its callback; it holds no bitmap.
class CProxyPaneLayer : public CActivePaneLayer {
public:
    explicit CProxyPaneLayer(CProxyPaneLayerCallback* callback) : m_callback(callback) {}
    void ViewChanged() override;
    std::unique_ptr<CActivePaneLayer> Clone() const override { return std::make_unique<CProxyPaneLayer>(*this); }
    bool TakeFrom(const CActivePaneLayer&, bool) override { return true; }
    bool SetBitmap(Kernel::CBaseBitmap*, bool) override { return true; }
    void Draw(Kernel::CBaseBitmap& destination, const CRect& rect) override;

private:
    CProxyPaneLayerCallback* m_callback;
};
