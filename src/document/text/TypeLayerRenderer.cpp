/*
 * Draws a composed column into a bitmap, run by run. VisitLineRun sets font, colour and selection
 * state, VisitChar collects characters and advances, and FlushRun draws what was collected and
 * moves the pen past it. DrawRun has RenderRunMask draw the run in black on white, uses the lost
 * whiteness as coverage, and paints the fill through that mask. At quality 3 the mask is drawn
 * enlarged in tiles and reduced in parallel. Pen, run buffers and selection span are shared
 * between these steps, so a pending run has to be flushed before font, colour or line changes.
 */
#include "src/document/text/TypeLayerRenderer.h"

#include "platform/gdi/text/BitmapRC.h"
#include "platform/kernel/ColourOrder.h"
#include "src/document/text/SolidFillByName.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/Region.h"
#include "platform/raster/ReduceGreyLevels.h"
#include "platform/raster/ResampleTaps.h"
#include "platform/raster/TargetClones.h"

#include <sched.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace {
constexpr int kTextOutOptions = 17;
constexpr int kSmoothFlag = 64;
constexpr int kReduceResample = 3;
constexpr int kBandBlendMode = 30;
constexpr int kBandCoveragePrecision = 8;
// The system window-text colour that automatic text takes.
constexpr COLORREF kWindowText = RGB(0, 0, 0);

// Processors this process may run on, asked once.
int RendererCpuCount()
{
    // Counts the processors in the process's affinity mask, not the machine's. A failed call gives
    // 1, so the result can be used as a divisor.
    static const int count = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
    }();
    return count;
}

// Rounds up for a not negative and b positive: 10 by 4 is 13 / 4, which is 3.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

CRect ScaledRect(const CRect& r, int s) { return CRect(r.left * s, r.top * s, r.right * s, r.bottom * s); }

// Runs are drawn in grey levels, one byte a pixel.
constexpr int kDrawnBits = 8;

// A grey bitmap of the size for a reduced tile on this thread: the memory stays from tile to
// tile and the pixels are not cleared, as the reduction writes all it reads.
Kernel::CPtr<OndixGDI::CLtBitmap> ReducedBitmap(int width, int height)
{
    static thread_local Kernel::CPtr<OndixGDI::CLtBitmap> kept;
    // A count of 1 means that just this cache holds the bitmap. A caller still using the last one
    // raises the count, and a fresh bitmap is made instead of overwriting it.
    if (kept && kept->GetRefCount() == 1 && kept->Reshape(width, height, kDrawnBits)) return kept;
    kept = new OndixGDI::CLtBitmap;
    if (!kept->Create(width, height, kDrawnBits, Kernel::ColourOrder::Grey, 0) || !kept->HasPixels()) kept = nullptr;
    return kept;
}

// The reduction's taps from a drawn tile to its reduced size across and down, in fixed point;
// the last few kept on this thread, as the tiles of a text are mostly of one size. Both axes are
// kept together, so that looking one up never drops the other.
struct ReductionAxes {
    CSize outputs, inputs;
    CFixedAxisTaps across, down;
};

const ReductionAxes& ReductionTaps(CSize outputs, CSize inputs)
{
    constexpr size_t kKept = 8;
    static thread_local std::deque<ReductionAxes> kept;
    for (const ReductionAxes& k : kept)
        if (k.outputs == outputs && k.inputs == inputs) return k;
    // The entry inserted longest ago goes first, regardless of use. References to the others stay
    // valid, because a deque does not move its elements when its ends change.
    if (kept.size() == kKept) kept.pop_back();
    kept.push_front({outputs, inputs, CFixedAxisTaps(CAxisTaps(kReduceResample, outputs.cx, inputs.cx), outputs.cx, inputs.cx),
                     CFixedAxisTaps(CAxisTaps(kReduceResample, outputs.cy, inputs.cy), outputs.cy, inputs.cy)});
    return kept.front();
}

