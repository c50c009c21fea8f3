/*
 * Adds, removes, switches and flattens a layer's vector mask, and turns one into a selection. In
 * the mask commands Do finds its layer, refuses with NothingDone before touching the document,
 * stores the layer's id and makes the change between BeginEdit and EndEdit. Undo and Redo don't
 * ask for the active layer again but go through FindKeptLayer with that id. Where a path has to
 * come back, the object itself moves by unique_ptr between layer and command, so one of the two
 * owns it. The selection command has no Undo of its own and takes its undo record before it
 * overwrites the selection.
 */
#include "src/commands/layers/edit/VectorMaskCmds.h"

#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/Path.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

// VERSIONABLE_SCHEMA keeps MFC from rejecting an archive that holds another schema number.
// LinkVectorMaskCmd stands at 11 because its LayerName parameter exists since 11. For the three
// commands that have a Schema(), the number there agrees with the one here, so raise both
// together.
IMPLEMENT_SERIAL(CreateVectorMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CreateVectorMaskFromPathCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(DeleteVectorMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(EnableVectorMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(LinkVectorMaskCmd, CCmd, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(RasterizeVectorMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CreateSelectionFromVectorMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// Both masks multiply when the layer is drawn: intersecting keeps their product.
constexpr int kCombineIntersect = 3;
// Used on a selection that was just emptied, so that adding the region leaves the region alone.
constexpr int kCombineAdd = 1;

// Null without a document, for a null id and when the document finds no layer with that id. Undo
// and Redo take null as nothing to do.
CLayer* FindKeptLayer(const CCmd& command, const GUID& id)
{
    CTavrinDoc* document = command.GetDocument();
    return document && !id.IsNull() ? document->FindLayerById(id) : nullptr;
}

// Views are told on both sides of the switch: the first hint reaches them while the old path is
// still the active one, the second when the new owner is set. Callers give the layer its path
// first, so the new owner already has one here.
void MakeMaskActivePath(CTavrinDoc& document, CLayer& layer)
{
    document.UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    document.SetActivePathOwner(&layer);
    document.UpdateAllViews(nullptr, Hint::PathSelectionChanged);
}

// With nothing in the path, the default state alone decides what shows: true reveals the whole
// layer, false hides it. Redo builds a fresh path through here as well, which is why
// CreateVectorMaskCmd keeps none.
void GiveEmptyMask(CLayer& layer, bool reveal)
{
    layer.SetPath(std::make_unique<CPath>());
    layer.SetVectorMaskEnabled(true);
    layer.SetVectorMaskDefaultState(reveal);
}

// The hint object is a local, so its address is good only while SetModifiedAndUpdateAll runs; a
// view that needs the layer later must take it out during the update.
void SendLayerHint(CTavrinDoc& document, CLayer& layer, int hint)
{
    CDocumentLayer object;
    object.AddLayer(&layer);
    document.SetModifiedAndUpdateAll(hint, &object);
}

// Sets the vector mask's enabled or linked flag as one bracketed change.
int SetMaskFlag(CTavrinDoc& document, CLayer* layer, bool link, bool value)
{
    // Undo and Redo pass null for a layer that is gone. It is refused here together with a layer
    // without a vector mask, before BeginEdit, so no bracket is left open.
    if (!layer || !layer->GetPath()) return CmdResult::NothingDone;
    document.BeginEdit();
    if (link)
        layer->SetVectorMaskLinked(value);
    else
        layer->SetVectorMaskEnabled(value);
    // Sent inside the bracket, after the flag is set, so that views read the new value.
    SendLayerHint(document, *layer, link ? Hint::VectorMaskLinked : Hint::VectorMaskEnabled);
    document.EndEdit();
    return CmdResult::Done;
}

} // namespace

// --- Create ---

CreateVectorMaskCmd::CreateVectorMaskCmd() { ResetParams(); }

// The delegated constructor runs ResetParams first; assigning the argument afterwards keeps it
// from being overwritten.
CreateVectorMaskCmd::CreateVectorMaskCmd(bool reveal) : CreateVectorMaskCmd() { m_reveal = reveal; }

// The table is built once, at the first call, and shared by all instances. Without a stored value
// the mask hides, as Reveal defaults to false.
const CParamSchema<CreateVectorMaskCmd>& CreateVectorMaskCmd::Schema()
{
    static const CParamSchema<CreateVectorMaskCmd> schema(10, {ParamField<&CreateVectorMaskCmd::m_reveal>("Reveal", false)});
    return schema;
}

std::string CreateVectorMaskCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_ADD_LAYER_MASK);
}

int CreateVectorMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // A path on the layer means that it has a vector mask. Refusing it here lets Undo simply
    // delete the mask, since there was none before.
    if (!layer || document->IsBackgroundLayer(layer) || layer->GetPath()) return CmdResult::NothingDone;
    m_layerId = layer->GetId();
    document->BeginEdit();
    GiveEmptyMask(*layer, m_reveal);
    MakeMaskActivePath(*document, *layer);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->UpdateAllViews(nullptr, Hint::EditTargetChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// The mask is deleted, not kept, because Redo can rebuild an empty one from m_reveal. The first
// hint goes out while the path still exists; the owner is cleared before the second, so that views
// no longer find this layer as the owner.
void CreateVectorMaskCmd::Undo()
{
    CLayer* layer = FindKeptLayer(*this, m_layerId);
    if (!layer) return;
    CTavrinDoc& document = *GetDocument();
    document.BeginEdit();
    document.UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    layer->DeleteVectorMask();
    document.SetActivePathOwner(nullptr);
    document.UpdateAllViews(nullptr, Hint::PathSelectionChanged);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
}

void CreateVectorMaskCmd::Redo()
{
    CLayer* layer = FindKeptLayer(*this, m_layerId);
    if (!layer) return;
    GetDocument()->BeginEdit();
    GiveEmptyMask(*layer, m_reveal);
    GetDocument()->SetModifiedAndUpdateAll(Hint::LayerChanged);
    GetDocument()->EndEdit();
}

// --- Create from path ---

CreateVectorMaskFromPathCmd::CreateVectorMaskFromPathCmd() = default;
// Defaulted here and not in the header, where CPath is only declared: destroying the unique_ptr
// needs the complete type.
CreateVectorMaskFromPathCmd::~CreateVectorMaskFromPathCmd() = default;

std::string CreateVectorMaskFromPathCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_CREATE_VECTOR_MASK_FROM_PATH);
}

int CreateVectorMaskFromPathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CPath* source = document ? document->GetActivePath() : nullptr;
    // A missing document or active path leaves layer null as well, so the test below covers all
    // three.
    CLayer* layer = source ? document->GetActiveLayer() : nullptr;
    if (!layer || layer->IsVectorLayer() || layer->GetPath()) return CmdResult::NothingDone;
    // The copy's own transform makes it stand where the source stands once the layer owns it.
    O2DLtBase toLayer;
    // A transform without an inverse, such as a scale to zero, gives no way to express the path's
    // place relative to the layer, so nothing is created.
    if (!layer->GetWorldTransform().GetInverse(toLayer)) return CmdResult::NothingDone;
    // Duplicate returns a base pointer; the unique_ptr owns the copy from here on, and the source
    // path stays as it is.
    std::unique_ptr<CPath> copy(static_cast<CPath*>(source->Duplicate()));
    if (!copy) return CmdResult::NothingDone;
    // First to the canvas by the source's transform, then back through the layer's. With a source
    // shifted by 30 and a layer shifted by 10, the copy gets 20, and the layer's own 10 brings it
    // to 30 again.
    copy->SetTransform(source->GetWorldTransform() + toLayer);
    m_layerId = layer->GetId();
    Place(*document, *layer, std::move(copy));
    return CmdResult::Done;
}

