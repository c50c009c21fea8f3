#pragma once
// CCorvaneScrollView: the image view of a photo-workspace session. It shows the current image
// in one of its display modes (the processed picture alone, before and after split by a
// draggable divider or side by side, and the crop, spot-repair, red-eye and mask tools),
// zooms and pans, draws the crop frame, the spots and the red-eye rectangles on the picture,
// and turns the mouse into the session's crop, spot and red-eye edits and into the answers to a filter panel's request for a
// point, a colour, a rectangle, a path, an angle and distance or an offset.
//
// Coordinates: client pixels; paper units of the scroll base (72000 an inch); pixels of the
// shown bitmap (spreadTransform: 750 paper units each, so 1:1 at 100 %); image pixels of the
// uncropped image, in which the crop and the spots are held.
//
// Painting goes into a client-sized back buffer; the scaled pictures are kept in two screen
// bitmaps (screenRC, compareRC), rendered again only when the zoom, the scroll, the bitmap or
// the render changes, or on each frame of a hand pan.
#include "platform/ui/view/ScreenRC.h"
#include "src/corvane/engine/SessionView.h"
#include "src/corvane/workspace/CropFrameGeometry.h"
#include "src/corvane/workspace/GridDraw.h"
#include "src/corvane/workspace/ImageViewSession.h"
#include "src/corvane/workspace/O2DScrollView32.h"

#include <QImage>

#include <memory>
#include <optional>

class LockedBitmap;

namespace OndixCorvane {

class CCorvaneScrollView : public O2DScrollView32, public SessionView {
public:
    enum DisplayMode : int { Loupe = 0, SplitH = 1, SplitV = 2, TileH = 3, TileV = 4, Crop = 5, Spot = 6, RedEye = 7, Mask = 8 };
    enum ViewOperation : int {
        None = 0, Pan = 2, CropRotate = 3, CropHandle = 4, CropMove = 5, Straighten = 6, AspectCrop = 7,
        SpotTargetMove = 8, SpotSourceMove = 9, SpotTargetMoveNew = 10, SpotNew = 11, SpotTargetResize = 12,
        SpotSourceResize = 13, SpotAlter = 14, RedEyeNew = 15, RedEyeMove = 16, RedEyeHandle = 17,
        AngleDistanceDrag = 18, PathStartDrag = 19, PathEndDrag = 20, PointPick = 21, ColourPick = 22,
        RectStartDrag = 23, RectEndDrag = 24, SplitHDivider = 25, SplitVDivider = 26, ZoomRectDrag = 27,
    };
    static constexpr int kMinZoom = 5;
    static constexpr int kMaxZoom = 5000;
    static constexpr int kHandleCount = 18;
    // Colours of the marks drawn on the picture.
    static constexpr COLORREF kBlack = 0x000000;
    static constexpr COLORREF kGrey = 0x808080;

    explicit CCorvaneScrollView(QWidget* parent = nullptr);
    ~CCorvaneScrollView() override;

    void SetCvn(ImageViewSession* session) { m_cvn = session; }
    ImageViewSession* GetCvn() const { return m_cvn; }

    // --- Display modes ---
    static bool ToolMode(DisplayMode mode) { return mode >= Crop && mode <= Mask; }
    static bool ShouldDisplayUncropped(DisplayMode mode) { return mode == Crop || mode == RedEye || mode == Mask; }
    DisplayMode GetDisplayMode() const { return m_displayMode; }
    DisplayMode GetLastDisplayMode() const { return m_lastDisplayMode; }
    void SetDisplayMode(DisplayMode mode, int keep);
    void RestoreLastDisplayMode() { SetDisplayMode(m_lastDisplayMode, 2); }
    // Shows a tool mode the session entered by itself (a panel's mask button), without
    // asking the session for it again.
    void ShowToolMode(DisplayMode mode);

    // --- Transforms ---
    const O2DLtGeneral& GetTransform() const { return m_spreadTransform; }
    // Shown-bitmap pixels to client pixels.
    O2DLtGeneral GetImageToPixel() const;
    // Image pixels to paper units through the crop, and on to client pixels.
    O2DLtGeneral GetCroppedImageToSpread() const;
    O2DLtGeneral GetCroppedImageToPixel() const;
    // Image pixels to client pixels and back, aware of the tile modes.
    CPoint GetPointFromPixel(CPoint image) const;
    CPoint GetPixelFromPoint(CPoint client) const;

    // --- Zoom ---
    void ZoomToFit();
    void ZoomRect() { m_zoomRectPending = true; }
    int CalculateNewZoom(float direction) const;
    void ZoomIn();
    void ZoomOut();
    // Sets a zoom typed by the user: whole percent, clamped to the range.
    void SetZoomFromText(double percent);
    int GetFitZoom() const { return m_fitZoom; }