// out[i] = 255 - in[i], 32 bytes at a time.
ONDIX_TARGET_CLONES("avx2", "default") void InvertBytes(const BYTE* in, int count, BYTE* out)
{
    using Bytes = std::uint8_t __attribute__((vector_size(32)));
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        Bytes v;
        std::memcpy(&v, in + i, sizeof v);
        // For a byte, inverting the bits equals subtracting from 255: 200 becomes 55 either way.
        // The copies through memcpy free both rows from any alignment need.
        v = ~v;
        std::memcpy(out + i, &v, sizeof v);
    }
    // Handles the remainder: of 70 bytes, 64 go through the loop above and 6 through this one.
    for (; i < count; ++i) out[i] = BYTE(255 - in[i]);
}

// Text is black on white: the coverage is the whiteness lost, at the mask's depth. The area of
// the grey drawn bitmap goes to the mask at a point.
void WriteCoverage(const Kernel::CBaseBitmap& drawn, CRect area, Kernel::CBaseBitmap& mask, CPoint at)
{
    const bool wide = mask.GetBitsPerPixel() == 16;
    for (int y = area.top; y < area.bottom; ++y) {
        const BYTE* in = drawn.GetRow(y) + area.left;
        BYTE* out = mask.GetRow(at.y + y - area.top) + (wide ? 2 : 1) * at.x;
        if (!wide) {
            InvertBytes(in, area.Width(), out);
            continue;
        }
        for (int x = 0; x < area.Width(); ++x) {
            // Multiplying by 257 spreads 8 bits over the full 16: black (0) gives 65535, grey 55
            // gives 200 * 257 = 51400, and white gives 0.
            const WORD value = WORD((255 - in[x]) * 257);
            std::memcpy(out + 2 * x, &value, 2);
        }
    }
}

// The coverage mask of a drawn bitmap: the drawn area's, 0 around it.
Kernel::CPtr<LockedBitmap> MakeCoverageMask(const Kernel::CBaseBitmap& drawn, int bitsPerChannel, CRect area)
{
    Kernel::CPtr<LockedBitmap> mask = CRegion::NewMaskBitmap(drawn.Width(), drawn.Height(), 0, bitsPerChannel);
    if (!mask) return nullptr;
    // Clipping keeps the row access within the bitmap; the mask has the same size, so one
    // rectangle serves both.
    area &= CRect(0, 0, drawn.Width(), drawn.Height());
    WriteCoverage(drawn, area, *mask, area.TopLeft());
    return mask;
}
} // namespace

CTypeLayerRenderer::CTypeLayerRenderer(Kernel::CBaseBitmap* target, const O2DLtBase& transform, int quality)
    : m_target(target), m_transform(transform), m_quality(quality)
{
}

void CTypeLayerRenderer::VisitColumn(Prosel::CColumn* column)
{
    if (!column) return;
    // Composing comes first, as the box and the line positions used from here on are results of
    // it.
    column->Compose(true);
    m_columnBox = column->GetBBox();
    Prosel::CVRenderer::VisitColumn(column);
}

void CTypeLayerRenderer::VisitLine(Prosel::CLinePart* line)
{
    m_pen = line->GetBaselinePos();
    // A selection running on from the line above starts again at this line's baseline position.
    if (m_inSelection) m_selectionStart = m_pen;
    m_line = line;
    m_band = line->m_highlightBand;
    m_lineRect = line->m_drawRect;
    Prosel::CVRenderer::VisitLine(line);
    // Runs are otherwise flushed just when something changes, so the line's last one is still
    // pending here. The band follows, so that it blends over finished text.
    FlushRun();
    if (m_drawSelection) DrawSelectionBand();
}

void CTypeLayerRenderer::VisitLineRun(Prosel::CLinePart* line, const Prosel::CLayGlyphState* first,
                                      const Prosel::CLayGlyphState* end)
{
    SetRunAttributes(first->atts, IsSelected(line, *first));
    // Odd bidirectional levels run right to left.
    m_runRightToLeft = (first->level & 1) != 0;
    const CPoint p = line->GetGlyphPos(*first);
    // The pen moves if the glyphs do not start where the previous ones ended: with the pen at 100
    // and the first glyph at 132, drawing resumes at 132.
    if (CPoint(m_pen.x + m_runAdvance, m_pen.y) != p) {
        FlushRun();
        m_pen = p;
    }
    for (const Prosel::CLayGlyphState* state = first; state < end; ++state) Accept(*state);
}

