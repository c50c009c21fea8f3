/*
 * Four commands add layers to the document or change what kind a layer is. The first three can run
 * interactively: the dialog's answers are written into the stored parameters before the document
 * is touched, so cancelling leaves the document as it was. New layers and groups are built
 * completely and then handed to nested commands that insert, order and select them. Promoting and
 * rasterizing work on the active layer directly and add their own undo records.
 */
#include "src/commands/layers/edit/NewLayerCmds.h"

#include "platform/common/OCMessage.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/LayerOrderCmd.h"
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/vector/Path.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/view/docview/DocViewStrings.h"
#include "src/document/names/DocumentNameGenerators.h"

// CPromoteToLayerCmd has schema 11, in step with the 11 in its Schema() table.
IMPLEMENT_SERIAL(CNewLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CNewLayerGroupCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPromoteToLayerCmd, CCmd, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CRenderLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// The kind handed to CLayerNameGenerator, so that layers and groups ask for their names
// separately.
constexpr int kNameLayer = 0;
constexpr int kNameGroup = 1;

std::string GeneratedName(CTavrinDoc* document, int kind)
{
    return CLayerNameGenerator(document, kind).GenerateName();
}

// The layer options dialog through the hook; without one the preset values stand.
bool AskLayerOptions(LayerOptionsChoice& choice)
{
    const auto& dialog = GetLayerCommandHooks().layerOptionsDialog;
    return !dialog || dialog(choice);
}
} // namespace

// --- New Layer ---

CNewLayerCmd::CNewLayerCmd() { ResetParams(); }

CNewLayerCmd::CNewLayerCmd(std::string name, int opacity, DWORD blendMode) : CNewLayerCmd()
{
    m_name = std::move(name);
    m_opacity = opacity;
    m_blendMode = blendMode;
}

const CParamSchema<CNewLayerCmd>& CNewLayerCmd::Schema()
{
    static const CParamSchema<CNewLayerCmd> schema(10, {
        ParamField<&CNewLayerCmd::m_name>("Name", std::string()),
        ParamField<&CNewLayerCmd::m_opacity>("Opacity", 100),
        ParamField<&CNewLayerCmd::m_blendMode>("BlendMode", DWORD(0)),
    });
    return schema;
}

std::string CNewLayerCmd::GetDescription(int) const
{
    return OCResString(DocViewStrings::NewLayer, DocViewStrings::Module()).str();
}

int CNewLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (IsInteractive()) {
        // A name already stored is offered first; one is generated when there is none.
        const std::string preset = m_name.empty() ? GeneratedName(document, kNameLayer) : m_name;
        LayerOptionsChoice choice{preset, 0, 100, {}, LayerOptionsChoice::NewLayer, false, document};
        if (!AskLayerOptions(choice)) return CmdResult::Cancelled;
        // A name cleared in the dialog falls back to the preset, so an interactive run does not
        // store an empty name. Storing the answers in the members lets the command repeat them
        // later without the dialog.
        m_name = choice.name.empty() ? preset : choice.name;
        m_opacity = choice.opacity;
        m_blendMode = DWORD(choice.blendMode);
    }
    auto layer = std::make_unique<CLayer>();
    // The bitmap takes the document's colour mode and depth. It is made before anything in the
    // document changes, so running out of memory needs no clean-up beyond the message.
    if (!layer->CreateBitmap(CSize(1, 1), document->GetColourMode(), document->GetBitsPerChannel(), true)) {
        OCShowMessage(OCMessageKind::Error, OCResString(IDS_INSUFFICIENT_MEMORY, ImportExportStrings::Module()).str());
        return CmdResult::NothingDone;
    }
    LeavePaintToSelectMode(*document);
    // The settings are applied while the layer is still held here, because ownership passes to the
    // add command below.
    layer->SetName(m_name);
    layer->SetOpacity(unsigned(m_opacity));
    layer->SetBlendMode(int(m_blendMode));
    // The outcome of the nested add is returned as this command's own result.
    return RunNested(*document,
                     new CAddLayerCmd(document, std::move(layer), DocViewStrings::NewLayer, true, true, true, true));
}

// --- New Layer Group ---

CNewLayerGroupCmd::CNewLayerGroupCmd() { ResetParams(); }

CNewLayerGroupCmd::CNewLayerGroupCmd(bool fromSelected) : CNewLayerGroupCmd() { m_fromSelected = fromSelected; }

