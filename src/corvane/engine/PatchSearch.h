#pragma once
// The spot-repair patch search: every position on a grid of an eighth of the target's size
// that does not overlap the target is scored by the sum of squared differences of 8-bit red,
// green and blue over the patch; a comparison stops as soon as its sum passes the best so far.
// Among equal scores the candidate whose centre lies nearest the target's wins, then the first
// in scan order.
#include "platform/kernel/BaseBitmap.h"
#include "src/corvane/engine/SpotRepair.h"

class CEffectFilterProgress;

namespace OndixCorvane {

struct PatchComparison {
    double threshold = 0; // the comparison stops once its sum passes this
    CRect target;
    CRect candidate;
    double score = -1.0; // the full sum, or -1 when the comparison stopped early
};

// Scores one candidate (both rectangles cut to the bitmap; the candidate walked from its own
// top-left). False, the score left at -1, for a bitmap whose pixels have no iterator.
bool ComparePatch(const Kernel::CBaseBitmap& bitmap, PatchComparison& comparison);

class BruteForcePatchFinder : public PatchFinder {
public:
    // The progress gets the number of candidate rows as its range and a step for each row.
    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    CRect FindPatch(const LockedBitmap& image, const CRect& target) override;
    // The best candidate, or an empty rectangle when none was scored.
    CRect Find(const Kernel::CBaseBitmap& image, const CRect& target) const;

private:
    CEffectFilterProgress* m_progress = nullptr;
};

} // namespace OndixCorvane