// Shared by Do and Redo, and takes over the path. The layer must own the path before
// MakeMaskActivePath names it as the owner. The default state is false, as for a hiding empty
// mask.
void CreateVectorMaskFromPathCmd::Place(CTavrinDoc& document, CLayer& layer, std::unique_ptr<CPath> path)
{
    document.BeginEdit();
    layer.SetPath(std::move(path));
    layer.SetVectorMaskEnabled(true);
    layer.SetVectorMaskDefaultState(false);
    MakeMaskActivePath(document, layer);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.UpdateAllViews(nullptr, Hint::EditTargetChanged);
    document.EndEdit();
}

void CreateVectorMaskFromPathCmd::Undo()
{
    CLayer* layer = FindKeptLayer(*this, m_layerId);
    if (!layer) return;
    CTavrinDoc& document = *GetDocument();
    document.BeginEdit();
    document.UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    // Detaching instead of deleting keeps the very path, with its transform, for Redo, which needs
    // neither the source path nor the inverse again.
    m_keptPath = layer->DetachPath();
    document.SetActivePathOwner(nullptr);
    document.UpdateAllViews(nullptr, Hint::PathSelectionChanged);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
}

// The kept path already holds its place relative to the layer.
void CreateVectorMaskFromPathCmd::Redo()
{
    CLayer* layer = FindKeptLayer(*this, m_layerId);
    // The move empties m_keptPath until the next Undo fills it, so a second Redo in a row would do
    // nothing.
    if (layer && m_keptPath) Place(*GetDocument(), *layer, std::move(m_keptPath));
}

