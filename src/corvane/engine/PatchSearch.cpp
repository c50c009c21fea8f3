#include "src/corvane/engine/PatchSearch.h"

#include "platform/kernel/PixelIterator.h"
#include "platform/raster/filters/EffectFilter.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace OndixCorvane {

namespace {
inline int SquaredDistance(const DWORD a, const DWORD b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

double CentreDistance(const CRect& a, const CRect& b)
{
    const long long dx = (a.left + a.right) / 2 - (b.left + b.right) / 2;
    const long long dy = (a.top + a.bottom) / 2 - (b.top + b.bottom) / 2;
    return std::sqrt(double(dx * dx + dy * dy));
}
} // namespace

bool ComparePatch(const Kernel::CBaseBitmap& bitmap, PatchComparison& comparison)
{
    return Kernel::VisitPixels(bitmap, [&](auto& source) {
        auto candidate = source;
        source.SetClip(&comparison.target);
        candidate.SetClip(&comparison.candidate);
        source.Begin();
        candidate.Begin();
        const int rows = std::max(0, int(source.clip.Height())), columns = std::max(0, int(source.clip.Width()));
        double sum = 0;
        for (int y = 0; y < rows; ++y, source.EndRow(), candidate.EndRow()) {
            std::int64_t row = 0;
            for (int x = 0; x < columns; ++x, source.Step(), candidate.Step())
                row += SquaredDistance(source.Colour8(source.current), candidate.Colour8(candidate.current));
            // A sum past the best so far cannot win: the candidate is dropped.
            sum += double(row);
            if (sum > comparison.threshold) return true;
        }
        comparison.score = sum;
        return true;
    });
}

CRect BruteForcePatchFinder::FindPatch(const LockedBitmap& image, const CRect& target) { return Find(image, target); }

CRect BruteForcePatchFinder::Find(const Kernel::CBaseBitmap& image, const CRect& target) const
{
    const int width = image.Width(), height = image.Height();
    const int w = target.Width(), h = target.Height();
    const int rowStep = std::max(1, h / 8), columnStep = std::max(1, w / 8);
    if (m_progress) m_progress->SetDesiredRange(0, std::max(0, (height - h) / rowStep));
    CRect result;
    double best = DBL_MAX, bestDistance = 0;
    for (int y = 0; y + h < height; y += rowStep) {
        for (int x = 0; x + w < width; x += columnStep) {
            const CRect candidate(x, y, x + w, y + h);
            if (!(candidate & target).IsRectEmpty()) continue;
            PatchComparison comparison{best, target, candidate, -1.0};
            ComparePatch(image, comparison);
            if (comparison.score < 0) continue;
            const double distance = CentreDistance(target, candidate);
            if (comparison.score < best || distance < bestDistance) {
                result = candidate;
                best = comparison.score;
                bestDistance = distance;
            }
        }
        if (m_progress) m_progress->StepProgress();
    }
    return result;
}

} // namespace OndixCorvane
