#include "src/corvane/engine/Corvane.h"

#include "src/corvane/engine/CorvaneAccelerators.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/UISettings.h"

namespace OndixCorvane {

namespace {

// Whether the settings show the feature a command belongs to.
bool IsOffered(int commandId, const UISettings& settings)
{
    switch (commandId) {
    case ID_CRVN_REDEYE: return settings.m_bRedEye;
    case ID_CRVN_SPOT: return settings.m_bSpot;
    case ID_CRVN_CROP: return settings.m_bCrop;
    case ID_CRVN_LOUPE:
    case ID_CRVN_SPLITH:
    case ID_CRVN_SPLITV:
    case ID_CRVN_TILEH:
    case ID_CRVN_TILEV: return settings.m_bCompare;
    case ID_CRVN_HISTOGRAM: return settings.m_bHistogramButton && !settings.m_bHistogramPanel;
    case ID_CRVN_MASK: return settings.m_bMaskButton || settings.m_bMaskGroups;
    default: return true;
    }
}

} // namespace

std::unique_ptr<OndixACC::ContextDef> Corvane::InitAcceleratorContext(int id, const UISettings* settings)
{
    m_nAccelCtx = id;
    const OndixACC::SubContextDef& all = CorvaneSubContext();
    std::vector<OndixACC::SubContextDef> groups;
    if (!settings) {
        groups.push_back(all);
    } else {
        std::vector<OndixACC::AcceleratorDef> rows;
        for (const OndixACC::AcceleratorDef& row : all.m_rows)
            if (IsOffered(row.m_commandId, *settings)) rows.push_back(row);
        groups.emplace_back(all.m_nameId, std::move(rows));
    }
    return std::make_unique<OndixACC::ContextDef>(IDS_CORVANE, id, IDR_CORVANE_ACCELERATORS, std::move(groups),
                                                  std::vector<OndixACC::ShortcutExclusion>{}, GetResourceModule());
}

} // namespace OndixCorvane
