#pragma once
// CStraightenCmd: turns the whole image or the selected layers by a measured angle (hundredths
// of a degree, anticlockwise positive) as one undo step; the canvas then grows to fit (mode 1),
// or keeps its size, and for the whole image in mode 0 is cropped to the largest centred
// rectangle of its proportions that the turned image still fills.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Geometry.h"

class CStraightenCmd : public CParamCmd<CStraightenCmd> {
    DECLARE_SERIAL(CStraightenCmd)
public:
    // Canvas modes.
    static constexpr int kCropToFit = 0;
    static constexpr int kGrowToFit = 1;

    CStraightenCmd() { ResetParams(); }
    CStraightenCmd(int angle, bool wholeImage, int canvasMode) : CStraightenCmd()
    {
        m_angle = angle;
        m_wholeImage = wholeImage;
        m_canvasMode = canvasMode;
    }
    // Schema 10: angle, whole image, canvas mode.
    static const CParamSchema<CStraightenCmd>& Schema();

    std::string GetDescription(int) const override;
    // NothingDone without a document; an angle of 0 is Done with nothing changed.
    int Do() override;

    // The crop of a canvas of the size after a turn by the angle about its centre: centred,
    // of the canvas's proportions, its corners on the turned canvas's edges; the whole canvas
    // when no edge meets a diagonal.
    static CRect CropToFit(CSize canvas, int angle);

    int m_angle = 0;
    bool m_wholeImage = true;
    int m_canvasMode = kCropToFit;
};
