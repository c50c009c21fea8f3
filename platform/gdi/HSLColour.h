#pragma once
// The graphics library's colour classes that the colour controls use: an HSL colour (hue in
// degrees 0..360, saturation and lightness 0..1) and a grey colour, each convertible from
// and to a 32-bit RGB value (0x00BBGGRR). No colour transform applies here.
#include "platform/win/WinTypes.h"

#include <string>

namespace OndixGDI {

class CHSLColour {
public:
    CHSLColour() = default;
    CHSLColour(double hue, double saturation, double lightness, const char* name = nullptr, int tint = 0);
    explicit CHSLColour(DWORD rgb) { SetRGB(rgb); }
    virtual ~CHSLColour() = default;

    void SetRGB(DWORD rgb);
    DWORD GetRGB() const;
    double GetHue() const { return m_hue; }
    double GetSat() const { return m_saturation; }
    double GetLum() const { return m_lightness; }
    const std::string& GetName() const { return m_name; }
    int GetTint() const { return m_tint; }

private:
    double m_hue = 0, m_saturation = 0, m_lightness = 0;
    std::string m_name;
    int m_tint = 0;
};

class CMonoColour {
public:
    CMonoColour() = default;
    CMonoColour(BYTE intensity, int tint) : m_intensity(intensity), m_tint(tint) {}

    // The grey of an RGB value: its luminance.
    void SetRGB(DWORD rgb);
    DWORD GetRGB() const { return DWORD(m_intensity) * 0x010101u; }
    BYTE GetIntensity() const { return m_intensity; }
    int GetTint() const { return m_tint; }

private:
    BYTE m_intensity = 0;
    int m_tint = 0;
};

} // namespace OndixGDI