void CTypeLayerRenderer::SetRunAttributes(const Prosel::CGlyphAtts* atts, bool selected)
{
    // The pending run belongs to the old font and colour and has to be drawn before they change.
    // m_atts is replaced last because SelectFont compares the new attributes with the old ones.
    FlushRun();
    SelectFont(*atts);
    SelectTextColour(*atts);
    SetInSelection(selected);
    m_atts = atts;
}

void CTypeLayerRenderer::SelectFont(const Prosel::CGlyphAtts& atts)
{
    if (m_atts && m_atts->IsSameFont(atts)) return;
    LOGFONTW font;
    atts.FillLogFontMapped(font);
    font.lfQuality = m_quality != 0 ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
    m_font.SetFont(font);
}

void CTypeLayerRenderer::SelectTextColour(const Prosel::CGlyphAtts& atts)
{
    m_textColour = atts.GetForeColorValue();
    if (m_textColour == Prosel::kAutomaticColour) m_textColour = kWindowText;
}

void CTypeLayerRenderer::SetInSelection(bool selected)
{
    if (selected == m_inSelection) return;
    if (selected) {
        m_selectedAdvance = 0;
        // Advances collected but not yet flushed are not in the pen, so they are added to find
        // where the selection begins.
        m_selectionStart = CPoint(m_pen.x + m_runAdvance, m_pen.y);
    }
    m_inSelection = selected;
}

void CTypeLayerRenderer::VisitChar(const Prosel::CGlyphChar& glyph, const Prosel::CLogGlyphState& state)
{
    const int advance = state.advance;
    const char32_t c = glyph.GetDisplayCharW(state, false, false);
    // A soft hyphen without width is not showing; one that has an advance is drawn like other
    // characters.
    if (c == U'\u00AD' && advance == 0) return;
    m_runText.push_back(c);
    m_runAdvances.push_back(advance);
    m_runAdvance += advance;
    if (m_inSelection && advance > 0) m_selectedAdvance += advance;
    ++m_runCount;
}

void CTypeLayerRenderer::FlushRun()
{
    if (m_runCount == 0) return;
    if (m_drawText) DrawRun();
    // The pen advances even when text drawing is off, so that later runs and the selection band
    // keep their places.
    m_pen.x += m_runAdvance;
    m_runAdvance = 0;
    m_runText.clear();
    m_runAdvances.clear();
    m_runCount = 0;
}

void CTypeLayerRenderer::DrawRun()
{
    if (!m_target) return;
    // The mask covers the whole line rectangle, while painting is limited to its overlap with the
    // column box, both in target pixels.
    const CRect r = m_transform.ApplyToMaxRect(m_lineRect);
    const CRect c = m_transform.ApplyToMaxRect(m_columnBox);
    const CRect inside = r & c;
    if (inside.IsRectEmpty()) return;
    O2DLtBase toMask = m_transform;
    toMask += O2DLtTranslate(-r.left, -r.top);
    const int sampling = m_quality == 3 ? kSuperSampling : 1;
    // The side limit concerns the enlarged drawing, so it is divided by the sampling factor to
    // give a tile side in mask pixels.
    Kernel::CPtr<LockedBitmap> mask = RenderRunMask(r.Size(), toMask, CeilDiv(kMaxRenderSide, sampling));
    if (!mask) return; // never painted without its coverage
    CRegion region(mask->GetBitsPerPixel());
    // The mask is placed relative to the column box's corner, the same origin that the context's
    // transform uses below; the two have to agree or the fill and the letters drift apart.
    region.AttachBitmap(CPoint(r.left - c.left, r.top - c.top), mask.get());

    // The fill's points are layout units: the context maps the area through the transform,
    // so gradients follow the text.
    std::unique_ptr<CObject> solid;
    const CObject* fill = m_fill;
    // A solid layer fill gives way to the run's own text colour, which lets one layer show several
    // colours. Other fills paint as they are.
    if (!fill || IsSolidFill(fill)) {
        solid = NewSolidFill(m_textColour);
        fill = solid.get();
    }
    auto* paint = dynamic_cast<const IPaintFill*>(fill);
    O2DLtBase toLayout;
    if (!paint || !m_transform.GetInverse(toLayout)) return;

    WinPaintContext context;
    if (!context.SetTarget(m_target)) return;
    O2DLtGeneral toTarget = m_transform;
    toTarget += O2DLtTranslate(-c.left, -c.top);
    context.SetTransform(toTarget);
    context.m_selection = &region;
    context.SetAntialias(true);
    IPaintFill* previous = context.SetFill(const_cast<IPaintFill*>(paint));
    O2DArrayPoint corners;
    // The corners go back from target pixels to layout units, because the context applies the
    // transform to them again.
    for (const CPoint p : {inside.TopLeft(), CPoint(inside.right, inside.top), inside.BottomRight(), CPoint(inside.left, inside.bottom)}) {
        O2DDblPoint q(p);
        toLayout.ApplyTo(q);
        corners.push_back(q.Round());
    }
    context.FillPolygonPoints(corners);
    context.SetFill(previous);
    context.m_selection = nullptr;
}

