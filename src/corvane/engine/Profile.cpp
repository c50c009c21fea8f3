#include "src/corvane/engine/Profile.h"

#include "platform/raster/filters/ArtisticParams.h"

#include <algorithm>

namespace OndixCorvane {

Profile::Profile(const Profile& other)
    : m_name(other.m_name), m_thumbnailId(other.m_thumbnailId), m_livePreview(other.m_livePreview)
{
    for (const std::unique_ptr<CvnPlugin>& panel : other.m_panels) m_panels.push_back(panel->Clone());
}

bool Profile::IsEmpty(bool countDisabled) const
{
    return std::none_of(m_panels.begin(), m_panels.end(),
                        [&](const std::unique_ptr<CvnPlugin>& panel) { return countDisabled || panel->IsEnabled(); });
}

bool Profile::SetFilterParams(const CFilterParams* params)
{
    if (!params) return false;
    m_panels.clear();
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(params)) {
        for (int i = 0; i < composite->GetParamsCount(); ++i)
            if (const CFilterParams* member = composite->GetParams(i))
                m_panels.push_back(std::make_unique<CvnPlugin>(0, member->Clone()));
    } else {
        m_panels.push_back(std::make_unique<CvnPlugin>(0, params->Clone()));
    }
    return true;
}

std::unique_ptr<CFilterParams> Profile::GetFilterParams(std::unique_ptr<CCompositeFilterParams> base,
                                                        bool emptyComposite) const
{
    std::unique_ptr<CCompositeFilterParams> composite = base ? std::move(base) : std::make_unique<CCompositeFilterParams>();
    for (const std::unique_ptr<CvnPlugin>& panel : m_panels) {
        if (!panel->GetParams()) continue;
        std::unique_ptr<CFilterParams> params = panel->GetParams()->Clone();
        if (!panel->IsEnabled()) params->SetMuted(true, true);
        composite->AddParams(std::move(params));
    }
    if (composite->GetParamsCount() == 0 && !emptyComposite) return nullptr;
    if (composite->GetParamsCount() == 1) return composite->GetParams(0)->Clone();
    return composite;
}

Profile& ProfileFamily::AddProfile(std::unique_ptr<Profile> profile)
{
    m_profiles.push_back(std::move(profile));
    return *m_profiles.back();
}

Profile* ProfileFamily::FindProfile(const std::string& name) const
{
    for (const std::unique_ptr<Profile>& profile : m_profiles)
        if (profile->GetName() == name) return profile.get();
    return nullptr;
}

void ProfileFamily::RemoveProfile(const Profile* profile)
{
    std::erase_if(m_profiles, [&](const std::unique_ptr<Profile>& held) { return held.get() == profile; });
}

ProfileFamily& ProfileClan::AddFamily(std::unique_ptr<ProfileFamily> family)
{
    m_families.push_back(std::move(family));
    return *m_families.back();
}

ProfileFamily* ProfileClan::FindFamily(const std::string& name) const
{
    for (const std::unique_ptr<ProfileFamily>& family : m_families)
        if (family->GetName() == name) return family.get();
    return nullptr;
}

} // namespace OndixCorvane
