#pragma once
// CTavrinView: the view of a document inside its document frame. It turns every update hint
// of its document into invalidated areas of its render cache and window, draws the invalid
// part of the cache from the layer stack in tiles when the window paints, hands every mouse,
// key, wheel and timer message to the tool manager, zooms with the wheel and accepts dropped
// pictures, files, layers and selections.
//
// The class is spread over files by purpose: TavrinView.cpp (life cycle, channels, switches),
// TavrinViewUpdate.cpp (hints, invalidation, format change, coordinates), TavrinViewInput.cpp
// (input, timers, wheel, context menu), TavrinViewDrop.cpp (drag and drop), TavrinViewDraw.cpp
// (painting and the selection animation).
#include "src/view/render/ViewDrawState.h"
#include "src/view/rulers/RulerOwner.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/toolbase/ToolView.h"

#include <memory>
#include <set>

class CConstrainMan;
class CDrawObject;
class CGuides;
class IRulerDrag;
class CLayer;
class CRulerMan;
class CSnapGrid;
class CTavrinDoc;
class CRulerSingleTile;
class LockedBitmap;
class CViewRenderCache;
class QMimeData;

class CTavrinView : public CBaseScrollView, public CRulerOwner, public IToolView {
public:
    // Timers of the view window; tools use 1024 to 1026 and 1028.
    static constexpr UINT_PTR kToolTrackingTimer = 1024;
    static constexpr UINT_PTR kToolTimer = 1025;
    static constexpr UINT_PTR kToolTimer200 = 1026;
    static constexpr UINT_PTR kOpacityTimer = 1027;
    static constexpr UINT_PTR kTextCaretTimer = 1028;
    static constexpr UINT_PTR kSelectionTimer = 1029;
    // The dashes march ten pixels a second in steps of two pixels: most of a step's cost is
    // waking and showing, not drawing, so fewer steps idle cheaper at the same speed.
    static constexpr UINT kSelectionTimerMs = 200;
    static constexpr int kDashStep = 2;
    static constexpr UINT kOpacityTimerMs = 250;

    explicit CTavrinView(QWidget* parent = nullptr);
    ~CTavrinView() override;

    CTavrinDoc* GetDocument() const override;
    // Every document view in the process.
    static const std::set<CTavrinView*>& AllViews();

