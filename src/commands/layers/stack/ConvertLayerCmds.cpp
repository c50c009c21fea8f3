/*
 * Swaps the active layer for a newly built one. Each Do readies the replacement while the old
 * layer can still be read, then takes the old layer out, inserts the new one and records both
 * changes as events of the same command. The removal is recorded before the addition, so undoing
 * in reverse takes the new layer away before the old one returns. A failure to get a bitmap ends
 * either command before a layer is replaced.
 */
#include "src/commands/layers/stack/ConvertLayerCmds.h"

#include "platform/afx/Archive.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/schema/OCFF.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/FilterParamsArchive.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/document/names/DocumentNameGenerators.h"

IMPLEMENT_SERIAL(CConvertLayerToBackgroundCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CConvertToFilterLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr UINT kIdsBackground = 246;
constexpr int kColourChannels = 7;

// Takes the replaced layer out of the document and its selection, into a removal record of the
// command when undo is on (else it is deleted).
void RemoveRecorded(CCmd& command, CLayer& layer, bool selectNeighbour)
{
    CTavrinDoc& document = *command.GetDocument();
    // The selection lets go of the layer first, so that it keeps no pointer to one that may be
    // deleted below.
    document.GetSelectedLayers().Remove(&layer);
    if (const Kernel::CPtr<CUndoRemLayer> removed = CreateUndoRecord<CUndoRemLayer>(&document, UndoType::RemLayer)) {
        removed->AddLayer(layer, false, selectNeighbour);
        command.AddUndoEvent(removed.get());
    } else {
        // RemoveLayer returns the owning pointer and it is dropped at once, so the layer is gone
        // after this line and callers must not use it again.
        document.RemoveLayer(&layer, selectNeighbour);
    }
}

// Records the layer that took the replaced one's place.
void AddRecorded(CCmd& command, const CLayer& layer)
{
    if (const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(command.GetDocument(), UndoType::AddLayer)) {
        record->AddLayer(layer, false);
        command.AddUndoEvent(record.get());
    }
}
} // namespace

std::string CConvertLayerToBackgroundCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LAYER_TO_BACKGROUND);
}

int CConvertLayerToBackgroundCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* active = document ? document->GetActiveLayer() : nullptr;
    if (!active) return CmdResult::NothingDone;
    // The second test catches a background that is not the active layer; the command would
    // otherwise put another one beneath it.
    if (document->IsBackgroundLayer(active) || document->IsBackgroundLayer(document->GetBottomLayer()))
        return CmdResult::NothingNeeded;
    if (document->GetEditTarget() != EditTarget::LayerPixels)
        RunNested(*document, new CSelectChannelCmd(EditTarget::LayerPixels, true, true));

    auto background = std::make_unique<CLayer>();
    if (!background->CreateBitmap(document->GetSize(), document->GetColourMode(), document->GetBitsPerChannel(), false))
        return CmdResult::NothingDone;
    // The colour goes in before the active layer is drawn over it, so areas where that layer is
    // transparent show the back colour.
    background->FillColour(GetPreferences().GetBackColour(EditTarget::LayerPixels), 100, nullptr, kColourChannels);
    background->SetName(OCResString(kIdsBackground, DocumentFileStrings::Module()).str());
    active->RenderIntoLayer(*background);

    RemoveRecorded(*this, *active, true);
    CLayer* added = background.get();
    // With no parent and no layer below, the new layer lands at the very bottom, outside any
    // group, even if the active one was inside a group.
    document->InsertLayer(std::move(background), nullptr, nullptr, true);
    AddRecorded(*this, *added);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return CmdResult::Done;
}

CConvertToFilterLayerCmd::CConvertToFilterLayerCmd() = default;

CConvertToFilterLayerCmd::CConvertToFilterLayerCmd(std::unique_ptr<CFilterParams> params, bool quenvel)
    : m_params(std::move(params)), m_quenvel(quenvel)
{
}

CConvertToFilterLayerCmd::~CConvertToFilterLayerCmd() = default;

void CConvertToFilterLayerCmd::Serialize(CArchive& ar)
{
    CCmd::Serialize(ar);
    // A presence flag, since a conversion without a filter has no object to store.
    bool present = m_params != nullptr;
    OCFF::Serialize(ar, present);
    // When reading, present now holds the stored flag, and a false one must also clear parameters
    // left from before.
    if (present) SerializeFilterParams(ar, m_params);
    else m_params.reset();
}

void CConvertToFilterLayerCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CConvertToFilterLayerCmd*>(&other)) {
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
        m_quenvel = source->m_quenvel;
    }
}

std::string CConvertToFilterLayerCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_CONVERT_TO_FILTER_LAYER);
}

int CConvertToFilterLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* active = document ? document->GetActiveLayer() : nullptr;
    if (!active || !active->IsRasterLayer()) return CmdResult::NothingDone;
    LeavePaintToSelectMode(*document);
    if (document->GetEditTarget() != EditTarget::LayerPixels)
        RunNested(*document, new CSelectChannelCmd(EditTarget::LayerPixels, true, true));
    document->BeginEdit();
    // Trimming comes before the bitmap and bounds are read, so the source pixels and the position
    // set further down belong together.
    document->TrimLayerToContent(*active);
    LockedBitmap* pixels = active->GetBitmap();
    if (!pixels) {
        // The edit is already open here, so this exit has to close it too.
        document->EndEdit();
        return CmdResult::NothingDone;
    }
    auto owned = std::make_unique<CFilterLayer>();
    CFilterLayer* layer = owned.get();
    layer->SetSourceBitmap(pixels);
    // A background's name is not carried over, since the result is no longer the background; other
    // layers keep theirs.
    layer->SetName(document->IsBackgroundLayer(active) ? CLayerNameGenerator(document, 0).GenerateName()
                                                        : active->GetName());
    layer->MoveTo(active->GetBounds().TopLeft());

    CCompositeLayer* group = active->GetParentGroup();
    // Group and lower neighbour are read before the layer is removed, while it still has a place
    // in the stack. With layers A, B and C from the bottom and B active, below is A, so the new
    // layer lands between A and C.
    const CLayer* below = document->GetPrevLayer(active);
    RemoveRecorded(*this, *active, false);
    document->InsertLayer(std::move(owned), group, below, true);
    AddRecorded(*this, *layer);

    if (m_params && m_quenvel) {
        // The layer gets a clone, so m_params stays whole for storing or copying the command.
        std::unique_ptr<CFilterParams> quenvel = m_params->Clone();
        layer->SetQuenvelParams(quenvel);
    } else if (m_params) {
        auto filters = std::make_unique<FilterGroup>();
        filters->AddItem(std::make_unique<FilterParamsItem>(m_params->Clone(), 100, 0, nullptr));
        layer->AddFilterGroup(std::move(filters));
    } else {
        layer->UpdateFilteredBitmap();
    }
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}