CTypeLayerRenderer::DrawnTile CTypeLayerRenderer::RenderTile(const CRect& scaledTile, const O2DLtBase& transform) const
{
    OndixGDI::CBitmapRC rc;
    if (!rc.Create(scaledTile.Width(), scaledTile.Height(), kDrawnBits)) return {};
    // Moves the tile's corner to the bitmap's origin; the drawn rectangle returned below is
    // relative to the tile too.
    O2DLtBase view = transform;
    view += O2DLtTranslate(-scaledTile.left, -scaledTile.top);
    rc.SetViewTransform(view);
    if (m_quality == 2) rc.SetFlags(kSmoothFlag);
    rc.SetTextQuality(m_quality == 0 ? OndixGDI::CBitmapRC::kTextQualityMonochrome : 0);
    rc.SetBrush(RGB(0, 0, 0), 255);
    rc.SelectFont(&m_font);
    rc.TextOutW(m_pen.x, m_pen.y, m_runText, m_runAdvances, kTextOutOptions, &m_lineRect, m_runRightToLeft, false);
    return {rc.Detach(), rc.GetDrawnRect()};
}

Kernel::CPtr<LockedBitmap> CTypeLayerRenderer::RenderRunMask(CSize size, const O2DLtBase& transform, int tileLimit) const
{
    const int w = size.cx, h = size.cy;
    if (w <= 0 || h <= 0 || !m_target) return nullptr;
    const int bits = m_target->GetBitsPerChannel() == 16 ? 16 : 8;
    const bool super = m_quality == 3;
    const int s = super ? kSuperSampling : 1;
    const int margin = super ? kSuperSampleMargin : 0;
    O2DLtBase scaled = transform;
    if (super) scaled += O2DLtScale(s, s);
    const int limit = std::max(1, tileLimit);
    // Tiles are evened out rather than cut at the limit: a width of 1000 with a limit of 300 gives
    // 4 columns of 250, not three of 300 and one of 100.
    const int columns = super ? std::max(1, CeilDiv(w, limit)) : 1;
    const int rows = super ? std::max(1, CeilDiv(h, limit)) : 1;
    const int tileW = std::max(1, CeilDiv(w, columns)), tileH = std::max(1, CeilDiv(h, rows));
    const CRect whole(0, 0, w, h);

    if (!super) {
        DrawnTile drawn = RenderTile(whole, scaled);
        if (!drawn.bitmap) return nullptr;
        Kernel::CPtr<LockedBitmap> mask = MakeCoverageMask(*drawn.bitmap, bits, drawn.drawn);
        OndixGDI::CBitmapRC::Recycle(std::move(drawn.bitmap), drawn.drawn);
        return mask;
    }
    // The mask starts at 0, so a tile skipped below simply adds no coverage.
    Kernel::CPtr<LockedBitmap> mask = CRegion::NewMaskBitmap(w, h, 0, bits);
    if (!mask) return nullptr;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const CRect tile(j * tileW, i * tileH, std::min(w, (j + 1) * tileW), std::min(h, (i + 1) * tileH));
            if (tile.IsRectEmpty()) continue;
            CRect grown = tile;
            // The reduction reads neighbouring pixels, so each tile is drawn with a margin;
            // without it, seams would show where tiles meet.
            grown.InflateRect(margin, margin);
            grown &= whole;
            const CRect scaledGrown = ScaledRect(grown, s);
            DrawnTile drawn = RenderTile(scaledGrown, scaled);
            if (!drawn.bitmap) continue; // this tile stays empty
            // The tile's pixels whose taps reach drawn ones; the rest reduces to white.
            CRect inked = CRect(drawn.drawn.left / s - margin, drawn.drawn.top / s - margin, CeilDiv(drawn.drawn.right, s) + margin,
                                CeilDiv(drawn.drawn.bottom, s) + margin) +
                          grown.TopLeft();
            // The margin belongs to the neighbouring tiles, so writing stops at this tile's own
            // edge.
            inked &= tile;
            if (drawn.drawn.IsRectEmpty() || inked.IsRectEmpty()) {
                OndixGDI::CBitmapRC::Recycle(std::move(drawn.bitmap), drawn.drawn);
                continue;
            }
            const Kernel::CPtr<OndixGDI::CLtBitmap> reduced = ReducedBitmap(grown.Width(), grown.Height());
            if (reduced) {
                const ReductionAxes& taps = ReductionTaps(grown.Size(), scaledGrown.Size());
                const CRect rowsOut = inked - grown.TopLeft();
                // Bands of rows as tasks of the pool, each writing its own rows; its workers
                // sleep between tiles rather than spin.
                const int bands = std::min(rowsOut.Height(), RendererCpuCount());
                tbb::parallel_for(0, bands, [&](int band) {
                    ReduceGreyLevelRows(*drawn.bitmap, *reduced, taps.across, taps.down,
                                        CRect(rowsOut.left, rowsOut.top + rowsOut.Height() * band / bands, rowsOut.right,
                                              rowsOut.top + rowsOut.Height() * (band + 1) / bands));
                });
                // The parallel loop has returned by now, so the rows are complete. They go from
                // the grown tile's coordinates back to the mask's.
                WriteCoverage(*reduced, rowsOut, *mask, inked.TopLeft());
            }
            OndixGDI::CBitmapRC::Recycle(std::move(drawn.bitmap), drawn.drawn);
        }
    }
    return mask;
}

