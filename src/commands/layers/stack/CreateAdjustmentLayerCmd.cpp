/*
 * Builds an adjustment layer complete with parameters, name and mask, then lets CAddLayerCmd place
 * and record it. The selection becomes the mask, so the mask is made before the nested deselect,
 * and both nested commands run inside one edit. The result of CAddLayerCmd is the result of the
 * whole command.
 */
#include "src/commands/layers/stack/CreateAdjustmentLayerCmd.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/schema/OCFF.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/commands/layers/stack/FilterParamsArchive.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/filters/FilterFactory.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CCreateAdjustmentLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// The new layer's mask: the selection, else the whole canvas revealed.
std::unique_ptr<CRegion> NewAdjustmentMask(const CTavrinDoc& document)
{
    // A copy is taken, so the mask survives when the document is deselected later.
    if (const CRegion* selection = document.GetSelectionRegion(); selection && !selection->IsEmpty())
        return std::make_unique<CRegion>(*selection);
    auto revealed = std::make_unique<CRegion>();
    // If the region cannot be created, Do adds the layer without setting a mask instead of giving
    // up.
    if (!revealed->Create(document.GetCanvasRect(), 255, document.GetBitsPerChannel())) return nullptr;
    revealed->SetDefaultValue(255);
    return revealed;
}
} // namespace

// Commands created by the archive start non-interactive; the other constructor leaves the choice
// to its caller.
CCreateAdjustmentLayerCmd::CCreateAdjustmentLayerCmd() { SetInteractive(false); }

CCreateAdjustmentLayerCmd::CCreateAdjustmentLayerCmd(std::unique_ptr<CFilterParams> params, bool interactive)
    : m_params(std::move(params))
{
    SetInteractive(interactive);
}

CCreateAdjustmentLayerCmd::~CCreateAdjustmentLayerCmd() = default;

void CCreateAdjustmentLayerCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    SerializeFilterParams(ar, m_params);
}

std::string CCreateAdjustmentLayerCmd::ParamsOutOfRange() const
{
    return m_params ? m_params->OutOfRange() : std::string();
}

void CCreateAdjustmentLayerCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CCreateAdjustmentLayerCmd*>(&other))
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
}

std::string CCreateAdjustmentLayerCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_NEW_ADJUSTMENT_LAYER);
}

int CCreateAdjustmentLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !m_params) return CmdResult::NothingDone;
    auto layer = std::make_unique<CAdjustmentLayer>();
    // The layer works on a clone, since m_params is still needed for the name below, for storing
    // and for another run.
    layer->SetParams(m_params->Clone());
    layer->SetName(GetFilterFactory().GetFilterName(m_params->GetType()));
    layer->SetBlendMode(0);
    layer->SetOpacity(100);
    if (std::unique_ptr<CRegion> mask = NewAdjustmentMask(*document)) layer->SetMask(std::move(mask));

    LeavePaintToSelectMode(*document);
    document->BeginEdit();
    RunNested(*document, new CDeselectSelectionCmd);
    // The four flags ask for copies on the selected frames, entry into an expanded group,
    // selection and an undo record, so nothing is recorded here for the new layer itself.
    const int result = RunNested(*document, new CAddLayerCmd(document, std::move(layer),
                                                              LayerCommandStrings::IDS_NEW_ADJUSTMENT_LAYER, true,
                                                              true, true, true));
    document->EndEdit();
    return result;
}
