#pragma once
// The rules of the pressure test pad without its window: the size of a dab, the running mean
// pressure of strokes, the calibration that bends the lower or upper end of a response curve
// to fit soft or firm strokes, and the fading of finished strokes.
#include "platform/geom2d/O2DCurve.h"
#include "platform/win/WinTypes.h"

#include <memory>

class CTestPadModel {
public:
    enum class Calibration { None, Lower, Upper };
    // A dab of full pressure has this radius in pixels.
    static constexpr int kFullRadius = 5;

    // The radius of a dab of pressure p, rounded up.
    static int DabRadius(double p);
    // One fade step of a colour byte towards white.
    static BYTE Fade(BYTE value);

    void StartCalibration(bool lower);
    Calibration GetCalibration() const { return m_calibration; }
    // A dab of the stroke in progress, counted when it moved on from the last one.
    void AddSample(double pressure);
    // The stroke ended: while calibrating, its mean joins the calibration's.
    void EndStroke();
    double GetCalibrationMean() const { return m_calibrationMean; }
    // Ends the calibration. With apply, a mean away from 0 gives the curve a point that fits
    // the strokes (a lower one replacing earlier low points, an upper one replacing earlier
    // high ones): the answer is the bent copy of the curve; otherwise none.
    std::unique_ptr<O2DCurve> EndCalibration(bool apply, const O2DCurve& curve);

private:
    Calibration m_calibration = Calibration::None;
    int m_strokeSamples = 0;
    double m_strokeMean = 0;
    int m_calibrationStrokes = 0;
    double m_calibrationMean = 0;
};
