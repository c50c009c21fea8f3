/*
 * Keeps the state that brush tips have in common: copying the settings, choosing a controller by
 * quantity index, and turning a texture into a grey mask. The mask is built on request and cached,
 * and since depth and inversion are baked into its bytes, the setters for texture, depth and
 * inversion drop it so that the next request builds a new one. The size and dab mask have no real
 * answer here and are left to subclasses.
 */
#include "src/drawingengine/viruv/VirUVBrushTip.h"

#include "platform/common/Assert.h"
#include "src/drawingengine/viruv/DynamicClone.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(VirUVBrushTip, CObject, 0)

CSize VirUVBrushTip::GetSize() const
{
    OCAssertFailed("Verify failed", kVirUVModule, "VirUVBrushTip", 236);
    return CSize(-1, -1);
}

Kernel::CPtr<CMemoryBitmap> VirUVBrushTip::GetDabBitmap(int)
{
    return nullptr;
}

void VirUVBrushTip::SetDiameter(double diameter)
{
    m_Diameter = RoundToInt(diameter);
}

void VirUVBrushTip::Copy(const VirUVBrushTip& other)
{
    // The cast picks the virtual double overload, so a subclass overriding it takes part in the
    // copy; the field itself is an int and would select the other overload.
    SetDiameter(double(other.m_Diameter));
    m_MinDiameter = other.m_MinDiameter;
    m_Hardness = other.m_Hardness;
    m_Angle = other.m_Angle;
    m_AngleRange = other.m_AngleRange;
    m_Roundness = other.m_Roundness;
    m_Spacing = other.m_Spacing;
    m_Scatter = other.m_Scatter;
    m_DabCount = other.m_DabCount;
    m_DabCountJitter = other.m_DabCountJitter;
    m_ColourVariationEnabled = other.m_ColourVariationEnabled;
    m_HueDeviation = other.m_HueDeviation;
    m_SaturationDeviation = other.m_SaturationDeviation;
    m_LightnessDeviation = other.m_LightnessDeviation;
    m_TextureEnabled = other.m_TextureEnabled;
    m_TextureBitmap = other.m_TextureBitmap;
    m_Scale = other.m_Scale;
    m_Depth = other.m_Depth;
    m_Invert = other.m_Invert;
    // The texture is shared with the other tip but its mask is duplicated. If that copy fails the
    // mask stays null, and GetTextureMask builds it later.
    m_TextureMask = nullptr;
    if (other.m_TextureMask) {
        Kernel::CPtr<CMemoryBitmap> mask(new CMemoryBitmap);
        if (mask->CopyFrom(other.m_TextureMask.get())) m_TextureMask = mask;
    }
    m_OpacityFade = other.m_OpacityFade;
    m_SizeFade = other.m_SizeFade;
    m_WetEdges = other.m_WetEdges;
    m_Airbrush = other.m_Airbrush;
    m_SizeController = other.m_SizeController;
    m_OpacityController = other.m_OpacityController;
    m_ColourController = other.m_ColourController;
    m_AngleController = other.m_AngleController;
    m_RoundnessController = other.m_RoundnessController;
    m_ScatterController = other.m_ScatterController;
    m_DabCountController = other.m_DabCountController;
}

VirUVBrushTip* VirUVBrushTip::Clone() const
{
    return CloneByRuntimeClass(*this);
}

namespace {
DynamicsController VirUVBrushTip::* BtControllerOf(int quantity)
{
    switch (quantity) {
    case VirUVBrushTip::AngleQuantity: return &VirUVBrushTip::m_AngleController;
    case VirUVBrushTip::ScatterQuantity: return &VirUVBrushTip::m_ScatterController;
    case VirUVBrushTip::DabCountQuantity: return &VirUVBrushTip::m_DabCountController;
    case VirUVBrushTip::OpacityQuantity: return &VirUVBrushTip::m_OpacityController;
    // The size controller also answers for an unknown index, so GetController(9) gives it.
    default: return &VirUVBrushTip::m_SizeController;
    }
}
} // namespace

DynamicsController VirUVBrushTip::GetController(int quantity) const
{
    return this->*BtControllerOf(quantity);
}

void VirUVBrushTip::SetController(int quantity, DynamicsController value)
{
    // Without this range check an unknown index would overwrite the size controller.
    if (quantity >= SizeQuantity && quantity <= OpacityQuantity) this->*BtControllerOf(quantity) = value;
}

void VirUVBrushTip::SetTexture(Kernel::CBaseBitmap* texture)
{
    m_TextureBitmap = texture;
    m_TextureMask = nullptr;
}

void VirUVBrushTip::SetTextureDepth(int depth)
{
    m_Depth = depth;
    m_TextureMask = nullptr;
}

void VirUVBrushTip::SetTextureInvert(bool invert)
{
    m_Invert = invert;
    m_TextureMask = nullptr;
}

CMemoryBitmap* VirUVBrushTip::GetTextureMask()
{
    const Kernel::CBaseBitmap* texture = m_TextureBitmap.get();
    // Only 32-bit textures qualify, because the loop below steps four bytes a pixel.
    if (!texture || !texture->HasPixels() || texture->GetBitsPerPixel() != 32) return nullptr;
    if (m_TextureMask) return m_TextureMask.get();
    Kernel::CPtr<CMemoryBitmap> mask(new CMemoryBitmap);
    if (!mask->CreateBitmap(texture->Width(), texture->Height(), 8, Kernel::ColourOrder::Grey, 0, false, 0))
        return nullptr;
    // The floor of the mask: depth 100 gives 0 and keeps the full contrast, depth 0 gives 255 and
    // a flat mask. At depth 50 it is 127, so a black texel becomes 127 and a white one 253.
    const int c = (100 - std::clamp(m_Depth, 0, 100)) * 255 / 100;
    for (LONG y = 0; y < texture->Height(); ++y) {
        const BYTE* from = texture->GetRow(y);
        BYTE* to = mask->GetRow(y);
        for (LONG x = 0; x < texture->Width(); ++x, from += 4) {
            // The weights add up to 254, so white yields 253 rather than 255, and 2 when inverted;
            // the fourth byte is ignored.
            int lightness = (76 * from[2] + 150 * from[1] + 28 * from[0]) >> 8;
            if (m_Invert) lightness = 255 - lightness;
            to[x] = BYTE(c + (255 - c) * lightness / 255);
        }
    }
    m_TextureMask = mask;
    return m_TextureMask.get();
}

void VirUVBrushTip::ClampStoredValues()
{
    // A texture that came without pixels (an embedded image no codec reads) is none: it
    // would shade nothing and could not be written back.
    if (m_TextureBitmap && !m_TextureBitmap->HasPixels()) SetTexture(nullptr);
    m_Diameter = std::clamp(m_Diameter, 0, kMaxDiameter);
    m_DabCount = std::clamp(m_DabCount, 0, kMaxDabCount);
    m_Scale = std::clamp(m_Scale, 1, kMaxScale);
    m_Hardness = std::clamp(m_Hardness, 0, 100);
    m_Depth = std::clamp(m_Depth, 0, 100);
}
