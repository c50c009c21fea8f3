/*
 * Turns mouse strokes in the view into mask regions and paints the result. Points go from client
 * to image to engine pixels, the last reduced by m_workScale, and regions read from the engine are
 * scaled back before they reach the mask or the dialog. A change of selection passes through
 * OnSelectionChanged, which renders the preview and posts the outline; Draw then shows what was
 * stored. Init must succeed before strokes have an effect, and SetMaskParams must supply a mask
 * before regions can be read or recorded.
 */
#include "src/corvane/workspace/MaskTool.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/MaskDialog.h"
#include "src/corvane/workspace/MaskUndoRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace OndixCorvane {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundAway(double value) { return int(std::lround(value)); }

// The outline's pattern: diagonal stripes four pixels wide, moved by the phase.
DWORD AntsColour(int x, int y, int phase)
{
    // The added 8 keeps a negative remainder in 0 to 7. With x + y = 9 and phase 3, entry is 1,
    // the shifted value 6, and the pixel white.
    const int entry = ((x + y) % 8 + 8) % 8;
    return ((entry - phase) % 8 + 8) % 8 < 4 ? 0xFF000000u : 0xFFFFFFFFu;
}

} // namespace

// The factor applies to each side, so the area shrinks by its square: 4000 by 2500 is 10 million
// pixels, the factor is 0.5, and the work bitmap has 2000 by 1250.
double Mask::WorkScale(int width, int height)
{
    const double pixels = double(width) * double(height);
    return pixels <= kMaxWorkPixels ? 1.0 : kMaxWorkPixels / pixels;
}

Mask::~Mask()
{
    // The engine holds a plain pointer to this tool; if another owner keeps the engine alive, it
    // must not call back into a destroyed object.
    if (m_engine) m_engine->SetCallback(nullptr);
}

int Mask::Init(const LockedBitmap* source)
{
    if (!source || !source->HasPixels()) return 1;
    m_workScale = WorkScale(source->Width(), source->Height());
    if (m_workScale == 1.0) {
        // At full scale the caller's bitmap is shared, not copied, so nothing here may write to
        // m_workBitmap.
        m_workBitmap = const_cast<LockedBitmap*>(source);
    } else {
        m_workBitmap = source->Clone();
        const CSize size(std::max(1, RoundAway(source->Width() * m_workScale)), std::max(1, RoundAway(source->Height() * m_workScale)));
        if (!m_workBitmap || !m_workBitmap->Resize(size, 2)) return 1;
    }
    m_engine = OndixCrop::SelectionEngineBase::Create();
    if (!m_engine) return 1;
    m_engine->SetCallback(this);
    return m_engine->SetImage(m_workBitmap) == 0 ? 0 : 1;
}

CCorvaneScrollView* Mask::View() const { return dynamic_cast<CCorvaneScrollView*>(m_session.GetView()); }

void Mask::Invalidate()
{
    if (CCorvaneScrollView* view = View()) view->Refresh();
}

// At zoom 2 without scrolling and work scale 0.5, client x 100 is image x 50 and engine x 25. A
// view transform without an inverse gives the client point back unchanged.
CPoint Mask::ToEngine(CCorvaneScrollView& view, CPoint client) const
{
    O2DLtGeneral toImage;
    if (!view.GetImageToPixel().GetInverse(toImage)) return client;
    O2DDblPoint p(client.x, client.y);
    toImage.ApplyTo(p);
    return CPoint(RoundAway(p.x * m_workScale), RoundAway(p.y * m_workScale));
}

void Mask::OnLButtonDown(CCorvaneScrollView& view, UINT flags, CPoint point)
{
    m_cursorPoint = point;
    m_enginePoint = ToEngine(view, point);
    if (m_dialog) m_dialog->SwitchToQuickPreview();
    if (m_engine) m_engine->OnMouseDown(&m_enginePoint, flags);
}

void Mask::OnMouseMove(CCorvaneScrollView& view, UINT flags, CPoint point)
{
    m_cursorPoint = point;
    m_enginePoint = ToEngine(view, point);
    if (!m_engine) return;
    m_engine->OnMouseMove(&m_enginePoint, flags);
    // The brush circle's old and new places are painted again.
    const double scale = std::sqrt(std::abs(view.GetImageToPixel().GetDeterminant()));
    // The root of the determinant is the view's length scale, and the absolute value lets mirrored
    // views work. Engine size 20 at work scale 0.5 is 40 image pixels across; at zoom 2 the radius
    // is 40 client pixels.
    const int r = RoundAway(m_engine->GetBrushSize() / (2 * m_workScale) * scale);
    CRect around(point.x - r, point.y - r, point.x + r, point.y + r);
    around.InflateRect(2, 2);
    CRect both = around;
    both.UnionRect(both, m_cursorRect);
    m_cursorRect = around;
    view.update(QRect(both.left, both.top, both.Width(), both.Height()));
}

