/*
 * Finds and erases background pixels in one pass over a search rectangle whose origin is the test
 * bitmap's clip corner. BgErase checks its input, loads the filler's settings, calls Bind to
 * derive tables and raw addresses from them, and then runs FillFrom or ScanAll. Both use Passes to
 * choose pixels; the fill also keeps a bit per reached pixel, because a partly erased pixel can
 * still pass the test. New alpha is computed from the test bitmap and written to the erase bitmap
 * at the same coordinates. BuildEdgeMap supplies a test bitmap in which edges fail by having alpha
 * 0.
 */
#include "src/drawingengine/viruv/BgEraserFiller.h"

#include "platform/geom2d/O2DScanlineFill.h"
#include "platform/raster/TargetClones.h"
#include "platform/raster/filters/SpatialFilter.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {

// The soft erase of a run of 4-byte pixels, eight at a time with AVX2: each pixel's colour
// distance to the reference (the sum of its three byte differences) picks the alpha it loses
// at whole weight from `loss`; the result is kept at 0 or above and its low byte becomes the
// erased pixel's alpha. With a dab mask (a byte a pixel), a pixel of weight 0 loses nothing; the
// run stops before eight pixels of which one has a weight between. Answers how many pixels it did
// (a multiple of 8); the caller does the rest.
[[gnu::target("avx2")]] LONG SoftEraseEights(const BYTE* test, BYTE* erased, const BYTE* dab, LONG count,
                                             const BYTE* reference, const int* loss)
{
    // The reference's top byte is 0 here; colourBytes later removes the alpha byte from the
    // difference, so alpha never counts towards the distance.
    const __m256i colour = _mm256_set1_epi32(reference[0] | (reference[1] << 8) | (reference[2] << 16));
    const __m256i colourBytes = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i ones8 = _mm256_set1_epi8(1), ones16 = _mm256_set1_epi16(1);
    const __m256i whole = _mm256_set1_epi32(255);
    LONG x = 0;
    for (; x + 8 <= count; x += 8) {
        // All bits set means whole weight, which is also the case without a dab mask.
        __m256i weighed = _mm256_set1_epi32(-1);
        if (dab) {
            const __m256i m = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dab + x)));
            weighed = _mm256_cmpeq_epi32(m, whole);
            const __m256i none = _mm256_cmpeq_epi32(m, _mm256_setzero_si256());
            // Weights of 255 give all ones and weights of 0 give all zeros, so `weighed` can serve
            // as an AND mask on the loss. A weight between needs a multiplication, which is left
            // to the caller.
            if (_mm256_movemask_epi8(_mm256_or_si256(weighed, none)) != -1) break;
        }
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(test + 4 * std::ptrdiff_t(x)));
        // Of the two saturating subtractions one is 0, so their OR is the absolute difference: 10
        // against 30 gives 0 | 20 = 20.
        const __m256i difference =
            _mm256_and_si256(_mm256_or_si256(_mm256_subs_epu8(v, colour), _mm256_subs_epu8(colour, v)), colourBytes);
        // Adds neighbouring bytes, then neighbouring 16-bit sums, leaving one distance per pixel.
        // It is at most 3 x 255 = 765, the last index of the loss table.
        const __m256i distance = _mm256_madd_epi16(_mm256_maddubs_epi16(difference, ones8), ones16);
        const __m256i lost = _mm256_and_si256(_mm256_i32gather_epi32(loss, distance, 4), weighed);
        const __m256i alpha = _mm256_max_epi32(_mm256_sub_epi32(_mm256_srli_epi32(v, 24), lost), _mm256_setzero_si256());
        auto* out = reinterpret_cast<__m256i*>(erased + 4 * std::ptrdiff_t(x));
        // Colour is kept from the erased bitmap, since only alpha may change there; the old alpha
        // came from the test pixel.
        const __m256i kept = _mm256_and_si256(_mm256_loadu_si256(out), colourBytes);
        _mm256_storeu_si256(out, _mm256_or_si256(kept, _mm256_slli_epi32(alpha, 24)));
    }
    return x;
}

} // namespace

