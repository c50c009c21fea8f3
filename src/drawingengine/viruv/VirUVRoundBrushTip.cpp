/*
 * Draws the elliptical dab mask of a round brush and keeps recent masks for reuse. GetDabBitmap
 * looks a mask up by exact diameter and bit depth and calls BuildDab when none matches. Hardness,
 * angle, roundness and the solid flag are not part of that key, so their setters clear the cache
 * on a change, while a new diameter leaves it alone. The rounded diameter answers the size and the
 * unrounded one shapes the mask, so the two are set together.
 */
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include "platform/afx/Archive.h"
#include "platform/common/Assert.h"
#include "platform/schema/OCFF.h"
#include "src/drawingengine/viruv/SoftDabRow.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(VirUVRoundBrushTip, VirUVBrushTip, 0)

namespace {

// The 8-bit soft edge from the hard core (0) to the rim (255), made once: every dab of a
// pressure-sized stroke builds a new mask.
std::array<BYTE, 256> SoftFalloff()
{
    // Entry i is 255 * 2^(-8 * t * t) with t = i / 255: entry 0 is 255, entry 128 is 63 and entry
    // 255 is still 1, so the fade does not quite reach zero at the rim.
    std::array<BYTE, 256> falloff;
    for (int i = 0; i < 256; ++i) falloff[size_t(i)] = BYTE(std::lround(255 * std::exp2(-8.0 * (i / 255.0) * (i / 255.0))));
    return falloff;
}

} // namespace

VirUVRoundBrushTip::VirUVRoundBrushTip(double diameter, int hardness, int spacing) : VirUVBrushTip(spacing)
{
    m_Diameter = RoundToInt(diameter);
    m_ExactDiameter = diameter;
    m_Hardness = hardness;
}

Kernel::CPtr<CMemoryBitmap> VirUVRoundBrushTip::GetDabBitmap(int bitsPerPixel)
{
    for (auto it = m_CachedDabs.begin(); it != m_CachedDabs.end(); ++it) {
        if (it->diameter != m_ExactDiameter || it->mask->GetBitsPerPixel() != bitsPerPixel) continue;
        // The entry is copied out before the erase, which destroys the element behind the
        // iterator. Moving it to the front keeps the least recently used mask at the back.
        CachedDab used = *it;
        m_CachedDabs.erase(it);
        m_CachedDabs.push_front(used);
        return used.mask;
    }
    Kernel::CPtr<CMemoryBitmap> dab = BuildDab(bitsPerPixel);
    if (!dab) return nullptr;
    m_CachedDabs.push_front({m_ExactDiameter, dab});
    // A fifth mask pushes out the one unused for longest; the 8 and 16-bit masks of one diameter
    // count as two.
    if (m_CachedDabs.size() > kCachedDabs) m_CachedDabs.pop_back();
    return dab;
}

void VirUVRoundBrushTip::SetDiameter(int diameter)
{
    m_ExactDiameter = diameter;
    m_Diameter = diameter;
}

void VirUVRoundBrushTip::SetDiameter(double diameter)
{
    m_Diameter = RoundToInt(diameter);
    // The cache compares diameters for equality, so a difference of up to 0.001 keeps the old
    // value and with it the mask already built.
    if (std::abs(diameter - m_ExactDiameter) > 0.001) m_ExactDiameter = diameter;
}

void VirUVRoundBrushTip::SetHardness(int value)
{
    SetAndDrop(m_Hardness, value);
}

void VirUVRoundBrushTip::SetAngle(int value)
{
    SetAndDrop(m_Angle, value);
}

void VirUVRoundBrushTip::SetRoundness(int value)
{
    SetAndDrop(m_Roundness, value);
}

void VirUVRoundBrushTip::SetSolidDab(bool solid)
{
    SetAndDrop(m_SolidDab, solid);
}

void VirUVRoundBrushTip::Copy(const VirUVBrushTip& other)
{
    VirUVBrushTip::Copy(other);
    // Masks built from the former settings must go, since a later lookup would match them on
    // diameter and depth alone.
    m_CachedDabs.clear();
}

void VirUVRoundBrushTip::Serialize(CArchive& ar)
{
    int schema = 11;
    OCFF::SerializeSchema(ar, schema);
    VirUVBrushTip::Serialize(ar);
    if (ar.IsStoring()) return;
    // Older archives hold these fields after the base data, so the order of the reads is fixed;
    // the 16 bytes are read just to step over them.
    if (schema < 11) {
        BYTE skipped[16];
        OCFF::Serialize(ar, m_Diameter);
        ar.ReadExact(skipped, sizeof skipped);
        OCFF::Serialize(ar, m_Hardness);
        OCFF::Serialize(ar, m_Angle);
        OCFF::Serialize(ar, m_Roundness);
        ClampStoredValues();
    }
    // The exact diameter restarts from the whole one, so a fraction does not survive loading.
    m_ExactDiameter = m_Diameter;
    m_CachedDabs.clear();
}

