/*
 * Adds, deletes and reorders hotspots in a document's list. Each command does its work in Do,
 * keeps one undo record in m_record and tells the views through hints. The moment of recording
 * differs: creation records the hotspot after adding it, deletion lets the record do the removal,
 * and reordering records before the move.
 */
#include "src/commands/imagemaps/ImageMapListCmds.h"

#include "platform/schema/OCFF.h"
#include "src/commands/imagemaps/ImageMapCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/imagemaps/ImageMap.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoImageMaps.h"

IMPLEMENT_SERIAL(CCreateImageMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteSelectedImageMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CImageMapOrderCmd, CCmd, VERSIONABLE_SCHEMA | 10)

// --- Create ---

CCreateImageMapCmd::CCreateImageMapCmd(int shape, const CRect& rect, std::unique_ptr<CArrayPoint> points)
    : m_shape(shape), m_rect(rect), m_points(std::move(points))
{
}

void CCreateImageMapCmd::Serialize(CArchive& ar)
{
    // Loading and saving both run through these calls, so their order is the stored format and
    // must not change without the schema.
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_shape);
    OCFF::Serialize(ar, m_rect);
    SerializePointList(ar, m_points);
}

void CCreateImageMapCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    const auto* source = dynamic_cast<const CCreateImageMapCmd*>(&other);
    if (!source) return;
    m_shape = source->m_shape;
    m_rect = source->m_rect;
    // The copy gets its own point list, since a unique_ptr cannot be shared; a command without
    // points stays without.
    m_points = source->m_points ? std::make_unique<CArrayPoint>(*source->m_points) : nullptr;
}

std::string CCreateImageMapCmd::GetDescription(int) const
{
    return ImageMapCommandStrings::Text(ImageMapCommandStrings::IDS_NEW_IMAGE_MAP);
}

int CCreateImageMapCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    document->BeginEdit();
    // The command keeps ownership of its points and passes only a plain pointer, which is null for
    // a shape without them.
    const CImageMap* added =
        GetImageMaps(*document).AddImageMap(std::make_unique<CImageMap>(m_shape, m_rect, m_points.get()));
    // The record needs the pointer returned by the list, so it can only be made after the hotspot
    // has been added.
    if (const auto record = CreateUndoRecord<CUndoAddImageMap>(document, UndoType::AddImageMap)) {
        record->AddImageMap(added);
        m_record = record;
    }
    document->SetModifiedAndUpdateAll(Hint::ImageMapAdded);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delete ---

std::string CDeleteSelectedImageMapCmd::GetDescription(int) const
{
    return ImageMapCommandStrings::Text(ImageMapCommandStrings::IDS_DELETE_IMAGE_MAP);
}

int CDeleteSelectedImageMapCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CImageMap* map = document ? GetImageMaps(*document).GetSelectedImageMap() : nullptr;
    if (!map) return CmdResult::NothingDone;
    document->BeginEdit();
    if (const auto record = CreateUndoRecord<CUndoRemoveImageMap>(document, UndoType::RemoveImageMap)) {
        record->AddImageMap(map); // the record takes it out of the list and keeps it
        m_record = record;
    } else {
        // Without a record the hotspot still has to go, so it is removed from the list directly.
        // Doing this after the branch above would remove it twice.
        GetImageMaps(*document).RemoveImageMap(map);
    }
    document->SetModifiedAndUpdateAll(Hint::ImageMapDeleted);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Order ---

void CImageMapOrderCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_mode);
}

void CImageMapOrderCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CImageMapOrderCmd*>(&other)) m_mode = source->m_mode;
}

std::string CImageMapOrderCmd::GetDescription(int) const
{
    return ImageMapCommandStrings::Text(ImageMapCommandStrings::IDS_EDIT_IMAGE_MAP);
}

int CImageMapOrderCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CImageMap* map = document ? GetImageMaps(*document).GetSelectedImageMap() : nullptr;
    if (!map) return CmdResult::NothingDone;
    CImageMapList& maps = GetImageMaps(*document);
    const int index = maps.GetImageMapIndex(map);
    int target = index;
    // Index 0 is the back of the stack and the last index the front. An unknown mode returns here,
    // before anything is recorded or moved.
    switch (m_mode) {
    case ForwardOne: target = index + 1; break;
    case BackOne: target = index - 1; break;
    case BringToFront: target = maps.GetImageMapCount() - 1; break;
    case SendToBack: target = 0; break;
    default: return CmdResult::NothingDone;
    }
    // Catches steps past either end. With three hotspots and index 2 selected, ForwardOne gives 3
    // and BringToFront gives 2, and both report NothingNeeded without leaving an undo record.
    if (target == index || target < 0 || target >= maps.GetImageMapCount()) return CmdResult::NothingNeeded;
    if (const auto record = CreateUndoRecord<CUndoImageMapOrder>(document, UndoType::ImageMapOrder)) {
        // Given the target while the hotspot is still at its old index, as MoveImageMap runs only
        // afterwards.
        record->SetImageMap(map, target);
        m_record = record;
    }
    document->SetModifiedAndUpdateAll(Hint::ImageMapAboutToBeEdited);
    maps.MoveImageMap(map, target);
    document->SetModifiedAndUpdateAll(Hint::ImageMapEdited);
    return CmdResult::Done;
}
