// The image view's painting: the screen bitmaps of each display mode and their composition
// into the back buffer.
#include "src/corvane/workspace/CorvaneScrollView.h"

#include "src/corvane/workspace/ToolHandler.h"

#include "src/corvane/engine/CorvaneResources.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <cmath>

namespace OndixCorvane {

namespace {

// Works in two stages. GenerateScreenBitmaps renders the picture into m_screenRC and, for split
// and tile, the processed picture into m_compareRC; PaintBackBuffer then copies these to the back
// buffer and adds dividers, labels and the controls of pending requests. Crop, red-eye and mask
// tools draw their picture during the paint itself. In split and tile m_screenRC holds the
// "Before" side, so a real-time adjustment needs to render just m_compareRC again.
constexpr int kMinGenerateSize = 50;

} // namespace

void CCorvaneScrollView::PaintBackBuffer(const CRect& clipBox)
{
    // A hand pan moves the picture, so both sides are rendered again on each paint. A pan request
    // moves something else and leaves the bitmaps valid. A pending adjustment affects the
    // processed side alone, hence false.
    if (m_operation == Pan && !m_panRequest)
        GenerateScreenBitmaps(true);
    else if (m_realtimePending)
        GenerateScreenBitmaps(false);
    m_realtimePending = false;
    const COLORREF background = m_cvn ? m_cvn->GetBackgroundColour() : 0xFFFFFF;
    m_backBuffer.Clear(background);
    m_backBuffer.SetDeviceClipRect(clipBox);
    // Mask comes before the HasBitmap test because a tool handler can draw without m_screenRC.
    if (m_displayMode == Mask) {
        DrawMask(clipBox);
    } else if (m_screenRC.HasBitmap()) {
        switch (m_displayMode) {
        case Loupe:
        case Mask: DrawLoupe(); break;
        case SplitH: DrawSplit(true); break;
        case SplitV: DrawSplit(false); break;
        case TileH: DrawTile(true); break;
        case TileV: DrawTile(false); break;
        case Crop: DrawCrop(); break;
        case Spot: DrawSpot(); break;
        case RedEye: DrawRedEye(); break;
        }
    }
    // These come after the mode's picture so that they lie on top of it.
    if (m_angleDistanceRequest) DrawAngleDistanceControl();
    if (m_pathRequest) DrawPathControl();
    if (m_rectRequest) DrawRectControl();
    if (m_zoomRectPending) DrawZoomRectControl();
}

void CCorvaneScrollView::DrawMask(const CRect& clipBox)
{
    ToolHandler* handler = m_cvn ? m_cvn->GetToolEventHandler() : nullptr;
    // Without a handler the last content of m_screenRC is shown, as GenerateScreenBitmaps renders
    // nothing for Mask.
    if (!handler) {
        if (m_screenRC.HasBitmap()) DrawLoupe();
        return;
    }
    handler->Draw(*this, m_backBuffer, clipBox, !m_zoomRectPending);
}

// The flag matters to split and tile alone: false leaves the "Before" bitmap as it was. An empty
// picture, a missing session or a client side under 50 pixels leaves the bitmaps untouched.
void CCorvaneScrollView::GenerateScreenBitmaps(bool both)
{
    if (m_bitmapRect.IsRectEmpty() || !m_cvn) return;
    // Fetched ahead of the switch because DrawCrop also draws through this transform, although its
    // case renders nothing here.
    m_screenTransform = m_cvn->GetScreenColourTransform();
    const CRect client = ClientRect();
    if (client.Height() < kMinGenerateSize || client.Width() < kMinGenerateSize) return;
    switch (m_displayMode) {
    case Loupe: GenerateLoupeBitmaps(client); break;
    case SplitH:
    case SplitV: GenerateSplitBitmaps(client, both); break;
    case TileH: GenerateTileBitmaps(client, both, true); break;
    case TileV: GenerateTileBitmaps(client, both, false); break;
    case Spot:
    case RedEye:
        Prepare(m_screenRC, client);
        m_screenRC.PushWorldTransform(GetLtPaperToDevice());
        m_currentScreenRC = &m_screenRC;
        DrawPicture(m_screenRC, m_cvn->GetSourceBitmap(), false);
        m_screenRC.PopWorldTransform();
        break;
    case Crop:
    case Mask: break;
    }
}

void CCorvaneScrollView::Prepare(OndixGDI::CScreenRC& rc, const CRect& client)
{
    // Sized first, so that the clear and the clip apply to a bitmap of the client's size. The
    // background then shows wherever the picture does not reach.
    rc.SetRect(client);
    rc.Clear(m_cvn->GetBackgroundColour());
    rc.SetDeviceClipRect(client);
}

void CCorvaneScrollView::DrawPicture(OndixGDI::CScreenRC& rc, const LockedBitmap* bitmap, bool grid)
{
    // The grid has to go under the picture, which would otherwise be covered by it. Both follow
    // rc's world transform, so callers push that beforehand. A null bitmap leaves the background,
    // or the bare grid if one was asked for.
    if (grid || (bitmap && bitmap->IsTransparent())) DrawGrid(rc);
    if (bitmap) DrawThroughScreen(rc, *bitmap, SpreadBitmapRect());
}

void CCorvaneScrollView::DrawProcessedPicture(OndixGDI::CScreenRC& rc, bool grid)
{
    rc.PushImageAdjustments(m_realtimeParams);
    // A change's preview stands in for the picture until the change's full render comes.
    const LockedBitmap* preview = m_cvn->GetPreviewBitmap();
    DrawPicture(rc, preview ? preview : m_cvn->GetCurrentBitmap(true), grid);
    rc.PopImageAdjustments();
}

void CCorvaneScrollView::UpdateRealtimeEffect(const CFilterParams* params)
{
    // The pointer itself is kept and read at a later paint, so the parameters must stay alive
    // until they are replaced. Several calls before that paint cost one render.
    m_realtimeParams = params;
    m_realtimePending = true;
    Invalidate();
}

void CCorvaneScrollView::DrawThroughScreen(OndixGDI::CScreenRC& rc, const LockedBitmap& picture, const O2DDblRect& target)
{
    // Set for this one bitmap and taken off again, so that grids, pens and text drawn through rc
    // later are not converted.
    rc.SetColourTransform(m_screenTransform.get());
    rc.DrawBitmap(ImageOf(&picture), target);
    rc.SetColourTransform(nullptr);
}

void CCorvaneScrollView::GenerateLoupeBitmaps(const CRect& client)
{
    Prepare(m_screenRC, client);
    m_screenRC.PushWorldTransform(GetLtPaperToDevice());
    m_currentScreenRC = &m_screenRC;
    DrawProcessedPicture(m_screenRC, false);
    m_screenRC.PopWorldTransform();
}

void CCorvaneScrollView::GenerateSplitBitmaps(const CRect& client, bool both)
{
    // Both sides are rendered over the full client area with the same transform. DrawSplit can
    // then cut them at any position, and dragging the divider needs no new render.
    Prepare(m_compareRC, client);
    m_compareRC.PushWorldTransform(GetLtPaperToDevice());
    DrawProcessedPicture(m_compareRC, true);
    m_compareRC.PopWorldTransform();
    if (both) {
        Prepare(m_screenRC, client);
        m_screenRC.PushWorldTransform(GetLtPaperToDevice());
        DrawPicture(m_screenRC, m_cvn->GetCroppedOriginalBitmap(), true);
        m_screenRC.PopWorldTransform();
    }
    // The current bitmap is the one with the processed picture, as in the loupe.
    m_currentScreenRC = &m_compareRC;
}

void CCorvaneScrollView::GenerateTileBitmaps(const CRect& client, bool both, bool horizontal)
{
    // Each tile shows the whole picture at half the zoom, centred across the tile.
    O2DLtGeneral half = GetLtPaperToDevice();
    half += O2DLtScale(0.5, 0.5);
    // For a client of 800 by 600 split side by side, the halved view is 400 by 300 in a tile 400
    // by 600. The offset 600 / 2 / 2 = 150 centres it at 150 to 450. It is pushed before the scale
    // and so applied after it.
    const O2DLtTranslate offset = horizontal ? O2DLtTranslate(0, ((client.top + client.bottom) / 2) / 2)
                                             : O2DLtTranslate(((client.left + client.right) / 2) / 2, 0);
    const auto render = [&](OndixGDI::CScreenRC& rc, const CFilterParams* adjustments, const LockedBitmap* bitmap) {
        Prepare(rc, client);
        rc.PushWorldTransform(offset);
        rc.PushWorldTransform(half);
        rc.PushImageAdjustments(adjustments);
        DrawPicture(rc, bitmap, true);
        rc.PopImageAdjustments();
        rc.PopWorldTransform();
        rc.PopWorldTransform();
    };
    render(m_compareRC, m_realtimeParams, m_cvn->GetCurrentBitmap(true));
    // The "Before" tile gets null adjustments, so a real-time change cannot alter it.
    if (both) render(m_screenRC, nullptr, m_cvn->GetCroppedOriginalBitmap());
    m_currentScreenRC = &m_compareRC;
}

void CCorvaneScrollView::DrawGrid(OndixGDI::CScreenRC& rc)
{
    const CRect r = rc.GetCurrentTransform().ApplyToMaxRect(SpreadBitmapRect());
    // Keeps the pattern fixed to the picture's corner when that corner is scrolled off the bitmap:
    // with a period of 16 and r.left at -20 the phase is 20 % 16 = 4. A visible corner needs no
    // phase.
    m_grid.phaseX = r.left < 0 ? int(-r.left % m_grid.period) : 0;
    m_grid.phaseY = r.top < 0 ? int(-r.top % m_grid.period) : 0;
    CRect clip;
    clip.IntersectRect(r, CRect(0, 0, rc.Width(), rc.Height()));
    // An empty intersection stands for the whole bitmap, as the grid reads its clip.
    m_grid.clip = clip;
    m_grid.Paint(rc.GetBaseBitmap());
}

void CCorvaneScrollView::DrawLoupe()
{
    m_backBuffer.BitBlt(0, 0, m_backBuffer.Width(), m_backBuffer.Height(), m_screenRC, 0, 0);
}

void CCorvaneScrollView::DrawSplit(bool horizontal)
{
    const CRect client = ClientRect();
    const int w = client.Width();
    const int h = client.Height();
    // A width of 800 and m_splitX of 0.25 give s = 200: columns 0 to 199 come from "Before", the
    // rest from "After". Source and target positions are equal, so the picture runs on across the
    // divider, whose lines fall on 199 and 200.
    const int s = horizontal ? int(std::lround(w * m_splitX)) : int(std::lround(h * m_splitY));
    if (horizontal) {
        m_backBuffer.BitBlt(0, 0, s, h, m_screenRC, 0, 0);
        m_backBuffer.BitBlt(s, 0, w - s, h, m_compareRC, s, 0);
    } else {
        m_backBuffer.BitBlt(0, 0, w, s, m_screenRC, 0, 0);
        m_backBuffer.BitBlt(0, s, w, h - s, m_compareRC, 0, s);
    }
    // Two pixels: black on the "Before" side, the session's colour on the "After" side.
    const auto line = [&](int at, COLORREF colour) {
        m_backBuffer.PushPen({colour, 1.0});
        if (horizontal)
            m_backBuffer.LineTo(O2DDblPoint(at, 0), O2DDblPoint(at, client.bottom));
        else
            m_backBuffer.LineTo(O2DDblPoint(0, at), O2DDblPoint(client.right, at));
        m_backBuffer.PopPen();
    };
    line(s - 1, kBlack);
    line(s, m_cvn->GetCvnColour());
}

void CCorvaneScrollView::DrawTile(bool horizontal)
{
    const CRect client = ClientRect();
    const int w = client.Width();
    const int h = client.Height();
    const int m = horizontal ? w / 2 : h / 2;
    if (horizontal) {
        // Both copies start at the source's origin, because each bitmap holds its tile there.
        m_backBuffer.BitBlt(0, 0, m, h, m_screenRC, 0, 0);
        m_backBuffer.BitBlt(m, 0, m, h, m_compareRC, 0, 0);
    } else {
        m_backBuffer.BitBlt(0, 0, w, m, m_screenRC, 0, 0);
        m_backBuffer.BitBlt(0, m, w, m, m_compareRC, 0, 0);
    }
    // Seven lines around the middle, the outer two black and the five between in the session's
    // colour. For m = 400 they cover 397 to 403.
    for (int at = m - 3; at <= m + 3; ++at) {
        m_backBuffer.PushPen({at == m - 3 || at == m + 3 ? kBlack : m_cvn->GetCvnColour(), 1.0});
        if (horizontal)
            m_backBuffer.LineTo(O2DDblPoint(at, 0), O2DDblPoint(at, client.bottom));
        else
            m_backBuffer.LineTo(O2DDblPoint(0, at), O2DDblPoint(client.right, at));
        m_backBuffer.PopPen();
    }
    DrawLabel(CPoint(4, 4), LoadResourceString(IDS_VIEW_BEFORE));
    DrawLabel(horizontal ? CPoint(m + 8, 4) : CPoint(4, m + 8), LoadResourceString(IDS_VIEW_AFTER));
}

void CCorvaneScrollView::DrawLabel(CPoint offset, const std::string& text)
{
    const CSize size = m_backBuffer.MeasureText(text);
    CRect box(0, 0, size.cx, size.cy);
    // Grown by 2 for a margin and shrunk again before the text. At offset (4, 4) the box starts at
    // (2, 2) and the text at (4, 4).
    box.InflateRect(2, 2);
    box.OffsetRect(offset.x, offset.y);
    m_backBuffer.PushBrush(m_cvn->GetCvnColour(), 128);
    m_backBuffer.Rectangle(O2DDblRect(box));
    m_backBuffer.PopBrush();
    box.DeflateRect(2, 2);
    m_backBuffer.DrawText(box.TopLeft(), text, kBlack);
}

} // namespace OndixCorvane