void CBgEraserFiller::BoundBitmap::Bind(const Kernel::CBaseBitmap* bitmap)
{
    // The const_cast lets one type serve all four bitmaps; only m_erasePixels is written through.
    // A null bitmap leaves everything at 0, so callers check for the mask or selection before
    // using At.
    bits = bitmap ? const_cast<BYTE*>(bitmap->GetBits()) : nullptr;
    stride = bitmap ? bitmap->GetBytesPerScanline() : 0;
    bytes = bitmap ? bitmap->GetBytesPerPixel() : 0;
}

// Needs the settings complete, as nothing derived here follows later changes to them. With
// tolerance 20, distance 30 gives 1 - 30 / 60 = 0.5 and a full weight of int(127.5) = 127.
void CBgEraserFiller::Bind()
{
    // 1 - d / (3 x tolerance) for every colour distance d of a 4-byte pixel; a 1-byte
    // pixel's distance d reads entry 3d, which is 1 - d / tolerance.
    for (int d = 0; d < int(m_closeness.size()); ++d)
        m_closeness[size_t(d)] = m_tolerance > 0 ? 1.0 - double(d) / (3.0 * m_tolerance) : 1.0;
    for (size_t d = 0; d < m_closeness.size(); ++d) {
        m_fullWeight[d] = int(255 * m_closeness[d]);
        m_wholeLoss[d] = m_fullWeight[d] % 256;
    }
    // The lowest alpha of 1 makes fully transparent pixels fail, which is what turns the alpha 0
    // pixels of an edge map into walls. A channel that is off keeps the range 0 to 255.
    std::array<int, 4> lower{0, 0, 0, 1}, upper{255, 255, 255, 255};
    for (size_t k = 0; k < 3; ++k)
        if (m_channelOn[k]) lower[k] = m_minimum[k], upper[k] = m_maximum[k];
    m_ranges = O2DByteRanges(lower, upper);
    m_testPixels.Bind(m_test);
    m_erasePixels.Bind(m_erase);
    m_dabPixels.Bind(m_dabMask);
    m_selectionPixels.Bind(m_selection.mask);
    // SoftEraseRun leaves out the checks for foreground protection, zero tolerance and other pixel
    // sizes, so each of them must rule it out here. An 8-bit work mask as the erase bitmap does so
    // too.
    m_softErase = m_testPixels.bytes == 4 && m_erasePixels.bytes == 4 && (!m_dabMask || m_dabPixels.bytes == 1) &&
                  m_params.Soft && !m_params.ProtectForeground && m_tolerance > 0;
}

inline void CBgEraserFiller::ErasePixel(LONG x, LONG y)
{
    // The search rectangle comes from the test bitmap's clip and the limit from the target's, so a
    // larger test area must not write past the target's clip.
    if (x >= m_eraseLimit.cx || y >= m_eraseLimit.cy) return;
    const int m = m_dabMask ? *m_dabPixels.At(m_dabMaskOrigin + CSize(x, y)) : 255;
    const CPoint p(x + m_offset.x, y + m_offset.y);
    const BYTE* c = m_testPixels.At(p);
    const bool single = m_testPixels.bytes == 1;
    const DWORD colour = single ? c[0] : DWORD(c[0]) | (DWORD(c[1]) << 8) | (DWORD(c[2]) << 16);
    // The pixel keeps its alpha but has already been counted as reached, so a contiguous fill
    // still passes through it.
    if (m_params.ProtectForeground && colour == m_params.ForegroundColour) return;
    BYTE* erased = m_erasePixels.At(p);
    BYTE& value = m_erasePixels.bytes == 1 ? erased[0] : erased[3];
    if (!m_params.Soft) {
        // The fixed erase uses neither the dab mask nor the colour distance: an amount of 50 takes
        // 50 * 255 / 100 = 127 from the alpha of a 4-byte test pixel.
        const int amount = m_amount * 255 / 100;
        value = single ? BYTE(std::clamp(m_amount, 0, 255)) : BYTE(std::max(0, value - amount));
        return;
    }
    // A tolerance of 0 lets only exact matches through: they lose the whole weight m.
    if (single) {
        const int d = std::abs(int(c[0]) - int(m_reference[0]));
        // The table is scaled for three channels, so a single channel's distance is tripled: with
        // tolerance 20, d = 10 reads entry 30, which is 0.5.
        const size_t at = size_t(std::min(3 * d, 765));
        const int weight = m_tolerance <= 0 ? m : m == 255 ? m_fullWeight[at] : int(m * m_closeness[at]);
        value = BYTE(std::max(0, int(c[0]) - weight));
        return;
    }
    const int d = std::abs(c[0] - m_reference[0]) + std::abs(c[1] - m_reference[1]) + std::abs(c[2] - m_reference[2]);
    // With tolerance 20, d = 30 and m = 128 the weight is int(128 * 0.5) = 64, so a test alpha of
    // 200 becomes 136. The table for m = 255 only saves the multiplication.
    const int weight = m_tolerance <= 0 ? m : (m == 255 ? m_fullWeight[size_t(d)] : int(m * m_closeness[size_t(d)])) % 256;
    value = BYTE(std::max(0, int(c[3]) - weight));
}

