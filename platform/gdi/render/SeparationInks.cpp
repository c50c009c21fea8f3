/*
 * Turns an ink into the colour a device draws, for one separation plate or for the composite.
 * DeviceColour asks the plate for its coverage and paints 255 minus that as grey; without a plate
 * it mixes red, green and blue from the four inks. Both ways share one tint calculation.
 */
#include "platform/gdi/render/SeparationInks.h"

#include <algorithm>

namespace OndixGDI {

namespace {

// A tint outside 0 to 100 is clamped first; the division drops the fraction, so 255 at 50 per cent
// gives 127.
int Tinted(int coverage, int tint) { return coverage * std::clamp(tint, 0, 100) / 100; }

} // namespace

std::string CDrawModeSepCMYK::GetPlateName() const
{
    static const char* const kNames[] = {"Cyan", "Yellow", "Magenta", "Black"};
    return m_plate >= 0 && m_plate < 4 ? kNames[m_plate] : std::string();
}

bool CDrawModeSepCMYK::GetScreen(double& angle, double& frequency) const
{
    if (m_frequency <= 0) return false;
    angle = m_angle;
    frequency = m_frequency;
    return true;
}

int CDrawModeSepCMYK::Coverage(const CInkColour& ink) const
{
    if (ink.registration) return Tinted(255, ink.tint);
    // Yellow stands before magenta, as in the Plate enum and unlike the ink's own fields, because
    // m_plate indexes this array.
    const BYTE inks[4] = {ink.cyan, ink.yellow, ink.magenta, ink.black};
    return m_plate >= 0 && m_plate < 4 ? Tinted(inks[m_plate], ink.tint) : 0;
}

QColor DeviceColour(const CInkColour& ink, const CDrawModeSepCMYK* plate)
{
    if (plate) {
        const int grey = 255 - plate->Coverage(ink);
        return QColor(grey, grey, grey);
    }
    if (ink.registration) {
        const int grey = 255 - Tinted(255, ink.tint);
        return QColor(grey, grey, grey);
    }
    // Each ink takes its share of the light; black takes it from all three.
    const int k = 255 - Tinted(ink.black, ink.tint);
    const auto channel = [&](BYTE coverage) { return (255 - Tinted(coverage, ink.tint)) * k / 255; };
    return QColor(channel(ink.cyan), channel(ink.magenta), channel(ink.yellow));
}

} // namespace OndixGDI