const CParamSchema<CNewLayerGroupCmd>& CNewLayerGroupCmd::Schema()
{
    static const CParamSchema<CNewLayerGroupCmd> schema(10, {
        ParamField<&CNewLayerGroupCmd::m_name>("Name", std::string()),
        ParamField<&CNewLayerGroupCmd::m_opacity>("Opacity", 100),
        ParamField<&CNewLayerGroupCmd::m_blendMode>("BlendMode", kGroupBlendMode),
        ParamField<&CNewLayerGroupCmd::m_fromSelected>("FromSelected", false),
    });
    return schema;
}

std::string CNewLayerGroupCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_NEW_LAYER_GROUP);
}

int CNewLayerGroupCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // A background layer is not taken into a group. It is looked for at the bottom of the stack,
    // and Find gives an index of 0 or more when that layer is selected.
    if (m_fromSelected && document->IsBackgroundLayer(document->GetBottomLayer()) &&
        document->GetSelectedLayers().Find(document->GetBottomLayer()) >= 0)
        return CmdResult::NothingDone;
    if (IsInteractive()) {
        LayerOptionsChoice choice{GeneratedName(document, kNameGroup), int(kGroupBlendMode), 100, {}, LayerOptionsChoice::NewGroup, false,
                                  document};
        if (!AskLayerOptions(choice)) return CmdResult::Cancelled;
        m_name = choice.name;
        m_blendMode = DWORD(choice.blendMode);
        m_opacity = choice.opacity;
    } else if (m_name.empty()) {
        // Without a name the whole set of defaults applies: a stored opacity of 50 is replaced by
        // 100 and the stored blend mode by the group mode. To keep stored values, a command that
        // is not interactive must bring a name.
        m_name = GeneratedName(document, kNameGroup);
        m_blendMode = kGroupBlendMode;
        m_opacity = 100;
    }

    // The nested commands below run inside this one edit, so BeginEdit and EndEdit must stay
    // paired around them.
    document->BeginEdit();
    auto made = std::make_unique<CCompositeLayer>();
    // Kept because the owning pointer is moved into the add command, while the order and select
    // commands still need to refer to the group.
    CCompositeLayer* group = made.get();
    group->SetState(group->GetState() | LayerState::Transparent);
    group->SetName(m_name);
    group->SetBlendMode(int(m_blendMode));
    group->SetOpacity(unsigned(m_opacity));
    RunNested(*document, new CAddLayerCmd(document, std::move(made), LayerCommandStrings::IDS_NEW_LAYER_GROUP, true,
                                          true, false, true));
    // The group has to be in the document before layers can be placed in it. The selection is
    // replaced only after this step, as no layers are named here and the selection tells which
    // ones to take.
    if (m_fromSelected) RunNested(*document, new CLayerOrderCmd(nullptr, group, nullptr));
    RunNested(*document, new CSelectLayerCmd(group, CSelectLayerCmd::Replace));
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Promote to Layer ---

CPromoteToLayerCmd::CPromoteToLayerCmd() { ResetParams(); }

CPromoteToLayerCmd::CPromoteToLayerCmd(bool interactive) : CPromoteToLayerCmd() { SetInteractive(interactive); }

const CParamSchema<CPromoteToLayerCmd>& CPromoteToLayerCmd::Schema()
{
    static const CParamSchema<CPromoteToLayerCmd> schema(11, {
        ParamField<&CPromoteToLayerCmd::m_name>("Name", std::string()).Since(11),
        ParamField<&CPromoteToLayerCmd::m_opacity>("Opacity", 100).Since(11),
        ParamField<&CPromoteToLayerCmd::m_blendMode>("BlendMode", DWORD(0)).Since(11),
    });
    return schema;
}

std::string CPromoteToLayerCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_PROMOTE_TO_LAYER);
}

int CPromoteToLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !document->IsBackgroundLayer(layer)) return CmdResult::NothingDone;
    if (IsInteractive()) {
        const std::string preset = m_name.empty() ? GeneratedName(document, kNameLayer) : m_name;
        // Unlike New Layer, the dialog starts from the stored blend mode and opacity.
        LayerOptionsChoice choice{preset, int(m_blendMode), m_opacity, {}, LayerOptionsChoice::ExistingLayer, false, document};
        if (!AskLayerOptions(choice)) return CmdResult::Cancelled;
        m_name = choice.name.empty() ? preset : choice.name;
        m_opacity = choice.opacity;
        m_blendMode = DWORD(choice.blendMode);
    } else if (m_name.empty()) {
        // Only the missing name is filled in; the stored opacity and blend mode stand, unlike in a
        // new group.
        m_name = GeneratedName(document, kNameLayer);
    }
    // The record takes in the layer before its properties change, so that it holds the old ones.
    // Without a record the promotion still goes ahead.
    if (const Kernel::CPtr<CUndoEditLayerProperties> record =
            CreateUndoRecord<CUndoEditLayerProperties>(document, UndoType::EditLayerProperties)) {
        record->AddLayer(*layer, false);
        AddUndoEvent(record.get());
    }
    // The flag is added to the state, so the other state bits survive.
    layer->SetState(layer->GetState() | LayerState::Transparent);
    layer->SetName(m_name);
    layer->SetOpacity(unsigned(m_opacity));
    layer->SetBlendMode(int(m_blendMode));
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return CmdResult::Done;
}

// --- Rasterize ---

std::string CRenderLayerCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_RASTERIZE_LAYER);
}

int CRenderLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || (!layer->IsVectorLayer() && !layer->IsFilterLayer())) return CmdResult::NothingDone;

    // The pixels the layer shows (a vector layer draws them on request), with its settings.
    layer->GetBitmap();
    // A copy of the layer brings its settings along; the steps that follow strip what would still
    // make it the old layer.
    auto raster = std::make_unique<CLayer>(*layer);
    // The copy would otherwise share the old layer's id, and frame items refer to their layer by
    // id.
    raster->RenewGuid();
    // The pixels already show the drawn result, so the path and the transform must not go on
    // describing it. The position is set last, from the old layer's bounds.
    raster->SetPath(nullptr);
    raster->SetTransform(O2DLtPlanar());
    raster->MoveTo(layer->GetBounds().TopLeft());

    // The parent and neighbour are read while the layer is still in the stack; once it is removed
    // they could no longer be found from it.
    CCompositeLayer* parent = layer->GetParentGroup();
    CLayer* below = document->GetPrevLayer(layer);
    std::vector<std::pair<CFrame*, std::unique_ptr<FrameItem>>> frameItems;
    for (int i = 0; i < document->GetFrameCount(); ++i) {
        CFrame* frame = document->GetFrame(i);
        if (!frame->IsLayerVisible(*layer)) continue;
        auto copy = std::make_unique<FrameItem>();
        // The items are copied before the removal, since the frames' own items for the old layer
        // are marked absent later. Frames that do not show the layer are skipped and get no item
        // for the new one here.
        copy->Assign(*frame->GetItem(*layer));
        frameItems.emplace_back(frame, std::move(copy));
    }
    // Done before the removal, so the selection is not left holding a layer that is no longer in
    // the document.
    document->GetSelectedLayers().Remove(layer);
    // Owns the removed layer when there is no undo record, and so keeps it alive until the end of
    // Do; the frame loop below still uses it. With a record, taking the layer out is left to that
    // record.
    std::unique_ptr<CLayer> deleted;
    if (const Kernel::CPtr<CUndoRemLayer> record = CreateUndoRecord<CUndoRemLayer>(document, UndoType::RemLayer)) {
        record->AddLayer(*layer, false, false);
        AddUndoEvent(record.get());
    } else {
        deleted = document->RemoveLayer(layer, false);
    }
    // Kept for the frames and the undo record, since ownership passes to the document in the next
    // step.
    CLayer* added = raster.get();
    document->InsertLayer(std::move(raster), parent, below, true);
    // In each frame the raster layer takes over the old layer's item whole: position,
    // opacity, blend mode, effects and mask state, so that the frame looks as it did.
    for (auto& [frame, item] : frameItems) {
        frame->MarkItemAbsent(*layer);
        frame->AddItem(*added, 0, 0, 100, 0, nullptr, true, true, CPoint());
        FrameItem* own = frame->GetItem(*added);
        // Assign takes over the old item whole, including the id of the layer it belongs to. The
        // new id is saved and put back, or the item would refer to the removed layer.
        const GUID id = own->m_layerId;
        own->Assign(*item);
        own->m_layerId = id;
        own->m_visible = true;
    }
    // Added after the removal record, so undo, going backwards, takes the raster layer out before
    // the old layer returns.
    if (const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(document, UndoType::AddLayer)) {
        record->AddLayer(*added, false);
        AddUndoEvent(record.get());
    }
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved);
    return CmdResult::Done;
}