// Has no case for tolerance 0, because m_softErase requires a tolerance above 0. It must agree
// with SoftEraseEights for weights 0 and 255, as one run can mix both.
inline BYTE CBgEraserFiller::SoftErased(const BYTE* c, int m) const
{
    const int d = std::abs(c[0] - m_reference[0]) + std::abs(c[1] - m_reference[1]) + std::abs(c[2] - m_reference[2]);
    const int weight = m == 255 ? m_wholeLoss[size_t(d)] : int(m * m_closeness[size_t(d)]) % 256;
    return BYTE(std::max(0, int(c[3]) - weight));
}

void CBgEraserFiller::SoftEraseRun(LONG left, LONG right, LONG y)
{
    // A run that starts beyond the erase limit arrives with right below left, since the caller has
    // cut right back to the limit.
    if (y >= m_eraseLimit.cy || right < left) return;
    const BYTE* c = m_testPixels.At(CPoint(left + m_offset.x, y + m_offset.y));
    BYTE* erased = m_erasePixels.At(CPoint(left + m_offset.x, y + m_offset.y));
    const BYTE* dab = m_dabMask ? m_dabPixels.At(m_dabMaskOrigin + CSize(left, y)) : nullptr;
    const LONG count = right - left + 1;
    const bool eights = RunsX86_64V3();
    // Each round advances even when the eights stop at once. In a run of 20 with a partial weight
    // at pixel 10, the eights do 0 to 7, the single steps 8 to 15, and the next round finishes 16
    // to 19 singly.
    for (LONG x = 0; x < count;) {
        if (eights)
            x += SoftEraseEights(c + 4 * std::ptrdiff_t(x), erased + 4 * std::ptrdiff_t(x), dab ? dab + x : nullptr,
                                 count - x, m_reference, m_wholeLoss.data());
        // Where the eights stopped: eight pixels (or the run's last few) one at a time.
        for (const LONG end = std::min(count, x + 8); x < end; ++x)
            erased[4 * std::ptrdiff_t(x) + 3] = SoftErased(c + 4 * std::ptrdiff_t(x), dab ? dab[x] : 255);
    }
}

template <int Bytes, bool Selected>
bool CBgEraserFiller::Passes(CPoint s) const
{
    const CPoint p(s.x + m_offset.x, s.y + m_offset.y);
    if constexpr (Selected) {
        // The mask holds pixels for the selection rectangle only, so the rectangle test must come
        // first. Any mask value other than 0 counts as selected; it does not weaken the erase.
        if (!m_selection.rect.PtInRect(p)) return false;
        if (*m_selectionPixels.At(CPoint(p.x - m_selection.rect.left, p.y - m_selection.rect.top)) == 0) return false;
    }
    const BYTE* pixel = m_testPixels.At(p);
    if constexpr (Bytes == 1) {
        return pixel[0] >= m_greyMinimum && pixel[0] <= m_greyMaximum;
    } else {
        return m_transparentOnly ? pixel[3] == 0 : m_ranges.Within(pixel);
    }
}

