#pragma once
// CAutoLevelsCmd: measures the edit target (inside the selection when there is one) and
// stretches it with Levels, as one undo step. Auto Levels takes each colour channel's input
// black and white at the 0.5 % and 99.5 % points of its own histogram; Auto Contrast takes
// both points from the luminance histogram and sets them on every channel, so hues stay.
#include "src/commands/base/ParamCmd.h"

#include <array>

class CRegion;
class LockedBitmap;

// The input black and white points a channel is stretched between (0 to 255).
struct LevelsPoints {
    int low = 0;
    int high = 255;
};

// The points of the first three colour channels (red, green, blue; grey in the first) and of
// the luminance, measured over the area of the bitmap, each pixel weighted by the mask when
// one is given (maskArea: the same area in the mask's coordinates).
struct MeasuredLevels {
    int channels = 0;
    std::array<LevelsPoints, 3> channel;
    LevelsPoints luminance;
};
MeasuredLevels MeasureLevels(const LockedBitmap& bitmap, const CRect& area, const LockedBitmap* mask,
                             const CRect& maskArea);

class CAutoLevelsCmd : public CParamCmd<CAutoLevelsCmd> {
    DECLARE_SERIAL(CAutoLevelsCmd)
public:
    CAutoLevelsCmd() { ResetParams(); }
    explicit CAutoLevelsCmd(int contrast) : CAutoLevelsCmd() { m_contrast = contrast; }
    // Schema 10: contrast.
    static const CParamSchema<CAutoLevelsCmd>& Schema();

    std::string GetDescription(int) const override;
    // NothingDone without a document, an active layer or an edit bitmap.
    int Do() override;

    // 0 Auto Levels, any other value Auto Contrast.
    int m_contrast = 0;
};
