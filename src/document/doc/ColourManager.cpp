/*
 * Builds colour transforms from the profiles switched on in the settings. The display and output
 * transforms both start from the bitmap transform, which describes the source pixels, then add a
 * destination and are handed out only if usable. Each call builds a new transform from the current
 * settings, so nothing is cached here.
 */
#include "src/document/doc/ColourManager.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/colour/CMYKMapper.h"

using Transform = Kernel::CPtr<OndixGDI::CGDIColourTransform>;

CColourManager::CColourManager(const CTavrinDoc* document, CColourSettings settings) : m_document(document), m_settings(settings)
{
}

CColourSettings CColourManager::DefaultSettings() { return CColourSettings(OCAppRegistry::UserRegistry()); }

Transform CColourManager::CreateBitmapTransform()
{
    std::string rgb, cmyk;
    const bool rgbOn = m_settings.GetColourProfile(CColourSettings::kBitmapRgb, rgb);
    const bool cmykOn = m_settings.GetColourProfile(CColourSettings::kBitmapCmyk, cmyk);
    // This transform is returned without a usability check, so it is not null even when both
    // profiles are off.
    Transform transform(new OndixGDI::CGDIColourTransform);
    transform->SetCT_Quality(OndixGDI::CGDIColourTransform::kPerceptual);
    if (rgbOn) transform->SetLogColSpaceRgb(rgb);
    if (cmykOn) transform->SetLogColSpaceCmyk(cmyk);
    return transform;
}

Transform CColourManager::CreateDisplayColourTransform(bool proofing)
{
    if (!m_settings.IsColourProfileEnabled(CColourSettings::kBitmapRgb) || !m_settings.IsColourProfileEnabled(CColourSettings::kScreen))
        return nullptr;
    Transform transform = CreateBitmapTransform();
    std::string proof, screen;
    const bool proofOn = m_settings.GetColourProfile(CColourSettings::kScreenProofing, proof);
    // When proofing, the proofing profile is itself the destination. Otherwise the screen is the
    // destination, and an enabled proofing profile is added as the target.
    if (proofing) {
        transform->SetDestinationProfile(proof, true);
    } else {
        m_settings.GetColourProfile(CColourSettings::kScreen, screen);
        transform->SetDestinationProfile(screen, false);
        if (proofOn) transform->SetTargetProfile(proof);
    }
    return transform->IsUsable() ? transform : nullptr;
}

Transform CColourManager::CreateOutputTransform(bool cmyk)
{
    std::string profile;
    if (!m_settings.GetColourProfile(cmyk ? CColourSettings::kPdfCmyk : CColourSettings::kPdfRgb, profile)) return nullptr;
    Transform transform = CreateBitmapTransform();
    // Replaces the perceptual quality that CreateBitmapTransform has just set, so this call must
    // come after it.
    transform->SetCT_Quality(OndixGDI::CGDIColourTransform::kRelativeColorimetric);
    transform->SetDestinationProfile(profile, cmyk);
    return transform->IsUsable() ? transform : nullptr;
}

void ApplyCmykMapperProfile(const CColourSettings& settings)
{
    std::string profile;
    const bool on = settings.GetColourProfile(CColourSettings::kBitmapCmyk, profile);
    OndixGDI::CCMYK_Mapper::Instance().SetProfile(on ? profile : std::string());
}