// The search rectangle's rows as O2DScanlineFill sees them: a pixel is open while it has not
// been reached yet (one bit per pixel) and passes the test; reaching a run erases it.
template <int Bytes, bool Selected>
class CBgEraserFiller::CSearchRows {
public:
    explicit CSearchRows(CBgEraserFiller& filler)
        : m_filler(filler), m_width(std::uint64_t(filler.m_rect.Width())),
          m_reached((m_width * std::uint64_t(filler.m_rect.Height()) + 63) / 64, 0)
    {
    }

    class CRow {
    public:
        // m_first may wrap below 0 when the rectangle's left is positive; adding an x inside the
        // rectangle wraps it back. At width 100 and left 0, x = 5 of row 2 is bit 205, which is
        // bit 13 of word 3.
        CRow(CSearchRows& rows, LONG y)
            : m_filler(rows.m_filler), m_reached(rows.m_reached.data()), m_y(y),
              m_first(std::uint64_t(y - rows.m_filler.m_rect.top) * rows.m_width - std::uint64_t(rows.m_filler.m_rect.left))
        {
        }
        bool IsOpen(LONG x) const
        {
            const std::uint64_t i = m_first + std::uint64_t(x);
            return ((m_reached[i / 64] >> (i % 64)) & 1) == 0 && m_filler.Passes<Bytes, Selected>(CPoint(x, m_y));
        }
        // Tests sixteen, then four pixels at a time where they are not reached yet.
        LONG FirstClosed(LONG x, LONG end) const
            requires(Bytes == 4 && !Selected)
        {
            const BYTE* const pixel0 = m_filler.m_testPixels.At(m_filler.m_offset + CSize(0, m_y));
            // The byte ranges do not describe the transparent-only test, so that mode goes pixel
            // by pixel through IsOpen.
            const bool blocks = !m_filler.m_transparentOnly;
            const O2DByteRanges& ranges = m_filler.m_ranges;
            for (;; ++x) {
                while (blocks && x + 16 <= end && NoneReached<16>(x)) {
                    const BYTE* p = pixel0 + 4 * std::ptrdiff_t(x);
                    if (!(ranges.AllWithin4(p) && ranges.AllWithin4(p + 16) && ranges.AllWithin4(p + 32) &&
                          ranges.AllWithin4(p + 48)))
                        break;
                    x += 16;
                }
                while (blocks && x + 4 <= end && NoneReached<4>(x) && ranges.AllWithin4(pixel0 + 4 * std::ptrdiff_t(x)))
                    x += 4;
                // Settles what the blocks could not: a block that holds a closed pixel, straddles
                // two words or passes the end. If this pixel is open, the loop goes back to trying
                // blocks from the next one.
                if (x >= end || !IsOpen(x)) return x;
            }
        }
        void Fill(LONG left, LONG right)
        {
            // The run's bits are set a word at a time.
            for (std::uint64_t i = m_first + std::uint64_t(left), end = m_first + std::uint64_t(right) + 1; i < end;) {
                // Bits 60 to 69 are set as four bits at shift 60, then six at shift 0 of the next
                // word. A whole word needs its own case, because shifting a 64-bit value by 64 is
                // undefined.
                const std::uint64_t shift = i % 64, bits = std::min<std::uint64_t>(64 - shift, end - i);
                m_reached[i / 64] |= (bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bits) - 1) << shift;
                i += bits;
            }
            if constexpr (Bytes == 4)
                if (m_filler.m_softErase) {
                    m_filler.SoftEraseRun(left, std::min<LONG>(right, m_filler.m_eraseLimit.cx - 1), m_y);
                    return;
                }
            for (LONG x = left; x <= right; ++x) m_filler.ErasePixel(x, m_y);
        }

