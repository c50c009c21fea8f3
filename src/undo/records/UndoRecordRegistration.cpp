/*
 * Fills the program's registry with the undo records of this library, pairing one record class
 * with one type id per call. The class and id of a pair have to agree with those that the Undo
 * methods name when they create their inverse records. No id occurs twice in the list, and a new
 * record class needs its own include above and its own call here.
 */
#include "src/undo/records/UndoRecordRegistration.h"

#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoChangeChannel.h"
#include "src/undo/records/UndoChannelEdit.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoFilterLayer.h"
#include "src/undo/records/UndoFormatChange.h"
#include "src/undo/records/UndoFrames.h"
#include "src/undo/records/UndoGuideEdit.h"
#include "src/undo/records/UndoImageMaps.h"
#include "src/undo/records/UndoImageSlice.h"
#include "src/undo/records/UndoPaths.h"
#include "src/undo/records/UndoEffect.h"
#include "src/undo/records/UndoLayerMask.h"
#include "src/undo/records/UndoLinkLayers.h"
#include "src/undo/records/UndoMove.h"
#include "src/undo/records/UndoVectorFill.h"
#include "src/undo/records/UndoOrderLayer.h"
#include "src/undo/records/UndoPaintOnSelection.h"
#include "src/undo/records/UndoQuenvel.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/undo/records/UndoSelection.h"
#include "src/undo/records/UndoSetImageColourMode.h"
#include "src/undo/records/UndoTextEdit.h"

// The records of vector fills (48) and the paint-selection tool (49, 50) are registered by the
// libraries of the subsystems they serve.
// 40 and 41 name none.
void RegisterUndoRecords(UndoRecordRegistry& registry)
{
    // CUndoRemLayer::Undo asks for this class under this id as its inverse and then fills it with
    // each layer it puts back.
    AddUndoRecord<CUndoAddLayer>(registry, UndoType::AddLayer);
    AddUndoRecord<CUndoRemLayer>(registry, UndoType::RemLayer);
    AddUndoRecord<CUndoOrderLayer>(registry, UndoType::OrderLayer);
    // Besides standing alone, this record is used as a part of CUndoSetImageColourMode, which
    // creates it directly and stores it inside its own data.
    AddUndoRecord<CUndoEditLayer>(registry, UndoType::EditLayer);
    AddUndoRecord<CUndoEditLayerProperties>(registry, UndoType::EditLayerProperties);
    AddUndoRecord<CUndoDiff>(registry, UndoType::Diff);
    AddUndoRecord<CUndoLinkLayers>(registry, UndoType::LinkLayers);
    AddUndoRecord<UndoChannelEdit>(registry, UndoType::ChannelEdit);
    AddUndoRecord<UndoAlphaChannelEdit>(registry, UndoType::AlphaChannelEdit);
    AddUndoRecord<CUndoAddLayerMask>(registry, UndoType::AddLayerMask);
    AddUndoRecord<CUndoRemoveLayerMask>(registry, UndoType::RemoveLayerMask);
    AddUndoRecord<CUndoAddLayerHeightMap>(registry, UndoType::AddLayerHeightMap);
    AddUndoRecord<CUndoRemoveLayerHeightMap>(registry, UndoType::RemoveLayerHeightMap);
    // CUndoSelectionPos::Undo asks the factory by type id alone and names no class, so nothing at
    // that call would show a wrong pairing.
    AddUndoRecord<CUndoSelectionPos>(registry, UndoType::SelectionPos);
    // This record is its own inverse: its undo asks for the same class and id again, then reduces
    // the new record to a difference.
    AddUndoRecord<CUndoSelectionEdit>(registry, UndoType::SelectionEdit);
    AddUndoRecord<CUndoPaintOnSelection>(registry, UndoType::PaintOnSelection);
    AddUndoRecord<CUndoAddAlphaChannel>(registry, UndoType::AddAlphaChannel);
    AddUndoRecord<CUndoRemoveAlphaChannel>(registry, UndoType::RemoveAlphaChannel);
    AddUndoRecord<CUndoMove>(registry, UndoType::Move);
    AddUndoRecord<CUndoChangeChannel>(registry, UndoType::ChangeChannel);
    AddUndoRecord<CUndoFrameAdd>(registry, UndoType::FrameAdd);
    AddUndoRecord<CUndoFrameRemove>(registry, UndoType::FrameRemove);
    AddUndoRecord<CUndoFrameChange>(registry, UndoType::FrameChange);
    AddUndoRecord<CUndoGuideEdit>(registry, UndoType::GuideEdit);
    AddUndoRecord<CUndoEditImageMap>(registry, UndoType::EditImageMap);
    AddUndoRecord<CUndoAddImageMap>(registry, UndoType::AddImageMap);
    AddUndoRecord<CUndoRemoveImageMap>(registry, UndoType::RemoveImageMap);
    AddUndoRecord<CUndoImageMapOrder>(registry, UndoType::ImageMapOrder);
    AddUndoRecord<CUndoImageSlice>(registry, UndoType::ImageSlice);
    AddUndoRecord<CUndoFormatChange>(registry, UndoType::FormatChange);
    // Also its own inverse; undoing a colour mode change creates a second record that copies the
    // whole present state, so redo needs no other class.
    AddUndoRecord<CUndoSetImageColourMode>(registry, UndoType::SetImageColourMode);
    // The next two answer each other: undoing an added path creates a RemovePath record that owns
    // the object, and undoing that creates an AddPath record again. Both have to be registered for
    // undo and redo to alternate.
    AddUndoRecord<CUndoAddPath>(registry, UndoType::AddPath);
    AddUndoRecord<CUndoRemovePath>(registry, UndoType::RemovePath);
    // Answers its own kind for path objects and layers alike, so one entry serves both sorts of
    // owner.
    AddUndoRecord<CUndoPathEdit>(registry, UndoType::PathEdit);
    AddUndoRecord<CUndoTextEdit>(registry, UndoType::TextEdit);
    AddUndoRecord<CUndoEffect>(registry, UndoType::Effect);
    AddUndoRecord<CUndoSetAdjustmentLayerParams>(registry, UndoType::SetAdjustmentLayerParams);
    AddUndoRecord<CUndoSetFilterLayerParams>(registry, UndoType::SetFilterLayerParams);
    AddUndoRecord<CUndoAddFilter>(registry, UndoType::AddFilter);
    AddUndoRecord<CUndoDeleteFilter>(registry, UndoType::DeleteFilter);
    AddUndoRecord<CUndoAddFilterMask>(registry, UndoType::AddFilterMask);
    AddUndoRecord<CUndoDeleteFilterMask>(registry, UndoType::DeleteFilterMask);
    AddUndoRecord<CUndoMoveFilterLayerFilter>(registry, UndoType::MoveFilterLayerFilter);
    // The first two of these answer each other, and the third answers its own kind. Their shared
    // base CUndoQuenvelSetRecord has no entry, since it is never created by itself.
    AddUndoRecord<UndoAddQuenvelFilters>(registry, UndoType::AddQuenvelFilters);
    AddUndoRecord<UndoDeleteQuenvelFilters>(registry, UndoType::DeleteQuenvelFilters);
    AddUndoRecord<UndoSetFilterLayerQuenvelParams>(registry, UndoType::SetFilterLayerQuenvelParams);
    AddUndoRecord<CUndoVectorFill>(registry, UndoType::VectorFill);
}
