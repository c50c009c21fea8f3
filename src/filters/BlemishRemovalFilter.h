#pragma once
// The blemish-removal filter heals small round spots of a bitmap: each spot's circle is rebuilt
// from a source circle elsewhere in the bitmap, keeping the source's texture while its colour
// follows the pixels around the spot (OndixRaster::HealRegion), and blended in through a soft
// round mask. A spot without a source gets the most similar square a brute-force search
// finds; a spot for which none is found is left alone.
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

    bool GetSpot(int index, BlemishSpot& spot) const;
    bool SetSpot(int index, const BlemishSpot& spot);
    void SetSpots(std::vector<BlemishSpot> spots) { m_spots = std::move(spots); }

    // The centre of the best source square for a spot, or (-1, -1) when none is found.
    CPoint FindSource(const Kernel::CBaseBitmap& bitmap, CPoint centre, int radius);
    // Heals the target square from the source square of the same bitmap through a round mask:
    // 0 done (also when the clipped squares share nothing), -2 no bitmap, squares of different
    // sizes or a heal that failed.
    int HealSpot(Kernel::CBaseBitmap* bitmap, const CRect& source, const CRect& target);

private:
    std::vector<BlemishSpot> m_spots;
};
