/*
 * Saves and loads a lighting set-up and computes the lit colour of one surface point. The effect
 * serializes its own fields, then its shading, which serializes its lights, so the order of these
 * calls is the archive layout. For shading, each light reports the colour arriving at the point
 * together with the unit vector toward itself, and the diffuse and highlight terms built from
 * these are added to the ambient one. Sums are not clamped, so strong or overlapping lights can
 * exceed 1.
 */
#include "platform/raster/filters/PhongLighting.h"

#include "platform/afx/Exceptions.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
double PhongDot(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
} // namespace

void CPointLight::Serialize(CArchive& ar)
{
    OCFF::Serialize(ar, x);
    OCFF::Serialize(ar, y);
    OCFF::Serialize(ar, z);
    OCFF::Serialize(ar, spin);
    OCFF::Serialize(ar, tilt);
    OCFF::Serialize(ar, coneAngle);
    OCFF::Serialize(ar, focus);
    OCFF::Serialize(ar, attenuation);
    OCFF::Serialize(ar, colour);
    OCFF::Serialize(ar, brightness);
    OCFF::Serialize(ar, directional);
}

std::array<double, 3> CPointLight::Arriving(double px, double py, std::array<double, 3>& toLight) const
{
    // The direction the light points in.
    const std::array<double, 3> axis{std::cos(tilt) * std::cos(spin), std::cos(tilt) * std::sin(spin), -std::sin(tilt)};
    double intensity = brightness;
    if (directional) {
        toLight = {-axis[0], -axis[1], -axis[2]};
    } else {
        const std::array<double, 3> d{x - px, y - py, double(z)};
        const double distance = std::sqrt(PhongDot(d, d));
        // The point coincides with the light, so there is no direction to normalize; toLight keeps
        // the caller's value.
        if (distance <= 0) return {0, 0, 0};
        toLight = {d[0] / distance, d[1] / distance, d[2] / distance};
        const double onAxis = -PhongDot(toLight, axis);
        // Clamping to a quarter turn keeps the edge cosine from going negative, so pow below gets
        // a positive base.
        const double edge = std::cos(std::clamp(coneAngle, 0.0, std::numbers::pi / 2));
        if (onAxis <= edge) return {0, 0, 0};
        // With focus 12 and a cone of π/4, onAxis near the edge is about 0.707, which leaves 1/64
        // of the brightness.
        intensity *= std::pow(onAxis, std::max(0.0, focus));
        intensity /= 1.0 + std::max(0.0, attenuation) * distance / 1000.0;
    }
    return {intensity * (colour & 0xFF) / 255.0, intensity * ((colour >> 8) & 0xFF) / 255.0,
            intensity * ((colour >> 16) & 0xFF) / 255.0};
}

void CFXPhongWarnShading::Serialize(CArchive& ar)
{
    OCFF::Serialize(ar, m_ambient);
    OCFF::Serialize(ar, m_diffuse);
    OCFF::Serialize(ar, m_specular);
    OCFF::Serialize(ar, m_shininess);
    int count = int(m_lights.size());
    OCFF::Serialize(ar, count);
    // Checked before the resize, so a damaged count cannot set the vector's size: 64 passes, 65
    // throws.
    if (count < 0 || count > CPhongBevelEffect::kMaxLights) AfxThrowArchiveException(CArchiveException::badIndex);
    m_lights.resize(size_t(count));
    for (CPointLight& light : m_lights) light.Serialize(ar);
}

std::array<double, 3> CFXPhongWarnShading::Shade(double px, double py, const std::array<double, 3>& n,
                                                 const std::array<double, 3>& base,
                                                 const std::array<double, 3>& ambientColour,
                                                 const std::array<double, 3>& specularColour) const
{
    std::array<double, 3> out{};
    for (size_t c = 0; c < 3; ++c) out[c] = m_ambient * ambientColour[c] * base[c];
    for (const CPointLight& light : m_lights) {
        std::array<double, 3> l{};
        const std::array<double, 3> arriving = light.Arriving(px, py, l);
        const double lambert = PhongDot(n, l);
        if (lambert <= 0) continue;
        // Mirror of the light about the normal, against the viewer straight above.
        const double mirrorUp = 2 * lambert * n[2] - l[2];
        // For n = (0, 0, 1) and l = (0.6, 0, 0.8), lambert and mirrorUp are both 0.8; with
        // shininess 3 and specular 0.5 the highlight is 0.256. A negative base with a fractional
        // exponent would give NaN, hence the test.
        const double highlight = mirrorUp > 0 ? m_specular * std::pow(mirrorUp, m_shininess) : 0.0;
        for (size_t c = 0; c < 3; ++c)
            out[c] += arriving[c] * (m_diffuse * lambert * base[c] + highlight * specularColour[c]);
    }
    return out;
}

void CPhongBevelEffect::Serialize(CArchive& ar)
{
    OCFF::Serialize(ar, m_flags);
    OCFF::Serialize(ar, m_textureDepth);
    OCFF::Serialize(ar, m_reserved);
    m_shading.Serialize(ar);
}

CPhongBevelEffect DefaultLightingSetup()
{
    CPointLight light;
    light.x = 50;
    light.y = 50;
    light.z = 400;
    light.spin = -std::numbers::pi / 4;
    // Straight down, cos(tilt) is practically 0, so spin has no visible effect until the tilt
    // changes.
    light.tilt = std::numbers::pi / 2;
    light.focus = 12.0;
    light.coneAngle = std::numbers::pi / 4;
    CFXPhongWarnShading shading;
    shading.m_lights.push_back(light);
    CPhongBevelEffect effect;
    effect.SetShadingOp(shading);
    effect.m_flags = 1;
    effect.m_textureDepth = 0.0;
    effect.m_reserved = 0;
    return effect;
}
