/*
 * Draws runs of text into a bitmap: TextOutW shapes the run, RcRenderGlyph carries each outline to
 * bitmap space, and FreeType's rasteriser calls RcPaintSpans with strips of coverage to blend.
 * Create and SelectFont must come before TextOutW. The drawn rectangle ties drawing to reuse:
 * painted strips widen it, Recycle turns it into a byte range, and Create whitens that range when
 * it takes the memory again.
 */
#include "platform/gdi/text/BitmapRC.h"

#include "platform/gdi/text/GDIFont.h"
#include "platform/kernel/ColourOrder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>
#include <cmath>
#include <cstring>

namespace OndixGDI {

namespace {
// Rendering outlines needs only FreeType's rasteriser: each thread keeps its own library.
FT_Library RasterLibrary()
{
    // Made at the thread's first rendered glyph and freed when the thread ends.
    struct Holder {
        FT_Library library = nullptr;
        Holder() { FT_Init_FreeType(&library); }
        ~Holder() { if (library) FT_Done_FreeType(library); }
    };
    thread_local Holder holder;
    return holder.library;
}

// Coverage of one glyph, painted over the bitmap: each channel moves towards the brush.
struct RcSpanTarget {
    CLtBitmap* bitmap;
    bool grey; // one level a pixel, drawn with the brush's first sample
    int colour[3];
    int opacity;
    bool monochrome;
    CRect clip;
    CRect drawn; // grows by every pixel painted
};

void RcPaintSpans(int y, int count, const FT_Span* spans, void* user)
{
    auto& target = *static_cast<RcSpanTarget*>(user);
    // Row r spans y from -r - 1 to -r there, so y = -1 lands in row 0 and y = -60 in row 59.
    const int row = -y - 1; // FreeType's y grows upwards
    if (row < target.clip.top || row >= target.clip.bottom) return;
    BYTE* bits = target.bitmap->GetRow(row);
    const bool greyBrush = target.colour[0] == target.colour[1] && target.colour[1] == target.colour[2];
    const std::uint32_t solid = std::uint32_t(target.colour[0]) | std::uint32_t(target.colour[1]) << 8 |
                                std::uint32_t(target.colour[2]) << 16 | 0xFF000000u;
    for (int i = 0; i < count; ++i) {
        int coverage = spans[i].coverage;
        // The threshold comes before opacity, so monochrome text at opacity 128 still blends, with
        // a = 128.
        if (target.monochrome) coverage = coverage >= 128 ? 255 : 0;
        const int a = coverage * target.opacity / 255;
        if (a == 0) continue;
        const int from = std::max<int>(spans[i].x, target.clip.left);
        const int to = std::min<int>(spans[i].x + spans[i].len, target.clip.right);
        if (from >= to) continue;
        // The sides start inverted (INT_MAX, INT_MIN), so the first strip sets all four; right and
        // bottom are exclusive, hence row + 1.
        target.drawn.left = std::min<LONG>(target.drawn.left, from);
        target.drawn.right = std::max<LONG>(target.drawn.right, to);
        target.drawn.top = std::min<LONG>(target.drawn.top, row);
        target.drawn.bottom = std::max<LONG>(target.drawn.bottom, row + 1);
        // Adding 127 before dividing by 255 rounds to nearest: brush 0 at a = 64 over 100 gives
        // (19100 + 127) / 255 = 75, where truncation gives 74.
        if (target.grey) {
            if (a == 255)
                std::memset(bits + from, target.colour[0], size_t(to - from));
            else
                for (int x = from; x < to; ++x) bits[x] = BYTE((bits[x] * (255 - a) + target.colour[0] * a + 127) / 255);
            continue;
        }
        if (a == 255) { // full cover: the brush itself
            for (int x = from; x < to; ++x) std::memcpy(bits + 4 * x, &solid, 4);
            continue;
        }
        for (int x = from; x < to; ++x) {
            BYTE* p = bits + 4 * x;
            if (greyBrush && p[0] == p[1] && p[1] == p[2]) { // one sum serves the three samples
                const std::uint32_t v = std::uint32_t((p[0] * (255 - a) + target.colour[0] * a + 127) / 255);
                const std::uint32_t pixel = v | v << 8 | v << 16 | 0xFF000000u;
                std::memcpy(p, &pixel, 4);
                continue;
            }
            for (int c = 0; c < 3; ++c) p[c] = BYTE((p[c] * (255 - a) + target.colour[c] * a + 127) / 255);
            p[3] = 255;
        }
    }
}

// Bitmaps handed back, kept per thread. Their memory takes the size of a later context: of
// the bytes from the start of the pixels up to whiteEnd only [dirtyFrom, dirtyTo) may hold
// other than white.
struct RecycledBitmap {
    Kernel::CPtr<CLtBitmap> bitmap;
    // Offsets from GetBits(), not a rectangle: Reshape changes the row length, and old coordinates
    // would then name other bytes.
    size_t dirtyFrom, dirtyTo, whiteEnd;
};
constexpr size_t kRecycledKept = 4;

std::vector<RecycledBitmap>& RecycledBitmaps()
{
    static thread_local std::vector<RecycledBitmap> kept;
    return kept;
}

// The bytes of the rows of a bitmap, padding included.
size_t RowsBytes(const CLtBitmap& bitmap) { return size_t(bitmap.GetBytesPerScanline()) * size_t(bitmap.Height()); }

void RcRenderGlyph(const GlyphOutline& glyph, const O2DLtBase& toDevice, RcSpanTarget& target)
{
    if (glyph.contourEnds.empty()) return;
    const size_t n = glyph.x.size();
    std::vector<FT_Vector> points(n);
    // FreeType takes 26.6 fixed point: p = (10.5, 2.25) becomes (672, -144).
    for (size_t i = 0; i < n; ++i) {
        O2DDblPoint p(glyph.x[i], glyph.y[i]);
        toDevice.ApplyTo(p);
        points[i].x = FT_Pos(std::lround(p.x * 64));
        points[i].y = FT_Pos(std::lround(-p.y * 64));
    }
    std::vector<char> tags(glyph.tags);
    std::vector<short> contours(glyph.contourEnds);
    FT_Outline outline{};
    outline.n_points = short(n);
    outline.n_contours = short(contours.size());
    outline.points = points.data();
    outline.tags = tags.data();
    outline.contours = contours.data();
    // The font's winding: its outer contours' direction decides which fill rule applies.
    outline.flags = FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_FILL_LEFT ? FT_OUTLINE_REVERSE_FILL : 0;
    FT_Raster_Params params{};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = RcPaintSpans;
    params.user = &target;
    // Negating y swaps the vertical sides: rows 0 to 60 become yMin = -60 and yMax = 0.
    params.clip_box.xMin = target.clip.left;
    params.clip_box.xMax = target.clip.right;
    params.clip_box.yMin = -target.clip.bottom;
    params.clip_box.yMax = -target.clip.top;
    FT_Outline_Render(RasterLibrary(), &outline, &params);
}
} // namespace

// Tries the thread's recycled bitmaps first and takes the first one that Reshape can fit to the
// size; new memory is made when none fits.
bool CBitmapRC::Create(int width, int height, int bitsPerPixel)
{
    if (width <= 0 || height <= 0 || (bitsPerPixel != 32 && bitsPerPixel != 8)) return false;
    m_drawn = CRect();
    std::vector<RecycledBitmap>& kept = RecycledBitmaps();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (!it->bitmap->Reshape(width, height, bitsPerPixel)) continue;
        BYTE* bits = it->bitmap->GetBits();
        // Two ranges can hold old bytes: the dirty one, and whatever lies past the last shape.
        // With whiteEnd 100 and dirty bytes 20 to 40, a shape of 130 bytes whitens 20 to 40 and
        // 100 to 130.
        std::memset(bits + it->dirtyFrom, 0xFF, it->dirtyTo - it->dirtyFrom);
        const size_t bytes = RowsBytes(*it->bitmap);
        if (bytes > it->whiteEnd) std::memset(bits + it->whiteEnd, 0xFF, bytes - it->whiteEnd);
        m_bitmap = std::move(it->bitmap);
        kept.erase(it);
        return true;
    }
    Kernel::CPtr<CLtBitmap> bitmap(new CLtBitmap);
    const int order = bitsPerPixel == 8 ? Kernel::ColourOrder::Grey : Kernel::ColourOrder::BGR;
    if (!bitmap->Create(width, height, bitsPerPixel, order, 0) || !bitmap->HasPixels()) return false;
    // The rows' padding as well: a later shape of the memory may take it for pixels.
    std::memset(bitmap->GetBits(), 0xFF, RowsBytes(*bitmap));
    m_bitmap = bitmap;
    return true;
}

