#include "src/corvane/engine/CvnPlugin.h"

#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

CvnPlugin::CvnPlugin(UINT nameId, std::unique_ptr<CFilterParams> params) : m_nameId(nameId), m_params(std::move(params)) {}

CvnPlugin::CvnPlugin(const CvnPlugin& other)
    : m_nameId(other.m_nameId), m_params(other.m_params ? other.m_params->Clone() : nullptr),
      m_defaults(other.m_defaults ? other.m_defaults->Clone() : nullptr), m_faders(other.m_faders),
      m_enabled(other.m_enabled), m_firstInGroup(other.m_firstInGroup), m_temporary(other.m_temporary),
      m_minimized(other.m_minimized), m_mask(other.m_mask)
{
}

std::string CvnPlugin::GetName() const { return LoadResourceString(m_nameId); }

void CvnPlugin::SetMask(Kernel::CPtr<CFilterParamsMask> mask, bool enable)
{
    m_mask = std::move(mask);
    if (enable) m_enabled = true;
}

bool CvnPlugin::SetFilterParams(const CFilterParams& params)
{
    if (params.GetType() != GetFilterType()) return false;
    m_params = params.Clone();
    m_enabled = !params.IsMuted();
    return true;
}

std::optional<int> CvnPlugin::GetValue(int faderId) const
{
    const auto found = m_faders.find(faderId);
    if (found == m_faders.end()) return std::nullopt;
    return found->second;
}

} // namespace OndixCorvane