Kernel::CPtr<CMemoryBitmap> VirUVRoundBrushTip::BuildDab(int bitsPerPixel) const
{
    if (bitsPerPixel != 8 && bitsPerPixel != 16) {
        OCAssertFailed("Verify failed", kVirUVModule, "RoundBrushTip", 170);
        return nullptr;
    }
    const double exact = std::min(m_ExactDiameter, double(kMaxDiameter));
    // The side is rounded up so that the full diameter fits: 12.4 gives a 13 by 13 mask with the
    // ellipse centred at 6.2.
    const int n = int(std::ceil(exact));
    Kernel::CPtr<CMemoryBitmap> dab(new CMemoryBitmap);
    if (n <= 0 || !dab->CreateBitmap(n, n, bitsPerPixel, Kernel::ColourOrder::Grey, 0, true, 0)) return nullptr;
    if (bitsPerPixel == 16 && m_SolidDab) {
        OCAssertFailed("Verify failed", kVirUVModule, "RoundBrushTip", 305);
        return dab;
    }
    const double r = exact / 2;
    // Roundness is a percentage: diameter 40 at roundness 50 gives half axes of 20 and 10. The
    // floor of 1 keeps the minor axis from vanishing at roundness 0, which would leave the map
    // below without an inverse.
    O2DDblPoint major(r, 0), minor(0, std::max(1.0, m_Roundness * exact / 200));
    if (m_Angle != 0) {
        const O2DLtRotate turn(m_Angle * 3.142 / 180);
        turn.ApplyTo(major);
        turn.ApplyTo(minor);
    }
    const O2DDblPoint centre(r, r);
    // toDab carries a circle of radius 255 onto the ellipse. Its inverse turns a pixel position
    // into a point whose distance from the origin is 0 at the centre and 255 at the rim.
    const O2DDblPoint from[3] = {{0, 0}, {255, 0}, {0, 255}};
    const O2DDblPoint to[3] = {centre, centre + major, centre + minor};
    O2DLtGeneral toDab;
    O2DLtBase toUnit;
    if (!toDab.Set(from, to) || !toDab.GetInverse(toUnit)) return dab;

    const int hardness = std::clamp(m_Hardness, 0, 100) * 255 / 100;
    static const std::array<BYTE, 256> softFalloff = SoftFalloff();
    static const std::array<BYTE, 256> solidFalloff = [] {
        std::array<BYTE, 256> full;
        full.fill(255);
        return full;
    }();
    const std::array<BYTE, 256>& falloff = m_SolidDab ? solidFalloff : softFalloff;
    // Squared unit distances surely beyond the rim or inside the hard core: those pixels need no
    // square root (the mask starts cleared, so the outside is left as it is).
    const double outside = 255.01 * 255.01;
    // No squared distance is below -1, so hardness 0 has no core. The 0.01 margin leaves pixels
    // close to the core's edge to the exact test on the root.
    const double core = hardness == 255 ? 255.0 * 255 : hardness > 0 ? (hardness - 0.01) * (hardness - 0.01) : -1;
    // Each row's unit positions, stepped along the row from its first pixel's centre.
    std::vector<double> rowU(static_cast<size_t>(n)), rowV(static_cast<size_t>(n));
    const SoftDabRows8 rows8(core, hardness, falloff);
    for (int y = 0; y < n; ++y) {
        double u = toUnit.GetM11() * 0.5 + toUnit.GetM12() * (y + 0.5) + toUnit.GetM13();
        double v = toUnit.GetM21() * 0.5 + toUnit.GetM22() * (y + 0.5) + toUnit.GetM23();
        for (int x = 0; x < n; ++x, u += toUnit.GetM11(), v += toUnit.GetM21()) {
            rowU[size_t(x)] = u;
            rowV[size_t(x)] = v;
        }
        BYTE* row = dab->GetRow(y);
        if (bitsPerPixel == 8) {
            rows8.Row(rowU.data(), rowV.data(), n, row);
            continue;
        }
        for (int x = 0; x < n; ++x) {
            const double squared = rowU[size_t(x)] * rowU[size_t(x)] + rowV[size_t(x)] * rowV[size_t(x)];
            if (squared > outside) continue;
            const double e = squared < core ? 0 : std::sqrt(squared);
            std::uint16_t value = 0;
            if (e <= 255) {
                // Taking hardness 255 here also keeps the division below from having a zero
                // divisor.
                if (e < hardness || hardness == 255) {
                    value = 65535;
                } else {
                    const double t = (e - hardness) / (255 - hardness);
                    // t runs from 0 at the core's edge to 1 at the rim; t = 0.5 gives 16384, a
                    // quarter of full.
                    value = std::uint16_t(std::lround(65535 * std::exp2(-8 * t * t)));
                }
            }
            std::memcpy(row + size_t(x) * 2, &value, 2);
        }
    }
    return dab;
}
