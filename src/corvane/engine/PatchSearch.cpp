/*
 * Searches an image for the patch most like a target rectangle, measuring likeness as the sum of
 * squared differences of the colour bytes. Find walks a grid of candidates and passes its best
 * score so far to ComparePatch as a threshold. ComparePatch uses the SSE2 row comparison where the
 * layout allows it and a general pixel iterator elsewhere. A candidate that exceeds the threshold
 * is dropped by leaving its score untouched, which is why Find starts each score at -1.
 */
#include "src/corvane/engine/PatchSearch.h"

#include "platform/kernel/PixelIterator.h"
#include "platform/raster/filters/EffectFilter.h"
#include "src/util/bitmap/LockedBitmap.h"

#include "platform/kernel/ColourOrder.h"

#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace OndixCorvane {

namespace {
// Shifts 0, 8 and 16 cover the three colour bytes and skip the top one. For 0x102030 and 0x102533
// the differences are -3, -5 and 0, giving 9 + 25 = 34.
inline int SquaredDistance(const DWORD a, const DWORD b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// The sum of squared differences of the three colour bytes of a row of 8-bit
// pixels of four bytes, the fourth (alpha or padding) left out, four pixels at
// a time.
std::int64_t RowDistance(const BYTE *a, const BYTE *b, int pixels) {
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF),
                zero = _mm_setzero_si128();
  std::int64_t total = 0;
  int x = 0;
  while (x + 4 <= pixels) {
    // Each 32-bit lane takes at most 2 x 255 x 255 a group: flushed well before
    // it overflows.
    __m128i lanes = zero;
    for (const int end = std::min(pixels, x + 4 * 8192); x + 4 <= end; x += 4) {
      const __m128i p = _mm_and_si128(
          _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + 4 * x)),
          colours);
      const __m128i q = _mm_and_si128(
          _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + 4 * x)),
          colours);
      // Widening the bytes to 16 bits first lets the differences keep their sign, from -255 to
      // 255.
      const __m128i low =
          _mm_sub_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
      const __m128i high =
          _mm_sub_epi16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
      // The fullest lanes take two colours from each of two pixels, at most 4 x 65025 = 260100 a
      // group. After 8192 groups that is 2130739200, which still fits in 32 bits.
      lanes = _mm_add_epi32(lanes, _mm_add_epi32(_mm_madd_epi16(low, low),
                                                 _mm_madd_epi16(high, high)));
    }
    alignas(16) std::uint32_t sums[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(sums), lanes);
    total += std::int64_t(sums[0]) + sums[1] + sums[2] + sums[3];
  }
  // Handles the last one to three pixels: of 10, the groups above take 8 and this loop takes 2.
  for (; x < pixels; ++x)
    for (int c = 0; c < 3; ++c) {
      const int d = int(a[4 * x + c]) - int(b[4 * x + c]);
      total += d * d;
    }
  return total;
}

// The comparison straight on the rows of 8-bit pixels of three colours and
// alpha last; false for other layouts or rectangles the bitmap does not hold
// whole.
bool CompareFourByteRows(const Kernel::CBaseBitmap &bitmap,
                         PatchComparison &comparison) {
  const Kernel::PixelLayout layout = bitmap.GetLayout();
  const CRect bounds = bitmap.GetBounds();
  const CRect &target = comparison.target;
  const CRect &candidate = comparison.candidate;
  // Rows are read without clipping, so both rectangles must lie wholly inside the bitmap and have
  // the same size.
  if (layout.channels != 4 || layout.bitsPerChannel != 8 ||
      layout.alphaIndex != 3 || !bitmap.HasPixels() ||
      (target & bounds) != target || (candidate & bounds) != candidate ||
      target.Size() != candidate.Size())
    return false;
  double sum = 0;
  for (int y = 0; y < target.Height(); ++y) {
    sum += double(
        RowDistance(bitmap.GetBits(CPoint(target.left, target.top + y)),
                    bitmap.GetBits(CPoint(candidate.left, candidate.top + y)),
                    target.Width()));
    // A sum past the best so far cannot win: the candidate is dropped.
    if (sum > comparison.threshold)
      return true;
  }
  comparison.score = sum;
  return true;
}