    private:
        // Whether none of pixels x to x + N - 1 is reached; false where they straddle two words.
        template <int N>
        bool NoneReached(LONG x) const
        {
            const std::uint64_t i = m_first + std::uint64_t(x);
            return i % 64 <= 64 - N && ((m_reached[i / 64] >> (i % 64)) & ((std::uint64_t(1) << N) - 1)) == 0;
        }

        CBgEraserFiller& m_filler;
        std::uint64_t* m_reached;
        LONG m_y;
        std::uint64_t m_first; // the bit of the row's pixel 0
    };
    // The row points into m_reached, so it must not outlive this object.
    CRow Row(LONG y) { return CRow(*this, y); }

private:
    CBgEraserFiller& m_filler;
    std::uint64_t m_width;
    std::vector<std::uint64_t> m_reached;
};

template <class Run>
auto CBgEraserFiller::WithTest(Run&& run)
{
    using One = std::integral_constant<int, 1>;
    using Four = std::integral_constant<int, 4>;
    // The choice is made once per search, not per pixel. Any size other than 1 is treated as 4
    // bytes; BgErase lets no other size through.
    if (m_testPixels.bytes == 1) return m_selection ? run(One{}, std::true_type{}) : run(One{}, std::false_type{});
    return m_selection ? run(Four{}, std::true_type{}) : run(Four{}, std::false_type{});
}

std::int64_t CBgEraserFiller::FillFrom(CPoint seed)
{
    if (m_rect.IsRectEmpty() || !m_rect.PtInRect(seed)) return 0;
    return WithTest([&](auto bytes, auto selected) {
        CSearchRows<decltype(bytes)::value, decltype(selected)::value> rows(*this);
        return O2DScanlineFill(m_rect, seed, rows);
    });
}

// Needs no reached bits, as each pixel is visited once and its erase cannot affect the test of
// another.
void CBgEraserFiller::ScanAll()
{
    WithTest([&](auto bytes, auto selected) {
        for (LONG y = m_rect.top; y < m_rect.bottom; ++y)
            for (LONG x = m_rect.left; x < m_rect.right; ++x)
                if (Passes<decltype(bytes)::value, decltype(selected)::value>(CPoint(x, y))) ErasePixel(x, y);
        return 0;
    });
}

