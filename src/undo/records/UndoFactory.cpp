#include "src/undo/records/UndoFactory.h"

#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoChangeChannel.h"
#include "src/undo/records/UndoChannelEdit.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoLayerMask.h"
#include "src/undo/records/UndoLinkLayers.h"
#include "src/undo/records/UndoMove.h"
#include "src/undo/records/UndoOrderLayer.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/undo/records/UndoSelection.h"

namespace {
CUndoEvent* NewRecord(CTavrinDoc* document, int typeId)
{
    switch (typeId) {
    case UndoType::AddLayer: return new CUndoAddLayer(document);
    case UndoType::RemLayer: return new CUndoRemLayer(document);
    case UndoType::OrderLayer: return new CUndoOrderLayer(document);
    case UndoType::EditLayer: return new CUndoEditLayer(document);
    case UndoType::EditLayerProperties: return new CUndoEditLayerProperties(document);
    case UndoType::Diff: return new CUndoDiff(document);
    case UndoType::LinkLayers: return new CUndoLinkLayers(document);
    case UndoType::ChannelEdit: return new UndoChannelEdit(document);
    case UndoType::AlphaChannelEdit: return new UndoAlphaChannelEdit(document);
    case UndoType::AddLayerMask: return new CUndoAddLayerMask(document);
    case UndoType::RemoveLayerMask: return new CUndoRemoveLayerMask(document);
    case UndoType::AddLayerHeightMap: return new CUndoAddLayerHeightMap(document);
    case UndoType::RemoveLayerHeightMap: return new CUndoRemoveLayerHeightMap(document);
    case UndoType::SelectionPos: return new CUndoSelectionPos(document);
    case UndoType::SelectionEdit: return new CUndoSelectionEdit(document);
    case UndoType::AddAlphaChannel: return new CUndoAddAlphaChannel(document);
    case UndoType::RemoveAlphaChannel: return new CUndoRemoveAlphaChannel(document);
    case UndoType::Move: return new CUndoMove(document);
    case UndoType::ChangeChannel: return new CUndoChangeChannel(document);
    // The records of adjustment, filter and Quenvel layers (5, 8-16), layer effects (19),
    // quick mask (26), frames and guides (27-29, 47), paths and text (32-34, 43), image maps
    // and slices (35-38, 42), format and colour mode (44, 45), vector fills (48) and the
    // paint-selection tool (49, 50) come with the subsystems they serve. 40 and 41 name none.
    default: return nullptr;
    }
}
} // namespace

Kernel::CPtr<CUndoEvent> CUndoFactory::CreateUndoEvent(CTavrinDoc* document, int typeId)
{
    if (!GetPreferences().GetUndoEnabled()) return nullptr;
    return Kernel::CPtr<CUndoEvent>(NewRecord(document, typeId));
}