// --- Delete ---

DeleteVectorMaskCmd::DeleteVectorMaskCmd() = default;
DeleteVectorMaskCmd::~DeleteVectorMaskCmd() = default;

std::string DeleteVectorMaskCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_DELETE_LAYER_MASK);
}

int DeleteVectorMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !layer->GetPath()) return CmdResult::NothingDone;
    document->BeginEdit();
    m_layerId = layer->GetId();
    // Read before the path leaves the layer, so that Undo can give back a mask that was switched
    // off as switched off.
    m_wasEnabled = layer->IsVectorMaskEnabled();
    // The command owns the path from here until Undo moves it back into the layer.
    m_keptPath = layer->DetachPath();
    document->SetActivePathOwner(nullptr);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}

void DeleteVectorMaskCmd::Undo()
{
    CLayer* layer = FindKeptLayer(*this, m_layerId);
    // Without a kept path there is nothing to give back, so the layer and its flag stay untouched.
    if (!layer || !m_keptPath) return;
    GetDocument()->BeginEdit();
    layer->SetPath(std::move(m_keptPath));
    layer->SetVectorMaskEnabled(m_wasEnabled);
    GetDocument()->SetModifiedAndUpdateAll(Hint::LayerChanged);
    GetDocument()->EndEdit();
}

void DeleteVectorMaskCmd::Redo()
{
    CLayer* layer = FindKeptLayer(*this, m_layerId);
    if (!layer) return;
    GetDocument()->BeginEdit();
    // Takes the path back from the layer, so that the next Undo has one again after the previous
    // Undo moved it out.
    m_keptPath = layer->DetachPath();
    GetDocument()->SetModifiedAndUpdateAll(Hint::LayerChanged);
    GetDocument()->EndEdit();
}

// --- Enable ---

EnableVectorMaskCmd::EnableVectorMaskCmd() { ResetParams(); }

EnableVectorMaskCmd::EnableVectorMaskCmd(bool enable) : EnableVectorMaskCmd() { m_enable = enable; }

const CParamSchema<EnableVectorMaskCmd>& EnableVectorMaskCmd::Schema()
{
    static const CParamSchema<EnableVectorMaskCmd> schema(10, {ParamField<&EnableVectorMaskCmd::m_enable>("Enable", true)});
    return schema;
}

std::string EnableVectorMaskCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(m_enable ? LayerCommandStrings::IDS_ENABLE_MASK : LayerCommandStrings::IDS_DISABLE_MASK);
}

int EnableVectorMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    // The id is stored even if SetMaskFlag then refuses a layer without a vector mask.
    m_layerId = layer->GetId();
    return SetMaskFlag(*document, layer, false, m_enable);
}

void EnableVectorMaskCmd::Undo() { SetMaskFlag(*GetDocument(), FindKeptLayer(*this, m_layerId), false, !m_enable); }

// Goes by the stored id, so it reaches the same layer even if another one is active by now.
void EnableVectorMaskCmd::Redo() { SetMaskFlag(*GetDocument(), FindKeptLayer(*this, m_layerId), false, m_enable); }

// --- Link ---

LinkVectorMaskCmd::LinkVectorMaskCmd() { ResetParams(); }

LinkVectorMaskCmd::LinkVectorMaskCmd(bool link, CLayer* layer) : LinkVectorMaskCmd()
{
    m_link = link;
    m_layer = layer;
}

const CParamSchema<LinkVectorMaskCmd>& LinkVectorMaskCmd::Schema()
{
    // The layer pointer is no parameter and isn't stored with the command. The name that Do takes
    // from it carries the choice of layer.
    static const CParamSchema<LinkVectorMaskCmd> schema(11, {
        ParamField<&LinkVectorMaskCmd::m_link>("Link", true),
        ParamField<&LinkVectorMaskCmd::m_layerName>("LayerName", std::string()).Since(11),
    });
    return schema;
}

std::string LinkVectorMaskCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(m_link ? LayerEditStrings::IDS_LINK_MASK : LayerEditStrings::IDS_UNLINK_MASK);
}

int LinkVectorMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CLayer* layer = nullptr;
    // A name wins over the pointer, and the pointer over the active layer. If no layer has the
    // name, the command does nothing and doesn't fall back to the active one.
    if (!m_layerName.empty()) {
        layer = document->FindLayerByName(m_layerName);
    } else if (m_layer) {
        layer = m_layer;
        m_layerName = layer->GetName();
    } else {
        layer = document->GetActiveLayer();
    }
    // The pointer is dropped after its single use, as the layer may be gone by the time the
    // command runs again; from here on the name and the id stand for it.
    m_layer = nullptr;
    if (!layer) return CmdResult::NothingDone;
    m_layerId = layer->GetId();
    return SetMaskFlag(*document, layer, true, m_link);
}

