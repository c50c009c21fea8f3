#include "src/commands/image/target/ImageCt.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/target/EffectLaunch.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/FilterFactory.h"
#include "src/util/region/Region.h"

BEGIN_MESSAGE_MAP(CImageCt, CBaseCt)
    ON_COMMAND(ID_LAST_EFFECT_FILTER, &CImageCt::OnLastEffect)
    ON_UPDATE_COMMAND_UI(ID_LAST_EFFECT_FILTER, &CImageCt::OnUpdateLastEffect)
END_MESSAGE_MAP()

namespace {

// What the update rules read of the active document, afresh each time.
struct ImageRules {
    ImageRules() : doc(CCmd::GetActiveDocument()), layer(doc ? doc->GetActiveLayer() : nullptr) {}

    CTavrinDoc* doc;
    CLayer* layer;

    int Target() const { return doc ? doc->GetEditTarget() : EditTarget::LayerPixels; }
    bool Unlocked() const { return layer && !layer->ArePixelsLocked(); }
    bool NotPlaying() const { return doc && !doc->IsAnimationPlaying(); }
    bool HasSelection() const
    {
        const CRegion* selection = doc ? doc->GetSelectionRegion() : nullptr;
        return selection && !selection->IsEmpty();
    }
};

// Whether the editor the effect command opens for the type is there: adjustment dialogs come
// with their library, and the photo workspace's sessions are not available yet.
bool HasEditor(int type)
{
    switch (CFilterFactory::GetEditorKind(type)) {
    case FilterEditor::AdjustmentDialog:
        return bool(GetEffectFilterHooks().adjustmentDialog);
    case FilterEditor::PhotoWorkspace:
        return false;
    default:
        return true;
    }
}

// The kinds that only render on the layer's own pixels.
bool NeedsLayerPixels(int type)
{
    return type == FilterType::LensFlare || type == FilterType::Lighting || type == FilterType::StainedGlass;
}

} // namespace

CImageCt::CImageCt() { RegisterWithMainFrame("ImageCT", 431); }

void RegisterImageTargets(CommandTargetRegistry& registry)
{
    registry.Add(CImageCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CImageCt>(); });
}

bool CImageCt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CBaseCt::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return true;
    if (!IsEffectLaunchCommand(nID) || (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI)) return false;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return true;
    }
    if (nCode == CN_COMMAND) {
        OnLaunchEffect(nID);
        return true;
    }
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    if (nID == ID_REMOVE_WHITE_MATTE || nID == ID_REMOVE_BLACK_MATTE) OnUpdateRemoveMatte(pCmdUI);
    else OnUpdateFilterCommand(pCmdUI);
    return true;
}

void CImageCt::ApplyEffectFilter(std::unique_ptr<CFilterParams> params)
{
    if (params) RunOnActiveDocument(new CEffectFilterCmd(std::move(params)));
}

void CImageCt::OnLaunchEffect(UINT commandId)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    ApplyEffectFilter(MakeEffectLaunchParams(commandId, document ? document->GetSize() : CSize()));
}

void CImageCt::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    const int type = EffectTypeOfCommand(pCmdUI->m_nID);
    const bool enable = rules.doc &&
                        GetFilterFactory().SupportsFormat(type, rules.doc->GetEditColourMode(),
                                                          rules.doc->GetBitsPerChannel()) &&
                        rules.doc->GetEditBitmap() && rules.Unlocked() &&
                        !(rules.layer->IsVectorLayer() && rules.Target() == EditTarget::LayerPixels) &&
                        rules.NotPlaying() && HasEditor(type);
    pCmdUI->Enable(enable);
}

void CImageCt::OnUpdateRemoveMatte(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    const CLayer* layer = rules.layer;
    pCmdUI->Enable(layer && !layer->IsVectorLayer() && !layer->IsAdjustmentLayer() && !layer->IsGroup() &&
                   rules.Target() == EditTarget::LayerPixels && !rules.doc->IsBackgroundLayer(layer) &&
                   !rules.HasSelection());
}

// --- Last Effect ---

void CImageCt::OnLastEffect()
{
    const CFilterParams* last = GetFilterFactory().GetLastFilter();
    if (!last) return;
    Kernel::CPtr<CCmd> command(new CEffectFilterCmd(last->Clone()));
    command->SetInteractive(false);
    RunOnActiveDocument(std::move(command));
}

void CImageCt::OnUpdateLastEffect(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    const CFilterParams* last = GetFilterFactory().GetLastFilter();
    if (last) pCmdUI->SetText(GetFilterFactory().GetFilterName(last->GetType()).c_str());
    const int target = rules.Target();
    pCmdUI->Enable(last && rules.Unlocked() &&
                   (rules.layer->IsRasterLayer() || target == EditTarget::LayerMask ||
                    target == EditTarget::HeightMap) &&
                   (!NeedsLayerPixels(last->GetType()) || target == EditTarget::LayerPixels));
}
