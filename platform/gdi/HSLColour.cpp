/*
 * Converts HSL and grey colours from and to RGB values by way of the kernel's colour functions.
 */
#include "platform/gdi/HSLColour.h"

#include "platform/kernel/Colour.h"

namespace OndixGDI {

// A null name becomes an empty one, as std::string cannot take null.
CHSLColour::CHSLColour(double hue, double saturation, double lightness, const char* name, int tint)
    : m_hue(hue), m_saturation(saturation), m_lightness(lightness), m_name(name ? name : ""), m_tint(tint)
{
}

void CHSLColour::SetRGB(DWORD rgb) { Kernel::RGBToHSL(rgb & 0xFFFFFF, m_hue, m_saturation, m_lightness); }

DWORD CHSLColour::GetRGB() const { return Kernel::HSLToRGB(m_hue, m_saturation, m_lightness); }

void CMonoColour::SetRGB(DWORD rgb)
{
    // Red is the lowest byte.
    m_intensity = BYTE(Kernel::GetLuminance(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
}

} // namespace OndixGDI