void LinkVectorMaskCmd::Undo() { SetMaskFlag(*GetDocument(), FindKeptLayer(*this, m_layerId), true, !m_link); }

void LinkVectorMaskCmd::Redo() { SetMaskFlag(*GetDocument(), FindKeptLayer(*this, m_layerId), true, m_link); }

// --- Rasterize ---

RasterizeVectorMaskCmd::RasterizeVectorMaskCmd() = default;
RasterizeVectorMaskCmd::~RasterizeVectorMaskCmd() = default;

std::string RasterizeVectorMaskCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_RASTERIZE_LAYER);
}

int RasterizeVectorMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !layer->GetPath()) return CmdResult::NothingDone;
    m_layerId = layer->GetId();
    return Rasterize(*document, *layer);
}

// Used by Do and Redo. m_keptMask is empty on entry, at first because nothing was kept and later
// because Undo moved it out; left empty, it tells Undo that the layer had no raster mask. The
// vector region is used before the path is detached, since it comes from the layer's vector mask.
int RasterizeVectorMaskCmd::Rasterize(CTavrinDoc& document, CLayer& layer)
{
    const CRegion* vectorRegion = layer.GetVectorMaskRegion();
    if (!vectorRegion) return CmdResult::NothingDone;
    document.BeginEdit();
    m_vectorMaskWasEnabled = layer.IsVectorMaskEnabled();
    if (CRegion* mask = layer.GetMask()) {
        // A copy, because Combine below changes the layer's own mask in place.
        m_keptMask = std::make_unique<CRegion>(*mask);
        m_maskWasEnabled = layer.IsMaskEnabled();
        if (m_maskWasEnabled) {
            // With values from 0 to 255, a raster value of 128 under a vector value of 255 stays
            // 128, and under 0 it becomes 0.
            mask->Combine(*vectorRegion, kCombineIntersect);
        } else {
            // A disabled mask had no part in how the layer looked, so multiplying it in would
            // change the picture. Its copy and its flag are kept for Undo.
            layer.SetMask(std::make_unique<CRegion>(*vectorRegion));
            layer.SetMaskEnabled(true);
        }
    } else {
        layer.SetMask(std::make_unique<CRegion>(*vectorRegion));
    }
    m_keptPath = layer.DetachPath();
    document.SetActivePathOwner(nullptr);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
    return CmdResult::Done;
}

void RasterizeVectorMaskCmd::Undo()
{
    CLayer* layer = FindKeptLayer(*this, m_layerId);
    if (!layer) return;
    GetDocument()->BeginEdit();
    // Noted before the move, which leaves m_keptMask null. If it was null already, SetMask gets
    // null in place of the rasterized mask.
    const bool hadMask = m_keptMask != nullptr;
    layer->SetMask(std::move(m_keptMask));
    // m_maskWasEnabled is only set when there was a raster mask, so it is used only then.
    if (hadMask) layer->SetMaskEnabled(m_maskWasEnabled);
    if (m_keptPath) layer->SetPath(std::move(m_keptPath));
    layer->SetVectorMaskEnabled(m_vectorMaskWasEnabled);
    GetDocument()->SetModifiedAndUpdateAll(Hint::LayerChanged);
    GetDocument()->EndEdit();
}

void RasterizeVectorMaskCmd::Redo()
{
    // Runs the whole conversion again on the layer's current masks, which also refills what the
    // next Undo needs.
    if (CLayer* layer = FindKeptLayer(*this, m_layerId); layer && layer->GetPath()) Rasterize(*GetDocument(), *layer);
}

// --- Selection from the vector mask ---

std::string CreateSelectionFromVectorMaskCmd::GetDescription(int) const
{
    return OCResString(SelectionCommandStrings::IDS_NEW_SELECTION, SelectionCommandStrings::Module()).str();
}

int CreateSelectionFromVectorMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const CRegion* vectorRegion = layer ? layer->GetVectorMaskRegion() : nullptr;
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    // Covers a missing document, layer, vector mask and selection region at once, as each missing
    // one leaves a null pointer here.
    if (!vectorRegion || !selection) return CmdResult::NothingDone;
    document->UpdateAllViews(nullptr, Hint::SelectionAboutToChange);
    // The record has to be made while the selection still holds its old content, so it comes
    // before Empty.
    if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit)) AddUndoEvent(record.get());
    // Emptying first makes the result a replacement; otherwise the old selection would stay in the
    // union.
    selection->Empty();
    selection->Combine(*vectorRegion, kCombineAdd);
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}
