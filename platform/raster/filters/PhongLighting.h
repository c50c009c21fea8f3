#pragma once
// Point-light Phong shading: the lighting set-up of Lighting Effects. A CPointLight shines
// from a position above the picture (z is its height in pixels) along its spin and tilt,
// inside a cone whose edge softens by the focus exponent; CFXPhongWarnShading adds an
// ambient term and, per light, a diffuse and a specular term for one surface normal;
// CPhongBevelEffect holds that shading with the depth of an optional bump texture.
#include "platform/afx/Archive.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <vector>

struct CPointLight {
    int x = 0, y = 0, z = 400;           // position in pixels; z above the picture
    double spin = 0.0;                   // direction in the picture's plane, radians
    double tilt = 1.5707963267948966;    // angle below the horizontal: π/2 points straight down
    double coneAngle = 0.7853981633974483; // half-angle of the spot
    double focus = 12.0;                 // exponent of the falloff from the axis to the cone's edge
    double attenuation = 0.0;            // intensity 1 / (1 + attenuation × distance / 1000)
    DWORD colour = 0xFFFFFF;             // 0x00BBGGRR
    double brightness = 1.0;
    bool directional = false;            // parallel rays along spin and tilt, no cone, no falloff

    bool operator==(const CPointLight&) const = default;
    void Serialize(CArchive& ar);
    // The light's contribution (red, green, blue) arriving at the point, and the unit vector
    // from the point toward the light.
    std::array<double, 3> Arriving(double px, double py, std::array<double, 3>& toLight) const;
};

class CFXPhongWarnShading {
public:
    double m_ambient = 0.0, m_diffuse = 1.0, m_specular = 0.5, m_shininess = 3.0;
    std::vector<CPointLight> m_lights;

    bool operator==(const CFXPhongWarnShading&) const = default;
    void Serialize(CArchive& ar);
    // The lit colour of a surface of colour base (0 to 1) at (px, py) with the unit normal n,
    // seen from straight above; the ambient light and the highlights take their colours (0 to 1).
    std::array<double, 3> Shade(double px, double py, const std::array<double, 3>& n, const std::array<double, 3>& base,
                                const std::array<double, 3>& ambientColour,
                                const std::array<double, 3>& specularColour) const;
};

class CPhongBevelEffect {
public:
    // The most lights an archive may hold.
    static constexpr int kMaxLights = 64;

    void SetShadingOp(const CFXPhongWarnShading& shading) { m_shading = shading; }
    CFXPhongWarnShading& GetShadingOp() { return m_shading; }
    const CFXPhongWarnShading& GetShadingOp() const { return m_shading; }
    bool operator==(const CPhongBevelEffect&) const = default;
    void Serialize(CArchive& ar);

    int m_flags = 1;
    double m_textureDepth = 0.0; // height in pixels of a full-scale bump
    int m_reserved = 0;

private:
    CFXPhongWarnShading m_shading;
};

// The set-up Lighting Effects starts with: one spot at (50, 50, 400) pointing down at spin
// −π/4, tilt π/2, focus 12, cone π/4; ambient 0, diffuse 1, specular 0.5, shininess 3.
CPhongBevelEffect DefaultLightingSetup();