void Mask::OnLButtonUp(CCorvaneScrollView& view, UINT flags, CPoint point)
{
    m_cursorPoint = point;
    m_enginePoint = ToEngine(view, point);
    if (!m_engine) return;
    m_engine->OnMouseUp(&m_enginePoint, flags);
    OnSelectionChanged();
    if (!m_params || !m_dialog) return;
    O2DPolyPolygon after;
    GetRegions(&after);
    if (after == m_params->GetOutline()) return; // a stroke that changed nothing records nothing
    // The record takes the old outline, so it must be built before SetOutline replaces it.
    auto record = std::make_unique<UndoMaskRegion>(*m_dialog, m_params->GetOutline(), after);
    m_params->SetOutline(after);
    m_session.AddUndo(std::move(record));
}

void Mask::OnZoomChange(CCorvaneScrollView&)
{
    if (m_dialog) m_dialog->ApplyBrushSizeFromSlider();
}

void Mask::SetBrushMode(int mode)
{
    m_brushMode = mode;
    if (m_engine && (mode == 0 || mode == 1)) m_engine->SetMode(mode);
}

void Mask::SetSelectMode(int mode)
{
    m_selectMode = mode;
    // Until a first selection notice has come there is no preview to bring up to date.
    if (m_selectionSeen) OnSelectionChanged();
}

void Mask::SetBrushSize(int size)
{
    // At least one engine pixel: size 1 at work scale 0.2 would otherwise round to 0.
    if (m_engine) m_engine->SetBrushSize(std::max(1, RoundAway(size * m_workScale)));
    if (CCorvaneScrollView* view = View()) {
        m_cursorPoint = CPoint(view->width() / 2, view->height() / 2);
        // The circle jumps to the view's centre to show the new size; the whole view as old place
        // makes the next mouse move repaint it there.
        m_cursorRect = CRect(0, 0, view->width(), view->height());
    }
    Invalidate();
}

void Mask::SetGrow(int grow)
{
    if (m_engine) m_engine->SetGrow(grow);
}

void Mask::SetMaskParams(Kernel::CPtr<CFilterParamsMask> params)
{
    m_params = std::move(params);
    if (m_engine) {
        m_engine->Clear();
        // Scaling works on a local copy, so the mask's own outline stays in image pixels.
        O2DPolyPolygon regions = m_params ? m_params->GetOutline() : O2DPolyPolygon();
        if (m_workScale != 1.0) O2DLtScale(m_workScale).ApplyTo(regions);
        m_engine->SetRegions(regions);
    }
    // Taken over before OnSelectionChanged, whose preview depends on the mode. Another value
    // leaves the current mode in place.
    if (m_params && (m_params->GetMode() == 0 || m_params->GetMode() == 1)) m_selectMode = m_params->GetMode();
    OnSelectionChanged();
}

// Without a mask or an engine the caller's polygon is left untouched, so callers here pass a
// fresh, empty one.
void Mask::GetRegions(O2DPolyPolygon* regions) const
{
    if (!m_params || !m_engine || !regions) return;
    m_engine->GetRegions(regions);
    if (m_workScale != 1.0) O2DLtScale(1 / m_workScale).ApplyTo(*regions);
}

void Mask::StepOutline()
{
    m_antsPhase = (m_antsPhase + 1) % 8;
    Invalidate();
}

void Mask::Clear()
{
    if (m_engine) m_engine->Clear();
    Invalidate();
    OnSelectionChanged();
    // OnSelectionChanged has just set the flag, so the reset must come last.
    m_selectionSeen = false;
}

void Mask::UpdatePreview()
{
    if (!m_params) return;
    if (m_engine && m_refined == 0) m_engine->RenderAlpha(nullptr, RenderFlag(m_selectMode), m_previewBitmap);
    // Feather and expansion are lengths in image pixels and shrink with the work bitmap; opacity
    // is no length and passes unscaled. This renders on the calling thread.
    if (m_engine && m_refined == 1)
        m_engine->RenderRefined(nullptr, RenderFlag(m_selectMode), RoundAway(m_params->GetFeather() * m_workScale),
                                RoundAway(m_params->GetExpand() * m_workScale), m_params->GetOpacity(), m_previewBitmap);
    Invalidate();
}

// Writes to out and not to m_previewBitmap, which Draw reads.
void Mask::RenderRefined(Kernel::CPtr<LockedBitmap>& out, int feather, int expand, int opacity)
{
    if (m_engine)
        m_engine->RenderRefined(nullptr, RenderFlag(m_selectMode), RoundAway(feather * m_workScale), RoundAway(expand * m_workScale), opacity, out);
}

