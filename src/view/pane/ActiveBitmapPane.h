#pragma once
// CActiveBitmapPane: a child window of a dialog that shows one picture at a zoom with
// scrolling. It composes a stack of pane layers over a backdrop into its composite, may dim
// everything outside a selection region, passes pointer and character input in image pixels
// to its current pane mouse tool (or its owner), and keeps a stack of status texts.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "platform/ui/Wnd.h"
#include "src/view/pane/PaneLayers.h"
#include "src/view/pane/PaneMouseTools.h"
#include "src/view/pane/PaneStatus.h"

#include <QBrush>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CRegion;

class CActiveBitmapPane : public QWidget, public CWnd {
public:
    static constexpr QRgb kMarginColour = 0x9F9F9F;

    explicit CActiveBitmapPane(QWidget* parent = nullptr);
    ~CActiveBitmapPane() override;

    void SetOwner(CActiveBitmapPaneOwner* owner) { m_owner = owner; }
    CActiveBitmapPaneOwner* GetOwner() const { return m_owner; }
    // The image area's backdrop: a solid brush clears it with its colour, another brush leaves
    // it, none shows a checkerboard.
    void SetPatternBrush(const QBrush* brush);
    // The margin around the image; a solid brush's colour also dims outside the region.
    void SetBackgroundBrush(const QBrush& brush);
    QRgb GetMarginColour() const { return m_marginColour; }

    // Shows a copy of the 32-bit picture, only the region's bounds of it with a region; zoom 1.
    void SetImage(Kernel::CBaseBitmap* bitmap, const CRegion* region);
    // Appends a copy of the layer; answers its index.
    int AddLayer(const CActivePaneLayer& prototype);
    // Index checks raise the invalid-argument exception.
    CActivePaneLayer* GetLayer(int index) const;
    Kernel::CBaseBitmap* GetLayerBitmap(int index) const { return GetLayer(index)->GetBitmap(); }
    void RefreshLayer(int index);
    int GetLayerCount() const { return int(m_layers.size()); }

    int AddTool(CActivePaneMouseTool* tool, int layerIndex);
    void SetTool(CActivePaneMouseTool* tool);
    CActivePaneMouseTool* GetTool() const { return m_tool; }

    double GetZoom() const { return m_zoom; }
    // The zoom, keeping the anchor image point where it is in the window; (-1, -1): none.
    void SetZoom(double zoom, CPoint anchor);
    void ScrollTo(CPoint imagePoint);
    CPoint GetScrollPosition() const { return m_scroll; }
    CPoint GetImageOffset() const { return m_offset; }
    void UpdateLayout();

    CPoint ClientToImage(CPoint client) const;
    CRect ImageToClient(const CRect& image) const;
    // Marks part of the image (empty: all of it) to compose again and answers the window area
    // invalidated.
    CRect InvalidateImageRect(const CRect& image);
    // The visible image pixels and the client area the image covers.
    void GetVisibleRects(CRect& visible, CRect& client) const;
    Kernel::CBaseBitmap* GetComposite() const { return m_composite.get(); }
    // Composes the pending part of the rectangle (empty: the whole image) into the composite.
    void Compose(const CRect& rect);

    int PushStatusText(const std::string& text) { return m_statusStack.Push(text); }
    void PopStatusText(int id) { m_statusStack.Pop(id); }
    void UpdateStatusText(int id, const std::string& text) { m_statusStack.Update(id, text); }
    const std::string& GetShownStatusText() const { return m_statusStack.GetShownText(); }

    // --- For tools ---
    void OnToolNotify(CActivePaneMouseTool* tool, int code, LPARAM parameter);
    void NotifyTools(CActivePaneMouseTool* tool, const CRect& rect);
    CActivePaneLayer* GetToolLayer(const CActivePaneMouseTool* tool) const;
    void InvalidateToolArea(CActivePaneMouseTool*, const CRect& rect) { InvalidateImageRect(rect); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CActivePaneResponsiveObject* InputTarget() const;
    void TrackPointer(CPoint client);
    void DimOutsideRegion(const CRect& rect);
    void ApplyToolCursor();

    CPaneStatusStack m_statusStack;
    std::unique_ptr<CPaneStatusText> m_statusEntry;
    bool m_composed = false;
    bool m_overlayAllowed = false;
    CRect m_pending;
    std::vector<std::unique_ptr<CActivePaneLayer>> m_layers;
    std::map<const CActivePaneMouseTool*, int> m_tools;
    CActivePaneMouseTool* m_tool = nullptr;
    double m_zoom = 1.0;
    CPoint m_scroll;
    CPoint m_offset;
    Kernel::CPtr<Kernel::CBaseBitmap> m_composite;
    const CRegion* m_region = nullptr;
    CActiveBitmapPaneOwner* m_owner = nullptr;
    std::optional<QBrush> m_imageBrush;
    QBrush m_marginBrush;
    QRgb m_marginColour = 0;
    bool m_pointerInside = false;
};