// The count must be 1, the parameter's own reference, so callers move their pointer in. With
// another holder left, a later Create would overwrite pixels still in use; such a bitmap is not
// kept.
void CBitmapRC::Recycle(Kernel::CPtr<CLtBitmap> bitmap, const CRect& drawn)
{
    if (!bitmap || bitmap->GetRefCount() != 1 || (bitmap->GetBitsPerPixel() != 32 && bitmap->GetBitsPerPixel() != 8) ||
        !bitmap->HasPixels())
        return;
    const CRect dirty = drawn & bitmap->GetBounds();
    RecycledBitmap entry{nullptr, 0, 0, RowsBytes(*bitmap)};
    if (!dirty.IsRectEmpty()) {
        const BYTE* bits = bitmap->GetBits();
        // Comparing addresses makes this work whichever way the rows run in memory. The range also
        // takes in the clean bytes between rows: with top-down 32-bit rows of 640 bytes, a
        // rectangle from (8, 10) to (118, 50) gives 10 * 640 + 32 = 6432 to 49 * 640 + 472 =
        // 31832.
        const BYTE* first = std::min(bitmap->GetRow(dirty.top), bitmap->GetRow(dirty.bottom - 1));
        const BYTE* last = std::max(bitmap->GetRow(dirty.top), bitmap->GetRow(dirty.bottom - 1));
        const size_t bytes = size_t(bitmap->GetBytesPerPixel());
        entry.dirtyFrom = size_t(first - bits) + bytes * size_t(dirty.left);
        entry.dirtyTo = size_t(last - bits) + bytes * size_t(dirty.right);
    }
    entry.bitmap = std::move(bitmap);
    std::vector<RecycledBitmap>& kept = RecycledBitmaps();
    if (kept.size() == kRecycledKept) { // the smallest goes: larger ones take more sizes
        auto smallest = std::min_element(kept.begin(), kept.end(), [](const RecycledBitmap& a, const RecycledBitmap& b) {
            return RowsBytes(*a.bitmap) < RowsBytes(*b.bitmap);
        });
        kept.erase(smallest);
    }
    kept.push_back(std::move(entry));
}

