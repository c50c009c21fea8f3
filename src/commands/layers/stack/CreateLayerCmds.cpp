/*
 * Makes new layers from content that is already in the document: the pixels inside the selection,
 * or the layers linked to the active one. Both commands check their input before they open an
 * edit, and both leave placement to a nested CAddLayerCmd. They differ in the undo record: the
 * first lets CAddLayerCmd make it, the second makes its own after filling the group.
 */
#include "src/commands/layers/stack/CreateLayerCmds.h"

#include "platform/common/OCMessage.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoOrderLayer.h"
#include "src/util/region/Region.h"
#include "src/document/names/DocumentNameGenerators.h"

IMPLEMENT_SERIAL(CCreateLayerFromSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CCreateLayerGroupFromLinkedLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr UINT kIdsInsufficientMemory = 535;
constexpr int kAllColourChannels = 7;
} // namespace

// --- Layer from selection ---

CCreateLayerFromSelectionCmd::CCreateLayerFromSelectionCmd() { ResetParams(); }

const CParamSchema<CCreateLayerFromSelectionCmd>& CCreateLayerFromSelectionCmd::Schema()
{
    static const CParamSchema<CCreateLayerFromSelectionCmd> schema(
        10, {ParamField<&CCreateLayerFromSelectionCmd::m_cut>("Cut", false)});
    return schema;
}

std::string CCreateLayerFromSelectionCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(m_cut ? LayerCommandStrings::IDS_LAYER_FROM_SELECTION_CUT
                                           : LayerCommandStrings::IDS_LAYER_FROM_SELECTION_COPY);
}

int CCreateLayerFromSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* active = document ? document->GetActiveLayer() : nullptr;
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!active || !selection || selection->IsEmpty()) return CmdResult::NothingDone;
    const CRect rect = selection->GetBounds();

    auto layer = std::make_unique<CLayer>();
    // The bitmap is just as large as the selection's bounds. Bounds from (30, 40) to (130, 90)
    // give 100 by 50 pixels, which MoveTo then puts at (30, 40).
    if (!layer->CreateBitmap(rect.Size(), document->GetColourMode(), document->GetBitsPerChannel(), true)) {
        OCShowMessage(OCMessageKind::Error, OCResString(kIdsInsufficientMemory, ImportExportStrings::Module()).str());
        return CmdResult::NothingDone;
    }
    layer->SetName(CLayerNameGenerator(document, 0).GenerateName());
    layer->SetBlendMode(active->GetBlendMode());
    layer->SetOpacity(unsigned(active->GetOpacity()));
    layer->MoveTo(rect.TopLeft());
    // The new layer has taken over opacity and blend mode, so the active one is drawn at 100 and
    // mode 0 for the moment. Otherwise opacity would count twice: at 50 the copied pixels would be
    // half strength and then shown at half again, about 25. The setters return the old values for
    // the restore below.
    const int opacity = active->SetOpacity(100);
    const int blendMode = active->SetBlendMode(0);
    active->RenderIntoInsideRegion(*layer, *selection);
    active->SetOpacity(unsigned(opacity));
    active->SetBlendMode(blendMode);

    document->BeginEdit();
    // The pixels were copied above, so cutting them now does not affect the new layer.
    if (m_cut) {
        const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
        if (record) {
            // The diff record brackets the fill: it starts before pixels change and ends after.
            // With undo off, record is null and the fill still happens.
            record->BeginLayerEdit(active, LayerPlane::Pixels, -1, -1);
            AddUndoEvent(record.get());
        }
        // Cutting paints the selected area in the back colour; pixels outside the selection stay.
        active->FillColour(GetPreferences().GetBackColour(EditTarget::LayerPixels), 100, selection, kAllColourChannels);
        if (record) record->EndLayerEdit(active, nullptr);
    }
    RunNested(*document,
              new CAddLayerCmd(document, std::move(layer),
                               m_cut ? LayerCommandStrings::IDS_LAYER_FROM_SELECTION_CUT
                                     : LayerCommandStrings::IDS_LAYER_FROM_SELECTION_COPY,
                               true, true, true, true));
    document->EndEdit();
    return CmdResult::Done;
}

// --- Group from linked layers ---

CCreateLayerGroupFromLinkedLayersCmd::CCreateLayerGroupFromLinkedLayersCmd() { ResetParams(); }

const CParamSchema<CCreateLayerGroupFromLinkedLayersCmd>& CCreateLayerGroupFromLinkedLayersCmd::Schema()
{
    static const CParamSchema<CCreateLayerGroupFromLinkedLayersCmd> schema(
        10, {
                ParamField<&CCreateLayerGroupFromLinkedLayersCmd::m_name>("Name", std::string()),
                ParamField<&CCreateLayerGroupFromLinkedLayersCmd::m_opacity>("Opacity", 100),
                ParamField<&CCreateLayerGroupFromLinkedLayersCmd::m_blendMode>("BlendMode", DWORD(0)),
            });
    return schema;
}

std::string CCreateLayerGroupFromLinkedLayersCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_NEW_LAYER_GROUP);
}

int CCreateLayerGroupFromLinkedLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const CLayer* active = document->GetActiveLayer();
    std::vector<CLayer*> linked;
    // Without an active layer, or with one that has no link group, the vector stays empty and the
    // command stops before it asks anything.
    if (active && active->GetLinkGroup() != CLayer::kNoLinkGroup)
        document->FindLinkedLayers(active->GetLinkGroup(), linked);
    if (linked.empty()) return CmdResult::NothingDone;

    LayerOptionsChoice options{CLayerNameGenerator(document, 1).GenerateName(), 0, 100, {}, LayerOptionsChoice::NewGroup, false, document};
    // Without an installed dialog hook the command goes on with the options as set above.
    // Cancelling returns before the edit begins, so no group is made and no layer moves.
    if (IsInteractive())
        if (const auto& dialog = GetLayerCommandHooks().layerOptionsDialog; dialog && !dialog(options))
            return CmdResult::Cancelled;
    m_name = options.name;
    m_blendMode = DWORD(options.blendMode);
    m_opacity = options.opacity;

    document->BeginEdit();
    auto made = std::make_unique<CCompositeLayer>();
    // made gives up ownership to the nested command, so this raw pointer is the way to reach the
    // group afterwards.
    CCompositeLayer* group = made.get();
    group->SetName(m_name);
    group->SetBlendMode(int(m_blendMode));
    group->SetOpacity(unsigned(m_opacity));
    // The group's own record is taken once it holds the layers, so that undo first gives them
    // back to where the group stood and then to their former places.
    RunNested(*document, new CAddLayerCmd(document, std::move(made), LayerCommandStrings::IDS_NEW_LAYER_GROUP, true,
                                          true, true, false));
    for (CLayer* layer : linked) {
        // A linked background keeps its place in the document and stays out of the group.
        if (document->IsBackgroundLayer(layer)) continue;
        if (const Kernel::CPtr<CUndoOrderLayer> record = CreateUndoRecord<CUndoOrderLayer>(document, UndoType::OrderLayer)) {
            // The record is given the layer before RemoveLayer, while it still stands in its old
            // position.
            record->SetLayer(*layer);
            AddUndoEvent(record.get());
        }
        // RemoveLayer hands over ownership, which moves straight on to the group; a null result is
        // skipped.
        if (std::unique_ptr<CLayer> taken = document->RemoveLayer(layer, true)) group->AddLayer(std::move(taken));
    }
    if (const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(document, UndoType::AddLayer)) {
        record->AddLayer(*group, true);
        AddUndoEvent(record.get());
    }
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}