    // --- The picture ---
    // Shows the bitmap (null: nothing); refit always fits the zoom again.
    bool SetBitmap(const LockedBitmap* bitmap, bool refit);
    // The session's current image changed.
    void OnSetCurrentResource();
    // A render finished: the processed picture is rendered again.
    void OnEndOperation();
    void Refresh() { Invalidate(); }
    // The session's draw-time effect: the processed picture is rendered again through it at
    // the next paint; the "Before" pictures stay.
    void UpdateRealtimeEffect(const CFilterParams* params) override;

    // --- Crop tool ---
    void StartStraighten() override;
    void CancelStraighten() override;
    void StartAspect(double ratio) override;
    void CancelAspect() override;
    void ResetHandles();

    // --- Panels' requests (points in image pixels) ---
    void StartPointRequest() override { m_pointRequest = true; }
    void StartColourRequest() override { m_colourRequest = true; }
    void CancelRequests() override { CallbackCancel(); }
    void RequestRect(const O2DDblRect& rect);
    void StartRectRequest(const O2DDblRect& rect) override { RequestRect(rect); }
    void StartPathRequest(CPoint start, CPoint end) override;
    void StartAngleDistanceRequest(int angle, double distance) override;
    void StartPanRequest(CSize offset) override;
    void EndPathRequest() override;
    void EndAngleDistanceRequest() override;
    void EndPanRequest() override { m_panRequest = false; }
    void CancelRequest() { m_pointRequest = m_colourRequest = false; }
    void CallbackCancel();

    // --- Spot editing ---
    bool CanDeleteCurSpot() const override { return m_selectedSpot.has_value(); }
    // Removes the selected spot as one undoable step.
    void DeleteCurSpot() override;
    void ResetSpot();
    // The spot panel's changes of the selected spot, as one undoable step between the first two.
    void StartAlterSpot() override;
    void EndAlterSpot() override;
    void SetSpotSize(int size) override;
    void SetSpotOpacity(int opacity) override;
    void SetSpotType(SpotType type) override;

    // --- Red-eye editing ---
    bool CanDeleteCurRedEye() const override { return m_selectedRedEye.has_value(); }
    // Removes the selected rectangle as one undoable step.
    void DeleteCurRedEye() override;
    void ResetRedEye();

    // --- State for the frame, the bar and tests ---
    ViewOperation GetOperation() const { return m_operation; }
    double GetSplitX() const { return m_splitX; }
    double GetSplitY() const { return m_splitY; }
    void SetSplit(double x, double y);
    const CRect& GetHandle(int index) const { return m_handles[index]; }
    const CRect& GetStartHandleRect() const { return m_startHandleRect; }
    const CRect& GetEndHandleRect() const { return m_endHandleRect; }
    const CRect& GetCropScreenRect() const { return m_cropScreenRect; }
    const std::optional<SpotElement>& GetSelectedSpot() const { return m_selectedSpot; }
    const std::optional<CRect>& GetSelectedRedEye() const { return m_selectedRedEye; }
    const CRect& GetBitmapRect() const { return m_bitmapRect; }
    // Paints the view into the back buffer, as a paint of the window would.
    void PaintBackBuffer(const CRect& clipBox);
    const OndixGDI::CScreenRC& GetBackBuffer() const { return m_backBuffer; }
    // The mouse, as the window hears it (client pixels).
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    // Wheel: delta in notches (positive away from the user).
    void OnMouseWheelDelta(UINT keys, CPoint point, float delta);
    void OnKeyUp(int key);
    // The cursor over a client point as the view stands.
    Qt::CursorShape CursorFor(CPoint point) const;
    // The screen bitmaps rendered again (both: the "Before" of the comparisons too).
    void GenerateScreenBitmaps(bool both);
    // Draws a picture into a render context through the screen transform.
    void DrawThroughScreen(OndixGDI::CScreenRC& rc, const LockedBitmap& picture, const O2DDblRect& target);

protected:
    void OnDraw(CDC* dc) override;
    void OnSize() override;
    void OnScrollChange(CSize delta) override;
    void OnZoomChange() override;
    void InitialiseBitmapPaperRect(const CRect& paper);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

public:
    // The bitmap as a Qt image, sharing its pixels when its layout allows.
    static QImage ImageOf(const LockedBitmap* bitmap);

private:
    CRect ClientRect() const;
    O2DDblRect SpreadBitmapRect() const;
    int ClampZoom(int percent) const;
    void SetZoomAndFit(const CRect& paper);
    CPoint ClampToBitmap(CPoint p) const;