void BgErase(CBgEraserFiller& filler, Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& test, CPoint point,
             int tolerance, int amount, const DabSelection& selection, const BgEraseParams& params)
{
    const int bytes = test.GetBytesPerPixel();
    if ((bytes != 4 && bytes != 1) || target.GetBytesPerPixel() != bytes || !target.HasPixels() || !test.HasPixels())
        return;
    const CRect area = test.GetClipRect() & test.GetBounds();
    // The point must lie in the area and the selection even when every pixel is to be tested, so a
    // point outside erases nothing in either mode.
    if (!area.PtInRect(point)) return;
    if (selection && (!selection.rect.PtInRect(point) ||
                      *selection.mask->GetBits(CPoint(point.x - selection.rect.left, point.y - selection.rect.top)) == 0))
        return;
    Kernel::CPtr<CMemoryBitmap> work;
    if (params.Smooth) {
        work = new CMemoryBitmap;
        if (!work->CreateBitmap(target.Width(), target.Height(), 8, Kernel::ColourOrder::Grey, 0, true, 0xFFFFFFFF))
            return;
        // 255 stands for nothing erased, so pixels the search does not touch leave the target's
        // alpha alone in the final minimum.
        work->Clear(0xFFFFFFFF);
    }
    filler.m_params = params;
    filler.m_test = &test;
    filler.m_offset = area.TopLeft();
    filler.m_selection = selection;
    filler.m_erase = work ? static_cast<Kernel::CBaseBitmap*>(work.get()) : &target;
    filler.m_eraseLimit = (target.GetClipRect() & target.GetBounds()).Size();
    filler.m_tolerance = tolerance;
    filler.m_amount = amount;
    // The filler stores plain pointers, so this local and `work` keep their bitmaps alive during
    // the search; those pointers are good only until this function returns.
    Kernel::CPtr<CMemoryBitmap> dabMask = params.UseDabMask && params.Tip ? params.Tip->GetDabBitmap(8) : nullptr;
    filler.m_dabMask = dabMask.get();
    filler.m_dabMaskOrigin = dabMask ? dabMask->GetClipRect().TopLeft() : CPoint();
    const BYTE* at = test.GetBits(point);
    const DWORD reference = params.SampleAtPoint
                                ? (bytes == 1 ? at[0] : DWORD(at[0]) | (DWORD(at[1]) << 8) | (DWORD(at[2]) << 16))
                                : params.ReferenceColour;
    for (int k = 0; k < 3; ++k) {
        const int byte = int((reference >> (8 * k)) & 0xFF);
        filler.m_reference[k] = BYTE(byte);
        // Clamping keeps the range within a byte: with tolerance 20, a reference of 10 allows 0 to
        // 30 and one of 250 allows 230 to 255.
        filler.m_minimum[k] = BYTE(std::max(0, byte - tolerance));
        filler.m_maximum[k] = BYTE(std::min(255, byte + tolerance));
        filler.m_channelOn[k] = true;
    }
    filler.m_greyMinimum = filler.m_minimum[0];
    filler.m_greyMaximum = filler.m_maximum[0];
    filler.m_transparentOnly = false;
    filler.Bind();
    filler.SetRect(CRect(CPoint(0, 0), area.Size()));
    if (params.Contiguous) filler.FillFrom(CPoint(point.x - area.left, point.y - area.top));
    else filler.ScanAll();
    if (!work) return;
    // The nine weights add up to 16, the divisor, so even areas keep their value while the border
    // of the erased region is softened.
    CSpatialFilter({{1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0, true, {}}).Do(work.get());
    const int alphaByte = bytes == 1 ? 0 : 3;
    for (LONG y = 0; y < target.Height(); ++y)
        for (LONG x = 0; x < target.Width(); ++x) {
            BYTE& alpha = target.GetBits(CPoint(x, y))[alphaByte];
            // The minimum lets the blur spread a loss to neighbouring pixels but never raises an
            // alpha the target already had.
            alpha = std::min(alpha, work->GetBits(CPoint(x, y))[0]);
        }
}

Kernel::CPtr<CMemoryBitmap> BuildEdgeMap(const Kernel::CBaseBitmap& target)
{
    const CRect clip = target.GetClipRect() & target.GetBounds();
    Kernel::CPtr<CMemoryBitmap> edges(new CMemoryBitmap);
    if (target.GetBytesPerPixel() != 4 || !edges->CopyFrom(&target)) return nullptr;
    // BgErase takes its search area from the test bitmap's clip, so the copy needs the same one as
    // the target.
    edges->SetClipRect(clip);
    // Every pixel of the clip rectangle is tested, its neighbours clamped to the rectangle,
    // so that an edge crossing the dab is a wall from border to border.
    for (LONG y = clip.top; y < clip.bottom; ++y)
        for (LONG x = clip.left; x < clip.right; ++x) {
            const auto at = [&](int dx, int dy, int k) {
                const CPoint p(std::clamp<LONG>(x + dx, clip.left, clip.right - 1),
                               std::clamp<LONG>(y + dy, clip.top, clip.bottom - 1));
                return int(target.GetBits(p)[k]);
            };
            int strength = 0;
            for (int k = 0; k < 3; ++k) {
                const int gy = at(-1, 1, k) + 2 * at(0, 1, k) + at(1, 1, k) - at(-1, -1, k) - 2 * at(0, -1, k) - at(1, -1, k);
                const int gx = at(1, -1, k) + 2 * at(1, 0, k) + at(1, 1, k) - at(-1, -1, k) - 2 * at(-1, 0, k) - at(-1, 1, k);
                strength += std::abs(gx) + std::abs(gy);
            }
            // A vertical step of 50 in all three colours gives 4 x 50 = 200 per channel, 600 in
            // total, and marks the pixels on both sides of it; a step of 40 gives 480 and stays
            // open. A dab centred on a marked pixel erases nothing, as its seed fails.
            if (strength > 500) edges->GetBits(CPoint(x, y))[3] = 0;
        }
    return edges;
}
