// A profile as filter parameters and back: the panel factory walks a composite into panels and
// mask groups; the panels' parameters gather into a composite with a member composite per
// group.
#include "src/corvane/engine/Profile.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelFactory.h"

namespace OndixCorvane {

int Profile::AddPlugin(const CFilterParams* params, const CSize& imageSize, int colourOrder)
{
    if (!params) return 0;
    Kernel::CPtr<CFilterParamsMask> mask;
    if (const Kernel::CPtr<CFilterParamsMask>& offered = params->GetMask()) {
        Kernel::CPtr<CFilterParamsMask>& stored = m_masks[offered->GetName()];
        if (!stored) {
            stored = new CFilterParamsMask(*offered);
            m_groupNames.push_back(offered->GetName());
        }
        mask = stored;
    }
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(params)) {
        int made = 0;
        m_beginGroup = true;
        m_groupMask = mask;
        for (int i = 0; i < composite->GetParamsCount(); ++i) {
            made += AddPlugin(composite->GetParams(i), imageSize, colourOrder);
            m_beginGroup = false;
            m_groupMask = nullptr;
        }
        return made;
    }
    std::unique_ptr<CvnPlugin> panel = CreatePanel(*params, colourOrder);
    if (!panel) return 0;
    panel->Minimize(!params->IsExpanded());
    panel->SetMask(mask, false);
    panel->StoreDefaults(params);
    if (m_beginGroup) {
        // A group start carries the group's mask and keeps its muted flag, so that a group of
        // switched-off panels (a new mask's default panels) reads back switched off.
        panel->SetFirstInGroup(true);
        if (m_groupMask) panel->SetMask(m_groupMask, false);
    }
    m_panels.push_back(std::move(panel));
    return 1;
}

int Profile::SetFilterParams(const CFilterParams* params, const CSize& imageSize, int colourOrder, bool filterBySupport)
{
    if (!params) return 0;
    m_masks.clear();
    m_groupNames = {LoadResourceString(IDS_GLOBAL_GROUP)};
    const auto* composite = dynamic_cast<const CCompositeFilterParams*>(params);
    if (!composite) return AddPlugin(params, imageSize, colourOrder);
    const DWORD support = SupportMaskFromColourOrder(colourOrder);
    int made = 0;
    for (int i = 0; i < composite->GetParamsCount(); ++i) {
        const CFilterParams* member = composite->GetParams(i);
        if (!filterBySupport || (member->ImageSupport() & support) != 0) made += AddPlugin(member, imageSize, colourOrder);
    }
    return made;
}

std::unique_ptr<CFilterParams> Profile::GetFilterParams(std::unique_ptr<CCompositeFilterParams> into, bool enabledOnly,
                                                        bool keepEmpty) const
{
    std::unique_ptr<CCompositeFilterParams> top = into ? std::move(into) : std::make_unique<CCompositeFilterParams>();
    std::unique_ptr<CCompositeFilterParams> group;
    const auto closeGroup = [&] {
        if (group && group->GetParamsCount() > 0) top->AddParams(std::move(group));
        group.reset();
    };
    for (const std::unique_ptr<CvnPlugin>& panel : m_panels) {
        const Kernel::CPtr<CFilterParamsMask> mask = panel->GetMask() ? GetMaskByID(panel->GetMask()->GetName()) : nullptr;
        if (panel->IsFirstInGroup()) {
            closeGroup();
            group = std::make_unique<CCompositeFilterParams>();
            group->SetMask(mask);
        }
        if (enabledOnly && !panel->IsEnabled()) continue;
        std::unique_ptr<CFilterParams> params = panel->GetFilterParams();
        if (!params) continue;
        params->SetMuted(!panel->IsEnabled(), true);
        params->SetExpanded(!panel->IsMinimized());
        // A group's mask stands for its panels'; in a group without one each keeps its own.
        params->SetMask(group && group->HasMask() ? nullptr : mask);
        (group ? group.get() : top.get())->AddParams(std::move(params));
    }
    closeGroup();
    if (top->GetParamsCount() == 0) return keepEmpty ? std::move(top) : nullptr;
    // A lone member goes alone unless it carries a mask of its own, which only a composite
    // applies (a group composite applies its own).
    const CFilterParams* lone = top->GetParamsCount() == 1 ? top->GetParams(0) : nullptr;
    if (lone && (!lone->HasMask() || lone->GetType() == FilterType::CompositeFilter)) return lone->Clone();
    return top;
}

} // namespace OndixCorvane
