/*
 * Links layers by giving them a shared group number and a state bit, and links a layer's mask to
 * its layer. The two layer commands put the touched layers into a CUndoLinkLayers record before
 * they change them, so undo works from that record. The mask command takes no record: Do stores
 * the layer's id and a copy of the frame selection, and Do, Undo and Redo all run through Apply,
 * which looks the layer up again by that id.
 */
#include "src/commands/layers/stack/LinkCmds.h"

#include "src/commands/layers/stack/CommandTargetLayer.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoLinkLayers.h"

#include <algorithm>

IMPLEMENT_SERIAL(CLinkSelectedLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CLinkLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CLinkMaskCmd, CCmd, VERSIONABLE_SCHEMA | 11)

namespace {
// A bit position, not a mask: SetStateFlag takes the number of the bit.
constexpr int kLinkedStateBit = 2; // LayerState::Linked

// Sets flag and group together, so that a layer taken out of a group loses its linked bit as well
// as its number.
void SetLink(CLayer& layer, bool linked, int group)
{
    layer.SetStateFlag(kLinkedStateBit, linked);
    layer.SetLinkGroup(group);
}
} // namespace

// --- CLinkSelectedLayersCmd ---

CLinkSelectedLayersCmd::CLinkSelectedLayersCmd() { ResetParams(); }

const CParamSchema<CLinkSelectedLayersCmd>& CLinkSelectedLayersCmd::Schema()
{
    static const CParamSchema<CLinkSelectedLayersCmd> schema(10, {
        ParamField<&CLinkSelectedLayersCmd::m_link>("Link", true),
    });
    return schema;
}

std::string CLinkSelectedLayersCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LINK_LAYER);
}

int CLinkSelectedLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const CSelection& selection = document->GetSelectedLayers();
    // Null entries are left out, so once the list is known not to be empty its front can be
    // dereferenced.
    std::vector<CLayer*> selected;
    for (int i = 0; i < selection.GetCount(); ++i)
        if (CLayer* layer = selection.GetLayer(i)) selected.push_back(layer);
    if (selected.empty()) return CmdResult::NothingNeeded;

    const Kernel::CPtr<CUndoLinkLayers> record = CreateUndoRecord<CUndoLinkLayers>(document, UndoType::LinkLayers);
    // The distinct groups the selected layers belong to before anything changes. They choose the
    // target group below, and afterwards they are the groups that may have lost members.
    std::vector<int> groups;
    for (const CLayer* layer : selected)
        if (const int group = layer->GetLinkGroup();
            group != CLayer::kNoLinkGroup && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    CLayer& first = *selected.front();
    // The first layer is recorded before the target is chosen, because NewLinkGroup is called on
    // that layer and the record must hold its earlier number.
    if (record) record->AddLayer(first);
    int target = CLayer::kNoLinkGroup;
    // Selected layers with groups 3, none and 3 all join group 3. With groups 3 and 5, or with no
    // group at all, they get a new one. Unlinking keeps kNoLinkGroup as the target.
    if (m_link) target = groups.size() == 1 ? groups.front() : first.NewLinkGroup();
    for (CLayer* layer : selected) {
        if (record && layer != &first) record->AddLayer(*layer);
        SetLink(*layer, m_link, target);
    }
    // Runs after the relinking, since membership must be counted as it now stands. If one layer
    // each from groups 3 and 5 moved to a new group and each left a single partner behind, both
    // partners are recorded and unlinked; a group with two or more layers left stays.
    for (const int group : groups) {
        std::vector<CLayer*> members;
        document->FindLinkedLayers(group, members);
        if (members.size() != 1) continue;
        if (record) record->AddLayer(*members.front());
        SetLink(*members.front(), false, CLayer::kNoLinkGroup);
    }
    if (record) AddUndoEvent(record.get());
    document->SetModifiedAndUpdateAll(Hint::LayersLinked);
    return CmdResult::Done;
}

// --- CLinkLayerCmd ---

CLinkLayerCmd::CLinkLayerCmd() { ResetParams(); }

const CParamSchema<CLinkLayerCmd>& CLinkLayerCmd::Schema()
{
    static const CParamSchema<CLinkLayerCmd> schema(10, {
        ParamField<&CLinkLayerCmd::m_name>("Name", std::string()),
        ParamField<&CLinkLayerCmd::m_link>("Link", true),
    });
    return schema;
}

void CLinkLayerCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    // The id is not a schema field, so it is copied by hand; without it a copy with an empty name
    // could not find its layer.
    if (const auto* source = dynamic_cast<const CLinkLayerCmd*>(&other)) m_layerId = source->m_layerId;
}

std::string CLinkLayerCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LINK_LAYER);
}

int CLinkLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // A name takes precedence over the id; the id serves only while the name is empty.
    CLayer* layer = m_name.empty() ? document->FindLayerById(m_layerId) : document->FindLayerByName(m_name);
    if (!layer) return CmdResult::NothingDone;
    // Filling in the name lets the stored parameters identify the layer, since the id is not among
    // them.
    if (m_name.empty()) m_name = layer->GetName();
    m_layerId = layer->GetId();
    CLayer* active = document->GetActiveLayer();
    // The record holds both layers, so undo gives back the active layer's new number too.
    if (const auto record = CreateUndoRecord<CUndoLinkLayers>(document, UndoType::LinkLayers)) {
        record->AddLayer(*layer);
        if (active && active != layer) record->AddLayer(*active);
        AddUndoEvent(record.get());
    }
    layer->SetStateFlag(kLinkedStateBit, m_link);
    if (active && active != layer) {
        if (m_link) {
            int group = active->GetLinkGroup();
            // An active layer without a group gets one here first, so that there is a number for
            // the other layer to join.
            if (group == CLayer::kNoLinkGroup) group = active->NewLinkGroup();
            layer->SetLinkGroup(group);
        } else {
            layer->SetLinkGroup(CLayer::kNoLinkGroup);
        }
    }
    document->BeginEdit();
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document->SetModifiedAndUpdateAll(Hint::LayersLinked, &hint);
    document->EndEdit();
    return CmdResult::Done;
}

// --- CLinkMaskCmd ---

CLinkMaskCmd::CLinkMaskCmd() { ResetParams(); }

// Defined here, where CFrameSelection is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CLinkMaskCmd::~CLinkMaskCmd() = default;

const CParamSchema<CLinkMaskCmd>& CLinkMaskCmd::Schema()
{
    static const CParamSchema<CLinkMaskCmd> schema(11, {
        ParamField<&CLinkMaskCmd::m_link>("Link", true),
        ParamField<&CLinkMaskCmd::m_name>("Name", std::string()).Since(11),
    });
    return schema;
}

std::string CLinkMaskCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(m_link ? LayerCommandStrings::IDS_LINK_MASK : LayerCommandStrings::IDS_UNLINK_MASK);
}

int CLinkMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CLayer* layer = ResolveCommandLayer(*document, m_name, m_layer);
    if (!layer) return CmdResult::NothingDone;
    // Apply finds the layer by this id alone, so it has to be set before the first call.
    m_layerId = layer->GetId();
    // A copy, so that undo and redo reach the frames selected when the command ran, whatever is
    // selected by then.
    if (document->IsAnimated() && document->GetFrameSelection().GetCount() > 0)
        m_frames = std::make_unique<CFrameSelection>(document->GetFrameSelection());
    return Apply(m_link);
}

void CLinkMaskCmd::Undo()
{
    if (GetDocument()) Apply(!m_link);
}

void CLinkMaskCmd::Redo()
{
    if (GetDocument()) Apply(m_link);
}

int CLinkMaskCmd::Apply(bool link)
{
    CTavrinDoc& document = *GetDocument();
    CLayer* layer = document.FindLayerById(m_layerId);
    // Also covers undo and redo after the layer or its mask has gone: nothing is changed and no
    // view is updated.
    if (!layer || !layer->GetMask()) return CmdResult::NothingDone;
    document.BeginEdit();
    layer->SetMaskLinked(link);
    // Without stored frames the loop does not run. Frames that hide the layer, or have no item for
    // it, keep their own link flag.
    for (int i = 0; m_frames && i < m_frames->GetCount(); ++i)
        if (const CFrame* frame = m_frames->GetFrame(i); frame && frame->IsLayerVisible(*layer))
            if (FrameItem* item = frame->GetItem(*layer)) item->m_maskLinked = link;
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document.SetModifiedAndUpdateAll(Hint::MaskLinked, &hint);
    document.EndEdit();
    return CmdResult::Done;
}