    // --- Life cycle ---
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activatedView, CView* deactivatedView) override;
    void OnUpdate(IDocumentView* sender, LPARAM hint, CObject* hintObject) override;
    // The frame around the view refreshes its caption.
    void OnUpdateFrameTitle() override;

    // --- Invalidation and coordinates ---
    // The document rectangle in view pixels (rounded outwards, grown by 1) marked invalid in
    // the render cache and the window; null: everything.
    void InvalidateDocRect(const CRect* rect, bool erase);
    void InvalidateDocument();
    void InvalidateAll();
    CPoint DocToView(CPoint point) const;
    CPoint ViewToDoc(CPoint point) const;
    CRect DocRectToViewRect(const CRect& rect) const;
    // Geometry held in 1/32 pixel (selections, guides, paths) to view pixels and back.
    O2DLtGeneral GetDocUnitsToViewTransform() const;
    O2DLtGeneral GetViewToDocUnitsTransform() const;
    static O2DLtGeneral GetUnitsToPixelsTransform();
    static O2DLtGeneral GetPixelsToUnitsTransform();
    // A drawing object's own and enclosing transforms, then document to view (the object
    // null: document to view); and the reverse, the identity when it cannot be inverted.
    O2DLtPlanar GetObjectToViewTransform(const CDrawObject* object) const;
    O2DLtPlanar GetViewToObjectTransform(const CDrawObject* object) const;

    // The view of the main window's active document frame, or null.
    static CTavrinView* GetMDIActiveView();
    // Sends a command to the main window at once.
    static void SendMainFrameCommand(UINT id);

    // --- Channels and switches ---
    // -1: whether every colour channel is shown; otherwise whether the channel is.
    bool IsChannelVisible(int channel) const;
    // Shows or hides a channel (-1: every colour channel), optionally after hiding all; the
    // last shown channel cannot be hidden on its own.
    void SetChannelVisible(int channel, bool show, bool clearFirst);
    const std::set<int>& GetShownChannels() const { return m_shownChannels; }
    bool AreGuidesVisible() const { return m_guidesShown; }
    void ShowGuides(bool show);
    bool IsSnapping() const { return m_snapping; }
    void SetSnapping(bool on) { m_snapping = on; }
    void SetSnapToGrid(bool on);
    void SetSnapToGuides(bool on);
    void SetSnapToEdges(bool on);
    bool GetSnapToGrid() const { return m_snapToGrid; }
    bool GetSnapToGuides() const { return m_snapToGuides; }
    bool GetSnapToEdges() const { return m_snapToDocument; }
    void SetShowLayersExtent(bool on);
    bool IsPixelGridShown() const;
    void SetPixelGridShown(bool on);

    // --- Rulers, grids, guides and constraints (TavrinViewRulers.cpp) ---
    CRulerMan& GetRulerMan() const { return *m_rulerMan; }
    bool AreRulersShown() const;
    void ShowRulers(bool show);
    // The unit of both rulers: the document's size becomes the reference of percent, the
    // resolution the document's (the screen's for pixels), and the snap grid's spacing the
    // preference spacing read in that unit.
    void SetRulerUnits(int unit);
    // The origin the rulers count from and the snap grid's lines pass through; the ruler
    // tool sets it when an origin drag ends, a double-click on the corner box resets it.
    void SetRulerOrigin(CPoint origin);
    // A translation by minus the rulers' origin, for positions shown relative to it.
    O2DLtGeneral GetRulerOriginTransform() const;
    CSnapGrid& GetSnapGrid() const { return *m_snapGrid; }
    CSnapGrid& GetPixelGrid() const { return *m_pixelGrid; }
    bool IsGridShown() const;
    void ShowGrid(bool show);
    CConstrainMan& GetConstrainMan() const { return *m_constrainMan; }
    // The guide under a view point, within 3 view pixels: its set (vertical first) and index;
    // index -1 when none.
    struct GuideHit {
        CGuides* guides = nullptr;
        int index = -1;
    };
    GuideHit HitTestGuide(CPoint viewPoint) const;
    // Every view of the document redraws one guide.
    void InvalidateGuide(const CGuides& guides, int index);

    // --- CRulerOwner ---
    void OnRulerMouseMove(CRuler* ruler, UINT flags, CPoint point) override;
    void OnCornerButtonDown(CRulerMan* manager, UINT flags, CPoint point) override;
    void OnRulerButtonDown(CRuler* ruler, UINT flags, CPoint point) override;
    void OnCornerDoubleClick(CRulerMan* manager, UINT flags, CPoint point) override;
    void OnRulerDoubleClick(CRuler* ruler, UINT flags, CPoint point) override;
    void OnRulerRightButtonDown(CRuler* ruler, UINT flags, CPoint point) override;
    // A screen point in the view's client coordinates.
    CPoint ScreenToClientPoint(CPoint screen) const;

    // --- Selection outline ---
    void HideSelectionOutline();
    void ShowSelectionOutline();
    bool IsSelectionOutlineShown() const { return m_selectionOutlineShown; }
    // 0 marching dashes, 1 tinted overlay, 2 grey overlay, 3 black, 4 white.
    void SetSelectionDisplayMode(int mode);
    int GetSelectionDisplayMode() const { return m_selectionDisplayMode; }
    // The march of the dashes, which tools stop while they drag; its timer runs only while
    // the view shows dashes about a selection.
    void StartSelectionTimer() override;
    void StopSelectionTimer() override;
    bool IsSelectionTimerRunning() const { return m_selectionTimerRunning; }
    // One step of the dashes' march; the application calls it when idle.
    void AnimateSelection();
    int GetDashPhase() const { return m_dashPhase; }
    // A shifted second copy of the selection outline (tools set it).
    void SetOffsetOutline(bool shown, CSize offset);

    // --- Tools ---
    CTavrinView* GetTavrinView() override { return this; }
    CBaseScrollView& GetScrollView() override { return *this; }
    // Shows the input tool's cursor and status-bar prompt (IToolView::kCursor, kPrompt).
    void UpdateCursor(int flags) override;
    // The prompt last shown.
    const std::string& GetToolPrompt() const { return m_toolPrompt; }
    void SetToolTimer(UINT_PTR id, UINT periodMs) { SetTimer(id, periodMs); }
    void KillToolTimer(UINT_PTR id) { KillTimer(id); }
    // The measure tool's line, document pixels.
    CPoint m_measureStart;
    CPoint m_measureEnd;
    // The application's tablet mode changed: nothing to do here.
    bool NotifyTabletModeChanged() { return false; }

    // --- Drawing ---
    // What a redraw needs, taken from the view and the preferences.
    ViewDrawState MakeDrawState() const;
    CViewRenderCache* GetRenderCache() const { return m_renderCache.get(); }

    // --- Drop ---
    // Whether the data is something the view takes; and takes it at a view point.
    bool CanAcceptDrop(const QMimeData& data) const;
    bool DropData(const QMimeData& data, CPoint viewPoint);
    // A picture file as a new layer of the document, named after the file, at the view point.
    bool DropFile(const std::filesystem::path& file, CPoint viewPoint);