void CTypeLayerRenderer::DrawSelectionBand()
{
    if (m_selectedAdvance <= 0 || !m_target) return;
    O2DArrayPoint corners;
    // The corners run around the rectangle in order, and are turned into target pixels here
    // because this context gets no transform.
    for (const CPoint p : {CPoint(m_selectionStart.x, m_band.top), CPoint(m_selectionStart.x + m_selectedAdvance, m_band.top),
                           CPoint(m_selectionStart.x + m_selectedAdvance, m_band.bottom), CPoint(m_selectionStart.x, m_band.bottom)}) {
        O2DDblPoint q(p);
        m_transform.ApplyTo(q);
        corners.push_back(q.Round());
    }
    const std::unique_ptr<CObject> black = NewSolidFill(RGB(0, 0, 0));
    auto* paint = dynamic_cast<IPaintFill*>(black.get());
    WinPaintContext context;
    if (paint && context.SetTarget(m_target)) {
        context.SetFill(paint);
        context.SetBlendMode(kBandBlendMode);
        context.SetCoveragePrecision(kBandCoveragePrecision);
        context.SetAntialias(true);
        context.FillPolygonPoints(corners);
        context.SetFill(nullptr);
    }
    // The next line counts its own selected width from 0; VisitLine sets its start if the
    // selection goes on.
    m_selectedAdvance = 0;
}