bool CBitmapRC::TextOutW(int x, int y, std::u32string_view text, const std::vector<int>& advances, int,
                         const CRect* clip, bool rightToLeft, bool)
{
    if (!m_bitmap || !m_font || !m_font->GetFace() || advances.size() < text.size()) return false;
    const CFontFace& face = *m_font->GetFace();
    RcSpanTarget target{m_bitmap.get(), m_bitmap->GetBitsPerPixel() == 8, {GetBValue(m_brush), GetGValue(m_brush), GetRValue(m_brush)}, m_opacity,
                        m_textQuality == kTextQualityMonochrome, m_bitmap->GetBounds(),
                        CRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN)};
    if (clip) target.clip &= m_view.ApplyToMaxRect(*clip);
    // An empty clip is a success with nothing to draw, not a failure.
    if (target.clip.IsRectEmpty()) return true;

    // Cluster starts along the run: logical order, or from the far end leftwards.
    double total = 0;
    for (size_t i = 0; i < text.size(); ++i) total += advances[i];
    // Advances 34, 12, 25 give starts 0, 34, 46 left to right, and 37, 25, 0 right to left (total
    // 71).
    std::vector<double> clusterX(text.size() + 1, 0);
    double pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        clusterX[i] = rightToLeft ? total - pen - advances[i] : pen;
        pen += advances[i];
    }
    const double em = m_font->GetEmSize();
    const double scale = em / face.GetUnitsPerEm();
    const auto glyphs = face.Shape(text, em, rightToLeft);
    // Glyphs inside one cluster follow each other by their shaped advances.
    int currentCluster = -1;
    double inCluster = 0;
    // The caller's advances set where a cluster starts, the shaped ones only the steps inside it.
    // A left-to-right ligature of characters 0 and 1 starts at clusterX[0] and the next cluster at
    // clusterX[2], so the caller's spacing holds.
    for (const ShapedGlyph& g : glyphs) {
        if (g.cluster != currentCluster) {
            currentCluster = g.cluster;
            inCluster = 0;
        }
        // Empty text never gets here, as Shape then returns no glyphs; size() - 1 would wrap
        // otherwise.
        const size_t c = std::min<size_t>(size_t(g.cluster), text.size() - 1);
        const double gx = x + clusterX[c] + inCluster + g.offsetX;
        const double gy = y - g.offsetY;
        inCluster += g.advance;
        // Font units (y up) to logical units (y down) at the glyph's origin, then the view.
        O2DLtBase toDevice(scale, 0, 0, -scale, gx, gy);
        toDevice += m_view;
        RcRenderGlyph(*face.GetOutline(g.glyph), toDevice, target);
    }
    if (!target.drawn.IsRectEmpty()) m_drawn = m_drawn.IsRectEmpty() ? target.drawn : m_drawn | target.drawn;
    return true;
}

// Clearing m_bitmap drops the context's reference, which Recycle's count test depends on. m_drawn
// stays readable until the next Create resets it.
Kernel::CPtr<CLtBitmap> CBitmapRC::Detach()
{
    Kernel::CPtr<CLtBitmap> bitmap = m_bitmap;
    m_bitmap = nullptr;
    return bitmap;
}

} // namespace OndixGDI