protected:
    void OnDraw(CDC* dc) override;
    void GetViewInsets(CRect& insets) const override;
    void OnScrolled(CSize delta) override;
    void OnZoomChanged() override;
    void OnSize() override;

    // Qt's input and drag events, turned into the framework's handlers.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    // The wheel: zoom to the next level about the point (view pixels) without Alt, scroll a
    // line with Alt (horizontally with Shift as well). Delta above 0 turns away from the user.
    bool OnMouseWheel(UINT flags, int delta, CPoint point, bool alt);
    void OnTimer(UINT_PTR id);
    // The main window's default menu for views at a screen point, unless a tool is dragging.
    void OnContextMenu(CPoint screenPoint);

private:
    // The ruler tool while this view is the tools' view, else null.
    IRulerDrag* RulerTool() const;
    // --- Hint handlers ---
    void OnHintDocumentRect(CObject* hintObject);
    void OnHintLayerChanged(CObject* hintObject);
    void OnFormatChange(CObject* hintObject);
    void InvalidateSelectionBounds();
    void InvalidateLayersShown(CObject* hintObject);
    // The active path changed (or, without layerMayChange, only which path is selected).
    void InvalidateActivePath(bool layerMayChange);
    void OnEditTargetChanged();
    // After a change of the document's colour mode, which renumbers the colour channels, all
    // of the new mode's colour channels are shown (overlays stay); true when the set changed.
    bool FollowColourMode(const CTavrinDoc& document);
    void NotifyListeners(LPARAM hint, CObject* hintObject);
    // Marks a view rectangle invalid in the cache and the window.
    void InvalidateViewRect(const CRect& rect);
    // The rulers take the view's transforms.
    void UpdateRulerTransforms();

    bool ShowsMarchingDashes() const;
    // Starts the selection timer when dashes are to march, stops it when none are or none of
    // them lies in the view.
    void KeepSelectionTimer();

    // --- Input ---
    void ApplyTypedOpacity();
    bool AddDroppedBitmap(LockedBitmap* bitmap, CPoint docPoint);
    bool DropLayers(const QByteArray& payload, CPoint docPoint);
    bool DropMarquee(const QByteArray& payload, CPoint docPoint);

    std::unique_ptr<CViewRenderCache> m_renderCache;
    bool m_selectionOutlineShown = true;
    bool m_selectionTick = true;
    bool m_marchWanted = true;
    bool m_selectionTimerRunning = false;
    // False once a step found no dash in the view; a paint (after a scroll, a zoom, a new
    // selection) sets it again.
    bool m_dashesInView = true;
    int m_dashPhase = 0;
    int m_selectionDisplayMode = 0;
    bool m_guidesShown = true;
    bool m_snapping = true;
    bool m_snapToGrid = true;
    bool m_snapToGuides = true;
    bool m_snapToDocument = true;
    std::unique_ptr<CSnapGrid> m_snapGrid;
    std::unique_ptr<CSnapGrid> m_pixelGrid;
    std::unique_ptr<CRulerSingleTile> m_rulerTiles;
    CRulerMan* m_rulerMan = nullptr; // a child window
    std::unique_ptr<CConstrainMan> m_constrainMan;
    bool m_offsetOutlineShown = false;
    CSize m_offsetOutline;
    std::set<int> m_shownChannels{0, 1, 2};
    int m_shownColourMode = 0; // the colour mode (RGB at first) whose channels the set numbers
    bool m_showLayersExtent = false;
    std::string m_toolPrompt;

    DECLARE_MESSAGE_MAP()
};
