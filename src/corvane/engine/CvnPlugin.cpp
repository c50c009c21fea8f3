#include "src/corvane/engine/CvnPlugin.h"

#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

CvnPlugin::CvnPlugin(UINT nameId, std::unique_ptr<CFilterParams> params) : m_nameId(nameId), m_params(std::move(params)) {}

CvnPlugin::CvnPlugin(const CvnPlugin& other)
    : m_nameId(other.m_nameId), m_params(other.m_params ? other.m_params->Clone() : nullptr), m_faders(other.m_faders),
      m_enabled(other.m_enabled)
{
}

std::string CvnPlugin::GetName() const { return LoadResourceString(m_nameId); }

std::optional<int> CvnPlugin::GetValue(int faderId) const
{
    const auto found = m_faders.find(faderId);
    if (found == m_faders.end()) return std::nullopt;
    return found->second;
}

} // namespace OndixCorvane
