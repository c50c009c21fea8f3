#pragma once
// The blemish-removal filter heals small round spots of a bitmap: each spot's square is
// rebuilt from a source square elsewhere in the bitmap, keeping the source's fine detail but
// taking the spot's own smoothed brightness, and blended in through a soft round mask. A spot
// without a source gets the most similar square a brute-force search finds; a spot for which
// none is found is left alone. HealRegion, the healing step, also serves the retouch tools.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/FilterParams.h"

#include <vector>

// A spot: its centre and radius, and the centre of its source; (-1, -1) means still to find.
struct BlemishSpot {
    int x = 0, y = 0, radius = 0;
    int sourceX = -1, sourceY = -1;
};

class CBlemishRemovalParams : public TFilterParams<CBlemishRemovalParams, FilterType::None> {
    DECLARE_FILTER_PARAMS(CBlemishRemovalParams)
    void AddSpot(CPoint point, int radius) { m_spots.push_back({point.x, point.y, radius, -1, -1}); }
    // Nothing for an index outside the list.
    void SetSpotSource(int index, CPoint point);
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void SetIntoFilter(CEffectFilter& filter) const override;

    std::vector<BlemishSpot> m_spots; // neither stored nor a property

protected:
    void AssignOwn(const CBlemishRemovalParams& other) override { m_spots = other.m_spots; }
};

// A search for the square of a bitmap that best matches a target square.
class CPatchFinder {
public:
    virtual ~CPatchFinder() = default;
    // The best candidate rectangle of the target's size; empty when there is none.
    virtual CRect FindPatch(const Kernel::CBaseBitmap& bitmap, const CRect& target) = 0;
};

// Tries every square on a grid of an eighth of the target's size that does not overlap the
// target, by the sum of squared colour differences (cut short once above the best so far).
class CBruteForcePatchFinder : public CPatchFinder {
public:
    explicit CBruteForcePatchFinder(CEffectFilterProgress* progress = nullptr) : m_progress(progress) {}
    CRect FindPatch(const Kernel::CBaseBitmap& bitmap, const CRect& target) override;
    // The cost of a candidate, the squared differences of its colour samples (alpha left out),
    // or -1 for rectangles of different sizes or a bitmap other than RGB with alpha, grey with
    // alpha or plain 8-bit grey; a sum above the bound is returned as it stands when cut short.
    static double PatchCost(const Kernel::CBaseBitmap& bitmap, const CRect& target, const CRect& candidate,
                            double bound);

private:
    CEffectFilterProgress* m_progress;
};

class CBlemishRemovalFilter : public CEffectFilter {
public:
    static constexpr int kHardness = 50;

    // Heals every spot of the block's output in list order: 0 done, -2 no bitmap or a heal
    // that failed (an unsupported pixel format).
    int Apply(const FilterParamBlock& block) override;
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;

    // Heal against the brightness of each spot's surroundings (HealWithSurroundings) rather
    // than of the spot itself, as the retouch tools do: a dark spot then goes entirely.
    void SetMatchSurroundings(bool match) { m_matchSurroundings = match; }

    bool GetSpot(int index, BlemishSpot& spot) const;
    bool SetSpot(int index, const BlemishSpot& spot);
    void SetSpots(std::vector<BlemishSpot> spots) { m_spots = std::move(spots); }

    // The centre of the best source square for a spot, or (-1, -1) when none is found.
    CPoint FindSource(const Kernel::CBaseBitmap& bitmap, CPoint centre, int radius);
    // Heals the target square from the source square of the same bitmap through a round mask:
    // 0 done (also when the clipped squares share nothing), -2 no bitmap, squares of different
    // sizes or a heal that failed.
    int HealSpot(Kernel::CBaseBitmap* bitmap, const CRect& source, const CRect& target);

    // Blends the source rectangle into the target rectangle: the source's detail over the
    // Gaussian-smoothed brightness of the low-pass rectangle, weighted by the source's alpha
    // and the optional mask (8-bit grey for 8-bit samples, 16-bit for 16-bit ones). With
    // maskSource set the mask also scales the source's alpha before smoothing. Target, source
    // and low-pass bitmaps share one format: BGR with alpha at 32 or 64 bits, or grey with
    // alpha at 16 or 32 bits. False, with nothing changed, for another format or rectangles
    // of different sizes or off their bitmaps.
    static bool HealRegion(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& lowPass,
                           const CRect& lowPassRect, const Kernel::CBaseBitmap& source, const CRect& sourceRect,
                           const Kernel::CBaseBitmap* mask, const CRect& maskRect, bool maskSource);

    // HealRegion within one bitmap, its low-pass a copy of the target in which the pixels the
    // mask covers (half or more; all without a mask) take the mean colour of the others, or
    // of the ring just outside the target when none is left. Same answers as HealRegion.
    static bool HealWithSurroundings(Kernel::CBaseBitmap& bitmap, const CRect& targetRect, const CRect& sourceRect,
                                     const Kernel::CBaseBitmap* mask, const CRect& maskRect);

private:
    std::vector<BlemishSpot> m_spots;
    bool m_matchSurroundings = false;
};
