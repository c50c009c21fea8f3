/*
 * Base behaviour of an adjustment panel: it holds one set of filter parameters, the faders that
 * edit values by key, and an enabled state. A fader move stores the value, runs the panel's own
 * change handler and then tells the host; rendering later asks the panel to add its effect to a
 * composite filter. Parameters go in and out as clones, so callers never share the panel's own
 * copy. The host is optional, and without one changes are stored silently.
 */
#include "src/corvane/engine/CvnPlugin.h"

#include "platform/kernel/ColourOrder.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"

#include <limits>

namespace OndixCorvane {

namespace {
constexpr DWORD kCmykSupport = 0x1800;
constexpr DWORD kRgbSupport = 0xC0600;
constexpr DWORD kGreySupport = 0xE001;
// The RGB formats and the kernel library's union of them.
constexpr DWORD kRgbFormats = 0xC071E | 0x300FE;
} // namespace

CvnPlugin::CvnPlugin(UINT nameId, std::unique_ptr<CFilterParams> params, int templateId)
    : m_nameId(nameId), m_templateId(templateId), m_params(std::move(params))
{
}

// Parameters, defaults and faders are cloned, so the two panels can be edited apart, while the
// mask and session are shared. The host and the expanded state are not carried over; a copy starts
// without them.
CvnPlugin::CvnPlugin(const CvnPlugin& other)
    : IPropHandler(other), m_nameId(other.m_nameId), m_templateId(other.m_templateId),
      m_params(other.m_params ? other.m_params->Clone() : nullptr),
      m_defaults(other.m_defaults ? other.m_defaults->Clone() : nullptr), m_enabled(other.m_enabled),
      m_minimized(other.m_minimized), m_temporary(other.m_temporary), m_firstInGroup(other.m_firstInGroup),
      m_colourSpace(other.m_colourSpace), m_mask(other.m_mask), m_session(other.m_session)
{
    for (const auto& [key, fader] : other.m_faders) m_faders.emplace(key, fader->Clone());
}

CvnPlugin::~CvnPlugin()
{
    // No pending request of the session may point at a deleted panel; only a shown panel
    // (one with a host) can have asked for one.
    if (m_session && m_host) m_session->CallbackCancel(this);
}

std::string CvnPlugin::GetName() const { return LoadResourceString(m_nameId); }

void CvnPlugin::SetEnabled(bool enabled, bool updateHost)
{
    m_enabled = enabled;
    if (updateHost && m_host) m_host->SetEnabled(enabled);
}

void CvnPlugin::Expand(bool expanded)
{
    m_expanded = expanded;
    if (m_host) m_host->OnPluginSizeChanged();
}

// Only setting a mask can enable the panel; removing one leaves the enabled state alone.
void CvnPlugin::SetMask(Kernel::CPtr<CFilterParamsMask> mask, bool enable)
{
    m_mask = std::move(mask);
    if (m_mask && enable) SetEnabled(true, true);
}

int CvnPlugin::GetFilterType() const
{
    const std::unique_ptr<CFilterParams> params = GetFilterParams();
    return params ? params->GetType() : -1;
}

std::unique_ptr<CFilterParams> CvnPlugin::GetFilterParams(const O2DLtScale&) const
{
    return m_params ? m_params->Clone() : nullptr;
}

bool CvnPlugin::SetFilterParams(const CFilterParams& params)
{
    // Parameters of another filter type are refused and nothing changes.
    if (params.GetType() != GetFilterType()) return false;
    m_params = params.Clone();
    // The muted flag travels with the parameters and decides the panel's state; the host is not
    // told here.
    m_enabled = !params.IsMuted();
    return true;
}

void CvnPlugin::ResetParams()
{
    if (!m_params) return;
    // The reset is done on a clone and goes through SetFilterParams, so the enabled state follows
    // the reset parameters too.
    std::unique_ptr<CFilterParams> defaults = m_params->Clone();
    defaults->Reset();
    SetFilterParams(*defaults);
}

void CvnPlugin::StoreDefaults(const CFilterParams* params)
{
    // The first call wins; later calls cannot replace the stored defaults.
    if (m_defaults) return;
    m_defaults = params ? params->Clone() : GetFilterParams();
}

void CvnPlugin::ResetToDefault()
{
    if (m_defaults)
        SetFilterParams(*m_defaults);
    else
        ResetParams();
}

// The pointer returned is for reference only, as the composite owns the effect. Null means that
// nothing was added.
CEffectFilter* CvnPlugin::AddEffects(CCompositeEffectFilter& composite, const O2DLtScale& scale)
{
    const std::unique_ptr<CFilterParams> params = GetFilterParams(scale);
    if (!params) return nullptr;
    std::unique_ptr<CEffectFilter> effect = params->CreateFilter();
    if (!effect || !m_enabled) return nullptr; // a disabled panel's effect is left out
    CEffectFilter* added = effect.get();
    composite.AddFilter(std::move(effect));
    return added;
}

void CvnPlugin::OnSettingChanged(int controlId)
{
    if (m_host) m_host->OnPluginSettingChanged(controlId, controlId != -1, true);
}

void CvnPlugin::OnSettingChanged()
{
    if (m_host) m_host->OnPluginSettingChanged(-1, true, true);
}

DWORD CvnPlugin::GetSupportMask() const
{
    // The values work as bits here: 1 gives RGB and grey, 2 gives CMYK and grey, 3 gives all
    // three. A panel locked to grey (3) therefore gets the full mask at this point, and
    // ImageSupport narrows it.
    const int flags = m_colourSpace ? m_colourSpace : ColourSpaceSupport();
    DWORD mask = 0;
    if (flags & 2) mask |= kCmykSupport;
    if (flags & 1) mask |= kRgbSupport;
    if (flags & 3) mask |= kGreySupport;
    return mask;
}

DWORD CvnPlugin::ImageSupport() const
{
    if (!SupportsImage()) return 0;
    // A panel locked to a colour space supports only that space's formats.
    DWORD support = GetSupportMask();
    // Formats must suit both the panel and its parameters.
    if (const std::unique_ptr<CFilterParams> params = GetFilterParams()) support &= params->ImageSupport();
    switch (m_colourSpace) {
    case 1: return support & kRgbFormats;
    case 2: return support & kCmykSupport;
    case 3: return support & kGreySupport;
    default: return support;
    }
}

OndixUiGdi::Fader* CvnPlugin::GetFader(int key) const
{
    const auto found = m_faders.find(key);
    return found == m_faders.end() ? nullptr : found->second.get();
}

// Unlike OnFaderMoved, this creates a missing fader and notifies nobody, so it suits loading
// values.
void CvnPlugin::SetValue(int key, double value)
{
    OndixUiGdi::Fader* fader = GetFader(key);
    if (!fader) {
        // A panel without a panel class keeps values for the faders of the panel it stands for.
        constexpr double kAny = std::numeric_limits<double>::max();
        fader = &AddFader(std::make_unique<OndixUiGdi::Fader>(12, -kAny, kAny, 0, key, 0, std::string()));
    }
    fader->SetValue(value);
}

std::optional<double> CvnPlugin::GetValue(int key) const
{
    const OndixUiGdi::Fader* fader = GetFader(key);
    return fader ? std::optional<double>(fader->GetValue()) : std::nullopt;
}

void CvnPlugin::OnFaderMoved(int key, double value)
{
    OndixUiGdi::Fader* fader = GetFader(key);
    if (!fader) return;
    // Stored before the notifications, so that OnChange and the host already find the new value.
    fader->SetValue(value);
    OnChange(key);
    OnSettingChanged(key);
}

void CvnPlugin::EnableUI(bool enabled)
{
    for (const auto& [key, fader] : m_faders) fader->Enable(enabled);
}

bool CvnPlugin::GetProperties(IClassProperty& list) const
{
    list.SetValue("Enabled", CVariant(m_enabled));
    list.SetValue("Minimized", CVariant(m_minimized));
    for (const auto& [key, fader] : m_faders) fader->GetProperties(list);
    return true;
}

bool CvnPlugin::SetProperties(IClassProperty& list)
{
    const auto readFlag = [&](const char* name, bool& flag) {
        // A flag missing from the list keeps its value, unless the list resets what it lacks; then
        // it becomes false.
        if (!GetPropBool(list, name, flag) && list.ResetsMissing()) flag = false;
    };
    readFlag("Enabled", m_enabled);
    readFlag("Minimized", m_minimized);
    for (const auto& [key, fader] : m_faders) fader->SetProperties(list);
    return true;
}

// Gives the numbers m_colourSpace uses: 1 for RGB, 2 for CMYK, 3 for grey, and 0, meaning no lock,
// for other orders.
int CvnPlugin::ColourSpaceFromColourOrder(int colourOrder)
{
    switch (colourOrder) {
    case Kernel::ColourOrder::RGB:
    case Kernel::ColourOrder::BGR: return 1;
    case Kernel::ColourOrder::CMYK:
    case Kernel::ColourOrder::KYMC: return 2;
    case Kernel::ColourOrder::Grey:
    case Kernel::ColourOrder::GreyAlpha: return 3;
    default: return 0;
    }
}

OndixUiGdi::Fader& CvnPlugin::AddFader(std::unique_ptr<OndixUiGdi::Fader> fader)
{
    const int key = fader->GetMapKey();
    // A fader already stored under this key is deleted, which ends the life of any pointer
    // GetFader gave out for it.
    return *(m_faders[key] = std::move(fader));
}

} // namespace OndixCorvane
