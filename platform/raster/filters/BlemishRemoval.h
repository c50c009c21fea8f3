#pragma once
// The blemish-removal filter: heals circular spots of a bitmap in place from patches of the
// same size taken elsewhere in it. Each heal names its centre and radius, and optionally its
// source; without one the filter picks the nearby patch whose surroundings best match the
// spot's, and writes the source it used back into the heal. The patch is shifted to the
// spot's own mean colour along its rim and blended in through a soft round mask.
#include "platform/raster/filters/EffectFilter.h"

#include <vector>

struct CBlemishRemovalParams {
    struct Heal {
        CPoint centre;
        int radius = 0;
        CPoint source;
        bool hasSource = false;
    };
    std::vector<Heal> heals;
};

class CBlemishRemovalFilter : public CEffectFilter {
public:
    explicit CBlemishRemovalFilter(CBlemishRemovalParams params) : m_params(std::move(params)) {}

    // 8-bit pixels with alpha (BGRA) only.
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    const CBlemishRemovalParams& GetParams() const { return m_params; }

    // Heals the target rectangle of the bitmap from the source rectangle of the same size
    // through an 8-bit mask over the mask rectangle: the source's content, shifted to the
    // mean colour of the target's unmasked surroundings, blends in by the mask. False for a
    // format it does not handle or rectangles that do not fit.
    static bool HealRegion(Kernel::CBaseBitmap& bitmap, const CRect& target, const CRect& source,
                           const Kernel::CBaseBitmap& mask, const CRect& maskRect);

    // The mask weight (0 to 1) at a distance from the centre: full inside half the radius,
    // then falling smoothly to none at the radius.
    static float MaskWeight(double distance, int radius);

private:
    CBlemishRemovalParams m_params;
};