    // Generating the screen bitmaps.
    void Prepare(OndixGDI::CScreenRC& rc, const CRect& client);
    void GenerateLoupeBitmaps(const CRect& client);
    void GenerateSplitBitmaps(const CRect& client, bool both);
    void GenerateTileBitmaps(const CRect& client, bool both, bool horizontal);
    void DrawPicture(OndixGDI::CScreenRC& rc, const LockedBitmap* bitmap, bool grid);
    // The processed picture: the session's current bitmap through the draw-time effect.
    void DrawProcessedPicture(OndixGDI::CScreenRC& rc, bool grid);
    void DrawGrid(OndixGDI::CScreenRC& rc);
    // Composing a display mode into the back buffer.
    void DrawLoupe();
    void DrawSplit(bool horizontal);
    void DrawTile(bool horizontal);
    void DrawLabel(CPoint offset, const std::string& text);
    void DrawCrop();
    void DrawSpot();
    void DrawSpotMarks(const O2DLtGeneral& toSpread, const SpotElement& spot, bool selected, bool highlighted);
    void DrawSpotCircle(const O2DLtGeneral& toSpread, CPoint centre, int radius, bool selected, bool crosshair);
    void DrawRedEye();
    // The mask mode: the mask tool draws, else the picture as in the loupe mode.
    void DrawMask(const CRect& clipBox);
    // Corner brackets along the handles' outer edges.
    void DrawHandleBrackets(const HandleRects& marks, COLORREF colour);
    // Request controls.
    void DrawRectControl();
    void DrawPathControl();
    void DrawAngleDistanceControl();
    void DrawZoomRectControl();
    void DrawCutLine(CPoint a, const CRect& aBox, CPoint b, const CRect& bBox);

    // Mouse parts.
    void StartCropDrag(CPoint p);
    void MoveCropDrag(CPoint p);
    void EndStraightenDrag();
    void EndAspectDrag();
    void SpotPress(CPoint p);
    void SpotMove(CPoint p);
    void SpotRelease();
    void SpotHover(CPoint p);
    void RedEyePress(CPoint p);
    void RedEyeDrag(CPoint p);
    void RedEyeRelease();
    Qt::CursorShape RedEyeCursor(CPoint p) const;
    // Answers to the requests.
    void PointCallback(CPoint p);
    void PathCallback(CPoint a, CPoint b);
    void RectCallback(CPoint a, CPoint b);
    void PanCallback(CSize d);
    void AngleDistanceCallback(CPoint p);
    COLORREF GetColourFromPoint(CPoint client);
    // The mouse through the inverse of a transform to image pixels.
    CPoint ToImage(const O2DLtGeneral& toClient, CPoint p) const;
    CSize ToImageSize(const O2DLtGeneral& toClient, CSize d) const;

    ImageViewSession* m_cvn = nullptr;
    OndixGDI::GridDraw m_grid;
    // The session's screen transform, taken again whenever the screen bitmaps are rendered.
    Kernel::CPtr<OndixGDI::CGDIColourTransform> m_screenTransform;
    OndixGDI::CScreenRC* m_currentScreenRC = nullptr;
    OndixGDI::CScreenRC m_screenRC;
    OndixGDI::CScreenRC m_compareRC;
    OndixGDI::CScreenRC m_backBuffer;
    O2DLtGeneral m_spreadTransform;
    CRect m_bitmapRect;
    CPoint m_anchor;
    ViewOperation m_operation = None;
    DisplayMode m_displayMode = Loupe;
    DisplayMode m_lastDisplayMode = Loupe;
    CRect m_handles[kHandleCount] = {};
    CRect m_cropScreenRect = {};
    int m_handleIndex = 0;
    double m_rotationAtStart = 0;
    CPoint m_requestStart;
    CPoint m_requestEnd;
    CPoint m_translationAtStart;
    bool m_straightening = false;
    bool m_pointRequest = false;
    bool m_colourRequest = false;
    bool m_pathRequest = false;
    O2DLtGeneral m_cropDisplayOffset;
    double m_aspectRatio = 1.0;
    bool m_aspectCropping = false;
    std::optional<SpotElement> m_selectedSpot; // detached from the model while dragged
    std::optional<size_t> m_hoverSpot;         // index in the model
    CPoint m_hoverImagePoint{-1, -1};
    CRect m_endHandleRect = {};
    CRect m_startHandleRect = {};
    bool m_angleDistanceRequest = false;
    bool m_panRequest = false;
    bool m_rectRequest = false;
    bool m_zoomRectPending = false;
    int m_requestAngle = 0;
    CSize m_panStart;
    CSize m_panOffset;
    std::unique_ptr<OndixCorvane::Spot> m_spotBefore;
    std::optional<CRect> m_selectedRedEye; // detached from the model while dragged
    CRect m_redEyeRect;                    // the rectangle as the drag shapes it
    CRect m_redEyeAtPress;                 // and as it was when the drag began
    std::unique_ptr<RedEyeReduction> m_redEyeBefore;
    // The draw-time effect (the session's, not owned) and whether the processed picture waits
    // to be rendered through it.
    const CFilterParams* m_realtimeParams = nullptr;
    bool m_realtimePending = false;
    double m_splitX = 0.5;
    double m_splitY = 0.5;
    int m_fitZoom = 100;
};

} // namespace OndixCorvane