void Mask::AcceptRefined(const Kernel::CPtr<LockedBitmap>& bitmap)
{
    if (!bitmap) return;
    // The pixels are copied, so a later run that renders into the same bitmap cannot change the
    // shown preview. A preview of equal size and depth is reused.
    if (m_previewBitmap && m_previewBitmap->GetSize() == bitmap->GetSize() && m_previewBitmap->GetBitsPerPixel() == bitmap->GetBitsPerPixel())
        m_previewBitmap->BitBlt(0, 0, bitmap->Width(), bitmap->Height(), bitmap.get(), 0, 0);
    else
        m_previewBitmap = bitmap->Clone();
    Invalidate();
}

void Mask::OnSelectionChanged()
{
    UpdatePreview();
    if (m_dialog) {
        O2DPolyPolygon outline;
        GetRegions(&outline);
        m_dialog->PostOutline(std::move(outline));
    }
    m_selectionSeen = true;
}

void Mask::Draw(CCorvaneScrollView& view, OndixGDI::CScreenRC& rc, const CRect&, bool drawBrush)
{
    if (!m_workBitmap) return;
    const LockedBitmap* shown = m_previewBitmap ? m_previewBitmap.get() : m_workBitmap.get();
    const O2DLtGeneral imageToClient = view.GetImageToPixel();
    // The work bitmap covers the picture: engine pixels scaled back to image pixels.
    O2DLtGeneral toClient = O2DLtScale(1 / m_workScale);
    toClient += imageToClient;
    rc.PushWorldTransform(toClient);
    rc.DrawBitmap(CCorvaneScrollView::ImageOf(shown), O2DDblRect(0, 0, shown->Width(), shown->Height()));
    rc.PopWorldTransform();
    if (m_showOutline) DrawOutline(view, rc);
    if (!drawBrush || !m_engine) return;
    const double scale = std::sqrt(std::abs(imageToClient.GetDeterminant()));
    // Truncated where OnMouseMove rounds, so the drawn circle stays within the area repainted
    // there. The wide grey ring under the thin white one keeps it visible on light pictures.
    const int r = int(m_engine->GetBrushSize() / (2 * m_workScale) * scale);
    const O2DDblRect circle(m_cursorPoint.x - r, m_cursorPoint.y - r, m_cursorPoint.x + r, m_cursorPoint.y + r);
    rc.PushBrushNone();
    rc.PushPen({0x7F7F7F, 2});
    rc.Ellipse(circle, 0, 36000);
    rc.PopPen();
    rc.PushPen({0xFFFFFF, 1});
    rc.Ellipse(circle, 0, 36000);
    rc.PopPen();
    rc.PopBrush();
}

void Mask::DrawOutline(CCorvaneScrollView& view, OndixGDI::CScreenRC& rc) const
{
    if (!m_params || m_outline.IsEmpty()) return;
    Kernel::CBaseBitmap& target = rc.GetBaseBitmap();
    const int width = target.Width(), height = target.Height();
    const O2DLtGeneral toClient = view.GetImageToPixel();
    // Every pixel a contour's line passes through takes the pattern's colour.
    const auto plot = [&](int x, int y) {
        // The colour is written straight into the row at four bytes per pixel, so points outside
        // the bitmap must be dropped here.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        *reinterpret_cast<DWORD*>(target.GetRow(y) + size_t(x) * 4) = AntsColour(x, y, m_antsPhase);
    };
    const auto line = [&](O2DDblPoint a, O2DDblPoint b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        // One step per pixel along the longer axis, and at least one, or equal end points would
        // divide by zero. From (0, 0) to (6, 3) there are 6 steps; step 3 gives (3, 1).
        const int steps = std::max(1, int(std::ceil(std::max(std::abs(dx), std::abs(dy)))));
        // floor sends -0.5 to -1, which plot rejects; plain truncation would draw it in column 0.
        for (int i = 0; i <= steps; ++i) plot(int(std::floor(a.x + dx * i / steps)), int(std::floor(a.y + dy * i / steps)));
    };
    const O2DArrayPoint& points = m_outline.GetPoints();
    size_t start = 0;
    for (const int count : m_outline.GetCounts()) {
        for (size_t i = 0; i < size_t(count); ++i) {
            // The remainder joins the last point to the first, closing the contour.
            O2DDblPoint a(points[start + i].x, points[start + i].y), b(points[start + (i + 1) % size_t(count)].x, points[start + (i + 1) % size_t(count)].y);
            toClient.ApplyTo(a);
            toClient.ApplyTo(b);
            line(a, b);
        }
        // Contours lie one after another in a single array: with counts 4 and 3, the second starts
        // at index 4.
        start += size_t(count);
    }
}

} // namespace OndixCorvane
