/*
 * Reads drop shadows and bevels stored by the older document format and turns each into a new,
 * enabled layer effect. Serialize fills the fields first; CreateEffect then reads them without
 * changing the object. Both kinds pass their angle through one helper and convert their opacity
 * from percent.
 */
#include "src/document/layer/ImageInsertFilter.h"

#include "platform/afx/Archive.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/EffectConverters.h"
#include "src/effects/SurfaceEffects.h"

#include <numbers>
#include <string>

IMPLEMENT_SERIAL(ImageInsertFilter, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(ImageDropShadowFilter, ImageInsertFilter, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(ImageBevelFilter, ImageInsertFilter, VERSIONABLE_SCHEMA | 1)

namespace {
// The older objects count the angle from the opposite side, in degrees.
double InsertFilterAngle(LONG degrees)
{
    // 120 becomes 300, and 270 becomes 450 % 360 = 90, before the change to radians.
    return EffectConverters::DegreesToRadians((degrees + 180) % 360);
}
} // namespace

std::unique_ptr<CLayerEffect> ImageDropShadowFilter::CreateEffect() const
{
    auto shadow = std::make_unique<CDropShadowEffect>();
    shadow->SetEnabled(true);
    shadow->SetRadius(m_blur);
    shadow->SetBlendMode(0);
    shadow->SetColour(m_colour);
    shadow->SetAngle(InsertFilterAngle(m_angle));
    shadow->SetIntensity(1.0);
    shadow->SetDistance(m_distance);
    shadow->SetOpacity(EffectConverters::OpacityFromPercent(m_opacity));
    return shadow;
}

// The one stored opacity serves both shadow and highlight, and the one stored size sets both blur
// and depth. The elevation is fixed at pi / 4, or 45 degrees.
std::unique_ptr<CLayerEffect> ImageBevelFilter::CreateEffect() const
{
    auto bevel = std::make_unique<CBevelEmbossEffect>();
    bevel->SetEnabled(true);
    bevel->SetStyle(CBevelEmbossEffect::Emboss);
    bevel->SetBlendMode(0);
    bevel->SetHighlightBlendMode(0);
    bevel->SetColour(m_colour);
    bevel->SetHighlightColour(m_highlightColour);
    bevel->SetAngle(InsertFilterAngle(m_angle));
    bevel->SetElevation(std::numbers::pi / 4);
    bevel->SetOpacity(EffectConverters::OpacityFromPercent(m_opacity));
    bevel->SetHighlightOpacity(EffectConverters::OpacityFromPercent(m_opacity));
    bevel->SetBlur(m_blur);
    bevel->SetDepth(m_blur);
    return bevel;
}

void ImageInsertFilter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) throw CArchiveException(CArchiveException::writeOnly);
}

void ImageDropShadowFilter::Serialize(CArchive& ar)
{
    ImageInsertFilter::Serialize(ar);
    ar >> m_angle >> m_distance >> m_opacity >> m_blur >> m_colour;
}

void ImageBevelFilter::Serialize(CArchive& ar)
{
    ImageInsertFilter::Serialize(ar);
    std::string name;
    ar >> name;
    // The distance is read although CreateEffect does not use it, because skipping it would shift
    // the fields that follow.
    ar >> m_angle >> m_distance >> m_opacity >> m_blur >> m_colour >> m_highlightColour;
}
