/*
 * Keeps two running means, of the samples in a stroke and of the strokes in a calibration, without
 * storing the values. Strokes weigh the same however many samples they had. StartCalibration
 * clears the outer mean, AddSample and EndStroke feed it, and EndCalibration turns it into a curve
 * point.
 */
#include "src/dialogs/pressurestudio/TestPadModel.h"

#include "src/tablet/ResponseCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The 1e-9 stops a rounding error just above a whole number from adding a pixel; 0.5 gives 2.5, so
// 3.
int CTestPadModel::DabRadius(double p) { return int(std::ceil(kFullRadius * p - 1e-9)); }

// Near white an eighth rounds to 0, so the step of 2 takes over: 250 becomes 252.
BYTE CTestPadModel::Fade(BYTE value) { return BYTE(std::min(255, std::max(value + 2, value + (255 - value) / 8))); }

void CTestPadModel::StartCalibration(bool lower)
{
    m_calibration = lower ? Calibration::Lower : Calibration::Upper;
    m_calibrationStrokes = 0;
    m_calibrationMean = 0;
}

void CTestPadModel::AddSample(double pressure)
{
    ++m_strokeSamples;
    m_strokeMean += (pressure - m_strokeMean) / m_strokeSamples;
}

void CTestPadModel::EndStroke()
{
    if (m_calibration != Calibration::None) {
        ++m_calibrationStrokes;
        m_calibrationMean += (m_strokeMean - m_calibrationMean) / m_calibrationStrokes;
    }
    m_strokeSamples = 0;
    m_strokeMean = 0;
}

std::unique_ptr<O2DCurve> CTestPadModel::EndCalibration(bool apply, const O2DCurve& curve)
{
    // Copied first, because the reset also happens when no curve results.
    const Calibration mode = m_calibration;
    const double mean = m_calibrationMean;
    m_calibration = Calibration::None;
    m_calibrationStrokes = 0;
    m_calibrationMean = 0;
    if (!apply || mode == Calibration::None || std::abs(mean) <= 0.05) return nullptr;

    std::vector<O2DDblPoint> nodes;
    for (int i = 0; i < curve.GetPointCount(); ++i)
        if (curve.IsOnCurve(i))
            nodes.emplace_back(double(curve.GetPoint(i).x) / kResponseCurveUnit, double(curve.GetPoint(i).y) / kResponseCurveUnit);
    if (nodes.size() < 2) return nullptr;
    if (mode == Calibration::Lower) {
        // Earlier low points give way to the new one after the start.
        while (nodes.size() > 2 && nodes[1].x < 0.475) nodes.erase(nodes.begin() + 1);
        // A mean of 0.2 puts the point at 0.3; the 0.45 cap keeps it left of the remaining inner
        // nodes.
        nodes.insert(nodes.begin() + 1, O2DDblPoint(std::clamp(mean + 0.1, 0.1, 0.45), 0.075));
    } else {
        while (nodes.size() > 2 && nodes[nodes.size() - 2].x > 0.525) nodes.erase(nodes.end() - 2);
        nodes.insert(nodes.end() - 1, O2DDblPoint(std::clamp(mean - 0.1, 0.55, 0.9), 0.875));
    }
    return MakeResponseCurve(nodes);
}