// Measures between whole-number centres: (0,0,10,10) and (30,40,40,50) have centres (5,5) and
// (35,45), 50 apart.
double CentreDistance(const CRect &a, const CRect &b) {
  const long long dx = (a.left + a.right) / 2 - (b.left + b.right) / 2;
  const long long dy = (a.top + a.bottom) / 2 - (b.top + b.bottom) / 2;
  return std::sqrt(double(dx * dx + dy * dy));
}
} // namespace

bool ComparePatch(const Kernel::CBaseBitmap &bitmap,
                  PatchComparison &comparison) {
  // True means the comparison was dealt with, including a dropped candidate; only false leads on
  // to the general path.
  if (CompareFourByteRows(bitmap, comparison))
    return true;
  return Kernel::VisitPixels(bitmap, [&](auto &source) {
    // The copy gives a second iterator over the same bitmap, so each can have its own clip and
    // position.
    auto candidate = source;
    source.SetClip(&comparison.target);
    candidate.SetClip(&comparison.candidate);
    source.Begin();
    candidate.Begin();
    const int rows = std::max(0, int(source.clip.Height())),
              columns = std::max(0, int(source.clip.Width()));
    double sum = 0;
    for (int y = 0; y < rows; ++y, source.EndRow(), candidate.EndRow()) {
      std::int64_t row = 0;
      for (int x = 0; x < columns; ++x, source.Step(), candidate.Step())
        row += SquaredDistance(source.Colour8(source.current),
                               candidate.Colour8(candidate.current));
      // A sum past the best so far cannot win: the candidate is dropped.
      sum += double(row);
      if (sum > comparison.threshold)
        return true;
    }
    comparison.score = sum;
    return true;
  });
}

CRect BruteForcePatchFinder::FindPatch(const LockedBitmap &image,
                                       const CRect &target) {
  return Find(image, target);
}

CRect BruteForcePatchFinder::Find(const Kernel::CBaseBitmap &image,
                                  const CRect &target) const {
  const int width = image.Width(), height = image.Height();
  const int w = target.Width(), h = target.Height();
  // Steps of an eighth of the target keep the search short: a 64-pixel side moves by 8. A side
  // under 8 would give 0 and the loop would never advance, hence the minimum of 1.
  const int rowStep = std::max(1, h / 8), columnStep = std::max(1, w / 8);
  if (m_progress)
    m_progress->SetDesiredRange(0, std::max(0, (height - h) / rowStep));
  // Returned as constructed when no candidate is accepted, for instance when the image is no
  // larger than the target.
  CRect result;
  double best = DBL_MAX, bestDistance = 0;
  for (int y = 0; y + h < height; y += rowStep) {
    for (int x = 0; x + w < width; x += columnStep) {
      const CRect candidate(x, y, x + w, y + h);
      // A candidate sharing even one pixel with the target is skipped, since the target would
      // otherwise match itself.
      if (!(candidate & target).IsRectEmpty())
        continue;
      PatchComparison comparison{best, target, candidate, -1.0};
      ComparePatch(image, comparison);
      // A score still at -1 means the sum passed the threshold or no comparison took place.
      if (comparison.score < 0)
        continue;
      const double distance = CentreDistance(target, candidate);
      // A score that gets here is never above best, so the distance only decides ties: with best
      // at 100, a sum of 101 was dropped earlier, and another 100 wins only if its centre is
      // nearer to the target's.
      if (comparison.score < best || distance < bestDistance) {
        result = candidate;
        best = comparison.score;
        bestDistance = distance;
      }
    }
    if (m_progress)
      m_progress->StepProgress();
  }
  return result;
}

} // namespace OndixCorvane
